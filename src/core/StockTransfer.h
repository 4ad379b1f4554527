#pragma once
// Goods moved from one warehouse to another (库存调拨), within a branch or between branches. One
// posting takes the pieces out of the source and into the destination at every level of stock
// (the article's total does not change), and keeps a document of its own type and number:
// 出库入库总表 with 库房名称 the source and 调入库房 the destination, the lines in 出库入库明细表
// under the source. Like a sale, a transfer may take the source below nothing; the screen asks
// first (transferShortfalls).
#include "core/ScratchDocument.h"

#include <QDate>
#include <functional>

namespace core {

struct TransferHeader {
    QDate date;
    QString from, to, employee, remark;
};

// The checks a person answers on the screen, in their order; throw Refusal. Both warehouses must
// be on file and differ (letter case aside, as the stock keys compare).
void checkTransfer(Connection &main, const TransferHeader &h, const ComposedDocument &doc);

// The sizes of the document that the source holds fewer pieces of than go out, one line each
// ("连衣裙 M 红：库存 1，调出 3"); empty when the source holds enough of every one.
QStringList transferShortfalls(Connection &main, const TransferHeader &h, const ComposedDocument &doc);

// Posts the transfer and returns its number ("DB" + day + four digits).
QString postStockTransfer(Connection &main, const ComposedDocument &doc, const TransferHeader &h);
// The screen's one call: the workstation's composed stock-out document, checked, posted, and the
// scratch tables emptied once it is in the books. When the source holds too few pieces,
// `mayGoBelowZero` gets the shortfalls and decides; without it, or when it says no, nothing is
// posted and the number is empty.
QString postStockTransferFromScratch(Connection &main, Connection &temp, const TransferHeader &h,
                                     const std::function<bool(const QStringList &)> &mayGoBelowZero);

} // namespace core
