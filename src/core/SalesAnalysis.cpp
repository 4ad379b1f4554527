#include "core/SalesAnalysis.h"

#include "core/Lookups.h"
#include "core/SalesSummaries.h"
#include "db/Query.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <climits>

namespace core {
using namespace db;

namespace {

using K = SalesColumn::Kind;

// A statement's conditions and the values they name.
struct Filter {
    QString sql;
    QList<std::pair<QString, Value>> params;

    void add(const QString &condition) { sql += QStringLiteral(" and ") + condition; }
    QString param(const QString &name, const Value &v)
    {
        params.append({name, v});
        return QLatin1Char(':') + name;
    }
    void bindTo(Query &q) const
    {
        for (const auto &p : params)
            q.bind(p.first, p.second);
    }
};

// The scope's warehouses, on a table that names them.
void scopeConditions(const AnalysisScope &s, Filter *f)
{
    if (!s.warehouses.isEmpty()) {
        QStringList names;
        for (int i = 0; i < s.warehouses.size(); ++i)
            names << f->param(QStringLiteral("库房%1").arg(i), Value::text(s.warehouses[i]));
        f->add(QStringLiteral("库房名称 in (%1)").arg(names.join(QLatin1Char(','))));
    }
}

// A summary's figure for the scope's kinds of sale: the totals count wholesale, which also has
// columns of its own to take off.
QString figure(const AnalysisScope &s, const QString &column)
{
    return s.wholesale ? column : QStringLiteral("(%1 - 批发%1)").arg(column);
}

QString lastSold(const AnalysisScope &s)
{
    return s.wholesale ? QStringLiteral("最后售出") : QStringLiteral("零售最后售出");
}

// A period as summary rows: the whole months in it as month rows, the whole weeks (Monday to
// Sunday) around them as week rows and the days at the edges as day rows, so that a year reads at
// most about thirty rows an article instead of 365.
struct Cover {
    struct Range {
        QString grain, from, to;
    };
    QList<Range> ranges;
};

QString dayText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Days [from, to] (less than a month) as week rows and the days around them.
void coverWithWeeks(const QDate &from, const QDate &to, Cover *c)
{
    const QDate monday = from.addDays((8 - from.dayOfWeek()) % 7);
    const QDate sunday = to.addDays(-(to.dayOfWeek() % 7));
    if (monday.addDays(6) > sunday) {
        c->ranges.append({QStringLiteral("D"), dayText(from), dayText(to)});
        return;
    }
    if (from < monday)
        c->ranges.append({QStringLiteral("D"), dayText(from), dayText(monday.addDays(-1))});
    c->ranges.append({QStringLiteral("W"), dayText(monday), dayText(sunday.addDays(-6))});
    if (sunday < to)
        c->ranges.append({QStringLiteral("D"), dayText(sunday.addDays(1)), dayText(to)});
}

Cover coverOf(const QDate &from, const QDate &to)
{
    Cover c;
    const QDate firstWhole = from.day() == 1 ? from : QDate(from.year(), from.month(), 1).addMonths(1);
    const QDate lastWhole = to.addDays(1).day() == 1 ? to : QDate(to.year(), to.month(), 1).addDays(-1);
    if (firstWhole > lastWhole) {
        coverWithWeeks(from, to, &c);
        return c;
    }
    if (from < firstWhole)
        coverWithWeeks(from, firstWhole.addDays(-1), &c);
    c.ranges.append({QStringLiteral("M"), firstWhole.toString(QStringLiteral("yyyy-MM")),
                     lastWhole.toString(QStringLiteral("yyyy-MM"))});
    if (lastWhole < to)
        coverWithWeeks(lastWhole.addDays(1), to, &c);
    return c;
}

// The rows of a summary table that make up the period, one branch per range, each read through
// the table's key: "select <columns> from <table> where <range> and <where>" joined by union all.
QString coveredRows(const QString &table, const QString &columns, const AnalysisScope &s,
                    const QString &where, Filter *f)
{
    Filter scope;
    scopeConditions(s, &scope);
    // Without wholesale, a row that holds nothing else is no sale of the scope's.
    if (!s.wholesale)
        scope.add(table == QStringLiteral("销售尺码汇总")
                      ? QStringLiteral("(数量 <> 批发数量 or 零售最后售出 is not null)")
                      : QStringLiteral("(金额 <> 批发金额 or 数量 <> 批发数量 or 零售最后售出 is not null)"));
    f->params += scope.params;
    QStringList parts;
    const Cover cover = coverOf(s.from, s.to);
    for (int i = 0; i < cover.ranges.size(); ++i) {
        const Cover::Range &r = cover.ranges[i];
        parts << QStringLiteral("select %1 from %2 where %3 粒度='%4' and 期间 >= %5 and 期间 <= %6%7")
                     .arg(columns, table, where, r.grain,
                          f->param(QStringLiteral("期间从%1").arg(i), Value::text(r.from)),
                          f->param(QStringLiteral("期间到%1").arg(i), Value::text(r.to)), scope.sql);
    }
    return parts.join(QStringLiteral(" union all "));
}

// An article's figures in a summary row, for the scope's kinds of sale.
QString articleFigures(const AnalysisScope &s)
{
    return QStringLiteral("商品编码, %1 as 金额, %2 as 利润, %3 as 数量")
        .arg(figure(s, QStringLiteral("金额")), figure(s, QStringLiteral("利润")), figure(s, QStringLiteral("数量")));
}

QString nameOf(GroupBy by)
{
    return by == GroupBy::Category ? QStringLiteral("商品类别") : QStringLiteral("品牌");
}

// The articles a subject names, as a condition on 商品列表.
QString subjectCondition(Subject subject, const QString &key, Filter *f)
{
    const QString column = subject == Subject::Article    ? QStringLiteral("货号")
                           : subject == Subject::Category ? QStringLiteral("商品类别")
                                                          : QStringLiteral("品牌");
    return QStringLiteral("%1 = %2").arg(column, f->param(QStringLiteral("对象"), Value::text(key)));
}

// The same as a condition on 商品编码.
QString subjectArticles(Subject subject, const QString &key, Filter *f)
{
    return QStringLiteral("商品编码 in (select id from 商品列表 where %1)")
        .arg(subjectCondition(subject, key, f));
}

} // namespace

QList<ScopeChoice> scopeChoices(Connection &c)
{
    QList<ScopeChoice> out{{QStringLiteral("全部库房"), {}}};
    for (const QString &branch : lookupList(c, Lookup::Branches)) {
        const QStringList warehouses = warehousesOfBranch(c, branch);
        if (!warehouses.isEmpty())
            out.append({QStringLiteral("分店：%1").arg(branch), warehouses});
    }
    for (const QString &w : lookupList(c, Lookup::Warehouses))
        out.append({QStringLiteral("库房：%1").arg(w), {w}});
    return out;
}

std::pair<QDate, QDate> presetPeriod(PeriodPreset p, const QDate &today)
{
    switch (p) {
    case PeriodPreset::Today: return {today, today};
    case PeriodPreset::ThisWeek: return {today.addDays(1 - today.dayOfWeek()), today};
    case PeriodPreset::ThisMonth: return {QDate(today.year(), today.month(), 1), today};
    case PeriodPreset::Last30Days: return {today.addDays(-29), today};
    case PeriodPreset::ThisYear: return {QDate(today.year(), 1, 1), today};
    }
    return {today, today};
}

std::pair<QDate, QDate> previousPeriod(const QDate &from, const QDate &to)
{
    const qint64 days = from.daysTo(to) + 1;
    return {from.addDays(-days), from.addDays(-1)};
}

// ---- 1.

namespace {

QDate bucketStart(const QDate &day, const QDate &from, TrendStep step)
{
    switch (step) {
    case TrendStep::Day: return day;
    case TrendStep::Week: return std::max(from, day.addDays(1 - day.dayOfWeek()));
    case TrendStep::Month: return std::max(from, QDate(day.year(), day.month(), 1));
    }
    return day;
}

// The buckets of a period in order, each with the day rows that fall in it.
QList<TrendPoint> buckets(const QMap<QDate, TrendPoint> &days, const QDate &from, const QDate &to,
                          TrendStep step)
{
    QList<TrendPoint> out;
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        const QDate start = bucketStart(d, from, step);
        if (out.isEmpty() || out.last().start != start) {
            out.append(TrendPoint());
            out.last().start = start;
        }
        const auto it = days.find(d);
        if (it == days.end())
            continue;
        TrendPoint &p = out.last();
        p.amount += it->amount;
        p.profit += it->profit;
        p.pieces += it->pieces;
        p.receipts += it->receipts;
    }
    return out;
}

} // namespace

