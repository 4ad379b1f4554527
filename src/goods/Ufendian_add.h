#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFfendian_add : public MasterEditor {
    Q_OBJECT
public:
    explicit TFfendian_add(RecordSet &records, QWidget *parent = nullptr);
};

} // namespace ui
