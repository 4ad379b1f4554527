#pragma once
#include "shell/MasterData.h"

class TFyanse_fenlei_add : public MasterEditor {
    Q_OBJECT
public:
    explicit TFyanse_fenlei_add(RecordSet &records, QWidget *parent = nullptr);
};
