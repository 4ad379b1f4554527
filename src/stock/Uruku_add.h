#pragma once
// The stock-in entry dialog ("入库编辑"): pieces per size and colour of one article, written into
// the stock-in scratch tables as one line when confirmed.
#include "stock/StockEntryDialog.h"

namespace ui {

class TFruku_add : public StockEntryDialog {
    Q_OBJECT
public:
    explicit TFruku_add(TDM &dm, QWidget *parent = nullptr) : StockEntryDialog(dm, ScratchSide::In, parent)
    {
        setObjectName(QStringLiteral("Fruku_add"));
    }
    // Lays the grid out for an article and empties it.
    void prepare(const ScratchGoods &goods, const QString &sizeRule, const QString &colorGroup)
    {
        setWindowTitle(QStringLiteral("入库编辑 - %1 %2").arg(goods.article, goods.name));
        prepareGrids(goods, sizeRule, colorGroup, QString());
    }
};

} // namespace ui
