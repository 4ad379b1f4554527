#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFshangpin_chima_add : public MasterEditor {
    Q_OBJECT
public:
    explicit TFshangpin_chima_add(RecordSet &records, QWidget *parent = nullptr);
};

} // namespace ui
