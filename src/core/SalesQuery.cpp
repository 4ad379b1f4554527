#include "core/SalesQuery.h"

#include "core/XlsxWriter.h"

namespace core {

namespace {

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

// Newest first: by the time of sale, and within one second by the order of entry. The time's
// index serves both the period and this order, so the first rows of any month come at once.
QList<OrderTerm> newestFirst(const QString &key)
{
    return {OrderTerm{QStringLiteral("日期时间"), true}, OrderTerm{key, true}};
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

// "2026-04-09" or "2026-04-09 10:00:00" as the day and the time. Read by hand: a date of the
// sheet has no time zone, and asking the system for one costs more than writing the cell.
bool isoDateTime(const QString &s, QDate *day, QTime *time)
{
    auto number = [&s](int from, int digits, int *out) {
        int n = 0;
        for (int i = from; i < from + digits; ++i) {
            if (i >= s.size() || !s[i].isDigit())
                return false;
            n = n * 10 + s[i].digitValue();
        }
        *out = n;
        return true;
    };
    int y, mo, d, h = 0, mi = 0, sec = 0;
    if (s.size() < 10 || s[4] != QLatin1Char('-') || s[7] != QLatin1Char('-') || !number(0, 4, &y)
        || !number(5, 2, &mo) || !number(8, 2, &d))
        return false;
    if (s.size() >= 19 && (s[10] == QLatin1Char(' ') || s[10] == QLatin1Char('T'))
        && (!number(11, 2, &h) || !number(14, 2, &mi) || !number(17, 2, &sec)))
        return false;
    *day = QDate(y, mo, d);
    *time = QTime(h, mi, sec);
    return day->isValid() && time->isValid();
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
        const QString text = v.asString();
        QDate day;
        QTime time(0, 0);
        if (isoDateTime(text, &day, &time) && day.year() >= 1900)
            w.writeDateTime(column, day, time);
        else
            w.writeText(column, text);
        return;
    }
    }
}

// The columns' widths and styles, and row 1 with their names.
void writeHeader(XlsxWriter &w, const QList<SalesColumn> &columns)
{
    for (int i = 0; i < columns.size(); ++i)
        w.setColumnWidth(i, columns[i].width, styleOf(columns[i].kind));
    for (int i = 0; i < columns.size(); ++i)
        w.writeText(i, columns[i].name);
    w.endRow();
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
    QString receipt = receiptConditions(f, &q.params);
    if (!receipt.isEmpty()) {
        // A sale's receipt and lines carry one time: the period narrows the receipts looked at.
        addPeriod(f, &receipt, &q.params);
        where += QStringLiteral(" and 销售单号 in (select case when substr(销售单号, 1, 2) = 'LS' then "
                                "substr(销售单号, 3) else 销售单号 end from 销售总表 where 1=1%1)")
                     .arg(receipt);
    }
    // 编号, the table's own row number, orders the lines of one moment; it is read, not shown.
    q.select = QStringLiteral("select %1,编号 from 销售明细表 where 1=1%2")
                   .arg(columnList(salesLineColumns()), where);
    q.order = newestFirst(QStringLiteral("编号"));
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
    q.order = newestFirst(QStringLiteral("id"));
    return q;
}

namespace {

// The result in chunks, each starting after the last row of the one before (a "keyset"): the
// whole result never sits in memory and no chunk walks over the rows already written. The order
// is a key, or a column and a key in one direction; rows without a value in that column come
// last going down and first going up, as the lists show them.
class Chunks {
public:
    Chunks(Connection &c, const ListQuery &q) : c_(c), q_(q)
    {
        const QList<OrderTerm> &o = q.order;
        if (o.isEmpty() || o.size() > 2 || (o.size() == 2 && o[0].descending != o[1].descending))
            throw AppError(QStringLiteral("导出的查询的排序无法分段读取"));
        key_ = o.last().column;
        lead_ = o.size() == 2 ? o.first().column : QString();
        desc_ = o.last().descending;
        // Going down the rows with a value come first, going up the empty ones.
        phases_ = lead_.isEmpty() ? QList<Phase>{Phase::All}
                  : desc_         ? QList<Phase>{Phase::Valued, Phase::Empty}
                                  : QList<Phase>{Phase::Empty, Phase::Valued};
    }

