#include "stock/Uruku.h"

#include "core/StockQueries.h"
#include "db/Udm.h"
#include "shell/MessageBox.h"
#include "shell/QueryGrid.h"
#include "stock/Uruku_add.h"

namespace ui {
using namespace db;
using namespace core;

TFruku::TFruku(TDM &dm, QWidget *parent)
    : GoodsPickerBase(dm, ScratchSide::In, QStringLiteral("商品清单"), QStringLiteral("所选商品"), parent)
{
    setObjectName(QStringLiteral("Fruku"));
    setWindowTitle(QStringLiteral("商品入库"));
    goodsGrid()->setColumns({QStringLiteral("ID"), QStringLiteral("商品名称"), QStringLiteral("商品类别"),
                             QStringLiteral("货号"), QStringLiteral("预设进价"), QStringLiteral("零售价格"),
                             QStringLiteral("备注")},
                            {}, {60, 120, 70, 90, 70, 70, 0});
    setLineColumns({QStringLiteral("商品编码"), QStringLiteral("货号"), QStringLiteral("商品名称"),
                    QStringLiteral("数量")});
    add_ = new TFruku_add(dm, this);
}

void TFruku::search(const QString &text)
{
    goodsGrid()->setQuery(goodsToReceive(dm_.main().engine(), text));
}

void TFruku::choose(int row)
{
    PagedTableModel *m = goodsGrid()->model();
    if (row < 0 || m->value(row, QStringLiteral("ID")).isNull())
        return;
    add_->prepare({m->value(row, QStringLiteral("ID")).asInt(),
                   m->value(row, QStringLiteral("商品名称")).asString(),
                   m->value(row, QStringLiteral("货号")).asString()},
                  m->value(row, QStringLiteral("尺码规则")).asString(),
                  m->value(row, QStringLiteral("颜色组")).asString());
    add_->exec();
    reloadLines();
}

void TFruku::choosePiece(const ScannedPiece &piece)
{
    add_->prepare({piece.goodsCode, piece.name, piece.article}, piece.sizeRule, piece.colorGroup);
    add_->addPiece(piece.size, piece.color);
    add_->exec();
}

} // namespace ui
