#pragma once
// Looking back at what was sold: the receipts (销售总表) and the sold lines (销售明细表) of the
// till and the wholesale sale, filtered by period, returns, shopping guide and member card,
// newest first, and written to a spreadsheet.
#include "core/MemberExchange.h"

namespace core {

struct SalesFilter {
    // Each filter takes part only when it is on.
    bool byPeriod = false;
    QDate from, to; // both days whole
    bool returnsOnly = false;
    bool byGuide = false;
    QString guide;
    bool byCard = false;
    QString card;
};

// A column of an exported sheet and how its cells are written.
struct SalesColumn {
    enum class Kind { Text, Number, Money, DateTime };
    QString name;
    Kind kind;
    double width;
};

// The query's columns in their order: the sheet's row 1.
const QList<SalesColumn> &salesLineColumns();
const QList<SalesColumn> &salesReceiptColumns();

// The lines and the receipts the filter selects, newest first. The guide and the card are
// properties of a receipt: the lines are narrowed to the lines of those receipts (a retail
// line carries its receipt's number without "LS"), so both always show the same sales.
ListQuery salesLinesQuery(const SalesFilter &f);
ListQuery salesReceiptsQuery(const SalesFilter &f);

struct SalesExportOutcome {
    qint64 rows = 0;
    bool cancelled = false; // then no file was written
};

// Writes row 1 with the column names, then one row per result row of `q` in its order (a key,
// or a column and a key in one direction). Numbers as numbers, money with its decimals, dates as
// dates, the rest as text cells. The chosen file appears only whole: an error (AppError) or
// a cancel leaves it as it was.
SalesExportOutcome exportSales(Connection &c, const ListQuery &q, const QList<SalesColumn> &columns,
                               const QString &path, const QString &sheetName,
                               const ExchangeProgress &progress = {});

// The same sheet from rows the program worked out itself (figures it computed in C++).
SalesExportOutcome exportRows(const ResultSet &rows, const QList<SalesColumn> &columns, const QString &path,
                              const QString &sheetName);

} // namespace core
