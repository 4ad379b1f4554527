#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFyanse_fenlei_add : public MasterEditor {
    Q_OBJECT
public:
    explicit TFyanse_fenlei_add(RecordSet &records, QWidget *parent = nullptr);
};

} // namespace ui
