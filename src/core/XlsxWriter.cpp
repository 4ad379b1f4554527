#include "core/XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

namespace core {

XlsxWriter::XlsxWriter(const QString &path, const QString &sheetName) : path_(path)
{
    const QFileInfo target(path);
    QTemporaryFile tmp(
        target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(target.fileName())));
    tmp.setAutoRemove(false);
    if (!tmp.open())
        throw AppError(QStringLiteral("无法在文件夹“%1”中写入文件：%2")
                           .arg(QDir::toNativeSeparators(target.absolutePath()), tmp.errorString()));
    temp_ = tmp.fileName();
    tmp.close();
    // Rows are written as they come and not kept in memory: 100,000 members need no more
    // memory than ten.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    book_ = workbook_new_opt(QFile::encodeName(temp_).constData(), &options);
    if (!book_) {
        QFile::remove(temp_);
        throw AppError(QStringLiteral("无法写入文件“%1”").arg(QDir::toNativeSeparators(path_)));
    }
    sheet_ = workbook_add_worksheet(book_, sheetName.toUtf8().constData());
    if (!sheet_)
        sheet_ = workbook_add_worksheet(book_, nullptr);
    // Cells formatted as text stay text when someone types into them in the spreadsheet.
    text_ = workbook_add_format(book_);
    format_set_num_format(text_, "@");
    money_ = workbook_add_format(book_);
    format_set_num_format(money_, "0.00##");
    dateTime_ = workbook_add_format(book_);
    format_set_num_format(dateTime_, "yyyy-mm-dd hh:mm:ss");
}

lxw_format *XlsxWriter::format(Style style) const
{
    switch (style) {
    case Style::Text: return text_;
    case Style::Money: return money_;
    case Style::DateTime: return dateTime_;
    case Style::Number: break;
    }
    return nullptr;
}

XlsxWriter::~XlsxWriter()
{
    discard();
}

void XlsxWriter::discard()
{
    if (book_) {
        // Closing is the only way to let go of the workbook; what it writes is removed below.
        workbook_close(book_);
        book_ = nullptr;
    }
    if (!temp_.isEmpty()) {
        QFile::remove(temp_);
        temp_.clear();
    }
}

void XlsxWriter::fail(int error)
{
    const QString why = QString::fromUtf8(lxw_strerror(lxw_error(error)));
    discard();
    throw AppError(QStringLiteral("写入文件“%1”失败：%2").arg(QDir::toNativeSeparators(path_), why));
}

void XlsxWriter::setColumnWidth(int column, double width, Style style)
{
    if (!book_)
        return;
    const lxw_error e =
        worksheet_set_column(sheet_, lxw_col_t(column), lxw_col_t(column), width, format(style));
    if (e != LXW_NO_ERROR)
        fail(e);
}

void XlsxWriter::writeRow(const QStringList &cells)
{
    if (!book_)
        throw AppError(QStringLiteral("文件已经关闭"));
    for (int c = 0; c < cells.size(); ++c) {
        if (cells[c].isEmpty())
            continue;
        const QByteArray utf8 = cells[c].toUtf8();
        // The column's text format covers the cell; a format on every cell would only lengthen
        // the sheet.
        const lxw_error e =
            worksheet_write_string(sheet_, lxw_row_t(row_), lxw_col_t(c), utf8.constData(), nullptr);
        if (e != LXW_NO_ERROR)
            fail(e);
    }
    ++row_;
}

void XlsxWriter::commit()
{
    if (!book_)
        throw AppError(QStringLiteral("文件已经关闭"));
    const lxw_error e = workbook_close(book_);
    book_ = nullptr;
    if (e != LXW_NO_ERROR)
        fail(e);
    if (std::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(path_).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        discard();
        throw AppError(QStringLiteral("写入文件“%1”失败：%2").arg(QDir::toNativeSeparators(path_), why));
    }
    temp_.clear();
}

void XlsxWriter::writeText(int column, const QString &text)
{
    if (!book_)
        throw AppError(QStringLiteral("文件已经关闭"));
    if (text.isEmpty())
        return;
    // A text cell stays text even in a column of figures: digits never turn into a number.
    const lxw_error e =
        worksheet_write_string(sheet_, lxw_row_t(row_), lxw_col_t(column), text.toUtf8().constData(), text_);
    if (e != LXW_NO_ERROR)
        fail(e);
}

void XlsxWriter::writeNumber(int column, double value, Style style)
{
    if (!book_)
        throw AppError(QStringLiteral("文件已经关闭"));
    const lxw_error e =
        worksheet_write_number(sheet_, lxw_row_t(row_), lxw_col_t(column), value, format(style));
    if (e != LXW_NO_ERROR)
        fail(e);
}

void XlsxWriter::writeDateTime(int column, const QDate &day, const QTime &time)
{
    if (!book_)
        throw AppError(QStringLiteral("文件已经关闭"));
    lxw_datetime dt{day.year(),  day.month(),   day.day(),
                    time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
    const lxw_error e = worksheet_write_datetime(sheet_, lxw_row_t(row_), lxw_col_t(column), &dt, dateTime_);
    if (e != LXW_NO_ERROR)
        fail(e);
}

void XlsxWriter::endRow()
{
    ++row_;
}

} // namespace core
