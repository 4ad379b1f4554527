#pragma once
// One retail sale at the till, without a window: its lines (kept in the workstation's scratch
// table 销售临时表 at every change, so that a crash loses nothing), the member, the shopping
// guide and the warehouse, the adjustments a cashier makes, and the settlement that posts it.
// The till screen maps keys onto these operations and draws what the session holds.
#include "core/RetailPosting.h"
#include "core/SaleList.h"

#include <functional>
#include <optional>

namespace core {
struct OperatorContext;
}

namespace core {

// A member as the till shows it, read from 零售会员.
struct SaleMember {
    QString card;  // 手工编码; empty: no member
    QString name;  // 客户姓名
    QString level; // 客户类型
    // 积分 and 帐户余额; none where the row holds none (the panel shows an empty box).
    std::optional<Decimal> points;
    std::optional<Money> balance;
    Decimal rate = Decimal::fromInt(100); // the member type's rate for the lines, percent
};

// A member from a row of 零售会员 (`column` answers by column name), with its type's rate.
SaleMember saleMemberFrom(Connection &main, const std::function<Value(const QString &)> &column);

// The member with exactly this card (checkSaleMember's rule), with its type's rate.
SaleMember memberByCard(Connection &main, const QString &card);

// What settling a sale that pays back will do, for the cashier to see before confirming.
struct RefundPreview {
    Money amount;          // paid back in all
    Tenders split;         // each way
    Decimal pointsBack;    // taken back from the member
    bool memberGone = false;  // the receipt's member is gone: stored value goes out in cash
    bool pointsShort = false; // the member has spent some of the points taken back
};

// A receipt's line as a sale takes it back: at the price paid for it, naming it in returnOf;
// the caller gives the (negative) quantity.
SaleLine returnedLine(const ReturnableLine &line);

class TillSession {
public:
    TillSession(Connection &main, Connection &temp, const OperatorContext &ctx);

    // The lines, first rung up first.
    const QList<SaleLine> &lines() const { return lines_.lines(); }
    int count() const { return lines_.count(); }
    bool isEmpty() const { return lines_.isEmpty(); }
    Money total() const { return lines_.total(); }
    // Reads the lines again from the scratch table.
    void reload();

    // Adds one piece in a size and colour (SaleList::add); returns its line.
    int add(const SaleGoods &goods, const QString &size, const QString &color, const QString &barcode = {});
    void deleteLine(int row);
    // Every line (the member stays): the key that clears the list, a new showing, a closing.
    void deleteAll();
    void discountLine(int row, Decimal rate);
    void discountAll(Decimal rate);
    void setQuantity(int row, Quantity q);
    void setPrice(int row, Money price);

    // Takes back pieces of a receipt's lines: negative lines at the price paid, the receipt's
    // member as the sale's. One receipt per sale; never more than a line's 可退数量.
    void takeBack(const ReturnableReceipt &r, const QList<std::pair<ReturnableLine, Quantity>> &picks);
    // The receipt the sale takes goods back from; empty when it takes none.
    const QString &returnOf() const { return returnOf_; }
    // Only for a sale that pays back (its total below nothing, goods taken back).
    RefundPreview refundPreview() const;

    const SaleMember &member() const { return member_; }
    bool hasMember() const { return !member_.card.isEmpty(); }
    // The member picked in the lookup; the lines take the member type's rate.
    void takeMember(const SaleMember &m);
    void dropMember() { member_ = SaleMember(); }
    // The card as it stands, looked for as part of a card: the one member found gives its card,
    // name and points; none or several are refused.
    void matchCard();

    const QString &guide() const { return guide_; }
    void setGuide(const QString &guide) { guide_ = guide; }
    const QString &warehouse() const { return warehouse_; }
    void setWarehouse(const QString &warehouse) { warehouse_ = warehouse; }

    // What must hold before the payment prompt opens: a card that names one member, and lines.
    void checkReady() const;
    // Posts the sale with the payment; the session is then empty for the next customer. A
    // refused or failed posting leaves the sale as it was.
    PostedRetailSale settle(const RetailPayment &payment);

private:
    Connection &main_;
    const OperatorContext &ctx_;
    SaleList lines_;
    void forgetReceiptWithoutReturns();
    SaleMember member_;
    QString guide_, warehouse_, returnOf_;
};

} // namespace core
