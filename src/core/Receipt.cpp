#include "core/Receipt.h"

namespace core {

QString receiptTimeText(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString ReceiptSale::variable(const QString &name, const QDateTime &now) const
{
    const std::pair<const char *, const QString *> texts[] = {
        {"小票标题", &title},
        {"操作员", &operatorName},
        {"合计金额", &amountDue},
        {"付款", &paid},
        {"找零", &change},
        {"代金卷支付", &voucher},
        {"储值卡支付", &storedValue},
        {"信用卡支付", &card},
        {"小票编号", &serial},
        {"合计数量", &totalQuantity},
        {"会员卡号", &memberCard},
        {"会员姓名", &memberName},
        {"本次积分", &pointsEarned},
        {"累计积分", &pointsTotal},
    };
    for (const auto &[n, v] : texts)
        if (name == QString::fromUtf8(n))
            return *v;
    if (name == QStringLiteral("时间"))
        return receiptTimeText(fixedTime.isValid() ? fixedTime : now);
    return extra.value(name);
}

const QStringList &receiptVariableNames()
{
    static const QStringList names = {
        QStringLiteral("小票标题"),   QStringLiteral("操作员"),     QStringLiteral("时间"),
        QStringLiteral("小票编号"),   QStringLiteral("合计数量"),   QStringLiteral("合计金额"),
        QStringLiteral("付款"),       QStringLiteral("找零"),       QStringLiteral("代金卷支付"),
        QStringLiteral("储值卡支付"), QStringLiteral("信用卡支付"), QStringLiteral("会员卡号"),
        QStringLiteral("会员姓名"),   QStringLiteral("本次积分"),   QStringLiteral("累计积分"),
    };
    return names;
}

const QStringList &receiptMemberVariableNames()
{
    static const QStringList names = {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"),
                                      QStringLiteral("本次积分"), QStringLiteral("累计积分")};
    return names;
}

const QStringList &receiptColumnNames()
{
    static const QStringList names = {
        QStringLiteral("序号"),   QStringLiteral("商品编码"), QStringLiteral("商品名称"),
        QStringLiteral("单价"),   QStringLiteral("销售价"),   QStringLiteral("数量"),
        QStringLiteral("折扣率"), QStringLiteral("金额合计"), QStringLiteral("商品类别"),
        QStringLiteral("尺码"),   QStringLiteral("颜色"),
    };
    return names;
}

static void fillPayment(ReceiptSale &r, const RetailPayment &p)
{
    switch (p.page) {
    case RetailPayment::Page::Cash:
        r.paid = p.tendered.toString();
        r.change = p.change.toString();
        break;
    case RetailPayment::Page::Signed: break;
    case RetailPayment::Page::Combined:
        // The prompt's change is not the receipt's: a combined payment prints 找零 0 even when
        // the cash box held more than its share.
        r.paid = p.cash.toString();
        r.voucher = p.voucher.toString();
        r.storedValue = p.stored.toString();
        r.card = p.card.toString();
        break;
    }
}

ReceiptSale receiptFor(const PostedRetailSale &posted, const QString &shopTitle)
{
    const RetailSale &sale = posted.sale;
    const RetailPayment &p = sale.payment;
    ReceiptSale r;
    r.title = shopTitle;
    if (posted.saleType == QStringLiteral("退货") || posted.saleType == QStringLiteral("换货"))
        r.title += QStringLiteral("（%1）").arg(posted.saleType);
    r.operatorName = sale.operatorName;
    r.amountDue = sale.due.toString();
    const QString zero = QStringLiteral("0");
    r.paid = r.change = r.voucher = r.storedValue = r.card = zero;
    const bool paysBack = sale.due < Money() && !sale.returnOf.isEmpty();
    if (paysBack) {
        // What went back each way, as the negative figures the receipt row holds.
        r.paid = (-posted.refund.cash).toString();
        r.voucher = (-posted.refund.voucher).toString();
        r.storedValue = (-posted.refund.stored).toString();
        r.card = (-posted.refund.card).toString();
    } else {
        fillPayment(r, p);
    }
    // A return's serial is also a sale's: its receipt shows the whole number.
    r.serial = paysBack ? posted.number : posted.serial;
    r.barcode = posted.number;
    Quantity total;
    for (const SaleLine &l : sale.lines)
        total += l.quantity;
    r.totalQuantity = total.toString();
    const bool member = !sale.memberCard.isEmpty();
    r.memberCard = sale.memberCard;
    r.memberName = QLatin1Char('[') + (member ? sale.memberName : QString()) + QLatin1Char(']');
    // A rate that is not positive earns nothing to print (the posting refuses such a sale).
    // A sale that takes goods back earns what its posting worked out: the new goods' points less
    // those the returned goods had earned.
    if (member && sale.pointsRate > Money())
        r.pointsEarned = (sale.returnOf.isEmpty() ? sale.due / sale.pointsRate : posted.points).toString();
    if (member && posted.memberPointsAfter)
        r.pointsTotal = posted.memberPointsAfter->toString();
    r.lines = sale.lines;
    return r;
}

ReceiptSale sampleReceipt()
{
    PostedRetailSale posted;
    RetailSale &s = posted.sale;
    s.operatorName = QStringLiteral("admin");
    s.payment.page = RetailPayment::Page::Combined;
    s.payment.cash = Money::fromInt(300);
    s.payment.voucher = Money::fromInt(50);
    s.payment.stored = Money::parse(u"93.5");
    posted.serial = QStringLiteral("202604090001");
    s.memberCard = QStringLiteral("VIP0008");
    s.memberName = QStringLiteral("王小丽");
    s.pointsRate = Money::fromInt(1);
    const struct {
        qint64 code;
        const char *name, *category, *size, *color;
        int price, quantity, rate;
    } rows[] = {
        {1024, "纯棉印花T恤", "T恤", "M", "白", 89, 2, 100},
        {2031, "修身牛仔裤", "裤装", "30", "蓝", 199, 1, 90},
        {3107, "针织开衫", "外套", "L", "灰", 128, 1, 50},
    };
    for (const auto &row : rows) {
        SaleLine l;
        l.goodsCode = row.code;
        l.goodsName = QString::fromUtf8(row.name);
        l.category = QString::fromUtf8(row.category);
        l.size = QString::fromUtf8(row.size);
        l.color = QString::fromUtf8(row.color);
        l.listPrice = Money::fromInt(row.price);
        l.rate = Decimal::fromInt(row.rate);
        l.price = l.listPrice.mulDiv(l.rate, Decimal::fromInt(100));
        l.quantity = Quantity::fromInt(row.quantity);
        l.amount = l.price * l.quantity;
        s.lines << l;
        s.due += l.amount;
    }
    posted.number = QStringLiteral("LS") + posted.serial;
    posted.memberPointsAfter = Decimal::fromInt(1200) + s.due / s.pointsRate;
    ReceiptSale r = receiptFor(posted, QStringLiteral("澜岳服装旗舰店"));
    r.fixedTime = QDateTime(QDate(2026, 4, 9), QTime(14, 3, 5));
    return r;
}

} // namespace core
