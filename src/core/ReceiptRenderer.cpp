#include "core/ReceiptRenderer.h"

#include "core/Barcode.h"
#include "db/Errors.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

namespace core {

QSizeF receiptPageSizeMm(const ReceiptTemplate &t, const ReceiptSale &sale)
{
    if (t.isLabel())
        return QSizeF(t.paperWidth, t.pageHeight);
    const double barcode = sale.barcode.isEmpty() ? 0 : kReceiptBarcodeMm;
    return QSizeF(t.paperWidth, t.pageHeightUnits(int(sale.lines.size())) / 10.0 + barcode);
}

QString receiptItemText(const QString &text, const ReceiptSale &sale, const QDateTime &now,
                        const SaleLine *line, int lineNumber)
{
    static const QRegularExpression name(QStringLiteral("\\[([^\\[\\]]+)\\]"));
    QString out;
    qsizetype from = 0;
    for (auto it = name.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        const QString n = m.captured(1).trimmed();
        if (line && n == QStringLiteral("序号"))
            out += QString::number(lineNumber);
        else if (line && receiptColumnNames().contains(n))
            out += line->column(n);
        else if (receiptVariableNames().contains(n) || sale.extra.contains(n))
            out += sale.variable(n, now);
        else
            out += m.captured(0);
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

bool receiptPrintsItem(const ReceiptItem &item, const ReceiptSale &sale)
{
    if (sale.hasMember())
        return true;
    if (item.memberOnly)
        return false;
    // Without a member, a text that shows a member's card, name or points would print as
    // "会员： []": it is left out, whatever block of the design it stands in.
    for (const QString &n : receiptMemberVariableNames())
        if (item.text.contains(QLatin1Char('[') + n + QLatin1Char(']')))
            return false;
    return true;
}

namespace {

Qt::Alignment qtAlign(ReceiptItem::Align a)
{
    switch (a) {
    case ReceiptItem::Align::Center: return Qt::AlignHCenter;
    case ReceiptItem::Align::Right: return Qt::AlignRight;
    case ReceiptItem::Align::Left: break;
    }
    return Qt::AlignLeft;
}

struct Painter {
    QPainter &p;
    double dpm;
    const ReceiptTemplate &t;
    const ReceiptSale &sale;
    const QDateTime &now;

    QRectF rect(const ReceiptItem &i, double top) const
    {
        return QRectF((t.margin + i.x) * dpm, (top + i.y) * dpm, i.width * dpm, i.height * dpm);
    }

    void item(const ReceiptItem &i, double top, const SaleLine *line, int number) const
    {
        if (!receiptPrintsItem(i, sale))
            return;
        const QRectF r = rect(i, top);
        switch (i.kind) {
        case ReceiptItem::Kind::Line: {
            p.setPen(QPen(Qt::black, std::max(1.0, 0.2 * dpm), Qt::DashLine));
            const double y = r.center().y();
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
            return;
        }
        case ReceiptItem::Kind::Barcode: {
            const QString code = receiptItemText(i.text, sale, now, line, number).trimmed();
            try {
                paintBarcode(p, r, productBarcode(code));
            } catch (const AppError &) {
                // What is no barcode (a variable this page does not have, say) prints as text, so
                // the designer shows it; labels are checked before they print.
                text(i, r, code);
            }
            return;
        }
        case ReceiptItem::Kind::Text: break;
        }
        text(i, r, receiptItemText(i.text, sale, now, line, number));
    }

    void text(const ReceiptItem &i, const QRectF &r, const QString &s) const
    {
        QFont f(t.fontFamily);
        f.setPointSizeF(i.fontSize);
        f.setBold(i.bold);
        p.setFont(f);
        p.setPen(Qt::black);
        // Long names wrap inside their item; what still does not fit is cut at its edge.
        p.drawText(r, int(qtAlign(i.align) | Qt::AlignTop | Qt::TextWordWrap), s);
    }

    void band(const ReceiptBand &b, double top, const SaleLine *line = nullptr, int number = 0) const
    {
        for (const ReceiptItem &i : b.items)
            item(i, top, line, number);
    }
};

} // namespace

// The receipt's number under the footer, as bars a scanner reads and as text a cashier can type.
static void paintNumberBarcode(QPainter &p, double dpm, const ReceiptTemplate &t, const ReceiptSale &sale,
                               double top)
{
    if (sale.barcode.isEmpty())
        return;
    BarcodeBars bars;
    try {
        bars = code128(sale.barcode);
    } catch (const AppError &) {
        return; // a number the symbology cannot carry is still printed as text above
    }
    // Bars of at least 0.25 mm, which a receipt printer's 8 dots per millimetre draw cleanly,
    // centred with their quiet zones inside the roll.
    const double width = std::min(t.contentWidth(), bars.modules * 0.25);
    const double left = t.margin + (t.contentWidth() - width) / 2;
    paintBarcode(p, QRectF(left * dpm, (top + 1) * dpm, width * dpm, 9 * dpm), bars);
    QFont f(t.fontFamily);
    f.setPointSizeF(7);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(t.margin * dpm, (top + 10) * dpm, t.contentWidth() * dpm, 3.5 * dpm),
               int(Qt::AlignHCenter | Qt::AlignTop), sale.barcode);
}

void paintReceipt(QPainter &p, double dotsPerMm, const ReceiptTemplate &t, const ReceiptSale &sale,
                  const QDateTime &now)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const Painter painter{p, dotsPerMm, t, sale, now};
    double top = t.margin;
    painter.band(t.header, top);
    if (t.isLabel()) {
        p.restore();
        return;
    }
    top += t.header.height;
    // A sale without lines still gets its one designed line slot, empty.
    for (int i = 0; i < sale.lines.size(); ++i) {
        painter.band(t.detail, top, &sale.lines[i], i + 1);
        top += kReceiptLineSlotMm;
    }
    if (sale.lines.isEmpty())
        top += kReceiptLineSlotMm;
    painter.band(t.footer, top);
    top += t.footer.height;
    paintNumberBarcode(p, dotsPerMm, t, sale, top);
    p.restore();
}

int paintPages(QPagedPaintDevice &device, int pages, const PagePainter &paintPage,
               const std::function<bool(qint64, qint64)> &progress)
{
    QPainter p;
    if (!p.begin(&device))
        return -1;
    const double dpm = device.logicalDpiX() / 25.4;
    int done = 0;
    while (done < pages) {
        if (done > 0)
            device.newPage();
        paintPage(p, dpm, done);
        ++done;
        if (progress && done < pages && !progress(done, pages))
            break;
    }
    return p.end() ? done : -1;
}

bool paintReceiptCopies(QPagedPaintDevice &device, const ReceiptTemplate &t, const ReceiptSale &sale,
                        int copies, const QDateTime &now)
{
    return paintPages(device, copies,
                      [&](QPainter &p, double dpm, int) { paintReceipt(p, dpm, t, sale, now); }) == copies;
}

QImage receiptImage(const ReceiptTemplate &t, const ReceiptSale &sale, double dotsPerMm, const QDateTime &now,
                    ReceiptBandKind highlightBand, int highlightItem)
{
    const QSizeF mm = receiptPageSizeMm(t, sale);
    QImage img(int(mm.width() * dotsPerMm + 0.5), int(mm.height() * dotsPerMm + 0.5), QImage::Format_RGB32);
    img.setDotsPerMeterX(int(dotsPerMm * 1000 + 0.5));
    img.setDotsPerMeterY(int(dotsPerMm * 1000 + 0.5));
    img.fill(Qt::white);
    QPainter p(&img);
    paintReceipt(p, dotsPerMm, t, sale, now);
    const ReceiptBand &b = t.band(highlightBand);
    if (highlightItem >= 0 && highlightItem < b.items.size()) {
        double top = t.margin;
        if (highlightBand != ReceiptBandKind::Header)
            top += t.header.height;
        if (highlightBand == ReceiptBandKind::Footer)
            top += kReceiptLineSlotMm * std::max<qsizetype>(1, sale.lines.size());
        const ReceiptItem &i = b.items[highlightItem];
        p.setPen(QPen(QColor(0, 120, 215), 1, Qt::SolidLine));
        p.setBrush(QColor(0, 120, 215, 40));
        p.drawRect(QRectF((t.margin + i.x) * dotsPerMm, (top + i.y) * dotsPerMm, i.width * dotsPerMm,
                          i.height * dotsPerMm));
    }
    return img;
}

} // namespace core
