#include "core/RetailPosting.h"

#include "core/Clock.h"
#include "core/DocumentNumbers.h"
#include "db/Query.h"
#include "db/Retry.h"
#include "core/StockLedger.h"

#include <algorithm>

QString checkSaleMember(Connection &main, const QString &card)
{
    if (card.isEmpty())
        return QString();
    // The card must name one member: a card contained in a longer one is still its own card.
    Query q(main, QStringLiteral("select count(*) as n from 零售会员 where 手工编码=:手工编码"));
    q.bindText(QStringLiteral("手工编码"), card).open();
    const qint64 n = q.integer(QStringLiteral("n"));
    if (n == 0)
        return QStringLiteral("没有找到相似的会员卡号");
    if (n > 1)
        return QStringLiteral("没有相似的会员卡号数为：%1个").arg(n);
    return QString();
}

static Money memberBalance(Connection &main, const QString &card)
{
    Query q(main, QStringLiteral("select * from 零售会员 where 手工编码=:手工编码"));
    q.bindText(QStringLiteral("手工编码"), card).open();
    return q.eof() ? Money() : q.money(QStringLiteral("帐户余额"));
}

static QString balanceMessage(Money balance)
{
    return QStringLiteral("该会员卡账户余额为：%1，不能使用储值消费").arg(balance.toString());
}

QString checkCombinedPayment(Connection &main, const QString &card, Money due, const RetailPayment &p)
{
    if (due > p.cash + p.voucher + p.stored + p.card)
        return QStringLiteral("联合结账总金额小于应付金额");
    if (!p.stored.isZero()) {
        const Money balance = card.isEmpty() ? Money() : memberBalance(main, card);
        if (p.stored > balance)
            return balanceMessage(balance);
    }
    return QString();
}

void insertSalesLines(Connection &main, const QString &saleNumber, const QString &saleType,
                      const QString &operatorName, const QDateTime &at,
                      const std::vector<SalesLineRow> &lines)
{
    static const QStringList columns =
        QStringLiteral(
            "品名,条形码,计量单位,销售价,销售单号,数量,可退数量,金额合计,操作员,日期时间,打折,利润,销售类型,商品类别,尺码,颜色")
            .split(QLatin1Char(','));
    std::vector<Row> rows;
    rows.reserve(lines.size());
    for (const SalesLineRow &l : lines)
        rows.push_back({Value::text(l.goodsName), Value::text(QString()), Value::text(QStringLiteral("套")),
                        Value::money(l.price), Value::text(saleNumber), Value::quantity(l.quantity),
                        Value::quantity(l.quantity), Value::money(l.amount), Value::text(operatorName),
                        Value::dateTime(at), Value::decimal(l.rate), Value::money(l.profit),
                        Value::text(saleType), Value::text(l.category), Value::text(l.size),
                        Value::text(l.color)});
    insertRows(main, QStringLiteral("销售明细表"), columns, rows);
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
        throw AppError(QStringLiteral("无购买商品记录！！"));
    Money sum;
    for (const SaleLine &l : s.lines) {
        if (l.amount != l.price * l.quantity)
            throw AppError(QStringLiteral("商品 %1 的金额合计 %2 与销售价 × 数量不符")
                               .arg(l.goodsName, l.amount.toString()));
        sum += l.amount;
    }
    if (sum != s.due)
        throw AppError(
            QStringLiteral("应付金额 %1 与各行金额合计 %2 不符").arg(s.due.toString(), sum.toString()));
    const RetailPayment &p = s.payment;
    for (Money part : {p.tendered, p.cash, p.voucher, p.stored, p.card})
        if (part < Money())
            throw AppError(QStringLiteral("付款金额不能为负数"));
    if (p.page == RetailPayment::Page::Combined) {
        if (s.due > p.cash + p.voucher + p.stored + p.card)
            throw AppError(QStringLiteral("联合结账总金额小于应付金额"));
        if (!p.stored.isZero() && s.memberCard.isEmpty())
            throw AppError(balanceMessage(Money()));
    }
}

