#include "RetailPosting.h"

#include "Clock.h"
#include "DocumentNumbers.h"
#include "Query.h"
#include "Retry.h"
#include "StockLedger.h"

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

Decimal pointsFor(Money amount, Money rate, bool keepFraction)
{
    if (rate <= Money())
        return Decimal();
    const Decimal points = amount.as<Decimal>() / rate.as<Decimal>();
    return keepFraction ? points : Decimal::fromInt(points.raw() / Decimal::Scale);
}

PostedRetailSale postRetailSale(Connection &main, const RetailSale &s)
{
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

    return withRetry([&] {
        Transaction tx(main);
        // Stock out in the order of its keys, so that tills lock rows alike.
        QList<SaleLine> sorted = s.lines;
        std::stable_sort(sorted.begin(), sorted.end(), [](const SaleLine &a, const SaleLine &b) {
            return std::tie(a.goodsCode, a.size, a.color) < std::tie(b.goodsCode, b.size, b.color);
        });
        for (const SaleLine &l : sorted) {
            BookSizeStock(main, l.goodsCode, l.size, l.color, s.warehouse, -l.quantity);
            BookGoodsStock(main, l.goodsCode, s.warehouse, -l.quantity);
        }

        if (member) {
            if (combined && !s.payment.stored.isZero()) {
                // The balance is checked by the update itself: two tills cannot overdraw a card.
                Query pay(main, QStringLiteral(
                                    "update 零售会员 set 帐户余额=帐户余额-:使用 where 手工编码=:手工编码 "
                                    "and 帐户余额>=:使用"));
                pay.bindMoney(QStringLiteral("使用"), s.payment.stored)
                    .bindText(QStringLiteral("手工编码"), s.memberCard);
                if (pay.exec() == 0)
                    throw BalanceRefused(balanceMessage(memberBalance(main, s.memberCard)));
            }
            if (!out.memberPoints.isZero()) {
                Query points(main,
                             QStringLiteral(
                                 "update 零售会员 set 积分=coalesce(积分,0)+:金额 where 手工编码=:手工编码"));
                points.bindDecimal(QStringLiteral("金额"), out.memberPoints)
                    .bindText(QStringLiteral("手工编码"), s.memberCard)
                    .exec();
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

        Query cost(main, QStringLiteral("select 预设进价 from 商品列表 where id=:id"));
        Query line(
            main,
            QStringLiteral(
                "insert into 销售明细表 (品名,条形码,计量单位,销售价,销售单号,数量,可退数量,金额合计,操作员,日期时间,"
                "打折,利润,销售类型,商品类别,尺码,颜色) values (:品名,:条形码,:计量单位,:销售价,:销售单号,"
                ":数量,:可退数量,:金额合计,:操作员,:日期时间,:打折,:利润,:销售类型,:商品类别,:尺码,:颜色)"));
        for (const SaleLine &l : s.lines) {
            // Profit: what the line brought in less what its pieces cost (the preset purchase price).
            cost.bindInt(QStringLiteral("id"), l.goodsCode).open();
            const Money profit = l.amount - cost.money(QStringLiteral("预设进价")) * l.quantity;
            line.bindText(QStringLiteral("品名"), l.goodsName)
                .bindText(QStringLiteral("条形码"), QString())
                .bindText(QStringLiteral("计量单位"), QStringLiteral("套"))
                .bindMoney(QStringLiteral("销售价"), l.price)
                .bindText(QStringLiteral("销售单号"), n.serial)
                .bindQuantity(QStringLiteral("数量"), l.quantity)
                .bindQuantity(QStringLiteral("可退数量"), l.quantity)
                .bindMoney(QStringLiteral("金额合计"), l.amount)
                .bindText(QStringLiteral("操作员"), s.operatorName)
                .bindDateTime(QStringLiteral("日期时间"), out.at)
                .bindDecimal(QStringLiteral("打折"), l.rate)
                .bindMoney(QStringLiteral("利润"), profit)
                .bindText(QStringLiteral("销售类型"), QStringLiteral("零售"))
                .bindText(QStringLiteral("商品类别"), l.category)
                .bindText(QStringLiteral("尺码"), l.size)
                .bindText(QStringLiteral("颜色"), l.color)
                .exec();
        }
        tx.commit();
        return out;
    });
}
