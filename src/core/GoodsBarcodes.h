#pragma once
// A barcode on every piece: each size and colour of an article has one (商品条码), made by the
// shop as an EAN-13 of the in-store range 20-29 or taken from the supplier's label. A scan finds
// exactly that piece or nothing: barcodes are compared whole, never by a part of them.
#include "core/SizeColorMatrix.h"
#include "db/Money.h"

#include <functional>
#include <optional>

namespace core {
using namespace db;

// The check digit of an EAN-13 (12 digits) or EAN-8 (7 digits) body, or of a UPC-A (11).
// Refused (Refusal) for anything but digits.
int eanCheckDigit(const QString &body);
// Whether `code` is 8, 12 or 13 digits whose last one is the check digit of the rest.
bool hasValidCheckDigit(const QString &code);

// How a barcode is kept: trimmed and in capitals (scanners and hands differ in case).
QString normalBarcode(const QString &typed);
// Refuses (Refusal, naming the cell) a barcode a scanner could not have read: empty, longer
// than 32, blanks or control characters inside, or 8/12/13 digits with a wrong check digit.
void checkBarcode(const QString &code, const QString &cellName);

// The in-store prefix the shop's own barcodes start with: "20" … "29" (sz.ini [店内条码前缀],
// default 20). Refused for anything else.
QString inStorePrefix(const QString &szIniPath);

// One piece's barcode.
struct PieceBarcode {
    qint64 goodsCode = 0;
    QString size, color, barcode;
    bool fromSupplier = false; // 来源 '供货商'; otherwise the shop made it
};

// The piece a barcode names, with what the till and the pickers need to add it; nothing when
// no article of the shop has this barcode (or it belongs to an article since deleted).
struct ScannedPiece {
    qint64 goodsCode = 0;
    QString name, category, article, sizeRule, colorGroup, size, color, barcode;
    Money listPrice;
};
std::optional<ScannedPiece> pieceOfBarcode(Connection &main, const QString &scanned);

// The barcode of one size and colour of an article; empty when it has none.
QString barcodeOf(Connection &main, qint64 goodsCode, const QString &size, const QString &color);
// An article's barcodes as a size-by-colour table of texts, on the sizes of its rule and the
// colours of its group (cells of sizes or colours no longer there are left out).
struct BarcodeGrid {
    QStringList sizes, colors;
    QList<PieceBarcode> cells; // only the cells that have one
    QString at(const QString &size, const QString &color) const;
};
BarcodeGrid barcodeGrid(Connection &main, qint64 goodsCode);

// Stores the barcodes typed into an article's grid in one transaction: a new or changed text
// becomes the piece's barcode (来源 供货商 unless it is the shop's own), an emptied cell loses
// its barcode. Refused, with nothing written, for a bad barcode or one that another piece has
// (the message names that piece).
void saveBarcodeGrid(Connection &main, qint64 goodsCode, const QList<PieceBarcode> &typed);
// What saveBarcodeGrid refuses, checked without writing (an editor asks before it saves the
// article; 0 for an article not saved yet). Returns the cells with their barcodes as kept.
QList<PieceBarcode> checkBarcodeGrid(Connection &main, qint64 goodsCode, const QList<PieceBarcode> &typed);

// Makes the shop's own barcode for every size and colour of the articles that has none:
// `goodsCodes` names the articles, empty means every article. Each batch of articles is its own
// transaction; `progress(done, total)` is told after each and may stop the rest by returning
// false. Returns how many barcodes were made. Two workstations may run it at once: each barcode
// is drawn under a lock, so none is made twice.
int generateBarcodes(Connection &main, const QString &prefix, const QList<qint64> &goodsCodes = {},
                     const std::function<bool(qint64, qint64)> &progress = {});

} // namespace core
