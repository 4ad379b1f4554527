#pragma once
// Barcodes drawn by the program itself (receipt numbers, the pieces' labels): the bars of a
// symbol from the zint library, painted with Qt at whatever size the paper gives them.
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace core {

// A symbol's bars and its human-readable text, in modules (the narrowest bar's width) from
// its top left corner.
struct BarcodeBars {
    struct Bar {
        double x, width;
        double y = 0, height = 0; // height 0: the bars' full height
    };
    struct Text {
        double x, baseline, size, width; // size: the font's height; width: the room it has
        int align;                       // zint's: 0 centred on x, 1 starting at x, 2 ending at x
        QString text;
    };
    double modules = 0;    // the symbol's width
    double barHeight = 0;  // the ordinary bars' height; longer ones (EAN guards) reach below
    double height = 0;     // the whole symbol's, text included
    QList<Bar> bars;
    QList<Text> texts;     // none: the bars alone
    bool isEmpty() const { return bars.isEmpty(); }
};

// The Code 128 bars of `text`; refused (Refusal) for text the symbology cannot carry.
BarcodeBars code128(const QString &text);

// The symbol a piece's label carries for its barcode, with the digits under the bars as shops
// expect: EAN-13, EAN-8 and UPC-A for codes of 13, 8 and 12 digits whose check digit is right
// (the shop's own and most suppliers'), Code 128 for any other text. Refused (Refusal) for a
// code no symbology here can carry.
BarcodeBars productBarcode(const QString &code);

// Paints the symbol across `r` (black on whatever is there). The bars stretch to the height
// the text leaves them; the text keeps the symbol's proportions, so the digits stay under their
// bars at any size.
void paintBarcode(QPainter &p, const QRectF &r, const BarcodeBars &bars);

} // namespace core
