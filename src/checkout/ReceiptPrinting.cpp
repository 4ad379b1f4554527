#include "checkout/ReceiptPrinting.h"

#include "core/OperatorContext.h"
#include "core/ReceiptRenderer.h"
#include "core/ShiftReport.h"
#include "db/Udm.h"

#include <QPageLayout>
#include <QPageSize>
#include <QFile>
#include <QPrintDialog>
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

void layOut(QPrinter &printer, const PrintJob &job)
{
    printer.setFullPage(true);
    printer.setPageLayout(
        QPageLayout(QPageSize(job.pageMm, QPageSize::Millimeter, job.what, QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    printer.setDocName(job.docName);
}

// Paints the job; what a stop leaves of it is thrown away. False when the device could not
// be painted on or the run was stopped (`r` says which).
bool paintOn(QPrinter &printer, const PrintJob &job, ReceiptPrintResult &r)
{
    const int painted = job.paint(printer);
    if (painted >= 0 && painted < job.pages) {
        printer.abort();
        if (printer.outputFormat() == QPrinter::PdfFormat)
            QFile::remove(printer.outputFileName());
        r.stopped = true;
        r.error = QStringLiteral("已停止，%1没有打印。").arg(job.what);
        return false;
    }
    if (painted < 0 || printer.printerState() == QPrinter::Error)
        return false;
    r.pages = painted;
    return true;
}

ReceiptPrintResult print(const PrintJob &job, const ReceiptTarget &target)
{
    ReceiptPrintResult r;
    if (job.pages <= 0) {
        r.ok = true;
        return r;
    }
    switch (target.kind) {
    case ReceiptTarget::Kind::PdfFile: {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target.pdfPath);
        layOut(printer, job);
        if (!paintOn(printer, job, r)) {
            if (!r.stopped)
                r.error = QStringLiteral("%1无法写入“%2”").arg(job.what, target.pdfPath);
            return r;
        }
        break;
    }
    case ReceiptTarget::Kind::DefaultPrinter:
    case ReceiptTarget::Kind::ChosenPrinter: {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull() && target.kind == ReceiptTarget::Kind::DefaultPrinter) {
            r.error = QStringLiteral("没有默认打印机，%1没有打印。").arg(job.what);
            return r;
        }
        QPrinter printer(info, QPrinter::HighResolution);
        layOut(printer, job);
        if (target.kind == ReceiptTarget::Kind::ChosenPrinter) {
            QPrintDialog dialog(&printer, target.parent);
            dialog.setWindowTitle(QStringLiteral("打印") + job.what);
            if (dialog.exec() != QDialog::Accepted) {
                r.ok = true;
                return r;
            }
            layOut(printer, job); // the printer chosen takes the page too
        }
        if (!printer.isValid() || !paintOn(printer, job, r)) {
            if (!r.stopped)
                r.error = QStringLiteral("打印机“%1”无法打印%2。").arg(printer.printerName(), job.what);
            return r;
        }
        break;
    }
    case ReceiptTarget::Kind::Preview: {
        QPrinter printer(QPrinter::HighResolution);
        layOut(printer, job);
        QPrintPreviewDialog dialog(&printer, target.parent);
        dialog.setObjectName(QStringLiteral("ReceiptPreview"));
        dialog.setWindowTitle(job.what + QStringLiteral("预览"));
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&](QPrinter *p) { job.paint(*p); });
        dialog.exec();
        r.pages = job.pages;
        break;
    }
    }
    r.ok = true;
    return r;
}

ReceiptPrintResult failed(const QString &what, const std::exception *e)
{
    return {false, what + QStringLiteral("打印失败") + (e ? QStringLiteral("：") + QString::fromLocal8Bit(e->what()) : QString()), 0};
}

} // namespace

ReceiptPrintResult printPages(const PrintJob &job, const ReceiptTarget &target) noexcept
{
    try {
        return print(job, target);
    } catch (const AppError &e) {
        return {false, e.text, 0};
    } catch (const std::exception &e) {
        return failed(job.what, &e);
    } catch (...) {
        return failed(job.what, nullptr);
    }
}

ReceiptPrintResult printReceipt(const ReceiptSale &sale, const ReceiptTemplate &t, int copies,
                                const ReceiptTarget &target) noexcept
{
    const QDateTime now = QDateTime::currentDateTime();
    return printPages({receiptPageSizeMm(t, sale), QStringLiteral("小票"), QStringLiteral("小票 ") + sale.serial,
                       copies,
                       [&](QPagedPaintDevice &d) {
                           return paintPages(d, copies, [&](QPainter &p, double dpm, int) {
                               paintReceipt(p, dpm, t, sale, now);
                           });
                       }},
                      target);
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
        return printReceipt(sale, templateOf(settings.configDir, number), copies, target);
    } catch (const AppError &e) {
        return {false, e.text, 0};
    } catch (const std::exception &e) {
        return failed(QStringLiteral("小票"), &e);
    } catch (...) {
        return failed(QStringLiteral("小票"), nullptr);
    }
}

ReceiptPrintResult printSaleReceipt(TDM &dm, const OperatorContext &ctx, const PostedRetailSale &posted,
                                    const ReceiptTarget &target) noexcept
{
    try {
        return printReceipt(receiptFor(posted, ctx.shopTitle), ReceiptSettings::of(ctx, dm.paths().configDir),
                            target);
    } catch (const std::exception &e) {
        return failed(QStringLiteral("小票"), &e);
    } catch (...) {
        return failed(QStringLiteral("小票"), nullptr);
    }
}

ReceiptPrintResult printShiftReport(TDM &dm, const OperatorContext &ctx, const Shift &shift,
                                    const ReceiptTarget &target) noexcept
{
    try {
        return printReceipt(shiftReport(shift, ctx.shopTitle), templateOf(dm.paths().configDir, kShiftReportTemplate),
                            1, target);
    } catch (const AppError &e) {
        return {false, e.text, 0};
    } catch (const std::exception &e) {
        return {false, QStringLiteral("交班报表打印失败：") + QString::fromLocal8Bit(e.what()), 0};
    } catch (...) {
        return {false, QStringLiteral("交班报表打印失败"), 0};
    }
}

} // namespace ui
