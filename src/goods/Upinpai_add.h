#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFpinpai_add : public MasterEditor {
    Q_OBJECT
public:
    explicit TFpinpai_add(RecordSet &records, QWidget *parent = nullptr);
};

} // namespace ui
