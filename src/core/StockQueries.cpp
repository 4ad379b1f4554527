#include "core/StockQueries.h"

#include "core/GoodsSearch.h"

namespace core {

namespace {

ListQuery linesOf(const QString &table, const Value &number)
{
    ListQuery q;
    q.select = QStringLiteral("select * from %1 where 单据编号=:单据编号").arg(table);
    q.params.set(QStringLiteral("单据编号"), number);
    q.order << OrderTerm{QStringLiteral("id"), false};
    return q;
}

// One view of the rows under `where`: the documents of `documents`, or the lines of `lines` one
// by one or summed per article.
void selectView(ListQuery &q, DocumentListView view, const QString &documents, const QString &lines,
                const QString &where)
{
    if (view == DocumentListView::Summary) {
        q.select =
            QStringLiteral("select 商品名称, sum(数量) as 数量, sum(金额) as 总金额 from %1").arg(lines)
            + where + QStringLiteral(" group by 商品名称");
        q.order << OrderTerm{QStringLiteral("商品名称"), false};
        return;
    }
    q.select = QStringLiteral("select * from %1").arg(view == DocumentListView::Documents ? documents : lines)
               + where;
    q.order << OrderTerm{QStringLiteral("id"), false};
}

// A goods name narrows the lines and the summary.
QString byName(ListQuery &q, const DocumentListFilter &f)
{
    if (!f.byName)
        return QString();
    q.params.set(QStringLiteral("商品名称"), Value::text(f.goodsName));
    return QStringLiteral(" and 商品名称=:商品名称");
}

// The period bound as :sj1 and :sj2.
ListQuery overPeriod(const QDate &first, const QDate &last)
{
    ListQuery q;
    q.params.set(QStringLiteral("sj1"), Value::date(first));
    q.params.set(QStringLiteral("sj2"), Value::date(last));
    return q;
}

} // namespace

ListQuery purchaseDocumentList(const QString &documentType, DocumentListView view,
                               const DocumentListFilter &f)
{
    ListQuery q = overPeriod(f.from, f.to);
    q.params.set(QStringLiteral("单据类型"), Value::text(documentType));
    const QString where = QStringLiteral(" where 填表日期 between :sj1 and :sj2 and 单据类型=:单据类型");
    selectView(q, view, QStringLiteral("出库入库总表"), QStringLiteral("出库入库明细表"),
               view == DocumentListView::Documents ? where : where + byName(q, f));
    return q;
}

ListQuery purchaseDocumentLines(const Value &number)
{
    return linesOf(QStringLiteral("出库入库明细表"), number);
}

ListQuery wholesaleDocumentList(DocumentListView view, const DocumentListFilter &f)
{
    if (view == DocumentListView::Documents) {
        // Sales during the end date count: up to the midnight after it.
        ListQuery q = overPeriod(f.from, f.to.addDays(1));
        q.params.set(QStringLiteral("销售类型"), Value::text(QStringLiteral("批发")));
        selectView(q, view, QStringLiteral("销售总表"), QString(),
                   QStringLiteral(" where 日期时间 >= :sj1 and 日期时间 < :sj2 and 销售类型=:销售类型"));
        return q;
    }
    // The lines and the summary go by the document date chosen on the screen.
    ListQuery q = overPeriod(f.from, f.to);
    selectView(q, view, QString(), QStringLiteral("批发明细表"),
               QStringLiteral(" where 填表日期 between :sj1 and :sj2") + byName(q, f));
    return q;
}

ListQuery wholesaleDocumentLines(const Value &number)
{
    return linesOf(QStringLiteral("批发明细表"), number);
}

ListQuery goodsToReceive(Engine engine, const QString &text)
{
    ListQuery q;
    const GoodsMatch m =
        matchGoods(engine, QStringLiteral("g"), text, true, QStringLiteral("查找"), q.params);
    q.select = QStringLiteral(
                   "select %1 as ID, g.商品名称 as 商品名称, g.商品类别 as 商品类别, g.货号 as 货号, "
                   "g.预设进价 as 预设进价, g.零售价格 as 零售价格, g.备注 as 备注, g.尺码规则 as 尺码规则, "
                   "g.颜色组 as 颜色组 from %2商品列表 g%3")
                   .arg(m.goodsCode, m.from.isEmpty() ? QString() : m.from + QStringLiteral(", "),
                        m.condition.isEmpty() ? QString() : QStringLiteral(" where ") + m.condition);
    q.order << OrderTerm{QStringLiteral("ID"), false};
    return q;
}

ListQuery stockToTakeOut(Engine engine, const QString &warehouse, const QString &text)
{
    ListQuery q;
    q.params.set(QStringLiteral("库房名称"), Value::text(warehouse));
    const GoodsMatch m =
        matchGoods(engine, QStringLiteral("g"), text, true, QStringLiteral("查找"), q.params);
    // The warehouse's stock rows; the search goes by the articles' numbers and names.
    const QString columns = QStringLiteral(
        "select k.商品编码 as 商品编码, k.数量 as 数量, k.库房名称 as 库房名称, k.货号 as 货号 ");
    if (m.condition.isEmpty())
        q.select = columns + QStringLiteral("from 库存总表 k where k.库房名称 = :库房名称");
    else
        q.select = columns
                   + QStringLiteral("from %1库存总表 k, 商品列表 g where k.库房名称 = :库房名称 "
                                    "and k.商品编码 = %2 and %3")
                         .arg(m.from.isEmpty() ? QString() : m.from + QStringLiteral(", "), m.goodsCode,
                              m.condition);
    q.order << OrderTerm{QStringLiteral("商品编码"), false};
    return q;
}

} // namespace core