SalesTrend salesTrend(Connection &c, const AnalysisScope &s, TrendStep step)
{
    foldSalesSummaries(c);
    const auto [prevFrom, prevTo] = previousPeriod(s.from, s.to);
    Filter f;
    scopeConditions(s, &f);
    Query q(c, QStringLiteral("select 日期, sum(%1) as 金额, sum(%2) as 利润, sum(%3) as 数量, sum(%4) as 单数 "
                              "from 销售日汇总 where 日期 >= :日期从 and 日期 <= :日期到%5 group by 日期")
                   .arg(figure(s, QStringLiteral("金额")), figure(s, QStringLiteral("利润")),
                        figure(s, QStringLiteral("数量")), figure(s, QStringLiteral("单数")), f.sql));
    f.bindTo(q);
    q.bindText(QStringLiteral("日期从"), dayText(prevFrom))
        .bindText(QStringLiteral("日期到"), dayText(s.to))
        .open();
    QMap<QDate, TrendPoint> days;
    for (; !q.eof(); q.next()) {
        TrendPoint &p = days[QDate::fromString(q.str(QStringLiteral("日期")), QStringLiteral("yyyy-MM-dd"))];
        p.amount += q.money(QStringLiteral("金额"));
        p.profit += q.money(QStringLiteral("利润"));
        p.pieces += q.quantity(QStringLiteral("数量"));
        p.receipts += q.integer(QStringLiteral("单数"));
    }
    SalesTrend t;
    t.current = buckets(days, s.from, s.to, step);
    t.previous = buckets(days, prevFrom, prevTo, step);
    return t;
}

