#include "stock/Uruku.h"

#include "core/GoodsSearch.h"
#include "shell/MessageBox.h"
#include "shell/QueryGrid.h"
#include "db/Udm.h"
#include "stock/Uruku_add.h"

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
    ListQuery q;
    const GoodsMatch m =
        matchGoods(dm_.main().engine(), QStringLiteral("g"), text, true, QStringLiteral("查找"), q.params);
    q.select = QStringLiteral(
                   "select %1 as ID, g.商品名称 as 商品名称, g.商品类别 as 商品类别, g.货号 as 货号, "
                   "g.预设进价 as 预设进价, g.零售价格 as 零售价格, g.备注 as 备注, g.尺码规则 as 尺码规则, "
                   "g.颜色组 as 颜色组 from %2商品列表 g%3")
                   .arg(m.goodsCode, m.from.isEmpty() ? QString() : m.from + QStringLiteral(", "),
                        m.condition.isEmpty() ? QString() : QStringLiteral(" where ") + m.condition);
    q.order << OrderTerm{QStringLiteral("ID"), false};
    goodsGrid()->setQuery(q);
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
