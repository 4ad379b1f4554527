#pragma once
// Draws receipts from a template: one page per copy, the page as long as the template's design
// plus one line slot for each sale line after the first. A label's template draws one label on
// a page of the label's size, its variables the sale's `extra`.
#include "core/Receipt.h"
#include "core/ReceiptTemplate.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace core {

// The strip under the footer that carries the receipt's number as a barcode, in millimetres.
inline constexpr double kReceiptBarcodeMm = 14;
// The page of one copy, in millimetres: the template's, one slot per line after the first, and
// the number's barcode when the sale has one.
QSizeF receiptPageSizeMm(const ReceiptTemplate &t, const ReceiptSale &sale);

// The text of an item with its [variables] (and, on a sale line, [columns]) filled in. Names
// that are neither stay as they are written.
QString receiptItemText(const QString &text, const ReceiptSale &sale, const QDateTime &now,
                        const SaleLine *line = nullptr, int lineNumber = 0);

// Whether the receipt prints the item (a member block is left out without a member).
bool receiptPrintsItem(const ReceiptItem &item, const ReceiptSale &sale);

// Paints one copy with its top left corner at the painter's origin; `dotsPerMm` is the
// device's resolution. Fonts follow the painter's device, so a point is a point on paper.
void paintReceipt(QPainter &p, double dotsPerMm, const ReceiptTemplate &t, const ReceiptSale &sale,
                  const QDateTime &now);

// Paints page `page` (from 0) with its top left corner at the painter's origin.
using PagePainter = std::function<void(QPainter &p, double dotsPerMm, int page)>;
// Paints `pages` pages onto a paged device whose page size the caller has set; `progress(done,
// total)` is told after each page and stops the rest by returning false. Returns the pages
// painted, or -1 when the device could not be painted on.
int paintPages(QPagedPaintDevice &device, int pages, const PagePainter &paintPage,
               const std::function<bool(qint64, qint64)> &progress = {});

// Paints `copies` pages onto a paged device (a printer, a PDF writer) whose page size the
// caller has set to receiptPageSizeMm() with no margins. False when the device cannot be
// painted on (a PDF file that cannot be created, say).
bool paintReceiptCopies(QPagedPaintDevice &device, const ReceiptTemplate &t, const ReceiptSale &sale,
                        int copies, const QDateTime &now);

// One copy as a picture, for the designer's preview. `highlight` frames one item (band and index).
QImage receiptImage(const ReceiptTemplate &t, const ReceiptSale &sale, double dotsPerMm, const QDateTime &now,
                    ReceiptBandKind highlightBand = ReceiptBandKind::Header, int highlightItem = -1);

} // namespace core