QString trendLabel(const TrendPoint &p, TrendStep step)
{
    switch (step) {
    case TrendStep::Day: return p.start.toString(QStringLiteral("MM-dd"));
    case TrendStep::Week: return p.start.toString(QStringLiteral("MM-dd")) + QStringLiteral("起");
    case TrendStep::Month: return p.start.toString(QStringLiteral("yyyy-MM"));
    }
    return QString();
}

// ---- 2.

QList<GroupFigures> salesByGroup(Connection &c, const AnalysisScope &s, GroupBy by)
{
    foldSalesSummaries(c);
    Filter f;
    const QString column = nameOf(by);
    const QString rows = coveredRows(QStringLiteral("销售商品汇总"), articleFigures(s), s, QString(), &f);
    // Each article's sums first, then its category or brand: one look-up an article, not a row.
    Query q(c,
            QStringLiteral("select coalesce(p.%1, '') as 名称, sum(a.金额) as 金额, sum(a.利润) as 利润, "
                           "sum(a.数量) as 数量 from (select 商品编码, sum(金额) as 金额, sum(利润) as 利润, "
                           "sum(数量) as 数量 from (%2) t group by 商品编码) a "
                           "left join 商品列表 p on p.id = a.商品编码 "
                           "group by coalesce(p.%1, '') order by sum(a.金额) desc, 名称")
                .arg(column, rows));
    f.bindTo(q);
    q.open();
    QList<GroupFigures> out;
    for (; !q.eof(); q.next())
        out.append({q.str(QStringLiteral("名称")), q.money(QStringLiteral("金额")),
                    q.money(QStringLiteral("利润")), q.quantity(QStringLiteral("数量"))});
    return out;
}

Decimal marginPercent(Money amount, Money profit)
{
    if (amount.isZero())
        return Decimal();
    return profit.mulDiv(Decimal::fromInt(100), amount).roundTo(2);
}

