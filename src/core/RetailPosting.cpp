#include "core/RetailPosting.h"

#include "core/Clock.h"
#include "core/Posting.h"
#include "core/Shifts.h"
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
            .set(QStringLiteral("条形码"), l.barcode)
            .set(QStringLiteral("计量单位"), QStringLiteral("套"))
            .set(QStringLiteral("销售价"), l.price)
            .set(QStringLiteral("销售单号"), saleNumber)
            .set(QStringLiteral("数量"), l.quantity)
            // A line that takes goods back can itself never be taken back.
            .set(QStringLiteral("可退数量"), l.returnOf != 0 ? Quantity() : l.quantity)
            .set(QStringLiteral("原明细编号"), l.returnOf != 0 ? Value::integer(l.returnOf) : Value())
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
        if (l.isReturn() && (s.returnOf.isEmpty() || l.quantity >= Quantity()))
            throw Refusal(QStringLiteral("退货商品 %1 须指明原小票，数量为负").arg(l.goodsName));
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
// A return takes points back (a negative `points`) and pays stored value back (a negative
// `stored`); points never go below nothing, even where the member has spent them since.
static Decimal bookMember(Connection &main, const QString &card, Money stored, Decimal points)
{
    Query pay(main, QStringLiteral("update 零售会员 set 帐户余额=coalesce(帐户余额,0)-:使用, "
                                   "积分=case when coalesce(积分,0)+:积分 < 0 then 0 else coalesce(积分,0)+:积分 end "
                                   "where 手工编码=:手工编码 and coalesce(帐户余额,0)>=:使用 returning 积分"));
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

// What the receipt row records as taken each way: the payment of a sale, or the refund, as
// negative figures, of one that pays back.
static Tenders tendersKept(const PostedRetailSale &out)
{
    const RetailSale &s = out.sale;
    if (s.due < Money() && !s.returnOf.isEmpty()) {
        const Tenders &r = out.refund;
        return {-r.stored, -r.signedCredit, -r.card, -r.cash, -r.voucher};
    }
    const RetailPayment &p = s.payment;
    Tenders t;
    if (p.page == RetailPayment::Page::Cash)
        t.cash = s.due;
    else if (p.page == RetailPayment::Page::Signed)
        t.signedCredit = s.due;
    else {
        t.cash = p.cash - std::max(Money(), combinedTotal(p) - s.due);
        t.stored = p.stored;
        t.voucher = p.voucher;
        t.card = p.card;
    }
    return t;
}

static void writeReceiptRow(Connection &main, const PostedRetailSale &out, const QString &signer)
{
    const RetailSale &s = out.sale;
    const Tenders t = tendersKept(out);
    const bool signedCredit = !t.signedCredit.isZero();
    Insert(main, QStringLiteral("销售总表"))
        .set(QStringLiteral("销售辅助单号"), out.serial)
        .set(QStringLiteral("销售单号"), out.number)
        .set(QStringLiteral("操作员"), s.operatorName)
        .set(QStringLiteral("日期时间"), out.at)
        .set(QStringLiteral("账户支付"), t.stored)
        .set(QStringLiteral("现金收入"), t.cash)
        .set(QStringLiteral("代金卷"), t.voucher)
        .set(QStringLiteral("信用卡收取"), t.card)
        .set(QStringLiteral("收款方式"), signedCredit ? Value::text(QStringLiteral("签单")) : Value())
        .set(QStringLiteral("折后金额"), s.due)
        .set(QStringLiteral("签单人"), signedCredit ? Value::text(signer) : Value())
        .set(QStringLiteral("交班完毕"), QStringLiteral("否"))
        .set(QStringLiteral("会员卡号"), s.memberCard)
        .set(QStringLiteral("获取积分"), out.points)
        .set(QStringLiteral("销售类型"), out.saleType)
        .set(QStringLiteral("导购员"), s.guide)
        .setOrNull(QStringLiteral("原销售单号"), s.returnOf)
        .set(QStringLiteral("班次编号"), out.shift != 0 ? Value::integer(out.shift) : Value())
        .exec();
}

static QString saleTypeOf(const RetailSale &s)
{
    const auto returned = [](const SaleLine &l) { return l.isReturn(); };
    if (std::none_of(s.lines.begin(), s.lines.end(), returned))
        return QStringLiteral("零售");
    return std::all_of(s.lines.begin(), s.lines.end(), returned) ? QStringLiteral("退货") : QStringLiteral("换货");
}

// The goods a sale takes back, inside its transaction: the receipt's lines are locked first, so
// that two tills taking back from one receipt do so one after the other and each sees what the
// other refunded; each line's 可退数量 is lowered by a relative update that refuses to go below 0.
// The receipt's own row is left alone: a shift being handed over marks it.
static ReturnableReceipt bookReturnedLines(Connection &c, const RetailSale &s)
{
    Query lock(c, QStringLiteral("update 销售明细表 set 可退数量=可退数量 where 销售单号=:销售单号"));
    lock.bindText(QStringLiteral("销售单号"), receiptSerial(s.returnOf)).exec();
    const ReturnableReceipt r = readReturnableReceipt(c, s.returnOf);
    if (r.memberFound && s.memberCard.compare(r.memberCard, Qt::CaseInsensitive) != 0)
        throw Refusal(QStringLiteral("小票 %1 是会员 %2 的消费，退货须退到该会员").arg(r.number, r.memberCard));
    Query lower(c, QStringLiteral("update 销售明细表 set 可退数量=可退数量-:数量 where 编号=:编号 "
                                  "and 销售单号=:销售单号 and 可退数量-:数量 > -0.00005"));
    for (const SaleLine &l : s.lines) {
        if (!l.isReturn())
            continue;
        const qint64 lowered = lower.bindQuantity(QStringLiteral("数量"), -l.quantity)
                                   .bindInt(QStringLiteral("编号"), l.returnOf)
                                   .bindText(QStringLiteral("销售单号"), receiptSerial(r.number))
                                   .exec();
        if (lowered != 1) {
            const auto had = std::find_if(r.lines.begin(), r.lines.end(),
                                          [&](const ReturnableLine &x) { return x.lineId == l.returnOf; });
            throw Refusal(QStringLiteral("小票 %1 的 %2（%3 %4）只能再退 %5 件")
                              .arg(r.number, l.goodsName, l.size, l.color,
                                   had == r.lines.end() ? QStringLiteral("0") : had->returnable.toString()));
        }
    }
    return r;
}

// The member's points with the return: what the new goods earn less the share of the receipt's
// points that the returned goods had earned.
static void takeBackPoints(PostedRetailSale &out, const ReturnableReceipt &r, Money returned)
{
    if (!r.memberFound)
        return;
    const RetailSale &s = out.sale;
    out.points -= pointsTakenBack(r, returned, true);
    out.memberPoints -= pointsTakenBack(r, returned, s.pointsRounding == QStringLiteral("否"));
}

static void noteShortPoints(Connection &c, PostedRetailSale &out)
{
    if (out.memberPoints >= Decimal())
        return;
    Query q(c, QStringLiteral("select 积分 from 零售会员 where 手工编码=:手工编码"));
    q.bindText(QStringLiteral("手工编码"), out.sale.memberCard).open();
    out.pointsShort = !q.eof() && q.decimal(QStringLiteral("积分")) + out.memberPoints < Decimal();
}

PostedRetailSale postRetailSale(Connection &main, const RetailSale &s,
                                const std::function<void()> &clearScratch)
{
    const bool member = !s.memberCard.isEmpty();
    const bool paysBack = s.due < Money() && !s.returnOf.isEmpty();
    const auto [sold, returned] = sidesOf(s.lines);
    PostedRetailSale prepared;
    prepared.sale = s;
    prepared.saleType = saleTypeOf(s);
    prepared.points = member ? pointsFor(sold, s.pointsRate, true) : Decimal();
    prepared.memberPoints =
        member ? pointsFor(sold, s.pointsRate, s.pointsRounding == QStringLiteral("否")) : Decimal();
    StockMoves moves;
    for (const SaleLine &l : s.lines)
        moves.addPieces(l.goodsCode, l.size, l.color, s.warehouse, -l.quantity);

    // Each attempt starts again from what was prepared: nothing of a failed one is kept.
    PostedRetailSale out;
    QHash<qint64, Money> costs;
    QString signer;
    PostingSteps<PostedRetailSale> steps;
    steps.name = prepared.saleType == QStringLiteral("零售") ? QStringLiteral("销售") : prepared.saleType;
    steps.validate = [&] { checkRetailSale(s); };
    steps.book = [&](Connection &c) {
        out = prepared;
        signer = s.payment.page == RetailPayment::Page::Signed ? s.payment.signer : QString();
        if (!s.returnOf.isEmpty()) {
            const ReturnableReceipt r = bookReturnedLines(c, s);
            takeBackPoints(out, r, returned);
            out.memberGone = !r.memberCard.isEmpty() && !r.memberFound;
            if (paysBack) {
                out.refund = splitRefund(r, -s.due);
                signer = r.signer;
            }
        }
        costs = bookStock(c, moves);
        if (member) {
            noteShortPoints(c, out);
            const Money stored = s.payment.page == RetailPayment::Page::Combined && !paysBack ? s.payment.stored
                                                                                              : -out.refund.stored;
            out.memberPointsAfter = bookMember(c, s.memberCard, stored, out.memberPoints);
        }
        if (!s.workstation.isEmpty())
            out.shift = takeShift(c, s.operatorName, s.workstation, s.branch, shopNow());
    };
    // The number is drawn last, just before the rows that carry it: a till that waited for the
    // same stock rows sees the number of the sale before it, and a clash with another till has
    // the shortest time to happen.
    steps.number = [&](Connection &c) {
        out.at = shopNow();
        return nextSaleNumber(c, paysBack ? QStringLiteral("XT") : QStringLiteral("LS"), out.at.date());
    };
    steps.write = [&](Connection &c, const DocumentNumber &n) {
        out.serial = n.serial;
        out.number = n.number;
        writeReceiptRow(c, out, signer);
        std::vector<SalesLineRow> rows;
        for (const SaleLine &l : s.lines) {
            // Profit: what the line brought in less what its pieces cost (the preset purchase price).
            const Money profit = l.amount - costs.value(l.goodsCode) * l.quantity;
            rows.push_back({l.goodsCode, l.goodsName, l.price, l.quantity, l.amount, l.rate, profit,
                            l.category, l.size, l.color, l.returnOf, l.barcode});
        }
        // A sale's lines carry its serial, as ever; a return's the whole number, as its serial is
        // also a sale's.
        insertSalesLines(c, paysBack ? n.number : n.serial, out.saleType, s.operatorName, out.at, s.warehouse, rows);
        return out;
    };
    steps.clearScratch = clearScratch;
    return runPosting(main, steps);
}

} // namespace core
