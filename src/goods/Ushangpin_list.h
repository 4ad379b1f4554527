#pragma once
#include "shell/MasterData.h"

namespace ui {

// The goods catalogue.
class TFshangpin_list : public MasterListDialog {
    Q_OBJECT
public:
    explicit TFshangpin_list(TDM &dm, QWidget *parent = nullptr);
};

} // namespace ui