// ---- 3.

namespace {

// The position of each size and colour in the order they were entered.
QHash<QString, int> entryOrder(Connection &c, const QString &sql)
{
    QHash<QString, int> order;
    const QStringList names = firstColumn(c, sql);
    for (int i = 0; i < names.size(); ++i)
        order.insert(names[i].toLower(), int(order.size()));
    return order;
}

QStringList inEntryOrder(QStringList names, const QHash<QString, int> &order)
{
    names.removeDuplicates();
    std::stable_sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        const int x = order.value(a.toLower(), INT_MAX), y = order.value(b.toLower(), INT_MAX);
        return x != y ? x < y : a < b;
    });
    return names;
}

struct Cell {
    QString size, color;
    Quantity q;
    QDateTime last;
};

QList<Cell> cells(Connection &c, const QString &sql, const Filter &f)
{
    Query q(c, sql);
    f.bindTo(q);
    q.open();
    QList<Cell> out;
    for (; !q.eof(); q.next())
        out.append({q.str(QStringLiteral("尺码")), q.str(QStringLiteral("颜色")),
                    q.quantity(QStringLiteral("数量")),
                    q.hasColumn(QStringLiteral("最后售出")) ? q.value(QStringLiteral("最后售出")).asDateTime()
                                                            : QDateTime()});
    return out;
}

SizeColorMatrix matrixOf(const QList<Cell> &list, const QStringList &sizes, const QStringList &colors)
{
    SizeColorMatrix m(sizes, colors);
    for (const Cell &x : list)
        m.set(x.size, x.color, m.at(x.size, x.color).value_or(Quantity()) + x.q);
    return m;
}

} // namespace

SellThrough sellThrough(Connection &c, const AnalysisScope &s, Subject subject, const QString &key)
{
    foldSalesSummaries(c);
    SellThrough out;
    Filter fs;
    const QString articles = subjectArticles(subject, key, &fs);
    const QString rows = coveredRows(
        QStringLiteral("销售尺码汇总"),
        QStringLiteral("尺码, 颜色, %1 as 数量, %2 as 最后售出").arg(figure(s, QStringLiteral("数量")), lastSold(s)),
        s, articles + QStringLiteral(" and"), &fs);
    const QList<Cell> sold = cells(
        c,
        QStringLiteral(
            "select 尺码, 颜色, sum(数量) as 数量, max(最后售出) as 最后售出 from (%1) t group by 尺码, 颜色")
            .arg(rows),
        fs);
    Filter fr;
    scopeConditions(s, &fr);
    const QString inPeriod = QStringLiteral(" and 填表日期 >= %1 and 填表日期 <= %2")
                                 .arg(fr.param(QStringLiteral("填表日期从"), Value::date(s.from)),
                                      fr.param(QStringLiteral("填表日期到"), Value::date(s.to)));
    const QList<Cell> received = cells(
        c,
        QStringLiteral(
            "select 尺码, 颜色, sum(case when 单据类型 = '采购退货' then -数量 else 数量 end) as 数量 "
            "from 出库入库尺码明细 where %1 and 单据类型 in ('采购入库', '采购退货')%2%3 group by 尺码, 颜色")
            .arg(subjectArticles(subject, key, &fr), fr.sql, inPeriod),
        fr);
    Filter fk;
    QString stockWhere = subjectArticles(subject, key, &fk);
    scopeConditions(s, &fk);
    const QList<Cell> stock =
        cells(c,
              QStringLiteral("select 商品尺码 as 尺码, 颜色, sum(数量) as 数量 from 库存尺码表 where %1%2 "
                             "group by 商品尺码, 颜色")
                  .arg(stockWhere, fk.sql),
              fk);
    QStringList sizes, colors;
    for (const QList<Cell> *l : {&sold, &received, &stock})
        for (const Cell &x : *l) {
            sizes << x.size;
            colors << x.color;
        }
    sizes = inEntryOrder(sizes, entryOrder(c, QStringLiteral("select 尺码 from 商品尺码 order by id")));
    colors = inEntryOrder(colors, entryOrder(c, QStringLiteral("select 颜色 from 颜色列表 order by id")));
    out.sold = matrixOf(sold, sizes, colors);
    out.received = matrixOf(received, sizes, colors);
    out.stock = matrixOf(stock, sizes, colors);
    for (const Cell &x : sold)
        if (x.q > Quantity() && out.stock.at(x.size, x.color).value_or(Quantity()) <= Quantity())
            out.ranOut.append({x.size, x.color, x.last, x.q});
    std::stable_sort(out.ranOut.begin(), out.ranOut.end(),
                     [](const RanOut &a, const RanOut &b) { return a.lastSold < b.lastSold; });
    Filter fn;
    Query n(c, QStringLiteral("select count(*) as n from 商品列表 where ")
                   + subjectCondition(subject, key, &fn));
    fn.bindTo(n);
    n.open();
    out.articles = int(n.integer(QStringLiteral("n")));
    return out;
}

