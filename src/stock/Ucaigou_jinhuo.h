#pragma once
// The purchase receipt ("采购进货"): goods from a supplier into a warehouse.
#include "stock/PurchaseScreen.h"

namespace ui {

class TFcaigou_jinhuo : public PurchaseScreen {
    Q_OBJECT
public:
    TFcaigou_jinhuo(TDM &dm, const OperatorContext &ctx, QWidget *parent = nullptr)
        : PurchaseScreen(dm, ctx, Kind::Receipt, parent)
    {}
};

} // namespace ui
