#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFgonghuoshang_add : public MasterEditor {
    Q_OBJECT
public:
    explicit TFgonghuoshang_add(RecordSet &records, QWidget *parent = nullptr);
};

} // namespace ui
