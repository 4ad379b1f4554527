#include "StockOverview.h"

#include "Query.h"

ResultSet stockList(Connection &c, const QString &warehouse, const QString &article)
{
    QString sql = QStringLiteral("select 商品编码,商品名称,sum(数量) as 数量,货号 from 库存总表 where 1=1");
    Params p;
    if (warehouse != allWarehouses()) {
        sql += QStringLiteral(" and 库房名称=:库房名称");
        p.set(QStringLiteral("库房名称"), Value::text(warehouse));
    }
    if (!article.isEmpty()) {
        sql += QStringLiteral(" and 货号 like :货号");
        p.set(QStringLiteral("货号"), Value::text(QLatin1Char('%') + article + QLatin1Char('%')));
    }
    sql += QStringLiteral(" group by 商品编码,商品名称,货号 order by 商品编码,商品名称,货号");
    return c.run(sql, p);
}

Takings takingsOf(Connection &c, const QDate &day)
{
    Takings t;
    Query q(c, QStringLiteral("select sum(数量) as cc from 销售明细表 where 日期时间 between :sj1 and :sj2"));
    q.bindDate(QStringLiteral("sj1"), day).bindDate(QStringLiteral("sj2"), day.addDays(1)).open();
    t.pieces = q.quantity(QStringLiteral("cc"));
    q.setSql(QStringLiteral(
        "select sum(折后金额) as 折后金额,sum(现金收入) as 现金收入,sum(账户支付) as 账户支付,"
        "sum(代金卷) as 代金卷,sum(信用卡收取) as 信用卡收取 from 销售总表 where 日期时间 between :sj1 and :sj2"));
    q.bindDate(QStringLiteral("sj1"), day).bindDate(QStringLiteral("sj2"), day.addDays(1)).open();
    t.amount = q.money(QStringLiteral("折后金额"));
    t.cash = q.money(QStringLiteral("现金收入"));
    t.storedValue = q.money(QStringLiteral("账户支付"));
    t.vouchers = q.money(QStringLiteral("代金卷"));
    t.card = q.money(QStringLiteral("信用卡收取"));
    return t;
}
