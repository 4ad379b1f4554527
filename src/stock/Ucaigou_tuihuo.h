#pragma once
// The purchase return ("采购退货"): goods from a warehouse back to their supplier.
#include "stock/PurchaseScreen.h"

namespace ui {

class TFcaigou_tuihuo : public PurchaseScreen {
    Q_OBJECT
public:
    TFcaigou_tuihuo(TDM &dm, const OperatorContext &ctx, QWidget *parent = nullptr)
        : PurchaseScreen(dm, ctx, Kind::Return, parent)
    {}
};

} // namespace ui
