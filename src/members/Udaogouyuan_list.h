#pragma once
#include "shell/MasterData.h"

class TFdaogouyuan_list : public MasterListDialog {
    Q_OBJECT
public:
    explicit TFdaogouyuan_list(TDM &dm, QWidget *parent = nullptr);
};
