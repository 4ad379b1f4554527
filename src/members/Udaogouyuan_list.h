#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFdaogouyuan_list : public MasterListDialog {
    Q_OBJECT
public:
    explicit TFdaogouyuan_list(TDM &dm, QWidget *parent = nullptr);
};

} // namespace ui
