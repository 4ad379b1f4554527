#pragma once
// Settling and posting a retail sale: the payment as the prompt took it, the checks before
// anything is written, and the posting itself, whole or not at all: the sale number drawn
// inside the transaction, the receipt row, a row per line, the stock out of the warehouse
// through the ledger, the member's stored value and points.
#include "core/ReceiptReturn.h"
#include "core/SaleList.h"
#include "db/Errors.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <vector>

namespace core {
using namespace db;

// How the sale is paid: the page of the payment prompt it was confirmed on, and its figures.
struct RetailPayment {
    enum class Page { Cash, Signed, Combined };
    Page page = Page::Cash;
    Money tendered, change;            // the cash page: 收取, 找零
    QString signer;                    // the signed-credit page
    Money cash, voucher, stored, card; // the combined page
};

struct RetailSale {
    QList<SaleLine> lines;
    QString warehouse, guide, operatorName;
    QString memberCard; // empty: no member
    QString memberName; // as the till showed it; only the receipt prints it
    Money due;          // the total after every discount
    RetailPayment payment;
    Money pointsRate;       // the amount of sale per point; 0 or less: no points
    QString pointsRounding; // "否": points keep their fraction
    // The receipt the negative lines take goods back from (原销售单号); empty when none do. A sale
    // whose lines come to less than nothing pays back, the way that receipt was paid, and needs
    // no payment.
    QString returnOf;
    // The till's workstation and branch: the sale goes into the operator's shift there (one is
    // opened when none is). Empty: no shift (a sale composed elsewhere).
    QString workstation, branch;
};

// A sale in the books, with everything its receipt prints.
struct PostedRetailSale {
    RetailSale sale;
    QString serial, number; // 销售辅助单号, 销售单号 ("LS" + serial)
    QDateTime at;
    Decimal points;       // 获取积分 of the receipt row
    Decimal memberPoints; // what the member's 积分 grew by
    // The member's 积分 with this sale, as the posting left it; nullopt without a member row.
    std::optional<Decimal> memberPointsAfter;
    QString saleType; // 销售类型: "零售", "退货" (goods only taken back) or "换货" (both ways)
    Tenders refund;   // what a sale that pays back gave back each way
    bool memberGone = false; // the receipt's member is no longer there: stored value went to cash
    // The member had fewer points than the return takes back: 积分 stopped at 0.
    bool pointsShort = false;
    qint64 shift = 0; // 班次编号; 0: none
};

// The member of a sale, by its card: nothing for an empty card or when exactly one member has
// the card; otherwise refused.
void checkSaleMember(Connection &main, const QString &card);

// The combined page's checks before it may close: the total covers the amount due, and the
// stored-value part does not exceed the member's balance. Refused otherwise.
void checkCombinedPayment(Connection &main, const QString &card, Money due, const RetailPayment &p);

// A posting refused because the card's balance no longer covers the stored-value part (another
// till spent from it in the meantime); nothing was written.
class BalanceRefused : public Refusal {
public:
    using Refusal::Refusal;
};

// Posts the sale; `clearScratch` runs once it is committed (the workstation's composed lines).
PostedRetailSale postRetailSale(Connection &main, const RetailSale &sale,
                                const std::function<void()> &clearScratch = {});

// The rows of a sale in 销售明细表, as the till and the wholesale sale write them: one statement
// for all of them (可退数量 starts as the quantity).
struct SalesLineRow {
    qint64 goodsCode = 0; // 商品编码: which article a return of the line books back
    QString goodsName;
    Money price;
    Quantity quantity;
    Money amount;
    Decimal rate;
    Money profit;
    QString category, size, color;
    qint64 returnOf = 0; // 原明细编号: the receipt line a negative line takes back
    QString barcode{};   // 条形码 of the piece
};
// `warehouse` is where the goods left (or, for a return, came back to): the sales analysis
// narrows by it.
void insertSalesLines(Connection &main, const QString &saleNumber, const QString &saleType,
                      const QString &operatorName, const QDateTime &at, const QString &warehouse,
                      const std::vector<SalesLineRow> &lines);

// The points a sale earns: amount ÷ rate, truncated unless rounding is "否"; nothing when the
// rate is not positive.
Decimal pointsFor(Money amount, Money rate, bool keepFraction);

} // namespace core
