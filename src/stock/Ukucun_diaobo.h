#pragma once
// The transfer ("库存调拨"): goods out of one warehouse and into another, of this branch or any
// other, composed as a stock-out document and posted at once; its query page lists the
// transfers of a period.
#include "stock/DocumentScreen.h"

namespace ui {

class TFkucun_diaobo : public DocumentScreen {
    Q_OBJECT
public:
    TFkucun_diaobo(TDM &dm, const OperatorContext &ctx, QWidget *parent = nullptr);

public slots:
    void save() override;
};

} // namespace ui
