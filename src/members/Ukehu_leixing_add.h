#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFkehu_leixing_add : public MasterEditor {
    Q_OBJECT
public:
    explicit TFkehu_leixing_add(RecordSet &records, QWidget *parent = nullptr);
};

} // namespace ui
