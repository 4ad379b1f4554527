#include "core/GoodsSearch.h"

namespace core {

static QString likePattern(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

GoodsMatch matchGoods(Engine engine, const QString &goods, const QString &text, bool names,
                      const QString &param, Params &params)
{
    GoodsMatch m;
    m.goodsCode = goods + QStringLiteral(".id");
    if (text.isEmpty())
        return m;
    const bool indexed = text.size() >= 3;
    const QString p = QLatin1Char(':') + param;
    if (engine == Engine::Sqlite) {
        if (indexed) {
            // A phrase of trigrams matches exactly where the text stands in the number or name.
            QString phrase = text;
            phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            params.set(param, Value::text((names ? QStringLiteral("{货号 商品名称} : \"")
                                                 : QStringLiteral("货号 : \""))
                                          + phrase + QLatin1Char('"')));
            m.from = QStringLiteral("商品检索 检索");
            m.goodsCode = QStringLiteral("检索.rowid");
            m.condition = QStringLiteral("%1.id = 检索.rowid and 检索.商品检索 match %2").arg(goods, p);
            return m;
        }
        params.set(param, Value::text(likePattern(text)));
        m.condition =
            QStringLiteral("(%1.货号 like %2 escape '\\'%3)")
                .arg(goods, p,
                     names ? QStringLiteral(" or %1.商品名称 like %2 escape '\\'").arg(goods, p) : QString());
        return m;
    }
    params.set(param, Value::text(likePattern(text)));
    m.condition =
        QStringLiteral("(%1.货号::text ilike %2%3)")
            .arg(goods, p,
                 names ? QStringLiteral(" or %1.商品名称::text ilike %2").arg(goods, p) : QString());
    return m;
}

ListQuery tillLookupQuery(Engine engine, const QString &text)
{
    ListQuery q;
    const GoodsMatch m =
        matchGoods(engine, QStringLiteral("g"), text, false, QStringLiteral("货号"), q.params);
    q.select =
        QStringLiteral("select %1 as id, g.商品名称 as 商品名称, g.货号 as 货号, g.商品类别 as 商品类别, "
                       "g.零售价格 as 零售价格, g.颜色组 as 颜色组, g.数量 as 数量, g.备注 as 备注, "
                       "g.尺码规则 as 尺码规则 from %2商品列表 g%3")
            .arg(m.goodsCode, m.from.isEmpty() ? QString() : m.from + QStringLiteral(", "),
                 m.condition.isEmpty() ? QString() : QStringLiteral(" where ") + m.condition);
    q.order << OrderTerm{QStringLiteral("id"), false};
    return q;
}

} // namespace core
