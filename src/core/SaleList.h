#pragma once
// The sale being rung up at the till, without a window: its lines in the workstation's scratch
// table 销售临时表, adding and merging them, the four adjustments, the member's repricing and
// the running total. Every change keeps the line rules: 销售价 = 单价 x 折扣率 / 100 whenever a
// rate is set, 金额合计 = 数量 x 销售价, money on four decimals with ties to even, one line per
// goods, size and colour. Each change is written to the scratch table at once.
#include "db/Connection.h"

namespace core {
using namespace db;

// One line of a sale, from the till's key to the printed receipt.
struct SaleLine {
    qint64 id = 0; // the scratch row
    qint64 goodsCode = 0;
    QString goodsName, category, size, color;
    Money listPrice; // 单价 (the receipt's 原价)
    Decimal rate;    // 折扣率, percent
    Money price;     // 销售价
    Quantity quantity;
    Money amount; // 金额合计
    // 原明细编号: the receipt line this one takes back (its quantity is negative); 0 for a sale.
    qint64 returnOf = 0;
    bool isReturn() const { return returnOf != 0; }
    QString barcode; // 条形码 of the piece, when it has one



    // The value of a column of 销售临时表 by its name, as the receipt prints it; "" for a name
    // that is not a column.
    QString column(const QString &name) const;
};

// What a sale's lines come to each way: the goods sold, and those taken back (as a positive sum).
struct SaleSides {
    Money sold, returned;
};
SaleSides sidesOf(const QList<SaleLine> &lines);

struct SaleGoods {
    qint64 code = 0;
    QString name, category;
    Money listPrice;
};

class SaleList {
public:
    explicit SaleList(Connection &temp) : temp_(temp) {}

    // Empties the scratch table (a new sale).
    void clear();
    // Reads the lines again from the scratch table.
    void reload();
    const QList<SaleLine> &lines() const { return lines_; }
    int count() const { return int(lines_.size()); }
    bool isEmpty() const { return lines_.isEmpty(); }
    Money total() const;
    Quantity totalQuantity() const;

    // Adds one piece of the goods in a size and colour: a new line at full price, or one more on
    // the line that already has them (whole pieces, its price and rate kept). Returns the line.
    // `barcode` is the piece's (scanned, or looked up for a piece chosen in the grid).
    int add(const SaleGoods &goods, const QString &size, const QString &color, const QString &barcode = {});
    void remove(int row);
    // Takes back `quantity` pieces of a receipt's line at the price paid for them: a negative line
    // naming the receipt line, or more on the line that already takes it back.
    int addReturn(const SaleLine &returned, Quantity quantity);

    void setRate(int row, Decimal rate);
    void setRateForAll(Decimal rate);
    void setQuantity(int row, Quantity q);
    void setPrice(int row, Money price);

private:
    int insert(SaleLine l);
    void save(const SaleLine &l);
    // Stores the changed rows of `next` in one transaction, then shows `next`.
    void commit(const QList<SaleLine> &next, const QList<int> &rows);
    Connection &temp_;
    QList<SaleLine> lines_;
};

// The single-item discount dialog's arithmetic, on a line amount (数量 x 单价).
struct DiscountFigures {
    Decimal rate;
    Money discount, receivable;
};
DiscountFigures discountFromRate(Money lineAmount, Decimal rate);
// Refuses a zero line amount (no rate can be worked out).
DiscountFigures discountFromAmount(Money lineAmount, Money discount);

// A member type's rate as the till applies it: the type's 折扣率 x 10 ("9.5" -> 95). A type that
// is empty or not found keeps full price.
Decimal memberRate(Connection &main, const QString &memberType);

} // namespace core
