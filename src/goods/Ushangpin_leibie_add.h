#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFshangpin_leibie_add : public MasterEditor {
    Q_OBJECT
public:
    explicit TFshangpin_leibie_add(RecordSet &records, QWidget *parent = nullptr);
};

} // namespace ui
