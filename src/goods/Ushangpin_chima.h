#pragma once
#include "shell/MasterData.h"

class QTabWidget;

namespace ui {

// Size rules and the sizes of every rule, on two tabs. Sizes keep their order of entry.
class TFshangpin_chima : public MasterListDialog {
    Q_OBJECT
public:
    explicit TFshangpin_chima(TDM &dm, QWidget *parent = nullptr);

private:
    QTabWidget *tabs_;
};

} // namespace ui
