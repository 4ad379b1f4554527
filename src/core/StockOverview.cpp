#include "core/StockOverview.h"

#include "core/GoodsSearch.h"
#include "db/Query.h"

namespace core {
using namespace db;

ListQuery stockListQuery(Engine engine, const QString &warehouse, const QString &article)
{
    ListQuery q;
    const GoodsMatch m =
        matchGoods(engine, QStringLiteral("g"), article, false, QStringLiteral("货号"), q.params);
    const QString from = m.from.isEmpty() ? QString() : m.from + QStringLiteral(", ");
    const QString match = m.condition.isEmpty() ? QString() : QStringLiteral(" and ") + m.condition;
    if (warehouse == allWarehouses()) {
        // The article keeps its total over every warehouse: no sum over the stock rows.
        q.select = QStringLiteral(
                       "select %1 as 商品编码, g.商品名称 as 商品名称, g.数量 as 数量, g.货号 as 货号 "
                       "from %2商品列表 g where exists (select 1 from 库存总表 k where k.商品编码 = g.id)%3")
                       .arg(m.goodsCode, from, match);
    } else {
        q.params.set(QStringLiteral("库房名称"), Value::text(warehouse));
        const QString code = m.from.isEmpty() ? QStringLiteral("k.商品编码") : m.goodsCode;
        q.select =
            QStringLiteral(
                "select %1 as 商品编码, coalesce(g.商品名称, k.商品名称) as 商品名称, k.数量 as 数量, "
                "coalesce(g.货号, k.货号) as 货号 from %2库存总表 k left join 商品列表 g on g.id = k.商品编码 "
                "where k.库房名称 = :库房名称%3")
                .arg(code, from,
                     m.condition.isEmpty()
                         ? QString()
                         : QStringLiteral(" and k.商品编码 = %1%2").arg(m.goodsCode, match));
    }
    q.order << OrderTerm{QStringLiteral("商品编码"), false};
    return q;
}

ResultSet stockList(Connection &c, const QString &warehouse, const QString &article)
{
    const ListQuery q = stockListQuery(c.engine(), warehouse, article);
    return c.run(q.select + QStringLiteral(" order by 商品编码"), q.params);
}

Takings takingsOf(Connection &c, const QDate &day)
{
    Takings t;
    Query q(c, QStringLiteral(
                   "select sum(数量) as 数量 from 销售明细表 where 日期时间 >= :sj1 and 日期时间 < :sj2"));
    q.bindDate(QStringLiteral("sj1"), day).bindDate(QStringLiteral("sj2"), day.addDays(1)).open();
    t.pieces = q.quantity(QStringLiteral("数量"));
    q.setSql(QStringLiteral(
        "select sum(折后金额) as 折后金额,sum(现金收入) as 现金收入,sum(账户支付) as 账户支付,"
        "sum(代金卷) as 代金卷,sum(信用卡收取) as 信用卡收取 from 销售总表 where 日期时间 >= :sj1 and 日期时间 < :sj2"));
    q.bindDate(QStringLiteral("sj1"), day).bindDate(QStringLiteral("sj2"), day.addDays(1)).open();
    t.amount = q.money(QStringLiteral("折后金额"));
    t.cash = q.money(QStringLiteral("现金收入"));
    t.storedValue = q.money(QStringLiteral("账户支付"));
    t.vouchers = q.money(QStringLiteral("代金卷"));
    t.card = q.money(QStringLiteral("信用卡收取"));
    return t;
}

} // namespace core
