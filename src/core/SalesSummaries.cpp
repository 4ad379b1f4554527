#include "core/SalesSummaries.h"

#include "db/Query.h"
#include "db/Retry.h"

namespace core {
using namespace db;

namespace {

// Lines a transaction folds at most: on SQLite a fold holds the one write lock, so a till that
// posts meanwhile waits for one batch, never for a year of history after an upgrade.
constexpr int kBatch = 5000;
// Any number of this program's own choosing, apart from the other advisory locks.
constexpr qint64 kFoldLockKey = 0x6c616e79756580;

// The noted lines as the summaries count them: the warehouse, whether wholesale, whether the line
// opens a receipt that served a customer (a return's does not), in one row source named "l".
QString lineColumns(const QString &warehouse)
{
    return QStringLiteral(
               "l.日期时间, %1 as 库, coalesce(l.销售类型, '') = '批发' as 批, l.商品编码, l.尺码, l.颜色, "
               "l.金额合计, l.利润, l.数量, "
               "coalesce(l.销售类型, '') <> '退货' and not exists (select 1 from 销售明细表 m "
               "where m.销售单号 = l.销售单号 and m.编号 < l.编号) as 首")
        .arg(warehouse);
}

// "x = t.x + excluded.x" for each column: what a batch adds to a row already there, kept on four
// decimals (SQLite keeps a sum of figures as a double).
QString added(const QString &table, const QStringList &columns)
{
    QStringList out;
    for (const QString &x : columns)
        out << QStringLiteral("%1 = round(%2.%1 + excluded.%1, 4)").arg(x, table);
    return out.join(QStringLiteral(", "));
}

// The later of the row's last sale and the batch's, of any kind and not wholesale.
QString later(const QString &table)
{
    QStringList out;
    for (const QString &x : {QStringLiteral("最后售出"), QStringLiteral("零售最后售出")})
        out << QStringLiteral("%1 = case when %2.%1 is null or excluded.%1 > %2.%1 then excluded.%1 else %2.%1 end")
                   .arg(x, table);
    return out.join(QStringLiteral(", "));
}

const QStringList kFigureColumns = {QStringLiteral("金额"),     QStringLiteral("利润"),
                                    QStringLiteral("数量"),     QStringLiteral("批发金额"),
                                    QStringLiteral("批发利润"), QStringLiteral("批发数量")};
const char *const kFigures = "coalesce(sum(金额合计), 0), coalesce(sum(利润), 0), coalesce(sum(数量), 0), "
                             "coalesce(sum(金额合计) filter (where 批), 0), "
                             "coalesce(sum(利润) filter (where 批), 0), coalesce(sum(数量) filter (where 批), 0)";
const char *const kLast = "max(日期时间) filter (where 数量 > 0), max(日期时间) filter (where 数量 > 0 and not 批)";

// The three summaries' statements over the row source `source`; `period` turns 粒度 into 期间
// (a day, the Monday of its week, a month, or empty for all time). Rows are written in key order,
// grouped, one statement per summary.
QStringList upserts(const QString &source, const QString &period)
{
    const QString grains =
        QStringLiteral("(select 'D' as 粒度 union all select 'W' union all select 'M' union all select 'A') g");
    return {
        QStringLiteral(
            "insert into 销售日汇总 (日期, 库房名称, 金额, 利润, 数量, 批发金额, 批发利润, 批发数量, 单数, 批发单数) "
            "select %1, 库, %2, count(*) filter (where 首), count(*) filter (where 首 and 批) from %3 "
            "where true group by 1, 2 order by 1, 2 on conflict (日期, 库房名称) do update set %4, "
            "单数 = 销售日汇总.单数 + excluded.单数, 批发单数 = 销售日汇总.批发单数 + excluded.批发单数")
            .arg(QString(period).replace(QStringLiteral("g.粒度"), QStringLiteral("'D'")),
                 QString::fromUtf8(kFigures), source, added(QStringLiteral("销售日汇总"), kFigureColumns)),
        QStringLiteral("insert into 销售商品汇总 (粒度, 期间, 库房名称, 商品编码, 金额, 利润, 数量, 批发金额, "
                       "批发利润, 批发数量, 最后售出, 零售最后售出) "
                       "select g.粒度, %1, 库, coalesce(商品编码, 0), %2, %3 from %4 cross join %5 "
                       "where true group by 1, 2, 3, 4 order by 1, 2, 3, 4 "
                       "on conflict (粒度, 期间, 库房名称, 商品编码) do update set %6, %7")
            .arg(period, QString::fromUtf8(kFigures), QString::fromUtf8(kLast), source, grains,
                 added(QStringLiteral("销售商品汇总"), kFigureColumns), later(QStringLiteral("销售商品汇总"))),
        QStringLiteral("insert into 销售尺码汇总 (商品编码, 粒度, 期间, 库房名称, 尺码, 颜色, 数量, 批发数量, "
                       "最后售出, 零售最后售出) "
                       "select coalesce(商品编码, 0), g.粒度, %1, 库, coalesce(尺码, ''), coalesce(颜色, ''), "
                       "coalesce(sum(数量), 0), coalesce(sum(数量) filter (where 批), 0), %2 from %3 "
                       "cross join %4 where g.粒度 <> 'A' group by 1, 2, 3, 4, 5, 6 order by 1, 2, 3, 4, 5, 6 "
                       "on conflict (商品编码, 粒度, 期间, 库房名称, 尺码, 颜色) do update set %5, %6")
            .arg(period, QString::fromUtf8(kLast), source, grains,
                 added(QStringLiteral("销售尺码汇总"), {QStringLiteral("数量"), QStringLiteral("批发数量")}),
                 later(QStringLiteral("销售尺码汇总"))),
    };
}

// One batch on the server, in one statement: the noted lines are deleted and their figures added
// from what the delete returned, so a line is counted exactly by the fold that removed it. A
// line noted by a posting that commits meanwhile is not seen by the delete and stays for the next.
qint64 foldBatchPostgres(Connection &c)
{
    const QString period = QStringLiteral(
        "case g.粒度 when 'D' then to_char(日期时间, 'YYYY-MM-DD') "
        "when 'W' then to_char(date_trunc('week', 日期时间), 'YYYY-MM-DD') "
        "when 'M' then to_char(日期时间, 'YYYY-MM') else '' end");
    const QStringList parts = upserts(QStringLiteral("l"), period);
    Transaction tx(c);
    // Folds take turns, so the summaries' rows are never locked by two of them at once.
    Query lock(c, QStringLiteral("select pg_advisory_xact_lock(:k)"));
    lock.bindInt(QStringLiteral("k"), kFoldLockKey).open();
    Query q(c, QStringLiteral("with d as (delete from 销售待汇总 where 编号 in (select 编号 from 销售待汇总 "
                              "order by 编号 limit %1) returning 编号), "
                              "l as materialized (select %2 from 销售明细表 l join d on d.编号 = l.编号 "
                              "where l.日期时间 is not null), "
                              "a as (%3), b as (%4), c as (%5) select count(*) as n from d")
                   .arg(kBatch)
                   .arg(lineColumns(QStringLiteral("coalesce(l.库房名称, '')")), parts[0], parts[1], parts[2]));
    q.open();
    const qint64 n = q.integer(QStringLiteral("n"));
    tx.commit();
    return n;
}

// One batch on SQLite: a transaction holds the database's one write lock from its start, so
// nobody notes a line under it; the batch is the noted lines up to a number.
qint64 foldBatchSqlite(Connection &c)
{
    const QString period = QStringLiteral(
        "case g.粒度 when 'D' then substr(日期时间, 1, 10) when 'W' then date(日期时间, 'weekday 0', '-6 days') "
        "when 'M' then substr(日期时间, 1, 7) else '' end");
    const QString source =
        QStringLiteral("(select %1 from 销售明细表 l where l.编号 in (select 编号 from 销售待汇总 where 编号 <= "
                       ":上限) and l.日期时间 is not null)")
            .arg(lineColumns(QStringLiteral("coalesce(l.库房名称, '') collate nocase")));
    Transaction tx(c);
    Query top(c, QStringLiteral("select count(*) as n, max(编号) as 上限 from (select 编号 from 销售待汇总 "
                                "order by 编号 limit %1) t")
                     .arg(kBatch));
    top.open();
    const qint64 n = top.integer(QStringLiteral("n"));
    if (n == 0)
        return 0;
    const qint64 upTo = top.integer(QStringLiteral("上限"));
    for (const QString &sql : upserts(source, period)) {
        Query q(c, sql);
        q.bindInt(QStringLiteral("上限"), upTo).exec();
    }
    Query done(c, QStringLiteral("delete from 销售待汇总 where 编号 <= :上限"));
    done.bindInt(QStringLiteral("上限"), upTo).exec();
    tx.commit();
    return n;
}

} // namespace

qint64 foldSalesSummaries(Connection &c)
{
    qint64 total = 0;
    for (;;) {
        // A batch that meets a busy database is tried again whole: its transaction left nothing.
        const qint64 n = withRetry(
            [&] { return c.engine() == Engine::Postgres ? foldBatchPostgres(c) : foldBatchSqlite(c); });
        total += n;
        if (n < kBatch)
            return total;
    }
}

} // namespace core