Decimal sellThroughPercent(Quantity sold, Quantity stock)
{
    const Quantity there = sold + std::max(stock, Quantity());
    if (there <= Quantity())
        return Decimal();
    return sold.mulDiv(Decimal::fromInt(100), there).roundTo(2);
}

// ---- 4.

QList<ArticleFigures> bestSellers(Connection &c, const AnalysisScope &s, int count, bool byAmount)
{
    foldSalesSummaries(c);
    Filter f;
    const QString rows = coveredRows(QStringLiteral("销售商品汇总"), articleFigures(s), s, QString(), &f);
    const QString by = byAmount ? QStringLiteral("金额") : QStringLiteral("数量");
    Query q(c,
            QStringLiteral(
                "select t.*, p.货号, p.商品名称 from (select 商品编码, sum(金额) as 金额, sum(利润) as 利润, "
                "sum(数量) as 数量 from (%1) r group by 商品编码 order by sum(%2) desc, 商品编码 "
                "limit %3) t left join 商品列表 p on p.id = t.商品编码 order by t.%2 desc, t.商品编码")
                .arg(rows, by)
                .arg(std::max(count, 1)));
    f.bindTo(q);
    q.open();
    QList<ArticleFigures> out;
    for (; !q.eof(); q.next())
        out.append({q.integer(QStringLiteral("商品编码")), q.str(QStringLiteral("货号")),
                    q.str(QStringLiteral("商品名称")), q.quantity(QStringLiteral("数量")),
                    q.money(QStringLiteral("金额")), q.money(QStringLiteral("利润"))});
    return out;
}

QList<SlowMover> slowMovers(Connection &c, const AnalysisScope &s, int days, const QDate &today, int count)
{
    foldSalesSummaries(c);
    Filter f;
    QString stock;
    if (s.warehouses.isEmpty()) {
        stock = QStringLiteral("select id as 商品编码, 数量 from 商品列表 where 数量 > 0");
    } else {
        scopeConditions(s, &f);
        stock =
            QStringLiteral("select 商品编码, sum(数量) as 数量 from 库存总表 where 1=1%1 group by 商品编码 "
                           "having sum(数量) > 0")
                .arg(f.sql);
    }
    Filter sold;
    scopeConditions(s, &sold);
    f.params += sold.params;
    Query q(c, QStringLiteral(
                   "select k.商品编码, k.数量, p.货号, p.商品名称, p.预设进价, l.最后售出 from (%1) k "
                   "left join (select 商品编码, max(%2) as 最后售出 from 销售商品汇总 where 粒度='A'%3 "
                   "group by 商品编码) l on l.商品编码 = k.商品编码 "
                   "left join 商品列表 p on p.id = k.商品编码 "
                   "where l.最后售出 is null or l.最后售出 < :最后售出 "
                   "order by k.数量 desc, k.商品编码 limit %4")
                   .arg(stock, lastSold(s), sold.sql)
                   .arg(std::max(count, 1)));
    f.bindTo(q);
    q.bindDate(QStringLiteral("最后售出"), today.addDays(1 - days)).open();
    QList<SlowMover> out;
    for (; !q.eof(); q.next()) {
        SlowMover m{q.integer(QStringLiteral("商品编码")),
                    q.str(QStringLiteral("货号")),
                    q.str(QStringLiteral("商品名称")),
                    q.quantity(QStringLiteral("数量")),
                    q.money(QStringLiteral("预设进价")),
                    Money(),
                    q.value(QStringLiteral("最后售出")).asDateTime()};
        m.stockValue = m.cost * m.stock;
        out.append(m);
    }
    return out;
}

