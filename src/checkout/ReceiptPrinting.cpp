#include "checkout/ReceiptPrinting.h"

#include "core/OperatorContext.h"
#include "core/ReceiptRenderer.h"
#include "core/ShiftReport.h"
#include "db/Udm.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace ui {
using namespace db;
using namespace core;

ReceiptSettings ReceiptSettings::of(const OperatorContext &ctx, const QString &configDir)
{
    return {configDir, ctx.receiptStyle, ctx.printCopies};
}

namespace {

void layOut(QPrinter &printer, const ReceiptTemplate &t, const ReceiptSale &sale)
{
    const QSizeF mm = receiptPageSizeMm(t, sale);
    printer.setFullPage(true);
    printer.setPageLayout(
        QPageLayout(QPageSize(mm, QPageSize::Millimeter, QStringLiteral("小票"), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    printer.setDocName(QStringLiteral("小票 ") + sale.serial);
}

// Paints all copies; false when the device could not be painted on.
bool paintCopies(QPrinter &printer, const ReceiptTemplate &t, const ReceiptSale &sale, int copies,
                 const QDateTime &now)
{
    return paintReceiptCopies(printer, t, sale, copies, now) && printer.printerState() != QPrinter::Error;
}

ReceiptPrintResult print(const ReceiptSale &sale, const ReceiptTemplate &t, int copies,
                         const ReceiptTarget &target)
{
    ReceiptPrintResult r;
    if (copies <= 0) {
        r.ok = true;
        return r;
    }
    const QDateTime now = QDateTime::currentDateTime();
    switch (target.kind) {
    case ReceiptTarget::Kind::PdfFile: {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target.pdfPath);
        layOut(printer, t, sale);
        if (!paintCopies(printer, t, sale, copies, now)) {
            r.error = QStringLiteral("小票无法写入“%1”").arg(target.pdfPath);
            return r;
        }
        break;
    }
    case ReceiptTarget::Kind::DefaultPrinter: {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            r.error = QStringLiteral("没有默认打印机，小票没有打印。");
            return r;
        }
        QPrinter printer(info, QPrinter::HighResolution);
        layOut(printer, t, sale);
        if (!printer.isValid() || !paintCopies(printer, t, sale, copies, now)) {
            r.error = QStringLiteral("打印机“%1”无法打印小票。").arg(info.printerName());
            return r;
        }
        break;
    }
    case ReceiptTarget::Kind::Preview: {
        QPrinter printer(QPrinter::HighResolution);
        layOut(printer, t, sale);
        QPrintPreviewDialog dialog(&printer, target.parent);
        dialog.setObjectName(QStringLiteral("ReceiptPreview"));
        dialog.setWindowTitle(QStringLiteral("小票预览"));
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&](QPrinter *p) { paintReceiptCopies(*p, t, sale, copies, now); });
        dialog.exec();
        break;
    }
    }
    r.ok = true;
    r.pages = copies;
    return r;
}

} // namespace

ReceiptPrintResult printReceipt(const ReceiptSale &sale, const ReceiptTemplate &t, int copies,
                                const ReceiptTarget &target) noexcept
{
    try {
        return print(sale, t, copies, target);
    } catch (const std::exception &e) {
        return {false, QStringLiteral("小票打印失败：") + QString::fromLocal8Bit(e.what()), 0};
    } catch (...) {
        return {false, QStringLiteral("小票打印失败"), 0};
    }
}

ReceiptPrintResult printReceipt(const ReceiptSale &sale, const ReceiptSettings &settings,
                                const ReceiptTarget &target) noexcept
{
    try {
        const int number = receiptStyleNumber(settings.style);
        if (!number)
            return {false,
                    QStringLiteral("小票样式“%1”没有对应的小票模板，小票没有打印。").arg(settings.style), 0};
        bool whole = false;
        const int copies = settings.copies.trimmed().toInt(&whole);
        if (!whole)
            return {false, QStringLiteral("打印份数“%1”不是有效的整数，小票没有打印。").arg(settings.copies),
                    0};
        try {
            ensureDefaultReceiptTemplates(settings.configDir);
        } catch (const FileError &) {
            // A folder that cannot take the defaults may still hold the template asked for.
        }
        return printReceipt(sale, loadReceiptTemplate(receiptTemplatePath(settings.configDir, number)),
                            copies, target);
    } catch (const AppError &e) {
        return {false, e.text, 0};
    } catch (const std::exception &e) {
        return {false, QStringLiteral("小票打印失败：") + QString::fromLocal8Bit(e.what()), 0};
    } catch (...) {
        return {false, QStringLiteral("小票打印失败"), 0};
    }
}

ReceiptPrintResult printSaleReceipt(TDM &dm, const OperatorContext &ctx, const PostedRetailSale &posted,
                                    const ReceiptTarget &target) noexcept
{
    try {
        return printReceipt(receiptFor(posted, ctx.shopTitle), ReceiptSettings::of(ctx, dm.paths().configDir),
                            target);
    } catch (const std::exception &e) {
        return {false, QStringLiteral("小票打印失败：") + QString::fromLocal8Bit(e.what()), 0};
    } catch (...) {
        return {false, QStringLiteral("小票打印失败"), 0};
    }
}

ReceiptPrintResult printShiftReport(TDM &dm, const OperatorContext &ctx, const Shift &shift,
                                    const ReceiptTarget &target) noexcept
{
    try {
        const QString dir = dm.paths().configDir;
        try {
            ensureDefaultReceiptTemplates(dir);
        } catch (const FileError &) {
            // A folder that cannot take the defaults may still hold the report's template.
        }
        return printReceipt(shiftReport(shift, ctx.shopTitle),
                            loadReceiptTemplate(receiptTemplatePath(dir, kShiftReportTemplate)), 1, target);
    } catch (const AppError &e) {
        return {false, e.text, 0};
    } catch (const std::exception &e) {
        return {false, QStringLiteral("交班报表打印失败：") + QString::fromLocal8Bit(e.what()), 0};
    } catch (...) {
        return {false, QStringLiteral("交班报表打印失败"), 0};
    }
}

} // namespace ui
