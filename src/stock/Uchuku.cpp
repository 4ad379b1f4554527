#include "stock/Uchuku.h"

#include "core/SizeColorMatrix.h"
#include "core/StockQueries.h"
#include "db/Udm.h"
#include "shell/MessageBox.h"
#include "shell/QueryGrid.h"
#include "stock/Uchuku_add.h"

namespace ui {
using namespace db;
using namespace core;

TFchuku::TFchuku(TDM &dm, QWidget *parent)
    : GoodsPickerBase(dm, ScratchSide::Out, QStringLiteral("仓库清单"), QStringLiteral("已选商品"), parent)
{
    setObjectName(QStringLiteral("Fchuku"));
    goodsGrid()->setColumns({QStringLiteral("商品编码"), QStringLiteral("数量"), QStringLiteral("库房名称"),
                             QStringLiteral("货号")},
                            {}, {80, 70, 100, 0});
    setLineColumns({QStringLiteral("商品名称"), QStringLiteral("数量"), QStringLiteral("商品编码"),
                    QStringLiteral("货号")});
    add_ = new TFchuku_add(dm, this);
}

void TFchuku::prepare(const QString &warehouse, const QString &caption)
{
    warehouse_ = warehouse;
    setWindowTitle(caption);
}

void TFchuku::search(const QString &text)
{
    goodsGrid()->setQuery(stockToTakeOut(dm_.main().engine(), warehouse_, text));
}

void TFchuku::choose(int row)
{
    const Value code = goodsGrid()->model()->value(row, QStringLiteral("商品编码"));
    if (row < 0 || code.isNull())
        return;
    enter(code.asInt(), nullptr);
    reloadLines();
}

void TFchuku::choosePiece(const ScannedPiece &piece)
{
    enter(piece.goodsCode, &piece);
}

void TFchuku::enter(qint64 code, const ScannedPiece *piece)
{
    GoodsAxes g;
    if (!Msg::attempt(this, [&] { g = goodsAxes(dm_.main(), code); }))
        return;
    add_->prepare({code, g.name, g.article}, g.rule, g.group, warehouse_, windowTitle());
    if (piece)
        add_->addPiece(piece->size, piece->color);
    add_->exec();
}

} // namespace ui