    // The next chunk; empty at the end.
    ResultSet next()
    {
        while (phase_ < phases_.size()) {
            const Phase ph = phases_[phase_];
            Params p = q_.params;
            QString where;
            const QString cmp = desc_ ? QStringLiteral("<") : QStringLiteral(">");
            if (ph == Phase::Valued)
                where = QStringLiteral(" where t.%1 is not null").arg(lead_);
            else if (ph == Phase::Empty)
                where = QStringLiteral(" where t.%1 is null").arg(lead_);
            if (started_) {
                where += (where.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and "));
                if (ph == Phase::Valued) {
                    where +=
                        QStringLiteral("(t.%1, t.%2) %3 (:lanyue_lead, :lanyue_key)").arg(lead_, key_, cmp);
                    p.set(QStringLiteral("lanyue_lead"), lastLead_);
                } else {
                    where += QStringLiteral("t.%1 %2 :lanyue_key").arg(key_, cmp);
                }
                p.set(QStringLiteral("lanyue_key"), lastKey_);
            }
            const QString order = ph == Phase::Valued ? PagedSource::orderClause(q_.order)
                                                      : PagedSource::orderClause({OrderTerm{key_, desc_}});
            ResultSet rs = c_.run(
                QStringLiteral("select * from (%1) t%2%3 limit %4").arg(q_.select, where, order).arg(Size),
                p);
            if (rs.rows.empty()) {
                ++phase_;
                started_ = false;
                continue;
            }
            const int keyAt = rs.columnIndex(key_), leadAt = lead_.isEmpty() ? -1 : rs.columnIndex(lead_);
            if (keyAt < 0 || (!lead_.isEmpty() && leadAt < 0))
                throw AppError(QStringLiteral("导出的查询没有排序的列"));
            lastKey_ = rs.rows.back()[size_t(keyAt)];
            if (leadAt >= 0)
                lastLead_ = rs.rows.back()[size_t(leadAt)];
            started_ = true;
            if (int(rs.rows.size()) < Size) {
                ++phase_;
                started_ = false;
            }
            return rs;
        }
        return ResultSet();
    }

    static constexpr int Size = 2000;

private:
    enum class Phase { All, Valued, Empty };
    Connection &c_;
    const ListQuery &q_;
    QString key_, lead_;
    bool desc_ = true;
    QList<Phase> phases_;
    int phase_ = 0;
    bool started_ = false;
    Value lastKey_, lastLead_;
};

} // namespace

namespace {

// Row 1 with the column names, then the rows that `next` hands over until it hands none.
SalesExportOutcome writeSheet(const std::function<ResultSet()> &next, qint64 total,
                              const QList<SalesColumn> &columns, const QString &path, const QString &sheetName,
                              const ExchangeProgress &progress)
{
    SalesExportOutcome out;
    XlsxWriter w(path, sheetName);
    writeHeader(w, columns);
    if (progress && !progress(0, total)) {
        out.cancelled = true;
        return out;
    }
    for (;;) {
        const ResultSet rs = next();
        if (rs.rows.empty())
            break;
        std::vector<int> at;
        for (const SalesColumn &col : columns)
            at.push_back(rs.columnIndex(col.name));
        for (const Row &r : rs.rows) {
            for (int i = 0; i < columns.size(); ++i)
                if (at[size_t(i)] >= 0)
                    writeCell(w, i, columns[i].kind, r[size_t(at[size_t(i)])]);
            w.endRow();
            ++out.rows;
        }
        if (progress && !progress(out.rows, std::max(total, out.rows))) {
            out.cancelled = true;
            out.rows = 0;
            return out;
        }
    }
    w.commit();
    return out;
}

} // namespace

SalesExportOutcome exportSales(Connection &c, const ListQuery &q, const QList<SalesColumn> &columns,
                               const QString &path, const QString &sheetName,
                               const ExchangeProgress &progress)
{
    Chunks chunks(c, q);
    const ResultSet counted =
        c.run(QStringLiteral("select count(*) as n from (%1) t").arg(q.select), q.params);
    const qint64 total = counted.rows.empty() ? 0 : counted.rows[0][0].asInt();
    return writeSheet([&] { return chunks.next(); }, total, columns, path, sheetName, progress);
}

SalesExportOutcome exportRows(const ResultSet &rows, const QList<SalesColumn> &columns, const QString &path,
                              const QString &sheetName)
{
    bool given = false;
    const auto once = [&] {
        if (given)
            return ResultSet();
        given = true;
        return rows;
    };
    return writeSheet(once, qint64(rows.rows.size()), columns, path, sheetName, {});
}

} // namespace core
