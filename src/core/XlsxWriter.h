#pragma once
// Writes one sheet to an .xlsx file (libxlsxwriter): text cells, so that card and identity
// numbers keep every digit, or typed cells (numbers, money, date and time) cell by cell. The
// workbook is written beside the chosen file under
// a temporary name and takes the chosen name only when it is whole: a failed or cancelled
// export leaves no half file behind, and an older file of that name stays until then.
#include "db/Errors.h"

#include <QDateTime>
#include <QStringList>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace core {
using namespace db;

class XlsxWriter {
public:
    // How a column's cells look: text (what is typed in stays text), a plain number, money
    // (at least two decimals, up to four) or a date and time.
    enum class Style { Text, Number, Money, DateTime };

    // Throws AppError when the folder cannot take the file.
    XlsxWriter(const QString &path, const QString &sheetName);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter &) = delete;
    XlsxWriter &operator=(const XlsxWriter &) = delete;

    // Before the first row: the width of a column in characters, and its style.
    void setColumnWidth(int column, double width, Style style = Style::Text);
    // The next row, from row 1, all text; empty texts leave their cells empty.
    void writeRow(const QStringList &cells);
    // Typed cells of the current row, then endRow(); a column of the row is written once.
    void writeText(int column, const QString &text);
    void writeNumber(int column, double value, Style style = Style::Number);
    void writeDateTime(int column, const QDate &day, const QTime &time);
    void endRow();
    // Finishes the file and gives it the chosen name; throws AppError on a write error.
    void commit();
    // Drops what was written (the destructor does so unless committed).
    void discard();

private:
    [[noreturn]] void fail(int error);
    lxw_format *format(Style style) const;

    QString path_, temp_;
    lxw_workbook *book_ = nullptr;
    lxw_worksheet *sheet_ = nullptr;
    lxw_format *text_ = nullptr, *money_ = nullptr, *dateTime_ = nullptr;
    int row_ = 0;
};

} // namespace core
