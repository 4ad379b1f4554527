#pragma once
// The size-by-colour table of one article: sizes as columns and colours as rows, both in the
// order they were entered, and a quantity or nothing in every cell. The main window shows stock
// in it, the pickers and the stock entry dialogs take quantities with it.
#include "db/Connection.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace core {
using namespace db;

class SizeColorMatrix {
public:
    SizeColorMatrix() = default;
    SizeColorMatrix(QStringList sizes, QStringList colors);

    const QStringList &sizes() const { return sizes_; }
    const QStringList &colors() const { return colors_; }
    int sizeCount() const { return int(sizes_.size()); }
    int colorCount() const { return int(colors_.size()); }

    std::optional<Quantity> cell(int color, int size) const;
    void setCell(int color, int size, std::optional<Quantity> q);
    // The cell of the first column headed `size` and the first row headed `color`; false (and
    // nothing stored) when either has no heading.
    bool set(const QString &size, const QString &color, Quantity q);
    std::optional<Quantity> at(const QString &size, const QString &color) const;
    void clear();

    Quantity colorTotal(int color) const;
    Quantity sizeTotal(int size) const;
    Quantity total() const;

    // What a confirmation writes: one entry per cell that holds a quantity other than 0, size
    // by size and, within a size, colour by colour.
    struct Entry {
        QString size, color;
        Quantity quantity;
    };
    QList<Entry> entries() const;

    // A cell's typed text: empty, or a whole number of 0 or more below fixed4::Limit. Anything
    // else is refused with a message that names the colour and the size of the cell.
    static std::optional<Quantity> parseCell(const QString &text, const QString &size, const QString &color);
    // "颜色“红”、尺码“M”的数量": how messages name a cell.
    static QString cellName(const QString &size, const QString &color);
    // More pieces than this in one cell are asked about before a grid takes them: a shop counts
    // its deliveries in tens, and a barcode scanned into a cell by mistake is a large number.
    static constexpr int UsualMostPieces = 99999;

private:
    QStringList sizes_, colors_;
    std::vector<std::optional<Quantity>> cells_; // colour-major
};

// The sizes of a size rule and the colours of a colour group, in the order they were added.
QStringList sizesOfRule(Connection &c, const QString &rule);
QStringList colorsOfGroup(Connection &c, const QString &group);

// The empty table of an article, from its size rule and colour group.
struct GoodsAxes {
    bool found = false;
    QString name, article, rule, group;
    SizeColorMatrix matrix;
};
GoodsAxes goodsAxes(Connection &c, qint64 goodsCode);

// An article's stock per size and colour, summed over one warehouse or, for "所有仓库", all of
// them. Stock of a size or colour that has no heading any more is left out.
SizeColorMatrix stockMatrix(Connection &c, qint64 goodsCode, const QString &warehouse);

} // namespace core
