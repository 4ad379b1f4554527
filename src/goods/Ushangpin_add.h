#pragma once
#include "shell/MasterData.h"

namespace ui {

// The editor of one article, bound to the goods list's current row.
class TFshangpin_add : public MasterEditor {
    Q_OBJECT
public:
    explicit TFshangpin_add(RecordSet &records, QWidget *parent = nullptr);
};

} // namespace ui
