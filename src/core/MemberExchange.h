#pragma once
// The member register's exchange with spreadsheets: the members a register lists, in its
// order, to an .xlsx file, and members from an .xlsx file laid out the same way.
#include "core/XlsxReader.h"
#include "db/PagedSource.h"

#include <functional>

namespace core {
using namespace db;

// Told how far the work is (`total` is -1 while unknown); returns false to stop it.
using ExchangeProgress = std::function<bool(qint64 done, qint64 total)>;

struct MemberExportOutcome {
    qint64 rows = 0;
    bool cancelled = false; // then no file was written
};

// Writes row 1 with the member columns after id, then one member per row in the order of
// `rows` (the register's query), every cell as text. Throws AppError on a database or write
// error; the chosen file is then left as it was.
MemberExportOutcome exportMembers(Connection &c, const ListQuery &rows, const QString &path,
                                  const ExchangeProgress &progress = {});

struct MemberImportOutcome {
    enum class End {
        Finished,  // a row with an empty address, or the end of the sheet
        Refused,   // a row that could not be stored; the rows before it are kept
        Cancelled, // nothing was kept
    };
    End end = End::Finished;
    qint64 imported = 0;
    int refusedRow = 0;
    QString reason;
    // Finished at a row without an address while the sheet holds more below (or in that row):
    // the row, so that the person learns why those rows were not taken.
    int stoppedAtRow = 0;
    QString message() const;
};

// Inserts one member per row from row 2 of the first sheet until a row's address (column H)
// is empty, all in one transaction. Texts are trimmed; figures, dates and whole numbers must
// read as such; an empty birthday and birthday month and day stay empty, empty figures are 0.
// An unreadable file throws XlsxError and a database failure AppError: nothing is kept then.
MemberImportOutcome importMembers(Connection &c, const QString &path, const ExchangeProgress &progress = {},
                                  const XlsxReader::Limits &limits = {});

} // namespace core
