#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFkufang_add : public MasterEditor {
    Q_OBJECT
public:
    explicit TFkufang_add(RecordSet &records, QWidget *parent = nullptr);
};

} // namespace ui
