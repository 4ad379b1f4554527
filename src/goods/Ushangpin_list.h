#pragma once
#include "shell/MasterData.h"

namespace ui {

// The goods catalogue.
class TFshangpin_list : public MasterListDialog {
    Q_OBJECT
public:
    explicit TFshangpin_list(TDM &dm, QWidget *parent = nullptr);

public slots:
    // The shop's own barcode for every size and colour of every article that has none.
    void generateAll();

private:
    QString szIni_;
};

} // namespace ui
