#pragma once
#include "shell/MasterData.h"

namespace ui {

// Regions of the member register.
class TFquyu_add : public MasterEditor {
    Q_OBJECT
public:
    explicit TFquyu_add(RecordSet &records, QWidget *parent = nullptr);
};

} // namespace ui
