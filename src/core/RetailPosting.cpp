#include "core/RetailPosting.h"

#include "core/Clock.h"
#include "core/Posting.h"
#include "core/StockLedger.h"
#include "db/Query.h"

#include <algorithm>

namespace core {
using namespace db;

void checkSaleMember(Connection &main, const QString &card)
{
    if (card.isEmpty())
        return;
    // The card must name one member: a card contained in a longer one is still its own card.
    Query q(main, QStringLiteral("select count(*) as n from 零售会员 where 手工编码=:手工编码"));
    q.bindText(QStringLiteral("手工编码"), card).open();
    const qint64 n = q.integer(QStringLiteral("n"));
    if (n == 0)
        throw Refusal(QStringLiteral("没有找到相似的会员卡号"));
    if (n > 1)
        throw Refusal(QStringLiteral("没有相似的会员卡号数为：%1个").arg(n));
}

static Money memberBalance(Connection &main, const QString &card)
{
    Query q(main, QStringLiteral("select 帐户余额 from 零售会员 where 手工编码=:手工编码"));
    q.bindText(QStringLiteral("手工编码"), card).open();
    return q.eof() ? Money() : q.money(QStringLiteral("帐户余额"));
}

static QString balanceMessage(Money balance)
{
    return QStringLiteral("该会员卡账户余额为：%1，不能使用储值消费").arg(balance.toString());
}

static Money combinedTotal(const RetailPayment &p)
{
    return p.cash + p.voucher + p.stored + p.card;
}

void checkCombinedPayment(Connection &main, const QString &card, Money due, const RetailPayment &p)
{
    if (due > combinedTotal(p))
        throw Refusal(QStringLiteral("联合结账总金额小于应付金额"));
    if (!p.stored.isZero()) {
        const Money balance = card.isEmpty() ? Money() : memberBalance(main, card);
        if (p.stored > balance)
            throw Refusal(balanceMessage(balance));
    }
}

void insertSalesLines(Connection &main, const QString &saleNumber, const QString &saleType,
                      const QString &operatorName, const QDateTime &at, const QString &warehouse,
                      const std::vector<SalesLineRow> &lines)
{
    Insert rows(main, QStringLiteral("销售明细表"));
    for (const SalesLineRow &l : lines) {
        if (&l != &lines.front())
            rows.nextRow();
        rows.set(QStringLiteral("商品编码"), l.goodsCode)
            .set(QStringLiteral("品名"), l.goodsName)
            .set(QStringLiteral("条形码"), QString())
            .set(QStringLiteral("计量单位"), QStringLiteral("套"))
            .set(QStringLiteral("销售价"), l.price)
            .set(QStringLiteral("销售单号"), saleNumber)
            .set(QStringLiteral("数量"), l.quantity)
            .set(QStringLiteral("可退数量"), l.quantity)
            .set(QStringLiteral("金额合计"), l.amount)
            .set(QStringLiteral("操作员"), operatorName)
            .set(QStringLiteral("日期时间"), at)
            .set(QStringLiteral("打折"), l.rate)
            .set(QStringLiteral("利润"), l.profit)
            .set(QStringLiteral("销售类型"), saleType)
            .set(QStringLiteral("商品类别"), l.category)
            .set(QStringLiteral("尺码"), l.size)
            .set(QStringLiteral("颜色"), l.color)
            .set(QStringLiteral("库房名称"), warehouse);
    }
    rows.exec();
}

Decimal pointsFor(Money amount, Money rate, bool keepFraction)
{
    if (rate <= Money())
        return Decimal();
    const Decimal points = amount / rate;
    return keepFraction ? points : Decimal::fromInt(points.raw() / Decimal::Scale);
}

// The sale's own figures, checked where it is posted whatever screen or program composed it: a
// posting that trusted its caller could store a receipt without lines, an amount due that the
// lines do not add up to, or a negative payment that credits a card.
static void checkRetailSale(const RetailSale &s)
{
    if (s.lines.isEmpty())
        throw Refusal(QStringLiteral("无购买商品记录！！"));
    Money sum;
    for (const SaleLine &l : s.lines) {
        requireWithinLimit(QStringLiteral("商品 %1 的数量").arg(l.goodsName), l.quantity);
        requireWithinLimit(QStringLiteral("商品 %1 的销售价").arg(l.goodsName), l.price);
        if (l.amount != l.price * l.quantity)
            throw Refusal(QStringLiteral("商品 %1 的金额合计 %2 与销售价 × 数量不符")
                              .arg(l.goodsName, l.amount.toString()));
        sum += l.amount;
    }
    if (sum != s.due)
        throw Refusal(
            QStringLiteral("应付金额 %1 与各行金额合计 %2 不符").arg(s.due.toString(), sum.toString()));
    const RetailPayment &p = s.payment;
    for (Money part : {p.tendered, p.cash, p.voucher, p.stored, p.card})
        if (part < Money())
            throw Refusal(QStringLiteral("付款金额不能为负数"));
    if (p.page == RetailPayment::Page::Combined) {
        if (s.due > combinedTotal(p))
            throw Refusal(QStringLiteral("联合结账总金额小于应付金额"));
        if (!p.stored.isZero() && s.memberCard.isEmpty())
            throw Refusal(balanceMessage(Money()));
    }
}

// One statement for the member's balance and points; it returns the points as they now stand.
// The balance is checked by the update itself: two tills cannot overdraw a card.
static Decimal bookMember(Connection &main, const QString &card, Money stored, Decimal points)
{
    Query pay(main, QStringLiteral("update 零售会员 set 帐户余额=coalesce(帐户余额,0)-:使用, "
                                   "积分=coalesce(积分,0)+:积分 where 手工编码=:手工编码 "
                                   "and coalesce(帐户余额,0)>=:使用 returning 积分"));
    pay.bindMoney(QStringLiteral("使用"), stored)
        .bindDecimal(QStringLiteral("积分"), points)
        .bindText(QStringLiteral("手工编码"), card)
        .open();
    if (pay.rowCount() == 1)
        return pay.decimal(QStringLiteral("积分"));
    // Deleted or duplicated since the till checked the card, or another till spent the balance
    // meanwhile: nothing of the sale is kept.
    checkSaleMember(main, card);
    if (pay.rowCount() == 0)
        throw BalanceRefused(balanceMessage(memberBalance(main, card)));
    throw Refusal(QStringLiteral("会员卡号不唯一"));
}

static void writeReceiptRow(Connection &main, const PostedRetailSale &out)
{
    const RetailSale &s = out.sale;
    const RetailPayment &p = s.payment;
    const bool combined = p.page == RetailPayment::Page::Combined;
    const bool signedCredit = p.page == RetailPayment::Page::Signed;
    Money cashKept;
    if (p.page == RetailPayment::Page::Cash)
        cashKept = s.due;
    else if (combined)
        cashKept = p.cash - std::max(Money(), combinedTotal(p) - s.due);
    Insert(main, QStringLiteral("销售总表"))
        .set(QStringLiteral("销售辅助单号"), out.serial)
        .set(QStringLiteral("销售单号"), out.number)
        .set(QStringLiteral("操作员"), s.operatorName)
        .set(QStringLiteral("日期时间"), out.at)
        .set(QStringLiteral("账户支付"), combined ? p.stored : Money())
        .set(QStringLiteral("现金收入"), cashKept)
        .set(QStringLiteral("代金卷"), combined ? p.voucher : Money())
        .set(QStringLiteral("信用卡收取"), combined ? p.card : Money())
        .set(QStringLiteral("收款方式"), signedCredit ? Value::text(QStringLiteral("签单")) : Value())
        .set(QStringLiteral("折后金额"), s.due)
        .set(QStringLiteral("签单人"), signedCredit ? Value::text(p.signer) : Value())
        .set(QStringLiteral("交班完毕"), QStringLiteral("否"))
        .set(QStringLiteral("会员卡号"), s.memberCard)
        .set(QStringLiteral("获取积分"), out.points)
        .set(QStringLiteral("销售类型"), QStringLiteral("零售"))
        .set(QStringLiteral("导购员"), s.guide)
        .exec();
}

PostedRetailSale postRetailSale(Connection &main, const RetailSale &s,
                                const std::function<void()> &clearScratch)
{
    const bool member = !s.memberCard.isEmpty();
    PostedRetailSale prepared;
    prepared.sale = s;
    prepared.points = member ? pointsFor(s.due, s.pointsRate, true) : Decimal();
    prepared.memberPoints =
        member ? pointsFor(s.due, s.pointsRate, s.pointsRounding == QStringLiteral("否")) : Decimal();
    StockMoves moves;
    for (const SaleLine &l : s.lines)
        moves.addPieces(l.goodsCode, l.size, l.color, s.warehouse, -l.quantity);

    // Each attempt starts again from what was prepared: nothing of a failed one is kept.
    PostedRetailSale out;
    QHash<qint64, Money> costs;
    PostingSteps<PostedRetailSale> steps;
    steps.name = QStringLiteral("销售");
    steps.validate = [&] { checkRetailSale(s); };
    steps.book = [&](Connection &c) {
        out = prepared;
        costs = bookStock(c, moves);
        if (member)
            out.memberPointsAfter = bookMember(
                c, s.memberCard, s.payment.page == RetailPayment::Page::Combined ? s.payment.stored : Money(),
                out.memberPoints);
    };
    // The number is drawn last, just before the rows that carry it: a till that waited for the
    // same stock rows sees the number of the sale before it, and a clash with another till has
    // the shortest time to happen.
    steps.number = [&](Connection &c) {
        out.at = shopNow();
        return nextSaleNumber(c, QStringLiteral("LS"), out.at.date());
    };
    steps.write = [&](Connection &c, const DocumentNumber &n) {
        out.serial = n.serial;
        out.number = n.number;
        writeReceiptRow(c, out);
        std::vector<SalesLineRow> rows;
        for (const SaleLine &l : s.lines) {
            // Profit: what the line brought in less what its pieces cost (the preset purchase price).
            const Money profit = l.amount - costs.value(l.goodsCode) * l.quantity;
            rows.push_back({l.goodsCode, l.goodsName, l.price, l.quantity, l.amount, l.rate, profit,
                            l.category, l.size, l.color});
        }
        insertSalesLines(c, n.serial, QStringLiteral("零售"), s.operatorName, out.at, s.warehouse, rows);
        return out;
    };
    steps.clearScratch = clearScratch;
    return runPosting(main, steps);
}

} // namespace core
