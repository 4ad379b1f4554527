#include "SalesQuery.h"

#include "XlsxWriter.h"

namespace {

constexpr int kExportChunk = 2000;

using K = SalesColumn::Kind;

// A period of whole days: from the first day's midnight up to, not including, the midnight
// after the last day, on both engines alike.
void addPeriod(const SalesFilter &f, QString *where, Params *p)
{
    if (!f.byPeriod)
        return;
    *where += QStringLiteral(" and 日期时间 >= :sj1 and 日期时间 < :sj2");
    p->set(QStringLiteral("sj1"), Value::date(f.from));
    p->set(QStringLiteral("sj2"), Value::date(f.to.addDays(1)));
}

// The conditions on the receipt: its guide and its member card.
QString receiptConditions(const SalesFilter &f, Params *p)
{
    QString where;
    if (f.byGuide) {
        where += QStringLiteral(" and 导购员=:导购员");
        p->set(QStringLiteral("导购员"), Value::text(f.guide));
    }
    if (f.byCard) {
        where += QStringLiteral(" and 会员卡号=:会员卡号");
        p->set(QStringLiteral("会员卡号"), Value::text(f.card));
    }
    return where;
}

XlsxWriter::Style styleOf(K kind)
{
    switch (kind) {
    case K::Text: return XlsxWriter::Style::Text;
    case K::Number: return XlsxWriter::Style::Number;
    case K::Money: return XlsxWriter::Style::Money;
    case K::DateTime: return XlsxWriter::Style::DateTime;
    }
    return XlsxWriter::Style::Text;
}

void writeCell(XlsxWriter &w, int column, K kind, const Value &v)
{
    if (v.isNull())
        return;
    switch (kind) {
    case K::Text: w.writeText(column, v.asString()); return;
    case K::Number:
    case K::Money: {
        if (isFigure(v.kind())) {
            w.writeNumber(column, v.asDouble(), styleOf(kind));
            return;
        }
        // A figure an older program stored as text is still a figure; anything else stays as it is.
        if (const auto d = Decimal::tryParse(v.asString())) {
            w.writeNumber(column, d->toDouble(), styleOf(kind));
            return;
        }
        w.writeText(column, v.asString());
        return;
    }
    case K::DateTime: {
        const QDateTime at = v.asDateTime();
        if (at.isValid() && at.date().year() >= 1900)
            w.writeDateTime(column, at);
        else
            w.writeText(column, v.asString());
        return;
    }
    }
}

} // namespace

const QList<SalesColumn> &salesLineColumns()
{
    static const QList<SalesColumn> columns = {
        {QStringLiteral("品名"), K::Text, 16},         {QStringLiteral("条形码"), K::Text, 15},
        {QStringLiteral("计量单位"), K::Text, 8},      {QStringLiteral("销售价"), K::Money, 10},
        {QStringLiteral("销售单号"), K::Text, 17},     {QStringLiteral("数量"), K::Number, 8},
        {QStringLiteral("金额合计"), K::Money, 11},    {QStringLiteral("操作员"), K::Text, 10},
        {QStringLiteral("日期时间"), K::DateTime, 19}, {QStringLiteral("打折"), K::Number, 7},
        {QStringLiteral("利润"), K::Money, 10},        {QStringLiteral("可退数量"), K::Number, 8},
        {QStringLiteral("销售类型"), K::Text, 8},      {QStringLiteral("商品类别"), K::Text, 10},
        {QStringLiteral("尺码"), K::Text, 7},          {QStringLiteral("颜色"), K::Text, 7},
    };
    return columns;
}

const QList<SalesColumn> &salesReceiptColumns()
{
    static const QList<SalesColumn> columns = {
        {QStringLiteral("销售单号"), K::Text, 17},    {QStringLiteral("现金收入"), K::Money, 11},
        {QStringLiteral("账户支付"), K::Money, 11},   {QStringLiteral("代金卷"), K::Money, 11},
        {QStringLiteral("信用卡收取"), K::Money, 11}, {QStringLiteral("日期时间"), K::DateTime, 19},
        {QStringLiteral("操作员"), K::Text, 10},
    };
    return columns;
}

