#pragma once
// What a printed receipt says: the header values the templates ask for by name, and the sale
// lines with the columns of the till's sale list (销售临时表). receiptFor() turns a posted sale
// into the texts the receipt prints.
#include "core/RetailPosting.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace core {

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
    QList<SaleLine> lines;
    // The number printed as a Code 128 barcode under the receipt, so that a return scans it;
    // empty: none.
    QString barcode;
    // Further variables by name, each the text it prints (a shift report's figures).
    QHash<QString, QString> extra;

    // A variable by its name; `now` answers 时间. Any other name has no value ("").
    QString variable(const QString &name, const QDateTime &now) const;
    bool hasMember() const { return !memberCard.isEmpty(); }
};

// The variables a template may print, in the order the designer offers them.
const QStringList &receiptVariableNames();
// The variables that only a sale with a member fills.
const QStringList &receiptMemberVariableNames();
// The columns of 销售临时表 a detail band may print, with 序号 (the line's position from 1).
const QStringList &receiptColumnNames();
// 时间 as the receipt prints it.
QString receiptTimeText(const QDateTime &t);

// The receipt's texts for a posted sale, under the shop's title. Pure: the same sale always
// gives the same texts.
ReceiptSale receiptFor(const PostedRetailSale &posted, const QString &shopTitle);

// A sale for the designer's preview: three lines, a member, a combined payment.
ReceiptSale sampleReceipt();

} // namespace core
