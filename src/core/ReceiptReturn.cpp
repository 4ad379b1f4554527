#include "core/ReceiptReturn.h"

#include "db/Errors.h"
#include "db/Query.h"

#include <algorithm>

namespace core {
using namespace db;

QString receiptSerial(const QString &number)
{
    return number.startsWith(QStringLiteral("LS"), Qt::CaseInsensitive) ? number.mid(2) : number;
}

static QString receiptNumberFrom(const QString &typed)
{
    const QString t = typed.trimmed().toUpper();
    // The receipt's barcode carries the whole number; a cashier typing it may leave "LS" off.
    const bool digitsOnly = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    return digitsOnly ? QStringLiteral("LS") + t : t;
}

// What a receipt row took each way; a signed receipt owes what no other tender covered.
static Tenders tendersOf(const Query &q)
{
    Tenders t;
    t.stored = q.money(QStringLiteral("账户支付"));
    t.card = q.money(QStringLiteral("信用卡收取"));
    t.cash = q.money(QStringLiteral("现金收入"));
    t.voucher = q.money(QStringLiteral("代金卷"));
    if (q.str(QStringLiteral("收款方式")) == QStringLiteral("签单"))
        t.signedCredit = q.money(QStringLiteral("折后金额")) - t.total();
    return t;
}

static Tenders negated(const Tenders &t)
{
    return {-t.stored, -t.signedCredit, -t.card, -t.cash, -t.voucher};
}

static Tenders sum(const Tenders &a, const Tenders &b)
{
    return {a.stored + b.stored, a.signedCredit + b.signedCredit, a.card + b.card, a.cash + b.cash,
            a.voucher + b.voucher};
}

// Returns that paid money back; an exchange the customer paid on top of is not one.
static Tenders refundedSoFar(Connection &main, const QString &number)
{
    Query q(main, QStringLiteral("select * from 销售总表 where 原销售单号=:销售单号"));
    q.bindText(QStringLiteral("销售单号"), number).open();
    Tenders out;
    for (; !q.eof(); q.next())
        if (q.money(QStringLiteral("折后金额")) < Money())
            out = sum(out, negated(tendersOf(q)));
    return out;
}

static QList<ReturnableLine> receiptLines(Connection &main, const QString &number)
{
    Query q(main, QStringLiteral("select * from 销售明细表 where 销售单号=:销售单号 and 数量>0 order by 编号"));
    q.bindText(QStringLiteral("销售单号"), receiptSerial(number)).open();
    QList<ReturnableLine> lines;
    for (; !q.eof(); q.next()) {
        ReturnableLine l;
        l.lineId = q.integer(QStringLiteral("编号"));
        l.goodsCode = q.integer(QStringLiteral("商品编码"));
        l.goodsName = q.str(QStringLiteral("品名"));
        l.category = q.str(QStringLiteral("商品类别"));
        l.size = q.str(QStringLiteral("尺码"));
        l.color = q.str(QStringLiteral("颜色"));
        l.barcode = q.str(QStringLiteral("条形码"));
        l.price = q.money(QStringLiteral("销售价"));
        l.rate = q.decimal(QStringLiteral("打折"));
        l.sold = q.quantity(QStringLiteral("数量"));
        // A line sold before sales lines named their article cannot find its stock again.
        l.returnable = l.goodsCode > 0 ? std::max(Quantity(), q.quantity(QStringLiteral("可退数量"))) : Quantity();
        lines << l;
    }
    return lines;
}

static bool oneMemberHas(Connection &main, const QString &card)
{
    if (card.isEmpty())
        return false;
    Query q(main, QStringLiteral("select count(*) as n from 零售会员 where 手工编码=:手工编码"));
    q.bindText(QStringLiteral("手工编码"), card).open();
    return q.integer(QStringLiteral("n")) == 1;
}

ReturnableReceipt readReturnableReceipt(Connection &main, const QString &typed)
{
    const QString number = receiptNumberFrom(typed);
    if (number.isEmpty())
        throw Refusal(QStringLiteral("请输入或扫描小票号"));
    Query q(main, QStringLiteral("select * from 销售总表 where 销售单号=:销售单号"));
    q.bindText(QStringLiteral("销售单号"), number).open();
    if (q.eof())
        throw Refusal(QStringLiteral("没有找到小票 %1").arg(number));
    const QString type = q.str(QStringLiteral("销售类型"));
    if (type == QStringLiteral("批发"))
        throw Refusal(QStringLiteral("%1 是批发单：批发退货不在前台办理").arg(number));
    if (type == QStringLiteral("退货") || !number.startsWith(QStringLiteral("LS")))
        throw Refusal(QStringLiteral("%1 是退货单，不能再退货").arg(number));
    ReturnableReceipt r;
    r.number = q.str(QStringLiteral("销售单号"));
    r.at = q.value(QStringLiteral("日期时间")).asDateTime();
    r.memberCard = q.str(QStringLiteral("会员卡号"));
    r.signer = q.str(QStringLiteral("签单人"));
    r.due = q.money(QStringLiteral("折后金额"));
    r.points = q.decimal(QStringLiteral("获取积分"));
    r.paid = tendersOf(q);
    r.refunded = refundedSoFar(main, r.number);
    r.memberFound = oneMemberHas(main, r.memberCard);
    r.lines = receiptLines(main, r.number);
    const bool anyLeft =
        std::any_of(r.lines.begin(), r.lines.end(), [](const ReturnableLine &l) { return l.returnable > Quantity(); });
    if (!anyLeft)
        throw Refusal(QStringLiteral("小票 %1 的商品已全部退货，没有可退的商品").arg(r.number));
    return r;
}

Tenders splitRefund(const ReturnableReceipt &r, Money amount)
{
    const Tenders left = sum(r.paid, negated(r.refunded));
    Tenders out;
    Money rest = amount;
    const auto take = [&rest](Money &into, Money available) {
        const Money part = std::clamp(available, Money(), rest);
        into += part;
        rest -= part;
    };
    if (r.memberFound)
        take(out.stored, left.stored);
    take(out.signedCredit, left.signedCredit);
    take(out.card, left.card);
    take(out.cash, left.cash);
    take(out.voucher, left.voucher);
    // What no tender of the receipt can take back (a member gone, a receipt refunded by hand) is
    // paid out in cash.
    out.cash += rest;
    return out;
}

Decimal pointsTakenBack(const ReturnableReceipt &r, Money amount, bool keepFraction)
{
    if (r.due <= Money() || r.points <= Decimal() || amount <= Money())
        return Decimal();
    const Decimal share = std::min(r.points, r.points.mulDiv(amount, r.due));
    return keepFraction ? share : Decimal::fromInt(share.raw() / Decimal::Scale);
}

} // namespace core
