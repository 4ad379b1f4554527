#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFchima_guize_add : public MasterEditor {
    Q_OBJECT
public:
    explicit TFchima_guize_add(RecordSet &records, QWidget *parent = nullptr);
};

} // namespace ui
