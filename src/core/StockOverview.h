#pragma once
// What the main window shows: the stock list, one article's stock by size and colour, and
// today's takings. No widgets here, so that tests and benchmarks call the same code.
#include "db/Connection.h"
#include "db/PagedSource.h"

#include <QDate>

namespace core {
using namespace db;

inline const QString &allWarehouses()
{
    static const QString s = QStringLiteral("所有仓库");
    return s;
}

// Stock per article in one warehouse, or over all of them ("所有仓库", the total the article
// keeps), narrowed to article numbers containing `article` when it is not empty; one row per
// article, ordered by goods code, read page by page.
ListQuery stockListQuery(Engine engine, const QString &warehouse, const QString &article);
// The whole list at once (tests, small shops).
ResultSet stockList(Connection &c, const QString &warehouse, const QString &article);

struct Takings {
    Quantity pieces;
    Money amount, cash, storedValue, card, vouchers;
};
Takings takingsOf(Connection &c, const QDate &day);

} // namespace core
