#include "StockPostings.h"

#include "Clock.h"
#include "DocumentNumbers.h"
#include "Query.h"
#include "Retry.h"
#include "StockLedger.h"

#include <algorithm>

static QString supplierCheck(Connection &main, const QString &supplier)
{
    if (supplier.trimmed().isEmpty())
        return QStringLiteral("请选择供货商名称");
    Query q(main, QStringLiteral("select id from 供货商 where 供货商名称=:供货商名称"));
    q.bindText(QStringLiteral("供货商名称"), supplier).open();
    return q.eof() ? QStringLiteral("供货商不正确") : QString();
}

QString checkPurchaseReceipt(Connection &main, const PurchaseHeader &h, const ComposedDocument &doc)
{
    const QString s = supplierCheck(main, h.supplier);
    if (!s.isEmpty())
        return s;
    if (doc.lines.isEmpty())
        return QStringLiteral("请选择批发的商品");
    return QString();
}

QString checkPurchaseReturn(Connection &main, const PurchaseHeader &h)
{
    return supplierCheck(main, h.supplier);
}

void bookDocumentStock(Connection &main, const ComposedDocument &doc, const QString &warehouse, int sign,
                       bool withName, bool withArticle)
{
    // Rows are locked in the order of their keys on every workstation: two postings of the same
    // goods wait for each other instead of deadlocking.
    QList<ComposedDocument::Line> lines = doc.lines;
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto &a, const auto &b) { return a.goodsCode < b.goodsCode; });
    for (const auto &l : lines)
        BookGoodsStock(main, l.goodsCode, warehouse, l.quantity * sign,
                       withName ? std::optional<QString>(l.goodsName) : std::nullopt,
                       withArticle ? std::optional<QString>(l.article) : std::nullopt);
    QList<ComposedDocument::SizeRow> sizes = doc.sizes;
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto &a, const auto &b) {
        return std::tie(a.goodsCode, a.size, a.color) < std::tie(b.goodsCode, b.size, b.color);
    });
    for (const auto &s : sizes)
        BookSizeStock(main, s.goodsCode, s.size, s.color, warehouse, s.quantity * sign);
}

static QString postPurchase(Connection &main, const ComposedDocument &doc, const PurchaseHeader &h,
                            bool receipt)
{
    const QString type = receipt ? QStringLiteral("采购入库") : QStringLiteral("采购退货");
    return withRetry([&] {
        Transaction tx(main);
        const DocumentNumber n = NextStockDocumentNumber(main, type, shopToday());
        Query header(
            main,
            QStringLiteral(
                "insert into 出库入库总表 (单据编号,填表日期,库房名称,应付货款,实付货款,经手员工,备注,单据类型,"
                "货单辅助编号) values (:单据编号,:填表日期,:库房名称,:应付货款,:实付货款,:经手员工,:备注,"
                ":单据类型,:货单辅助编号)"));
        header.bindText(QStringLiteral("单据编号"), n.number)
            .bindDate(QStringLiteral("填表日期"), h.date)
            .bindText(QStringLiteral("库房名称"), h.warehouse)
            .bindMoney(QStringLiteral("应付货款"), h.payable)
            .bindMoney(QStringLiteral("实付货款"), h.paid)
            .bindText(QStringLiteral("经手员工"), h.employee)
            .bindText(QStringLiteral("备注"), h.remark)
            .bindText(QStringLiteral("单据类型"), type)
            .bindText(QStringLiteral("货单辅助编号"), n.serial)
            .exec();
        Query line(
            main,
            QStringLiteral(
                "insert into 出库入库明细表 (填表日期,单据编号,库房名称,经手员工,单据类型,商品名称,商品编码,数量,"
                "货号,进价,金额) values (:填表日期,:单据编号,:库房名称,:经手员工,:单据类型,:商品名称,"
                ":商品编码,:数量,:货号,:进价,:金额)"));
        for (const auto &l : doc.lines)
            line.bindDate(QStringLiteral("填表日期"), h.date)
                .bindText(QStringLiteral("单据编号"), n.number)
                .bindText(QStringLiteral("库房名称"), h.warehouse)
                .bindText(QStringLiteral("经手员工"), h.employee)
                .bindText(QStringLiteral("单据类型"), type)
                .bindText(QStringLiteral("商品名称"), l.goodsName)
                .bindInt(QStringLiteral("商品编码"), l.goodsCode)
                .bindQuantity(QStringLiteral("数量"), l.quantity)
                .bindText(QStringLiteral("货号"), l.article)
                .bindMoney(QStringLiteral("进价"), Money())
                .bindMoney(QStringLiteral("金额"), Money())
                .exec();
        bookDocumentStock(main, doc, h.warehouse, receipt ? 1 : -1, receipt, receipt);
        // What is not paid now is owed to the supplier (a receipt) or no longer owed (a return). A
        // balance an older program left empty counts as 0 instead of staying empty for ever.
        Query balance(
            main,
            QStringLiteral(
                "update 供货商 set 我方应付金额=coalesce(我方应付金额,0)+:本次欠款 where 供货商名称=:供货商名称"));
        const Money owed = h.payable - h.paid;
        balance.bindMoney(QStringLiteral("本次欠款"), receipt ? owed : -owed)
            .bindText(QStringLiteral("供货商名称"), h.supplier)
            .exec();
        tx.commit();
        return n.number;
    });
}

QString postPurchaseReceipt(Connection &main, const ComposedDocument &doc, const PurchaseHeader &h)
{
    return postPurchase(main, doc, h, true);
}

QString postPurchaseReturn(Connection &main, const ComposedDocument &doc, const PurchaseHeader &h)
{
    return postPurchase(main, doc, h, false);
}

void postCustomerReturn(Connection &main, const ComposedDocument &doc, const QString &warehouse)
{
    withRetry([&] {
        Transaction tx(main);
        bookDocumentStock(main, doc, warehouse, 1, true, false);
        tx.commit();
        return 0;
    });
}
