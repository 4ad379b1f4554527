#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFfendian_shezhi : public MasterListDialog {
    Q_OBJECT
public:
    explicit TFfendian_shezhi(TDM &dm, QWidget *parent = nullptr);
};

} // namespace ui
