#include "core/CheckoutLookups.h"

#include "core/GoodsSearch.h"
#include "db/Query.h"

namespace core {
using namespace db;

QStringList shoppingGuides(Connection &main)
{
    return firstColumn(main, QStringLiteral("select 姓名 from 导购员 order by id"));
}

ListQuery memberSearchQuery(const QString &text)
{
    ListQuery q;
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    q.select =
        QStringLiteral("select * from 零售会员 where 手工编码 like :手工编码 or 联系电话 like :联系电话 "
                       "or 客户姓名 like :客户姓名");
    for (const char *column : {"手工编码", "联系电话", "客户姓名"})
        q.params.set(QString::fromUtf8(column), Value::text(pattern));
    q.order << OrderTerm{QStringLiteral("id"), false};
    return q;
}

ListQuery noMembersQuery()
{
    ListQuery q;
    q.select = QStringLiteral("select * from 零售会员 where 1=0");
    q.order << OrderTerm{QStringLiteral("id"), false};
    return q;
}

SizeColorMatrix warehouseSizeStock(Connection &main, const QString &sizeRule, const QString &colorGroup,
                                   qint64 goodsCode, const QString &warehouse)
{
    SizeColorMatrix m(sizesOfRule(main, sizeRule), colorsOfGroup(main, colorGroup));
    Query q(main, QStringLiteral("select * from 库存尺码表 where 商品编码=:商品编码 and 库房名称=:库房名称"));
    q.bindInt(QStringLiteral("商品编码"), goodsCode).bindText(QStringLiteral("库房名称"), warehouse).open();
    for (; !q.eof(); q.next())
        m.set(q.str(QStringLiteral("商品尺码")), q.str(QStringLiteral("颜色")),
              q.quantity(QStringLiteral("数量")));
    return m;
}

TillGoods tillGoodsFrom(const std::function<Value(const QString &)> &column)
{
    TillGoods g;
    g.goods.code = column(QStringLiteral("id")).asInt();
    g.goods.name = column(QStringLiteral("商品名称")).asString();
    g.goods.category = column(QStringLiteral("商品类别")).asString();
    g.goods.listPrice = column(QStringLiteral("零售价格")).asMoney();
    g.sizeRule = column(QStringLiteral("尺码规则")).asString();
    g.colorGroup = column(QStringLiteral("颜色组")).asString();
    return g;
}

std::optional<TillGoods> firstTillGoods(Connection &main, const QString &text)
{
    const ListQuery q = tillLookupQuery(main.engine(), text);
    Query first(main, q.select + QStringLiteral(" order by id limit 1"));
    first.bind(QStringLiteral("货号"), q.params.get(QStringLiteral("货号")));
    first.open();
    if (first.eof())
        return std::nullopt;
    return tillGoodsFrom([&first](const QString &c) { return first.value(c); });
}

ResultSet customerReturnLines(Connection &temp)
{
    return temp.run(QStringLiteral("select * from 入库临时表 order by id"));
}

} // namespace core