PostedRetailSale postRetailSale(Connection &main, const RetailSale &s)
{
    checkRetailSale(s);
    const bool combined = s.payment.page == RetailPayment::Page::Combined;
    const bool signedCredit = s.payment.page == RetailPayment::Page::Signed;
    Money cashKept;
    if (s.payment.page == RetailPayment::Page::Cash)
        cashKept = s.due;
    else if (combined)
        cashKept = s.payment.cash
                   - std::max(Money(),
                              s.payment.cash + s.payment.voucher + s.payment.stored + s.payment.card - s.due);
    const bool member = !s.memberCard.isEmpty();
    PostedRetailSale out;
    out.points = member ? pointsFor(s.due, s.pointsRate, true) : Decimal();
    out.memberPoints =
        member ? pointsFor(s.due, s.pointsRate, s.pointsRounding == QStringLiteral("否")) : Decimal();
    StockMoves moves;
    for (const SaleLine &l : s.lines)
        moves.addPieces(l.goodsCode, l.size, l.color, s.warehouse, -l.quantity);

    return withRetry([&] {
        Transaction tx(main);
        // Rows in the program's lock order (StockLedger.h): stock, the member, the number last.
        const QHash<qint64, Money> costs = bookStock(main, moves);

        if (member) {
            // One statement for the balance and the points. The balance is checked by the update
            // itself: two tills cannot overdraw a card.
            const Money stored = combined ? s.payment.stored : Money();
            Query pay(main, QStringLiteral("update 零售会员 set 帐户余额=coalesce(帐户余额,0)-:使用, "
                                           "积分=coalesce(积分,0)+:积分 where 手工编码=:手工编码 "
                                           "and coalesce(帐户余额,0)>=:使用"));
            pay.bindMoney(QStringLiteral("使用"), stored)
                .bindDecimal(QStringLiteral("积分"), out.memberPoints)
                .bindText(QStringLiteral("手工编码"), s.memberCard);
            const qint64 touched = pay.exec();
            if (touched != 1) {
                // Deleted or duplicated since the till checked the card, or another till spent
                // the balance meanwhile: nothing of the sale is kept.
                const QString problem = checkSaleMember(main, s.memberCard);
                if (touched == 0 && problem.isEmpty())
                    throw BalanceRefused(balanceMessage(memberBalance(main, s.memberCard)));
                throw AppError(problem.isEmpty() ? QStringLiteral("会员卡号不唯一") : problem);
            }
        }
        // The number is drawn last, just before the rows that carry it: a till that waited for
        // the same stock rows sees the number of the sale before it, and a clash with another
        // till has the shortest time to happen.
        out.at = shopNow();
        const DocumentNumber n = nextSaleNumber(main, QStringLiteral("LS"), out.at.date());
        out.serial = n.serial;
        out.number = n.number;
        Query head(
            main,
            QStringLiteral(
                "insert into 销售总表 (销售辅助单号,销售单号,操作员,日期时间,账户支付,现金收入,代金卷,信用卡收取,"
                "收款方式,折后金额,签单人,交班完毕,会员卡号,获取积分,销售类型,导购员) values (:销售辅助单号,"
                ":销售单号,:操作员,:日期时间,:账户支付,:现金收入,:代金卷,:信用卡收取,:收款方式,:折后金额,"
                ":签单人,:交班完毕,:会员卡号,:获取积分,:销售类型,:导购员)"));
        head.bindText(QStringLiteral("销售辅助单号"), n.serial)
            .bindText(QStringLiteral("销售单号"), n.number)
            .bindText(QStringLiteral("操作员"), s.operatorName)
            .bindDateTime(QStringLiteral("日期时间"), out.at)
            .bindMoney(QStringLiteral("账户支付"), combined ? s.payment.stored : Money())
            .bindMoney(QStringLiteral("现金收入"), cashKept)
            .bindMoney(QStringLiteral("代金卷"), combined ? s.payment.voucher : Money())
            .bindMoney(QStringLiteral("信用卡收取"), combined ? s.payment.card : Money())
            .bind(QStringLiteral("收款方式"), signedCredit ? Value::text(QStringLiteral("签单")) : Value())
            .bindMoney(QStringLiteral("折后金额"), s.due)
            .bind(QStringLiteral("签单人"), signedCredit ? Value::text(s.payment.signer) : Value())
            .bindText(QStringLiteral("交班完毕"), QStringLiteral("否"))
            .bindText(QStringLiteral("会员卡号"), s.memberCard)
            .bindDecimal(QStringLiteral("获取积分"), out.points)
            .bindText(QStringLiteral("销售类型"), QStringLiteral("零售"))
            .bindText(QStringLiteral("导购员"), s.guide)
            .exec();

        std::vector<SalesLineRow> rows;
        for (const SaleLine &l : s.lines) {
            // Profit: what the line brought in less what its pieces cost (the preset purchase price).
            const Money profit = l.amount - costs.value(l.goodsCode) * l.quantity;
            rows.push_back(
                {l.goodsName, l.price, l.quantity, l.amount, l.rate, profit, l.category, l.size, l.color});
        }
        insertSalesLines(main, n.serial, QStringLiteral("零售"), s.operatorName, out.at, rows);
        tx.commit();
        return out;
    });
}
