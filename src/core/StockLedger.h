#pragma once
// The stock ledger: every movement of goods changes the three levels of stock (the article's
// total, its row per warehouse, its row per size, colour and warehouse) through these operations
// only, so that the levels always agree. Each level changes by one relative statement or one
// upsert on its unique key, so that two workstations booking at once both count. The ledger never
// begins a transaction: it books inside the posting's.
//
// Lock order. Every posting of the program takes the rows it changes in one global order, so
// that two workstations never wait for each other in a circle (on the server each such circle is
// a deadlock that costs a second and a retry):
//   1. the articles' totals (商品列表) in the order of their codes,
//   2. the warehouse rows (库存总表) by code, then warehouse,
//   3. the size rows (库存尺码表) by code, size, colour, warehouse,
//   4. the member's balances (零售会员), then the partner's balance (供货商, 批发客户资料),
//   5. the document number, drawn last, then the new rows that carry it.
// bookStock() takes 1 to 3; the postings then take 4 and 5 in that order.
#include "db/Connection.h"

#include <QHash>
#include <optional>

namespace core {
using namespace db;

// One document's movements of goods. Quantities are signed: negative goes out of a warehouse.
struct StockMoves {
    struct Goods {
        qint64 goodsCode = 0;
        QString warehouse;
        Quantity quantity;
        // Written on the warehouse row when given.
        std::optional<QString> goodsName, article;
    };
    struct Size {
        qint64 goodsCode = 0;
        QString size, color, warehouse;
        Quantity quantity;
    };
    QList<Goods> goods;
    QList<Size> sizes;

    // A movement of whole pieces at all three levels (a till's line).
    void addPieces(qint64 goodsCode, const QString &size, const QString &color, const QString &warehouse,
                   Quantity quantity);
};

// An article a posting named that the catalogue does not hold (deleted since it was picked, or a
// code that never existed). Nothing is booked: the posting rolls back.
class UnknownGoods : public AppError {
public:
    using AppError::AppError;
};

// Books every movement in the lock order above, one statement per row however many lines name
// it. Refuses an article that does not exist. Returns each article's preset purchase price
// (预设进价), read by the same statements that lock the rows, for the profits of a sale.
QHash<qint64, Money> bookStock(Connection &main, const StockMoves &moves);

// Adds `quantity` (negative: out) to the article's total and to its row for the warehouse,
// creating the row when there is none. The name and the article number are written on the
// warehouse row only when given. For a single movement; a posting books through bookStock().
void BookGoodsStock(Connection &main, qint64 goodsCode, const QString &warehouse, Quantity quantity,
                    const std::optional<QString> &goodsName = std::nullopt,
                    const std::optional<QString> &article = std::nullopt);

// Adds `quantity` (negative: out) to the article's row for that size, colour and warehouse,
// creating the row when there is none.
void BookSizeStock(Connection &main, qint64 goodsCode, const QString &size, const QString &color,
                   const QString &warehouse, Quantity quantity);

} // namespace core
