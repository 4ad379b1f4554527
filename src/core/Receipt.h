#pragma once
// What a printed receipt says: the header values the templates ask for by name, and the sale
// lines with the columns of the till's sale list (销售临时表). The till fills a SettledSale once
// the sale is committed; receiptFor() turns it into the texts the receipt prints.
#include "db/Money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;

// One line of the sale list.
struct ReceiptLine {
    QString goodsCode; // 商品编码
    QString goodsName; // 商品名称
    Money listPrice;   // 单价 (shown as 原价)
    Money price;       // 销售价
    Quantity quantity; // 数量
    Decimal rate;      // 折扣率, percent
    Money amount;      // 金额合计
    QString category;  // 商品类别
    QString size;      // 尺码
    QString colour;    // 颜色

    // The value of a column of 销售临时表 by its name, as the receipt prints it; "" for a
    // name that is not a column.
    QString column(const QString &name) const;
};

// The receipt's variables, each already the text it prints.
struct ReceiptSale {
    QString title;         // 小票标题
    QString operatorName;  // 操作员
    QString amountDue;     // 合计金额
    QString paid;          // 付款
    QString change;        // 找零
    QString voucher;       // 代金卷支付
    QString storedValue;   // 储值卡支付
    QString card;          // 信用卡支付
    QString serial;        // 小票编号
    QString totalQuantity; // 合计数量
    QString memberCard;    // 会员卡号
    QString memberName;    // 会员姓名
    QString pointsEarned;  // 本次积分
    QString pointsTotal;   // 累计积分
    // 时间 is the moment the receipt is printed; a fixed time here replaces it (tests, samples).
    QDateTime fixedTime;
    QList<ReceiptLine> lines;

    // A variable by its name; `now` answers 时间. Any other name has no value ("").
    QString variable(const QString &name, const QDateTime &now) const;
    bool hasMember() const { return !memberCard.isEmpty(); }
};

// The variables a template may print, in the order the designer offers them.
const QStringList &receiptVariableNames();
// The columns of 销售临时表 a detail band may print, with 序号 (the line's position from 1).
const QStringList &receiptColumnNames();
// 时间 as the receipt prints it.
QString receiptTimeText(const QDateTime &t);

// How the sale was settled: the page of the payment prompt it was confirmed on.
enum class PaymentPage { Cash, SignedCredit, Combined };

// The committed sale as the till knows it after posting.
struct SettledSale {
    QString shopTitle;    // the operator context's shopTitle
    QString operatorName; // the operator context's operatorName
    Money amountDue;      // the till's total (after all discounts)
    PaymentPage page = PaymentPage::Cash;
    Money cashTendered; // cash page: 收取：
    Money cashChange;   // cash page: 找零：
    Money cash;         // combined page: 现    金
    Money voucher;      // combined page: 代 金 卷
    Money storedValue;  // combined page: 储值支付
    Money card;         // combined page: 信 用 卡
    QString serial;     // 销售辅助单号: twelve digits, without "LS"
    QString memberCard; // the member panel's card; empty without a member
    QString memberName; // the member panel's name
    Money pointsRate;   // the operator context's pointsRate (sale amount per point)
    // The member's 积分 as the database holds it after the commit; nullopt when no member
    // row carries the card (see memberPointsNow).
    std::optional<Decimal> memberPoints;
    QList<ReceiptLine> lines; // the sale list, first line first
};

// The receipt's texts for a settled sale. Pure: the same sale always gives the same texts.
ReceiptSale receiptFor(const SettledSale &sale);

// The sale list of the workstation (销售临时表 on the scratch connection), in entry order.
QList<ReceiptLine> readReceiptLines(Connection &temp);
// "select 积分 from 零售会员 where 手工编码=:手工编码"; nullopt for an empty card or no row.
std::optional<Decimal> memberPointsNow(Connection &main, const QString &card);
// What the till calls after the commit, while the sale list is still in place: fills the
// lines and the member's points from the databases, then receiptFor().
ReceiptSale receiptAfterPosting(Connection &main, Connection &temp, SettledSale sale);

// A sale for the designer's preview: three lines, a member, a combined payment.
ReceiptSale sampleReceipt();
