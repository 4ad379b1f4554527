#include "DocumentNumbers.h"

#include "Query.h"

// Advisory lock keys of the numbered documents, next to those of the upgrade and the member cards.
constexpr qint64 kStockNumberLockKey = 2012091720;
constexpr qint64 kSaleNumberLockKey = 2012091721;

static DocumentNumber nextNumber(Connection &main, qint64 lockKey, const QString &table,
                                 const QString &numberColumn, const QString &prefix, const QDate &today,
                                 int minDigits)
{
    // Under PostgreSQL's read committed two workstations would read the same highest number and
    // one of them would lose its whole posting to the unique index. The lock, held until the
    // posting ends, makes the second wait and then read the first one's number. SQLite's
    // BEGIN IMMEDIATE already serialises postings.
    if (main.engine() == Engine::Postgres)
        Query(main, QStringLiteral("select pg_advisory_xact_lock(:k)"))
            .bindInt(QStringLiteral("k"), lockKey)
            .open();
    const QString day = today.toString(QStringLiteral("yyyyMMdd"));
    const QString start = prefix + day;
    // Every number of the day lies between "JH20260409" and "JH2026040:" (':' follows '9'); the
    // longest is the highest, then the greatest text of that length.
    // A number typed in by hand that is not all digits is passed over.
    Query q(main, QStringLiteral("select %1 as n from %2 where %1 >= :lo and %1 < :hi "
                                 "order by length(%1) desc, %1 desc limit 20")
                      .arg(numberColumn, table));
    q.bindText(QStringLiteral("lo"), start).bindText(QStringLiteral("hi"), start + QLatin1Char(':')).open();
    qint64 sequence = 1;
    for (; !q.eof(); q.next()) {
        bool ok = false;
        const QString digits = q.str(QStringLiteral("n")).mid(start.size());
        const qint64 last = digits.toLongLong(&ok);
        if (ok && !digits.startsWith(QLatin1Char('+')) && !digits.startsWith(QLatin1Char('-'))) {
            sequence = last + 1;
            break;
        }
    }
    const QString serial = day + QStringLiteral("%1").arg(sequence, minDigits, 10, QLatin1Char('0'));
    return {serial, prefix + serial};
}

DocumentNumber NextStockDocumentNumber(Connection &main, const QString &documentType, const QDate &today)
{
    const QString prefix =
        documentType == QStringLiteral("采购退货") ? QStringLiteral("TH") : QStringLiteral("JH");
    return nextNumber(main, kStockNumberLockKey, QStringLiteral("出库入库总表"), QStringLiteral("单据编号"),
                      prefix, today, 2);
}

DocumentNumber nextSaleNumber(Connection &main, const QString &prefix, const QDate &today)
{
    return nextNumber(main, kSaleNumberLockKey, QStringLiteral("销售总表"), QStringLiteral("销售单号"),
                      prefix, today, 4);
}
