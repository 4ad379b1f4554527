#pragma once
// Reads the first sheet of an .xlsx workbook row by row, every cell as the text a person sees
// in the spreadsheet: shared and inline strings, whole numbers as their digits (never in
// exponent form), dates as ISO dates. The sheet is streamed, not loaded; every part of the
// zip file is read under a byte limit, so a damaged file or a "zip bomb" is refused with a
// message instead of filling the memory.
#include "db/Errors.h"

#include <QStringList>
#include <memory>

namespace core {
using namespace db;

class XlsxError : public AppError {
public:
    using AppError::AppError;
};

class XlsxReader {
public:
    struct Limits {
        qint64 maxEntryBytes = qint64(1) << 30;          // one part of the file, unpacked
        qint64 maxSharedStringBytes = qint64(256) << 20; // the table of shared strings, unpacked
        qint64 maxRatio = 200;                           // unpacked : packed, beyond the first MiB
        int maxColumns = 16384;                          // column XFD, as spreadsheet programs allow
    };

    // Opens the file and reads what the sheet refers to (shared strings, styles); throws
    // XlsxError with a message for the user when the file cannot serve as a spreadsheet.
    explicit XlsxReader(const QString &path);
    XlsxReader(const QString &path, const Limits &limits);
    ~XlsxReader();
    XlsxReader(const XlsxReader &) = delete;
    XlsxReader &operator=(const XlsxReader &) = delete;

    // What a cell holds as the spreadsheet sees it.
    enum class CellKind { Empty, Text, Number, Date, Boolean };

    // The next row that the sheet holds: its number (from 1) and its cells by column (A is 0),
    // "" where a cell is missing. Rows the sheet leaves out are skipped. False at the end;
    // a damaged sheet throws XlsxError. `kinds`, when given, gets each cell's kind.
    bool nextRow(int *rowNumber, QStringList *cells, QList<CellKind> *kinds = nullptr);
    // Reads the rest of the sheet unparsed, so that its checksum is tested even when the caller
    // stopped early; throws XlsxError for a damaged file.
    void finish();

    // Number text as the sheet stores it ("1.3800138E10") as plain digits ("13800138000"),
    // at most 15 significant digits as spreadsheet programs show them.
    static QString plainNumber(const QString &stored);
    // A day number of the 1900 (or 1904) date system as an ISO date, with the time if any.
    static QString serialToIso(double serial, bool date1904);
    // Whether a number format shows dates.
    static bool isDateFormat(int numFmtId, const QString &formatCode);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace core
