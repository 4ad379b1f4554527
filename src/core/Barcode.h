#pragma once
// Barcodes drawn by the program itself (receipt numbers today): the bars of a symbol from the
// zint library, painted with Qt at whatever size the paper gives them.
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace core {

// A symbol's bars, in modules (the narrowest bar's width) from its left edge.
struct BarcodeBars {
    struct Bar {
        double x, width;
    };
    double modules = 0; // the symbol's width
    QList<Bar> bars;
    bool isEmpty() const { return bars.isEmpty(); }
};

// The Code 128 bars of `text`; refused (Refusal) for text the symbology cannot carry.
BarcodeBars code128(const QString &text);

// Paints the bars across `r` (black on whatever is there), leaving nothing else drawn.
void paintBarcode(QPainter &p, const QRectF &r, const BarcodeBars &bars);

} // namespace core
