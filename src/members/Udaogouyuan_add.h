#pragma once
#include "shell/MasterData.h"

namespace ui {

// Shop assistants, chosen at the till and shown in the sales query.
class TFdaogouyuan_add : public MasterEditor {
    Q_OBJECT
public:
    explicit TFdaogouyuan_add(RecordSet &records, QWidget *parent = nullptr);
};

} // namespace ui
