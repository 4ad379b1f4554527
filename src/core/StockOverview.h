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

struct Takings {
    Quantity pieces;
    Money amount, cash, storedValue, card, vouchers;
};
Takings takingsOf(Connection &c, const QDate &day);
