#pragma once
// The stock-out entry dialog: the stock of one article in the warehouse per size and colour, and
// the pieces to take out, written into the stock-out scratch tables as one line when confirmed.
#include "stock/StockEntryDialog.h"

namespace ui {

class TFchuku_add : public StockEntryDialog {
    Q_OBJECT
public:
    explicit TFchuku_add(TDM &dm, QWidget *parent = nullptr) : StockEntryDialog(dm, ScratchSide::Out, parent)
    {
        setObjectName(QStringLiteral("Fchuku_add"));
    }
    // `caption` is the opener's ("采购退货", "商品批发").
    void prepare(const ScratchGoods &goods, const QString &sizeRule, const QString &colorGroup,
                 const QString &warehouse, const QString &caption)
    {
        setWindowTitle(caption);
        setBoxTitles(QStringLiteral("库存信息"), caption + QStringLiteral("数量"));
        prepareGrids(goods, sizeRule, colorGroup, warehouse);
    }
};

} // namespace ui
