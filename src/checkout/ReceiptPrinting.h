#pragma once
// Printing a receipt after a committed sale: the template of the chosen style, as many copies
// as the settings say, straight to the default printer, into the preview window, or into a
// PDF file. Printing never throws: the sale is already recorded, and a printer that fails
// only costs the paper.
#include "core/Receipt.h"
#include "core/ReceiptTemplate.h"
#include "core/Shifts.h"

#include <QSizeF>
#include <QString>
#include <functional>

class QPagedPaintDevice;

class QWidget;
namespace db {
class TDM;
}
namespace core {
struct OperatorContext;
}

namespace ui {
using namespace db;
using namespace core;

struct ReceiptSettings {
    QString configDir; // the folder of 自定义报表1.json … 自定义报表6.json
    QString style;     // receiptStyle: "样式一" … "样式六"
    QString copies;    // printCopies, the text of a whole number

    static ReceiptSettings of(const OperatorContext &ctx, const QString &configDir);
};

struct ReceiptTarget {
    // ChosenPrinter: the print dialog first (a label printer is seldom the default one).
    enum class Kind { DefaultPrinter, ChosenPrinter, Preview, PdfFile };
    Kind kind = Kind::DefaultPrinter;
    QString pdfPath;           // PdfFile: where the copies go
    QWidget *parent = nullptr; // Preview, ChosenPrinter: the window the dialog belongs to

    // The till's "打印预览" switch: the preview window, or the default printer without a dialog.
    static ReceiptTarget forTill(bool preview, QWidget *parent)
    {
        return {preview ? Kind::Preview : Kind::DefaultPrinter, QString(), parent};
    }
    static ReceiptTarget pdf(const QString &path) { return {Kind::PdfFile, path, nullptr}; }
    static ReceiptTarget of(Kind kind, QWidget *parent) { return {kind, QString(), parent}; }
};

struct ReceiptPrintResult {
    bool ok = false;
    QString error; // the Chinese message to show when not ok
    int pages = 0; // pages produced (one per copy)
    bool stopped = false; // the person stopped it: nothing was printed, no file is left
};

// Pages of one size: the copies of a receipt, a run of labels.
struct PrintJob {
    QSizeF pageMm;
    QString what;    // "小票", "标签": for the messages, the preview's title and the page's name
    QString docName; // the print queue's name for it
    int pages = 0;
    // Paints the pages onto the device; returns the pages painted (fewer when stopped), -1 when
    // the device could not be painted on.
    std::function<int(QPagedPaintDevice &)> paint;
};
// Prints a job to the target. Never throws.
ReceiptPrintResult printPages(const PrintJob &job, const ReceiptTarget &target) noexcept;

// Loads the style's template (writing the six default templates first where they are missing)
// and prints `settings.copies` copies of the sale.
ReceiptPrintResult printReceipt(const ReceiptSale &sale, const ReceiptSettings &settings,
                                const ReceiptTarget &target) noexcept;
// The same with a template in hand (the designer's preview and print).
ReceiptPrintResult printReceipt(const ReceiptSale &sale, const ReceiptTemplate &t, int copies,
                                const ReceiptTarget &target) noexcept;

// The till's one call after a committed sale while "打印功能" is checked: the posted sale's
// receipt under the context's title, printed with the context's style and copies. Never throws.
ReceiptPrintResult printSaleReceipt(TDM &dm, const OperatorContext &ctx, const PostedRetailSale &posted,
                                    const ReceiptTarget &target) noexcept;

// A shift's report through the shift report template (自定义报表7.json), one copy. Never throws.
ReceiptPrintResult printShiftReport(TDM &dm, const OperatorContext &ctx, const Shift &shift,
                                    const ReceiptTarget &target) noexcept;

} // namespace ui
