#pragma once
#include "shell/MasterData.h"

class TFyanse_add : public MasterEditor {
    Q_OBJECT
public:
    explicit TFyanse_add(RecordSet &records, QWidget *parent = nullptr);
};
