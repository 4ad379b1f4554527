#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFquyu_list : public MasterListDialog {
    Q_OBJECT
public:
    explicit TFquyu_list(TDM &dm, QWidget *parent = nullptr);
};

} // namespace ui
