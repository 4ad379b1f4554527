#include "core/DocumentNumbers.h"

#include "db/Query.h"

namespace core {
using namespace db;

// Advisory lock keys of the numbered documents, next to those of the upgrade and the member cards.
constexpr qint64 kStockNumberLockKey = 2012091720;
constexpr qint64 kSaleNumberLockKey = 2012091721;

namespace {

// The highest sequence among the numbers of the day already in the table, or 0. Every number of
// the day lies between "JH20260409" and "JH2026040:" (':' follows '9'); the longest is the
// highest, then the greatest text of that length. A number typed in by hand that is not all
// digits is passed over. It reads every number of the day: only for the first number of a day,
// or when the counter's number is found taken.
qint64 highestOfDay(Connection &main, const QString &table, const QString &numberColumn, const QString &start)
{
    Query q(main, QStringLiteral("select %1 as n from %2 where %1 >= :lo and %1 < :hi "
                                 "order by length(%1) desc, %1 desc limit 20")
                      .arg(numberColumn, table));
    q.bindText(QStringLiteral("lo"), start).bindText(QStringLiteral("hi"), start + QLatin1Char(':')).open();
    for (; !q.eof(); q.next()) {
        bool ok = false;
        const QString digits = q.str(QStringLiteral("n")).mid(start.size());
        const qint64 last = digits.toLongLong(&ok);
        if (ok && !digits.startsWith(QLatin1Char('+')) && !digits.startsWith(QLatin1Char('-')))
            return last;
    }
    return 0;
}

DocumentNumber nextNumber(Connection &main, qint64 lockKey, const QString &table, const QString &numberColumn,
                          const QString &prefix, const QDate &today, int minDigits)
{
    const QString day = today.toString(QStringLiteral("yyyyMMdd"));
    const QString start = prefix + day;
    const auto number = [&](qint64 sequence) {
        const QString serial = day + QStringLiteral("%1").arg(sequence, minDigits, 10, QLatin1Char('0'));
        return DocumentNumber{serial, prefix + serial};
    };
    // The counter of this kind of document and day is one row, raised by one statement and locked
    // until the posting ends: the next workstation waits for it, then takes the number after.
    Query raise(main, QStringLiteral(
                          "update 单号计数 set 序号=序号+1 where 前缀=:前缀 and 日期=:日期 returning 序号"));
    raise.bindText(QStringLiteral("前缀"), prefix).bindText(QStringLiteral("日期"), day).open();
    if (!raise.eof()) {
        const DocumentNumber n = number(raise.integer(QStringLiteral("序号")));
        Query taken(main, QStringLiteral("select 1 as x from %1 where %2=:n").arg(table, numberColumn));
        taken.bindText(QStringLiteral("n"), n.number).open();
        if (taken.eof())
            return n;
        // Written by hand or by an older program: the counter moves past the day's highest.
        const qint64 next = highestOfDay(main, table, numberColumn, start) + 1;
        Query(main, QStringLiteral("update 单号计数 set 序号=:序号 where 前缀=:前缀 and 日期=:日期"))
            .bindInt(QStringLiteral("序号"), next)
            .bindText(QStringLiteral("前缀"), prefix)
            .bindText(QStringLiteral("日期"), day)
            .exec();
        return number(next);
    }
    // The first number of the day: the counter starts after the numbers already there. Two
    // workstations starting it at once wait for each other on the server; should both insert,
    // the unique key refuses the second, whose posting runs again and raises the counter.
    // SQLite's BEGIN IMMEDIATE already serialises postings.
    if (main.engine() == Engine::Postgres)
        Query(main, QStringLiteral("select pg_advisory_xact_lock(:k)"))
            .bindInt(QStringLiteral("k"), lockKey)
            .open();
    const qint64 next = highestOfDay(main, table, numberColumn, start) + 1;
    Query(main, QStringLiteral("insert into 单号计数 (前缀, 日期, 序号) values (:前缀, :日期, :序号)"))
        .bindText(QStringLiteral("前缀"), prefix)
        .bindText(QStringLiteral("日期"), day)
        .bindInt(QStringLiteral("序号"), next)
        .exec();
    return number(next);
}

} // namespace

DocumentNumber NextStockDocumentNumber(Connection &main, const QString &documentType, const QDate &today)
{
    // The purchase documents keep the two digits they always had; the documents that came later
    // have four, as the sales do.
    struct Kind {
        const char16_t *type, *prefix;
        int digits;
    };
    static constexpr Kind kinds[] = {
        {u"采购退货", u"TH", 2}, {u"库存调拨", u"DB", 4}, {u"库存盘点", u"PD", 4}};
    QString prefix = QStringLiteral("JH");
    int digits = 2;
    for (const Kind &k : kinds)
        if (documentType == QStringView(k.type)) {
            prefix = QString::fromUtf16(k.prefix);
            digits = k.digits;
        }
    return nextNumber(main, kStockNumberLockKey, QStringLiteral("出库入库总表"), QStringLiteral("单据编号"),
                      prefix, today, digits);
}

DocumentNumber nextSaleNumber(Connection &main, const QString &prefix, const QDate &today)
{
    return nextNumber(main, kSaleNumberLockKey, QStringLiteral("销售总表"), QStringLiteral("销售单号"),
                      prefix, today, 4);
}

} // namespace core
