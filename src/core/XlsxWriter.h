#pragma once
// Writes one sheet of text cells to an .xlsx file (libxlsxwriter). Every cell is text, so card
// and identity numbers keep every digit. The workbook is written beside the chosen file under
// a temporary name and takes the chosen name only when it is whole: a failed or cancelled
// export leaves no half file behind, and an older file of that name stays until then.
#include "Errors.h"

#include <QStringList>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class XlsxWriter {
public:
    // Throws AppError when the folder cannot take the file.
    XlsxWriter(const QString &path, const QString &sheetName);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter &) = delete;
    XlsxWriter &operator=(const XlsxWriter &) = delete;

    // Before the first row: the width of a column in characters.
    void setColumnWidth(int column, double width);
    // The next row, from row 1; empty texts leave their cells empty.
    void writeRow(const QStringList &cells);
    // Finishes the file and gives it the chosen name; throws AppError on a write error.
    void commit();
    // Drops what was written (the destructor does so unless committed).
    void discard();

private:
    [[noreturn]] void fail(int error);

    QString path_, temp_;
    lxw_workbook *book_ = nullptr;
    lxw_worksheet *sheet_ = nullptr;
    lxw_format *text_ = nullptr;
    int row_ = 0;
};
