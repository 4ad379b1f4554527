#include "core/Barcode.h"

#include "db/Errors.h"

#include <QPainter>
#include <algorithm>
#include <memory>
#include <zint.h>

namespace core {
using namespace db;

namespace {

using Symbol = std::unique_ptr<zint_symbol, void (*)(zint_symbol *)>;

// Encodes `data` (already checked to be Latin-1) in `symbology`; `shown`: with zint's text.
Symbol encode(int symbology, const QString &text, const QByteArray &data, bool shown)
{
    Symbol symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        throw Refusal(QStringLiteral("条码库无法建立条码"));
    symbol->symbology = symbology;
    symbol->show_hrt = shown ? 1 : 0;
    symbol->scale = 0.5f;          // one module per unit of the vector output
    symbol->whitespace_width = 10; // the quiet zones a scanner needs either side
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                   int(data.size()));
    if (rc >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
        throw Refusal(QStringLiteral("“%1”不能印成条码：%2").arg(text, QString::fromLatin1(symbol->errtxt)));
    return symbol;
}

BarcodeBars barsOf(const zint_symbol &symbol)
{
    BarcodeBars out;
    out.modules = symbol.vector->width;
    out.height = symbol.vector->height;
    for (const zint_vector_rect *r = symbol.vector->rectangles; r; r = r->next) {
        out.bars.append({r->x, r->width, r->y, r->height});
        out.barHeight = out.barHeight > 0 ? std::min<double>(out.barHeight, r->height) : r->height;
    }
    for (const zint_vector_string *s = symbol.vector->strings; s; s = s->next)
        out.texts.append({s->x, s->y, s->fsize, s->width, s->halign,
                          QString::fromLatin1(reinterpret_cast<const char *>(s->text))});
    if (out.texts.isEmpty())
        out.height = out.barHeight;
    return out;
}

QByteArray latin1Of(const QString &text)
{
    const QByteArray data = text.toLatin1();
    if (text.isEmpty() || QString::fromLatin1(data) != text)
        throw Refusal(QStringLiteral("“%1”不能印成条码").arg(text));
    return data;
}

bool allDigits(const QString &s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

BarcodeBars code128(const QString &text)
{
    // The receipt prints the number itself, in its own font.
    return barsOf(*encode(BARCODE_CODE128, text, latin1Of(text), false));
}

BarcodeBars productBarcode(const QString &code)
{
    const QByteArray data = latin1Of(code);
    if (allDigits(code) && (code.size() == 13 || code.size() == 12 || code.size() == 8)) {
        // zint checks the check digit of an EAN-13 and a UPC-A itself; an EAN-8 it is given
        // without one, and the digit it adds must be the one the code has.
        const bool ean8 = code.size() == 8;
        const Symbol symbol = encode(code.size() == 12 ? BARCODE_UPCA : BARCODE_EANX, code,
                                     ean8 ? data.left(7) : data, true);
        if (ean8 && QString::fromLatin1(reinterpret_cast<const char *>(symbol->text)) != code)
            throw Refusal(QStringLiteral("“%1”不能印成条码：校验位不对").arg(code));
        return barsOf(*symbol);
    }
    return barsOf(*encode(BARCODE_CODE128, code, data, true));
}

void paintBarcode(QPainter &p, const QRectF &r, const BarcodeBars &bars)
{
    if (bars.isEmpty() || bars.modules <= 0 || bars.barHeight <= 0)
        return;
    const double module = r.width() / bars.modules;
    // Below the ordinary bars the symbol keeps its own proportions; the bars take the rest.
    const double below = (bars.height - bars.barHeight) * module;
    const double barsHeight = std::max(r.height() - below, r.height() / 2);
    const double k = barsHeight / bars.barHeight;
    const auto yOf = [&](double y) {
        return r.top() + (y <= bars.barHeight ? y * k : barsHeight + (y - bars.barHeight) * module);
    };
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const BarcodeBars::Bar &b : bars.bars) {
        const double top = yOf(b.y);
        const double bottom = b.height > 0 ? yOf(b.y + b.height) : r.top() + barsHeight;
        p.drawRect(QRectF(r.left() + b.x * module, top, b.width * module, bottom - top));
    }
    p.setPen(Qt::black);
    for (const BarcodeBars::Text &t : bars.texts) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(std::max(1, int(t.size * module * 0.9)));
        p.setFont(f);
        const double w = std::max(t.width, t.size) * module;
        const double x = r.left() + t.x * module;
        const double left = t.align == 0 ? x - w / 2 : t.align == 1 ? x : x - w;
        const Qt::Alignment a = t.align == 0 ? Qt::AlignHCenter : t.align == 1 ? Qt::AlignLeft : Qt::AlignRight;
        const double baseline = yOf(t.baseline);
        p.drawText(QRectF(left, baseline - t.size * module, w, t.size * module + 1), int(a | Qt::AlignBottom),
                   t.text);
    }
    p.restore();
}

} // namespace core
