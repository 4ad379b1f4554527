#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFkufang_list : public MasterListDialog {
    Q_OBJECT
public:
    explicit TFkufang_list(TDM &dm, QWidget *parent = nullptr);
};

} // namespace ui
