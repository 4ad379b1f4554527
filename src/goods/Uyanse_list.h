#pragma once
#include "shell/MasterData.h"

class QTabWidget;

namespace ui {

// Colour groups and the colours of every group, on two tabs. Colours keep their order of entry.
class TFyanse_list : public MasterListDialog {
    Q_OBJECT
public:
    explicit TFyanse_list(TDM &dm, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *e) override;

private:
    QTabWidget *tabs_;
};

} // namespace ui
