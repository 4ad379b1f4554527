#include "stock/Upandian_luru.h"

#include "db/Udm.h"

namespace ui {
using namespace db;
using namespace core;

TFpandian_luru::TFpandian_luru(TDM &dm, QWidget *parent) : StockEntryDialog(dm, ScratchSide::Out, parent)
{
    setObjectName(QStringLiteral("Fpandian_luru"));
}

void TFpandian_luru::prepare(qint64 stocktake, const GoodsAxes &goods, qint64 goodsCode, int sign,
                             const QString &operatorName)
{
    stocktake_ = stocktake;
    sign_ = sign;
    operator_ = operatorName;
    setWindowTitle(QStringLiteral("%1 - %2 %3")
                       .arg(sign < 0 ? QStringLiteral("盘点更正") : QStringLiteral("盘点录入"), goods.article,
                            goods.name));
    setBoxTitles(QStringLiteral("已盘数量"),
                 sign < 0 ? QStringLiteral("更正：从已盘数量中减去") : QStringLiteral("本次清点的数量"));
    prepareGrids({goodsCode, goods.name, goods.article}, goods.rule, goods.group, QString());
}

// The upper grid shows what has been counted, not the books: a counter counts what is there.
SizeColorMatrix TFpandian_luru::upperGrid(const QString &)
{
    return countedPieces(dm_.main(), stocktake_, goods_.code);
}

void TFpandian_luru::store(const SizeColorMatrix &m)
{
    addCountedPieces(dm_.main(), stocktake_, goods_.code, m, sign_, operator_);
}

} // namespace ui
