#include "core/WholesalePosting.h"

#include "core/Clock.h"
#include "core/DocumentNumbers.h"
#include "core/Posting.h"
#include "core/RetailPosting.h"
#include "core/StockPostings.h"
#include "db/Query.h"

#include <QHash>

namespace core {
using namespace db;

Money priceScratchLine(Connection &temp, const QString &key, Money price)
{
    requireWithinLimit(QStringLiteral("单价"), price);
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

void checkWholesaleSale(Connection &main, const QString &customer, const ComposedDocument &doc)
{
    checkPartner(main, Partner::WholesaleCustomer, customer);
    if (doc.lines.isEmpty())
        throw Refusal(QStringLiteral("请选择批发的商品"));
}

namespace {

// The sale as it is booked: the amounts follow from the prices (a line is price x pieces, the
// sale the sum of its lines), and only the size rows of the lines count, each with its line.
struct PricedSale {
    ComposedDocument booked;
    QHash<QString, QList<ComposedDocument::SizeRow>> sizesOf;
    Money payable;
};

PricedSale priceSale(const ComposedDocument &doc)
{
    PricedSale p;
    for (const auto &r : doc.sizes)
        p.sizesOf[r.key] << r;
    for (ComposedDocument::Line l : doc.lines) {
        l.amount = l.price * l.quantity;
        p.payable += l.amount;
        p.booked.lines << l;
        p.booked.sizes << p.sizesOf.value(l.key);
    }
    return p;
}

void writeWholesaleSale(Connection &c, const PricedSale &p, const WholesaleSale &s,
                        const PostedWholesaleSale &out, const QHash<qint64, Money> &costs)
{
    Insert(c, QStringLiteral("销售总表"))
        .set(QStringLiteral("销售辅助单号"), out.serial)
        .set(QStringLiteral("销售单号"), out.number)
        .set(QStringLiteral("操作员"), s.operatorName)
        .set(QStringLiteral("日期时间"), out.at)
        .set(QStringLiteral("现金收入"), s.paid)
        .set(QStringLiteral("折后金额"), out.payable)
        .set(QStringLiteral("交班完毕"), QStringLiteral("否"))
        .set(QStringLiteral("销售类型"), QStringLiteral("批发"))
        .set(QStringLiteral("导购员"), s.employee)
        .exec();
    std::vector<DocumentLineRow> goodsLines;
    std::vector<SalesLineRow> saleLines;
    for (const auto &l : std::as_const(p.booked.lines)) {
        goodsLines.push_back({l.goodsName, l.goodsCode, l.quantity, l.article, Money(), l.amount});
        const Money unitCost = costs.value(l.goodsCode);
        for (const auto &r : p.sizesOf.value(l.key)) {
            const Money amount = l.price * r.quantity;
            // Profit as at the till: what the pieces brought in less their preset cost.
            const Money profit = amount - unitCost * r.quantity;
            saleLines.push_back({l.goodsCode, l.goodsName, l.price, r.quantity, amount, Decimal::fromInt(10),
                                 profit, QString(), r.size, r.color});
        }
    }
    insertDocumentLines(c, QStringLiteral("批发明细表"), s.date, out.number, s.warehouse, s.employee,
                        QStringLiteral("批发"), goodsLines);
    insertSalesLines(c, out.number, QStringLiteral("批发"), s.operatorName, out.at, s.warehouse, saleLines);
}

PostedWholesaleSale postWholesale(Connection &main, const ComposedDocument &doc, const WholesaleSale &s,
                                  std::function<void()> clearScratch)
{
    const PricedSale p = priceSale(doc);
    PostedWholesaleSale out;
    out.payable = p.payable;
    out.owed = p.payable - s.paid;
    QHash<qint64, Money> costs;
    PostingSteps<PostedWholesaleSale> steps;
    steps.name = QStringLiteral("批发单录入");
    steps.validate = [&] {
        checkDocumentLines(p.booked);
        if (s.paid < Money())
            throw AppError(QStringLiteral("实付货款不能为负数"));
        requireWithinLimit(QStringLiteral("实付货款"), s.paid);
    };
    steps.book = [&](Connection &c) {
        costs = bookDocumentStock(c, p.booked, s.warehouse, -1, false, false);
        // What is not paid now is owed by the customer.
        addToPartnerBalance(c, Partner::WholesaleCustomer, s.customer, out.owed);
    };
    // The number is drawn last, just before the rows that carry it: a posting that waited for
    // the same stock rows sees the number of the one before it, and a clash with another
    // workstation has the shortest time to happen.
    steps.number = [&](Connection &c) {
        out.at = shopNow();
        return nextSaleNumber(c, QStringLiteral("PF"), out.at.date());
    };
    steps.write = [&](Connection &c, const DocumentNumber &n) {
        out.serial = n.serial;
        out.number = n.number;
        writeWholesaleSale(c, p, s, out, costs);
        return out;
    };
    steps.clearScratch = std::move(clearScratch);
    return runPosting(main, steps);
}

} // namespace

PostedWholesaleSale postWholesaleSale(Connection &main, const ComposedDocument &doc, const WholesaleSale &s)
{
    return postWholesale(main, doc, s, {});
}

PostedWholesaleSale postWholesaleSaleFromScratch(Connection &main, Connection &temp, const WholesaleSale &s)
{
    const ComposedDocument doc = readScratch(temp, ScratchSide::Out);
    checkWholesaleSale(main, s.customer, doc);
    return postWholesale(main, doc, s, [&] { clearScratchAfterPosting(temp, ScratchSide::Out); });
}

} // namespace core
