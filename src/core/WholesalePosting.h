#pragma once
// A wholesale sale: goods out of one warehouse to a trade customer at prices typed per line.
// The lines are composed in the stock-out scratch tables and priced there; the posting writes
// the sale into the sales tables shared with the till (销售总表, 销售明细表, type "批发"),
// its goods lines into 批发明细表, books the goods out through the ledger and adds what the
// customer did not pay now to the customer's receivable, whole or not at all.
#include "core/ScratchDocument.h"

#include <QDateTime>
#include <optional>

namespace core {

struct WholesaleSale {
    QDate date; // 填表日期 of the goods lines
    QString warehouse, customer, employee, operatorName;
    Money paid; // 实付货款
};

struct PostedWholesaleSale {
    QString serial, number; // 销售辅助单号, 销售单号 ("PF" + serial)
    QDateTime at;
    Money payable; // 折后金额: the sum of the line amounts
    Money owed;    // what went onto the customer's receivable
};

// Gives a scratch line its unit price; its amount becomes price x pieces, rounded once.
// Returns the amount.
Money priceScratchLine(Connection &temp, const QString &key, Money price);
// The sum of the stock-out lines' amounts; empty when there are no lines.
std::optional<Money> scratchAmountTotal(Connection &temp);

// The checks before anything is written, in their order; throw Refusal.
void checkWholesaleSale(Connection &main, const QString &customer, const ComposedDocument &doc);

// Posts the composed sale; throws AppError (nothing written) on failure.
PostedWholesaleSale postWholesaleSale(Connection &main, const ComposedDocument &doc, const WholesaleSale &s);
// The screen's one call: reads the workstation's stock-out lines from `temp`, checks them, posts
// the sale and empties the scratch tables once it is in the books.
PostedWholesaleSale postWholesaleSaleFromScratch(Connection &main, Connection &temp, const WholesaleSale &s);

} // namespace core