// ---- 5.

MemberFigures memberFigures(Connection &c, const AnalysisScope &s)
{
    MemberFigures m;
    // Cards compare without regard to case; lower() lets the server sort plain text for it.
    Query q(
        c, QStringLiteral(
               "select count(distinct lower(会员卡号)) as 人数, count(*) as 单数, sum(折后金额) as 折后金额, "
               "sum(账户支付) as 账户支付, sum(获取积分) as 获取积分 from 销售总表 "
               "where 会员卡号 <> '' and 日期时间 >= :sj1 and 日期时间 < :sj2"));
    q.bindDate(QStringLiteral("sj1"), s.from).bindDate(QStringLiteral("sj2"), s.to.addDays(1)).open();
    m.buyers = q.integer(QStringLiteral("人数"));
    m.receipts = q.integer(QStringLiteral("单数"));
    m.amount = q.money(QStringLiteral("折后金额"));
    m.storedSpent = q.money(QStringLiteral("账户支付"));
    m.points = q.decimal(QStringLiteral("获取积分"));
    q.setSql(QStringLiteral("select count(*) as 笔数, sum(充值金额) as 充值金额 from 充值记录 "
                            "where 充值时间 >= :sj1 and 充值时间 < :sj2"));
    q.bindDate(QStringLiteral("sj1"), s.from).bindDate(QStringLiteral("sj2"), s.to.addDays(1)).open();
    m.recharges = q.integer(QStringLiteral("笔数"));
    m.recharged = q.money(QStringLiteral("充值金额"));
    return m;
}

// ---- Tables

namespace {

Value money(Money m)
{
    return Value::money(m);
}
Value pieces(Quantity q)
{
    return Value::quantity(q);
}
Value number(Decimal d)
{
    return Value::decimal(d);
}
Value when(const QDateTime &t)
{
    return t.isValid() ? Value::dateTime(t) : Value();
}

} // namespace

AnalysisTable trendTable(const SalesTrend &t, TrendStep step)
{
    AnalysisTable out;
    out.columns = {{QStringLiteral("期间"), K::Text, 12},        {QStringLiteral("销售额"), K::Money, 12},
                   {QStringLiteral("利润"), K::Money, 12},       {QStringLiteral("件数"), K::Number, 10},
                   {QStringLiteral("单数"), K::Number, 8},       {QStringLiteral("上期"), K::Text, 12},
                   {QStringLiteral("上期销售额"), K::Money, 12}, {QStringLiteral("上期利润"), K::Money, 12},
                   {QStringLiteral("上期单数"), K::Number, 8}};
    for (int i = 0; i < t.current.size(); ++i) {
        const TrendPoint &p = t.current[i];
        const TrendPoint before = i < t.previous.size() ? t.previous[i] : TrendPoint();
        out.rows.push_back({Value::text(trendLabel(p, step)), money(p.amount), money(p.profit),
                            pieces(p.pieces), Value::integer(p.receipts),
                            Value::text(before.start.isValid() ? trendLabel(before, step) : QString()),
                            money(before.amount), money(before.profit), Value::integer(before.receipts)});
    }
    return out;
}

AnalysisTable groupTable(const QList<GroupFigures> &g, GroupBy by)
{
    AnalysisTable out;
    out.columns = {{nameOf(by), K::Text, 16},
                   {QStringLiteral("销售额"), K::Money, 12},
                   {QStringLiteral("件数"), K::Number, 10},
                   {QStringLiteral("利润"), K::Money, 12},
                   {QStringLiteral("毛利率%"), K::Number, 9}};
    for (const GroupFigures &x : g)
        out.rows.push_back({Value::text(x.name.isEmpty() ? QStringLiteral("（未填）") : x.name),
                            money(x.amount), pieces(x.pieces), money(x.profit),
                            number(marginPercent(x.amount, x.profit))});
    return out;
}

