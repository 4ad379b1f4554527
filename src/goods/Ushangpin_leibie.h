#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFshangpin_leibie : public MasterListDialog {
    Q_OBJECT
public:
    explicit TFshangpin_leibie(TDM &dm, QWidget *parent = nullptr);
};

} // namespace ui
