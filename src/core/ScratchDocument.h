#pragma once
// A stock document being composed in the workstation's scratch database: goods lines, each with
// its rows per size and colour, tied by a scratch key. Stock-in documents (purchase receipt,
// customer return) use 入库临时表 and 入库尺码临时表; stock-out documents (purchase return,
// wholesale) use 出库临时表 and 出库尺码临时表.
#include "core/SizeColorMatrix.h"

namespace core {

enum class ScratchSide { In, Out };

struct ScratchGoods {
    qint64 code = 0;
    QString name, article;
};

struct ComposedDocument {
    struct Line {
        qint64 goodsCode = 0;
        QString goodsName, article, key;
        Quantity quantity;
        Money price, amount; // stock-out lines only, priced on the wholesale screen
    };
    struct SizeRow {
        qint64 goodsCode = 0;
        QString size, color, key;
        Quantity quantity;
    };
    QList<Line> lines; // in the order they were entered
    QList<SizeRow> sizes;
};

QString scratchLineTable(ScratchSide side);
QString scratchSizeTable(ScratchSide side);

// Writes one confirmation of an entry dialog: a size row for every cell with pieces and the line
// with their sum, in one scratch transaction, so no size row is ever left without its line.
// Returns the line's scratch key.
QString addScratchLine(Connection &temp, ScratchSide side, const ScratchGoods &goods,
                       const SizeColorMatrix &m);
// Removes a line and its size rows.
void removeScratchLine(Connection &temp, ScratchSide side, const QString &key);
// Empties both tables of a side.
void clearScratch(Connection &temp, ScratchSide side);
// The lines as they stand, every column, in order of entry: what the screens list.
ResultSet scratchLines(Connection &temp, ScratchSide side);
// The composed document as it stands.
ComposedDocument readScratch(Connection &temp, ScratchSide side);

} // namespace core