static QString columnList(const QList<SalesColumn> &columns)
{
    QStringList names;
    for (const SalesColumn &c : columns)
        names << c.name;
    return names.join(QLatin1Char(','));
}

ListQuery salesLinesQuery(const SalesFilter &f)
{
    ListQuery q;
    QString where;
    addPeriod(f, &where, &q.params);
    if (f.returnsOnly)
        where += QStringLiteral(" and 数量<0");
    const QString receipt = receiptConditions(f, &q.params);
    if (!receipt.isEmpty())
        where +=
            QStringLiteral(" and 销售单号 in (select case when 销售单号 like 'LS%' then substr(销售单号, 3) "
                           "else 销售单号 end from 销售总表 where 1=1%1)")
                .arg(receipt);
    // 编号, the table's own row number, orders the lines; it is read, not shown.
    q.select = QStringLiteral("select %1,编号 from 销售明细表 where 1=1%2")
                   .arg(columnList(salesLineColumns()), where);
    q.order << OrderTerm{QStringLiteral("编号"), true};
    return q;
}

ListQuery salesReceiptsQuery(const SalesFilter &f)
{
    ListQuery q;
    QString where;
    addPeriod(f, &where, &q.params);
    where += receiptConditions(f, &q.params);
    q.select = QStringLiteral("select %1,id from 销售总表 where 1=1%2")
                   .arg(columnList(salesReceiptColumns()), where);
    q.order << OrderTerm{QStringLiteral("id"), true};
    return q;
}

SalesExportOutcome exportSales(Connection &c, const ListQuery &q, const QList<SalesColumn> &columns,
                               const QString &path, const QString &sheetName,
                               const ExchangeProgress &progress)
{
    if (q.order.size() != 1)
        throw AppError(QStringLiteral("导出的查询必须按一个唯一的列排序"));
    const OrderTerm key = q.order.first();
    SalesExportOutcome out;
    const ResultSet counted =
        c.run(QStringLiteral("select count(*) as n from (%1) t").arg(q.select), q.params);
    const qint64 total = counted.rows.empty() ? 0 : counted.rows[0][0].asInt();

    XlsxWriter w(path, sheetName);
    QStringList header;
    for (int i = 0; i < columns.size(); ++i) {
        w.setColumnWidth(i, columns[i].width, styleOf(columns[i].kind));
        header << columns[i].name;
    }
    for (int i = 0; i < header.size(); ++i)
        w.writeText(i, header[i]);
    w.endRow();
    if (progress && !progress(0, total)) {
        out.cancelled = true;
        return out;
    }
    // A chunk at a time, each starting after the last key of the one before: the whole result
    // never sits in memory, and no chunk walks over the rows already written.
    const QString order = PagedSource::orderClause(q.order);
    const QString first =
        QStringLiteral("select * from (%1) t%2 limit %3").arg(q.select, order).arg(kExportChunk);
    const QString next =
        QStringLiteral("select * from (%1) t where t.%2 %3 :lanyue_last%4 limit %5")
            .arg(q.select, key.column, key.descending ? QStringLiteral("<") : QStringLiteral(">"), order)
            .arg(kExportChunk);
    Params p = q.params;
    bool more = true;
    bool started = false;
    while (more) {
        const ResultSet rs = c.run(started ? next : first, p);
        started = true;
        more = int(rs.rows.size()) == kExportChunk;
        std::vector<int> at;
        for (const SalesColumn &col : columns)
            at.push_back(rs.columnIndex(col.name));
        const int keyAt = rs.columnIndex(key.column);
        if (keyAt < 0)
            throw AppError(QStringLiteral("导出的查询没有列“%1”").arg(key.column));
        for (const Row &r : rs.rows) {
            for (int i = 0; i < columns.size(); ++i)
                if (at[size_t(i)] >= 0)
                    writeCell(w, i, columns[i].kind, r[size_t(at[size_t(i)])]);
            w.endRow();
            ++out.rows;
        }
        if (!rs.rows.empty())
            p.set(QStringLiteral("lanyue_last"), rs.rows.back()[size_t(keyAt)]);
        if (progress && !progress(out.rows, std::max(total, out.rows))) {
            out.cancelled = true;
            out.rows = 0;
            return out;
        }
    }
    w.commit();
    return out;
}
