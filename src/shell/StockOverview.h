#pragma once
// What the main window shows: the stock list, one article's stock by size and colour, and
// today's takings. No widgets here, so that tests and benchmarks call the same code.
#include "Connection.h"

#include <QDate>

inline const QString &allWarehouses()
{
    static const QString s = QStringLiteral("所有仓库");
    return s;
}

// Stock per article, summed over the warehouse filter ("所有仓库": every warehouse) and
// narrowed to article numbers containing `article` when it is not empty.
ResultSet stockList(Connection &c, const QString &warehouse, const QString &article);

struct SizeColorStock {
    QString goodsName;
    QStringList sizes;  // columns, in order of entry
    QStringList colors; // rows, in order of entry
    struct Cell {
        QString size, color;
        qint64 quantity;
    };
    QList<Cell> cells; // summed stock; a size or colour without a header is kept but not shown
};
SizeColorStock sizeColorStock(Connection &c, qint64 goodsCode, const QString &warehouse);

// The sizes of a size rule and the colours of a colour group, in the order they were added.
QStringList sizesOfRule(Connection &c, const QString &rule);
QStringList colorsOfGroup(Connection &c, const QString &group);

struct Takings {
    double pieces = 0;
    Money amount, cash, storedValue, card, vouchers;
};
Takings takingsOf(Connection &c, const QDate &day);
