#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFpinpai_list : public MasterListDialog {
    Q_OBJECT
public:
    explicit TFpinpai_list(TDM &dm, QWidget *parent = nullptr);
};

} // namespace ui
