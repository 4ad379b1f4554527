#include "stock/Uchuku.h"

#include "core/GoodsSearch.h"
#include "shell/MessageBox.h"
#include "shell/QueryGrid.h"
#include "core/SizeColorMatrix.h"
#include "stock/Uchuku_add.h"
#include "db/Udm.h"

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
    ListQuery q;
    q.params.set(QStringLiteral("库房名称"), Value::text(warehouse_));
    const GoodsMatch m =
        matchGoods(dm_.main().engine(), QStringLiteral("g"), text, true, QStringLiteral("查找"), q.params);
    // The warehouse's stock rows; the search goes by the articles' numbers and names.
    if (m.condition.isEmpty())
        q.select = QStringLiteral(
            "select k.商品编码 as 商品编码, k.数量 as 数量, k.库房名称 as 库房名称, k.货号 as 货号 "
            "from 库存总表 k where k.库房名称 = :库房名称");
    else
        q.select =
            QStringLiteral(
                "select k.商品编码 as 商品编码, k.数量 as 数量, k.库房名称 as 库房名称, k.货号 as 货号 "
                "from %1库存总表 k, 商品列表 g where k.库房名称 = :库房名称 and k.商品编码 = %2 and %3")
                .arg(m.from.isEmpty() ? QString() : m.from + QStringLiteral(", "), m.goodsCode, m.condition);
    q.order << OrderTerm{QStringLiteral("商品编码"), false};
    goodsGrid()->setQuery(q);
}

void TFchuku::choose(int row)
{
    const Value code = goodsGrid()->model()->value(row, QStringLiteral("商品编码"));
    if (row < 0 || code.isNull())
        return;
    try {
        const GoodsAxes g = goodsAxes(dm_.main(), code.asInt());
        add_->prepare({code.asInt(), g.name, g.article}, g.rule, g.group, warehouse_, windowTitle());
    } catch (const AppError &e) {
        Msg::error(this, e.text);
        return;
    }
    add_->exec();
    reloadLines();
}
