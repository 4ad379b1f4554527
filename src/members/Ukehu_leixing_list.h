#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFkehu_leixing_list : public MasterListDialog {
    Q_OBJECT
public:
    explicit TFkehu_leixing_list(TDM &dm, QWidget *parent = nullptr);
};

} // namespace ui