AnalysisTable sizeTable(const SellThrough &t)
{
    AnalysisTable out;
    out.columns = {{QStringLiteral("尺码"), K::Text, 8},
                   {QStringLiteral("到货"), K::Number, 10},
                   {QStringLiteral("售出"), K::Number, 10},
                   {QStringLiteral("库存"), K::Number, 10},
                   {QStringLiteral("售罄率%"), K::Number, 9}};
    for (int i = 0; i < t.sold.sizeCount(); ++i) {
        const Quantity sold = t.sold.sizeTotal(i), stock = t.stock.sizeTotal(i);
        out.rows.push_back({Value::text(t.sold.sizes()[i]), pieces(t.received.sizeTotal(i)), pieces(sold),
                            pieces(stock), number(sellThroughPercent(sold, stock))});
    }
    return out;
}

AnalysisTable ranOutTable(const SellThrough &t)
{
    AnalysisTable out;
    out.columns = {{QStringLiteral("尺码"), K::Text, 8},
                   {QStringLiteral("颜色"), K::Text, 8},
                   {QStringLiteral("售出"), K::Number, 10},
                   {QStringLiteral("最后售出"), K::DateTime, 19}};
    for (const RanOut &r : t.ranOut)
        out.rows.push_back({Value::text(r.size), Value::text(r.color), pieces(r.sold), when(r.lastSold)});
    return out;
}

AnalysisTable bestSellerTable(const QList<ArticleFigures> &a)
{
    AnalysisTable out;
    out.columns = {{QStringLiteral("名次"), K::Number, 6},   {QStringLiteral("货号"), K::Text, 14},
                   {QStringLiteral("品名"), K::Text, 16},    {QStringLiteral("件数"), K::Number, 10},
                   {QStringLiteral("销售额"), K::Money, 12}, {QStringLiteral("利润"), K::Money, 12},
                   {QStringLiteral("毛利率%"), K::Number, 9}};
    for (int i = 0; i < a.size(); ++i)
        out.rows.push_back({Value::integer(i + 1), Value::text(a[i].article), Value::text(a[i].name),
                            pieces(a[i].pieces), money(a[i].amount), money(a[i].profit),
                            number(marginPercent(a[i].amount, a[i].profit))});
    return out;
}

AnalysisTable slowMoverTable(const QList<SlowMover> &a)
{
    AnalysisTable out;
    out.columns = {{QStringLiteral("货号"), K::Text, 14},      {QStringLiteral("品名"), K::Text, 16},
                   {QStringLiteral("库存"), K::Number, 10},    {QStringLiteral("进价"), K::Money, 10},
                   {QStringLiteral("库存金额"), K::Money, 12}, {QStringLiteral("最后售出"), K::DateTime, 19}};
    for (const SlowMover &m : a)
        out.rows.push_back({Value::text(m.article), Value::text(m.name), pieces(m.stock), money(m.cost),
                            money(m.stockValue), when(m.lastSold)});
    return out;
}

AnalysisTable memberTable(const MemberFigures &m)
{
    AnalysisTable out;
    out.columns = {{QStringLiteral("项目"), K::Text, 18}, {QStringLiteral("数值"), K::Number, 14}};
    const QList<std::pair<QString, Value>> rows = {
        {QStringLiteral("购物会员人数"), Value::integer(m.buyers)},
        {QStringLiteral("会员购物单数"), Value::integer(m.receipts)},
        {QStringLiteral("会员消费金额"), money(m.amount)},
        {QStringLiteral("储值消费"), money(m.storedSpent)},
        {QStringLiteral("储值充值"), money(m.recharged)},
        {QStringLiteral("充值笔数"), Value::integer(m.recharges)},
        {QStringLiteral("赠送积分"), number(m.points)},
    };
    for (const auto &r : rows)
        out.rows.push_back({Value::text(r.first), r.second});
    return out;
}

} // namespace core
