#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFgonghuoshang_list : public MasterListDialog {
    Q_OBJECT
public:
    explicit TFgonghuoshang_list(TDM &dm, QWidget *parent = nullptr);
};

} // namespace ui
