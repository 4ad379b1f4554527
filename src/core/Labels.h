#pragma once
// The labels stuck on the pieces: which pieces get one and how many, and what each label says.
// A label prints through the label template (自定义报表8.json) like a receipt through its own,
// its texts the variables below.
#include "core/Receipt.h"
#include "core/ReceiptTemplate.h"
#include "core/SizeColorMatrix.h"

#include <QHash>
#include <functional>

class QPagedPaintDevice;

namespace core {
using namespace db;

// The variables a label may print, in the order the designer offers them.
const QStringList &labelVariableNames();

// One article's labels: a count for each size and colour, and the barcodes of its pieces.
struct LabelArticle {
    qint64 goodsCode = 0;
    QString name, article, brand, category;
    Money price;
    SizeColorMatrix counts;
    QHash<QString, QString> barcodes; // by barcodeKey(size, colour)

    static QString barcodeKey(const QString &size, const QString &color) { return size + QChar(0x1f) + color; }
    QString barcode(const QString &size, const QString &color) const
    {
        return barcodes.value(barcodeKey(size, color));
    }
    int total() const;
};

// One label for each size and colour of the article that has a barcode. Refused (Refusal)
// when the article is not on file.
LabelArticle goodsLabels(Connection &main, qint64 goodsCode);
// One label for each piece a posted purchase receipt brought in, article by article in the
// order of the receipt. Refused when no receipt of that number brought in any piece.
QList<LabelArticle> purchaseLabels(Connection &main, const QString &number);

// One label as it prints, and how many of it.
struct LabelPiece {
    QHash<QString, QString> variables; // by the names of labelVariableNames()
    int copies = 0;
};

// The labels the counts ask for, article by article, size by size and colour by colour.
// Refused (Refusal), with nothing to print, when a piece that is to get a label has no
// barcode or one that cannot be printed as bars: the message lists each such piece.
QList<LabelPiece> labelPieces(const QList<LabelArticle> &articles);
int labelCount(const QList<LabelPiece> &pieces);

// What the label template prints for one label.
ReceiptSale labelSale(const LabelPiece &piece);
// A label for the designer's preview.
ReceiptSale sampleLabel();

// Paints every label, one per page, onto a device whose page is the template's label;
// `progress(done, total)` is told after each label and stops the rest by returning false.
// Returns the labels painted, -1 when the device could not be painted on.
int paintLabels(QPagedPaintDevice &device, const ReceiptTemplate &t, const QList<LabelPiece> &pieces,
                const std::function<bool(qint64, qint64)> &progress = {});

} // namespace core
