#pragma once
// The stock ledger: every movement of goods changes the three levels of stock (the article's
// total, its row per warehouse, its row per size, colour and warehouse) through these two
// operations only, so that the levels always agree. Each level changes by one relative
// statement or one upsert on its unique key, so that two workstations booking at once both
// count. The ledger never begins a transaction: it books inside the posting's.
#include "Connection.h"

#include <optional>

// Adds `quantity` (negative: out) to the article's total and to its row for the warehouse,
// creating the row when there is none. The name and the article number are written on the
// warehouse row only when given.
void BookGoodsStock(Connection &main, qint64 goodsCode, const QString &warehouse, Quantity quantity,
                    const std::optional<QString> &goodsName = std::nullopt,
                    const std::optional<QString> &article = std::nullopt);

// Adds `quantity` (negative: out) to the article's row for that size, colour and warehouse,
// creating the row when there is none.
void BookSizeStock(Connection &main, qint64 goodsCode, const QString &size, const QString &color,
                   const QString &warehouse, Quantity quantity);
