#pragma once
#include "shell/MasterData.h"

namespace ui {

class TFpifa_kehu_add : public MasterEditor {
    Q_OBJECT
public:
    explicit TFpifa_kehu_add(RecordSet &records, QWidget *parent = nullptr);
};

} // namespace ui
