#include "core/SalesSummaries.h"

#include "db/Query.h"
#include "db/Retry.h"

#include <QElapsedTimer>

namespace core {
using namespace db;

namespace {

// A fold grows its batches while they take less than this, and shrinks them beyond twice it. A
// batch of 50,000 lines costs half as much a line as one of 5,000. On SQLite a till that posts
// meanwhile waits for a batch, so that only happens while a year's backlog is folded, once after
// the upgrade; on the server nobody waits (a second workstation's fold would wait anyway).
qint64 quickMs(Engine e)
{
    return e == Engine::Postgres ? 5000 : 2000;
}
// Any number of this program's own choosing, apart from the other advisory locks.
constexpr qint64 kFoldLockKey = 0x6c616e79756580;

// How each engine names a line's day, the Monday of its week and its month.
struct Periods {
    QString day, week, month;
};

const Periods kPostgresPeriods{QStringLiteral("to_char(l.日期时间, 'YYYY-MM-DD')"),
                               QStringLiteral("to_char(date_trunc('week', l.日期时间), 'YYYY-MM-DD')"),
                               QStringLiteral("to_char(l.日期时间, 'YYYY-MM')")};
const Periods kSqlitePeriods{QStringLiteral("substr(l.日期时间, 1, 10)"),
                             QStringLiteral("date(l.日期时间, 'weekday 0', '-6 days')"),
                             QStringLiteral("substr(l.日期时间, 1, 7)")};

// A batch's lines as the summaries count them, each period worked out once: the warehouse,
// whether wholesale, whether the line opens a receipt that served a customer (a return's does
// not). Read from 销售明细表 named "l".
QString batchColumns(const Periods &p)
{
    return QStringLiteral(
               "l.日期时间, %1 as 日, %2 as 周, %3 as 月, coalesce(l.库房名称, '') as 库, "
               "coalesce(l.销售类型, '') = '批发' as 批, coalesce(l.商品编码, 0) as 商品编码, "
               "coalesce(l.尺码, '') as 尺码, coalesce(l.颜色, '') as 颜色, l.金额合计, l.利润, l.数量, "
               "coalesce(l.销售类型, '') <> '退货' and not exists (select 1 from 销售明细表 m "
               "where m.销售单号 = l.销售单号 and m.编号 < l.编号) as 首")
        .arg(p.day, p.week, p.month);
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

// The summaries' statements over the batch `source` (columns as batchColumns names them): one
// statement a summary and a grain, each a plain grouping written in key order.
QStringList upserts(const QString &source)
{
    QStringList out{
        QStringLiteral(
            "insert into 销售日汇总 (日期, 库房名称, 金额, 利润, 数量, 批发金额, 批发利润, 批发数量, 单数, 批发单数) "
            "select 日, 库, %1, count(*) filter (where 首), count(*) filter (where 首 and 批) from %2 "
            "where true group by 日, 库 order by 日, 库 on conflict (日期, 库房名称) do update set %3, "
            "单数 = 销售日汇总.单数 + excluded.单数, 批发单数 = 销售日汇总.批发单数 + excluded.批发单数")
            .arg(QString::fromUtf8(kFigures), source, added(QStringLiteral("销售日汇总"), kFigureColumns))};
    // 粒度 and the batch's column that holds its 期间: a day, its week's Monday, its month, all time.
    const QList<std::pair<QString, QString>> grains = {{QStringLiteral("D"), QStringLiteral("日")},
                                                       {QStringLiteral("W"), QStringLiteral("周")},
                                                       {QStringLiteral("M"), QStringLiteral("月")},
                                                       {QStringLiteral("A"), QString()}};
    for (const auto &[grain, period] : grains) {
        const QString keys = period.isEmpty() ? QStringLiteral("库, 商品编码") : period + QStringLiteral(", 库, 商品编码");
        out << QStringLiteral("insert into 销售商品汇总 (粒度, 期间, 库房名称, 商品编码, 金额, 利润, 数量, 批发金额, "
                              "批发利润, 批发数量, 最后售出, 零售最后售出) "
                              "select '%1', %2, 库, 商品编码, %3, %4 from %5 where true group by %6 order by %6 "
                              "on conflict (粒度, 期间, 库房名称, 商品编码) do update set %7, %8")
                   .arg(grain, period.isEmpty() ? QStringLiteral("''") : period, QString::fromUtf8(kFigures),
                        QString::fromUtf8(kLast), source, keys,
                        added(QStringLiteral("销售商品汇总"), kFigureColumns), later(QStringLiteral("销售商品汇总")));
        if (period.isEmpty())
            continue;
        out << QStringLiteral("insert into 销售尺码汇总 (商品编码, 粒度, 期间, 库房名称, 尺码, 颜色, 数量, 批发数量, "
                              "最后售出, 零售最后售出) "
                              "select 商品编码, '%1', %2, 库, 尺码, 颜色, coalesce(sum(数量), 0), "
                              "coalesce(sum(数量) filter (where 批), 0), %3 from %4 where true "
                              "group by 商品编码, %2, 库, 尺码, 颜色 order by 商品编码, %2, 库, 尺码, 颜色 "
                              "on conflict (商品编码, 粒度, 期间, 库房名称, 尺码, 颜色) do update set %5, %6")
                   .arg(grain, period, QString::fromUtf8(kLast), source,
                        added(QStringLiteral("销售尺码汇总"), {QStringLiteral("数量"), QStringLiteral("批发数量")}),
                        later(QStringLiteral("销售尺码汇总")));
    }
    return out;
}

// A batch: at most `size` noted lines after the number `after`. A fold starts after 0 and goes
// on after the last line of its previous batch, so that it never walks again over the notes it
// deleted (on the server they stay in the index until the table is vacuumed, and a year of them
// made every batch slower than the one before).
struct Batch {
    int size = 0;
    qint64 after = 0;
};
struct Folded {
    qint64 lines = 0, last = 0;
};

// One batch on the server, in one statement: the noted lines are deleted and their figures added
// from what the delete returned, so a line is counted exactly by the fold that removed it. A
// line noted by a posting that commits meanwhile is not seen by the delete and stays for the next.
// The numbers are taken as an array: "in (select ...)" made the server read every note left.
Folded foldBatchPostgres(Connection &c, const Batch &batch)
{
    QStringList parts;
    const QStringList statements = upserts(QStringLiteral("l"));
    for (int i = 0; i < statements.size(); ++i)
        parts << QStringLiteral("s%1 as (%2)").arg(i).arg(statements[i]);
    Transaction tx(c);
    // Folds take turns, so the summaries' rows are never locked by two of them at once.
    Query lock(c, QStringLiteral("select pg_advisory_xact_lock(:k)"));
    lock.bindInt(QStringLiteral("k"), kFoldLockKey).open();
    // A large batch sorts its rows in memory rather than on disk; for this transaction only.
    c.execRaw(QStringLiteral("set local work_mem = '64MB'"));
    Query q(c, QStringLiteral("with d as (delete from 销售待汇总 where 编号 = any(array(select 编号 from 销售待汇总 "
                              "where 编号 > :after order by 编号 limit %1)) returning 编号), "
                              "l as materialized (select %2 from 销售明细表 l join d on d.编号 = l.编号 "
                              "where l.日期时间 is not null), %3 "
                              "select count(*) as n, coalesce(max(编号), 0) as 上限 from d")
                   .arg(batch.size)
                   .arg(batchColumns(kPostgresPeriods), parts.join(QStringLiteral(", "))));
    q.bindInt(QStringLiteral("after"), batch.after).open();
    const Folded out{q.integer(QStringLiteral("n")), q.integer(QStringLiteral("上限"))};
    tx.commit();
    return out;
}

// One batch on SQLite: a transaction holds the database's one write lock from its start, so
// nobody notes a line under it; the batch is the noted lines up to a number, copied once into a
// table of this connection's own that every summary's statement then reads.
Folded foldBatchSqlite(Connection &c, const Batch &batch)
{
    Transaction tx(c);
    Query top(c, QStringLiteral("select count(*) as n, max(编号) as 上限 from (select 编号 from 销售待汇总 "
                                "where 编号 > :after order by 编号 limit %1) t")
                     .arg(batch.size));
    top.bindInt(QStringLiteral("after"), batch.after).open();
    const qint64 n = top.integer(QStringLiteral("n"));
    if (n == 0)
        return {};
    const qint64 upTo = top.integer(QStringLiteral("上限"));
    c.execRaw(QStringLiteral("create temp table if not exists 汇总批次 (日期时间, 日, 周, 月, 库 collate nocase, 批, "
                             "商品编码, 尺码 collate nocase, 颜色 collate nocase, 金额合计, 利润, 数量, 首)"));
    c.execRaw(QStringLiteral("delete from temp.汇总批次"));
    Query lines(c, QStringLiteral("insert into temp.汇总批次 select %1 from 销售明细表 l where l.编号 in "
                                  "(select 编号 from 销售待汇总 where 编号 <= :上限) and l.日期时间 is not null")
                       .arg(batchColumns(kSqlitePeriods)));
    lines.bindInt(QStringLiteral("上限"), upTo).exec();
    for (const QString &sql : upserts(QStringLiteral("temp.汇总批次")))
        c.execRaw(sql);
    Query done(c, QStringLiteral("delete from 销售待汇总 where 编号 <= :上限"));
    done.bindInt(QStringLiteral("上限"), upTo).exec();
    tx.commit();
    return {n, upTo};
}

qint64 waitingLines(Connection &c)
{
    Query q(c, QStringLiteral("select count(*) as n from 销售待汇总"));
    q.open();
    return q.integer(QStringLiteral("n"));
}

int nextBatch(int batch, qint64 ms, qint64 quick, const FoldPace &pace)
{
    if (ms < quick)
        return std::min(batch, pace.largest / 2) * 2;
    if (ms > 2 * quick)
        return std::max(batch / 2, pace.first);
    return batch;
}

} // namespace

qint64 foldSalesSummaries(Connection &c, const ExchangeProgress &progress, FoldPace pace)
{
    qint64 done = 0, noted = -1;
    Batch batch{pace.first, 0};
    for (;;) {
        QElapsedTimer t;
        t.start();
        // A batch that meets a busy database is tried again whole: its transaction left nothing.
        const Folded f = withRetry(
            [&] { return c.engine() == Engine::Postgres ? foldBatchPostgres(c, batch) : foldBatchSqlite(c, batch); });
        done += f.lines;
        if (f.lines < batch.size)
            return done;
        batch.after = f.last;
        if (progress) {
            if (noted < 0)
                noted = done + waitingLines(c);
            if (!progress(done, std::max(noted, done)))
                return done;
        }
        batch.size = nextBatch(batch.size, t.elapsed(), quickMs(c.engine()), pace);
    }
}

} // namespace core
