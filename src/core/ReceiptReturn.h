#pragma once
// Goods taken back against the receipt they were sold on: the receipt as a return sees it (what
// each line was paid per piece and what may still come back), and how a refund goes back the
// way the money came.
#include "db/Connection.h"

#include <QDateTime>

namespace core {
using namespace db;

// A line of the receipt (销售明细表).
struct ReturnableLine {
    qint64 lineId = 0; // 编号: what a returned line names in 原明细编号
    qint64 goodsCode = 0;
    QString goodsName, category, size, color, barcode;
    Money price; // paid per piece, after the line's and the whole sale's discounts
    Decimal rate;
    Quantity sold, returnable; // 数量, 可退数量
};

// How much went each way: what a receipt was paid with, what a refund gives back.
struct Tenders {
    Money stored, signedCredit, card, cash, voucher;
    Money total() const { return stored + signedCredit + card + cash + voucher; }
    bool operator==(const Tenders &) const = default;
};

struct ReturnableReceipt {
    QString number; // 销售单号 as the receipt prints it ("LS" + serial)
    QDateTime at;
    QString memberCard;
    bool memberFound = false; // the card still names one member
    QString signer;           // 签单人 of a receipt signed for
    Money due;                // 折后金额
    Decimal points;           // 获取积分
    Tenders paid;             // what the receipt was paid with
    Tenders refunded;         // what returns against it gave back so far
    QList<ReturnableLine> lines;
};

// The receipt with this number, typed or scanned ("LS" may be left off). Refused with a message
// the cashier understands: not found, a wholesale sale, a return itself, nothing left to return.
ReturnableReceipt readReturnableReceipt(Connection &main, const QString &typed);

// The refund of `amount` back the way the receipt was paid: the member's stored value up to what
// the receipt took from it, then signed credit, card and cash, vouchers last, each never beyond
// what the receipt took that way less what earlier returns gave back. Stored value goes to cash
// when the member is gone.
Tenders splitRefund(const ReturnableReceipt &r, Money amount);

// The points that returning `amount` of the receipt takes back: its share of what the receipt
// earned, whole points unless `keepFraction`.
Decimal pointsTakenBack(const ReturnableReceipt &r, Money amount, bool keepFraction);

// The receipt's number without "LS": how its lines name it.
QString receiptSerial(const QString &number);

} // namespace core
