#pragma once
#include "shell/MasterData.h"

// The goods catalogue.
class TFshangpin_list : public MasterListDialog {
    Q_OBJECT
public:
    explicit TFshangpin_list(TDM &dm, QWidget *parent = nullptr);
};
