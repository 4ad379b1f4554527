#include "core/WholesalePosting.h"

#include "core/Clock.h"
#include "core/DocumentNumbers.h"
#include "db/Query.h"
#include "core/RetailPosting.h"
#include "db/Retry.h"
#include "core/StockPostings.h"

#include <QHash>

Money priceScratchLine(Connection &temp, const QString &key, Money price)
{
    Transaction tx(temp);
    Query q(temp, QStringLiteral("select 数量 from 出库临时表 where 临时码=:临时码"));
    q.bindText(QStringLiteral("临时码"), key).open();
    if (q.eof())
        throw AppError(QStringLiteral("这一行商品已经不在单据中"));
    const Money amount = price * q.quantity(QStringLiteral("数量"));
    q.setSql(QStringLiteral("update 出库临时表 set 单价=:单价, 金额=:金额 where 临时码=:临时码"));
    q.bindMoney(QStringLiteral("单价"), price)
        .bindMoney(QStringLiteral("金额"), amount)
        .bindText(QStringLiteral("临时码"), key)
        .exec();
    tx.commit();
    return amount;
}

std::optional<Money> scratchAmountTotal(Connection &temp)
{
    Query q(temp, QStringLiteral("select sum(金额) as 金额 from 出库临时表"));
    q.open();
    if (q.eof() || q.value(QStringLiteral("金额")).isNull())
        return std::nullopt;
    return q.money(QStringLiteral("金额"));
}

QString checkWholesaleSale(Connection &main, const QString &customer, const ComposedDocument &doc)
{
    if (customer.trimmed().isEmpty())
        return QStringLiteral("请选择客户名称");
    Query q(main, QStringLiteral("select id from 批发客户资料 where 客户名称=:客户名称"));
    q.bindText(QStringLiteral("客户名称"), customer).open();
    if (q.eof())
        return QStringLiteral("客户名称不正确");
    if (doc.lines.isEmpty())
        return QStringLiteral("请选择批发的商品");
    return QString();
}

PostedWholesaleSale postWholesaleSale(Connection &main, const ComposedDocument &doc, const WholesaleSale &s)
{
    // The amounts follow from the prices: a line is price x pieces, each sales line price x its
    // pieces, the sale the sum of its lines.
    QHash<QString, QList<ComposedDocument::SizeRow>> sizesOf;
    for (const auto &r : doc.sizes)
        sizesOf[r.key] << r;
    ComposedDocument booked;
    PostedWholesaleSale out;
    for (ComposedDocument::Line l : doc.lines) {
        l.amount = l.price * l.quantity;
        out.payable += l.amount;
        booked.lines << l;
        // Only the size rows of the lines are booked, each with the line it belongs to.
        booked.sizes << sizesOf.value(l.key);
    }
    out.owed = out.payable - s.paid;
    checkDocumentLines(booked);
    if (s.paid < Money())
        throw AppError(QStringLiteral("实付货款不能为负数"));

    return withRetry([&] {
        Transaction tx(main);
        // Rows in the program's lock order (StockLedger.h): stock, the customer, the number last.
        const QHash<qint64, Money> costs = bookDocumentStock(main, booked, s.warehouse, -1, false, false);

        // What is not paid now is owed by the customer. A customer deleted since the check
        // takes no debt: the sale is refused instead of losing it.
        Query balance(
            main, QStringLiteral("update 批发客户资料 set 我方应收金额=coalesce(我方应收金额,0)+:本次欠款 "
                                 "where 客户名称=:客户名称"));
        balance.bindMoney(QStringLiteral("本次欠款"), out.owed)
            .bindText(QStringLiteral("客户名称"), s.customer);
        if (balance.exec() != 1)
            throw AppError(QStringLiteral("客户名称不正确"));
        // The number is drawn last, just before the rows that carry it: a posting that waited
        // for the same stock rows sees the number of the one before it, and a clash with another
        // workstation has the shortest time to happen.
        out.at = shopNow();
        const DocumentNumber n = nextSaleNumber(main, QStringLiteral("PF"), out.at.date());
        out.serial = n.serial;
        out.number = n.number;
        Query head(
            main,
            QStringLiteral(
                "insert into 销售总表 (销售辅助单号,销售单号,操作员,日期时间,现金收入,折后金额,交班完毕,"
                "销售类型,导购员) values (:销售辅助单号,:销售单号,:操作员,:日期时间,:现金收入,"
                ":折后金额,:交班完毕,:销售类型,:导购员)"));
        head.bindText(QStringLiteral("销售辅助单号"), n.serial)
            .bindText(QStringLiteral("销售单号"), n.number)
            .bindText(QStringLiteral("操作员"), s.operatorName)
            .bindDateTime(QStringLiteral("日期时间"), out.at)
            .bindMoney(QStringLiteral("现金收入"), s.paid)
            .bindMoney(QStringLiteral("折后金额"), out.payable)
            .bindText(QStringLiteral("交班完毕"), QStringLiteral("否"))
            .bindText(QStringLiteral("销售类型"), QStringLiteral("批发"))
            .bindText(QStringLiteral("导购员"), s.employee)
            .exec();

        std::vector<DocumentLineRow> goodsLines;
        std::vector<SalesLineRow> saleLines;
        for (const auto &l : std::as_const(booked.lines)) {
            goodsLines.push_back({l.goodsName, l.goodsCode, l.quantity, l.article, Money(), l.amount});
            const Money unitCost = costs.value(l.goodsCode);
            for (const auto &r : sizesOf.value(l.key)) {
                const Money amount = l.price * r.quantity;
                // Profit as at the till: what the pieces brought in less their preset cost.
                const Money profit = amount - unitCost * r.quantity;
                saleLines.push_back({l.goodsName, l.price, r.quantity, amount, Decimal::fromInt(10), profit,
                                     QString(), r.size, r.color});
            }
        }
        insertDocumentLines(main, QStringLiteral("批发明细表"), s.date, n.number, s.warehouse, s.employee,
                            QStringLiteral("批发"), goodsLines);
        insertSalesLines(main, n.number, QStringLiteral("批发"), s.operatorName, out.at, saleLines);
        tx.commit();
        return out;
    });
}
