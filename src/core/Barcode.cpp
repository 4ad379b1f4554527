#include "core/Barcode.h"

#include "db/Errors.h"

#include <QPainter>
#include <memory>
#include <zint.h>

namespace core {
using namespace db;

BarcodeBars code128(const QString &text)
{
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        throw Refusal(QStringLiteral("条码库无法建立条码"));
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0; // the receipt prints the number itself, in its own font
    symbol->scale = 0.5f;          // one module per unit of the vector output
    symbol->whitespace_width = 10; // the quiet zones a scanner needs either side
    const QByteArray data = text.toLatin1();
    if (text.isEmpty() || QString::fromLatin1(data) != text)
        throw Refusal(QStringLiteral("“%1”不能印成条码").arg(text));
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                   int(data.size()));
    if (rc >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
        throw Refusal(QStringLiteral("“%1”不能印成条码：%2").arg(text, QString::fromLatin1(symbol->errtxt)));
    BarcodeBars out;
    out.modules = symbol->vector->width;
    for (const zint_vector_rect *r = symbol->vector->rectangles; r; r = r->next)
        out.bars.append({r->x, r->width});
    return out;
}

void paintBarcode(QPainter &p, const QRectF &r, const BarcodeBars &bars)
{
    if (bars.isEmpty() || bars.modules <= 0)
        return;
    const double module = r.width() / bars.modules;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const BarcodeBars::Bar &b : bars.bars)
        p.drawRect(QRectF(r.left() + b.x * module, r.top(), b.width * module, r.height()));
    p.restore();
}

} // namespace core
