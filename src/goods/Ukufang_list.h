#pragma once
#include "shell/MasterData.h"

class TFkufang_list : public MasterListDialog {
    Q_OBJECT
public:
    explicit TFkufang_list(TDM &dm, QWidget *parent = nullptr);
};
