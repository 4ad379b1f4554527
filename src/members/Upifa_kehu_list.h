#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFpifa_kehu_list : public MasterListDialog {
    Q_OBJECT
public:
    explicit TFpifa_kehu_list(TDM &dm, QWidget *parent = nullptr);
};

} // namespace ui
