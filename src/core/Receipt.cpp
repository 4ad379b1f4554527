#include "core/Receipt.h"

#include "db/Query.h"

QString ReceiptLine::column(const QString &name) const
{
    if (name == QStringLiteral("商品编码"))
        return goodsCode;
    if (name == QStringLiteral("商品名称"))
        return goodsName;
    if (name == QStringLiteral("单价"))
        return listPrice.toString();
    if (name == QStringLiteral("销售价"))
        return price.toString();
    if (name == QStringLiteral("数量"))
        return quantity.toString();
    if (name == QStringLiteral("折扣率"))
        return rate.toString();
    if (name == QStringLiteral("金额合计"))
        return amount.toString();
    if (name == QStringLiteral("商品类别"))
        return category;
    if (name == QStringLiteral("尺码"))
        return size;
    if (name == QStringLiteral("颜色"))
        return colour;
    return QString();
}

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
    return QString();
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

ReceiptSale receiptFor(const SettledSale &sale)
{
    ReceiptSale r;
    r.title = sale.shopTitle;
    r.operatorName = sale.operatorName;
    r.amountDue = sale.amountDue.toString();
    const QString zero = QStringLiteral("0");
    r.paid = r.change = r.voucher = r.storedValue = r.card = zero;
    switch (sale.page) {
    case PaymentPage::Cash:
        r.paid = sale.cashTendered.toString();
        r.change = sale.cashChange.toString();
        break;
    case PaymentPage::SignedCredit: break;
    case PaymentPage::Combined:
        // The prompt's change is not the receipt's: a combined payment prints 找零 0 even when
        // the cash box held more than its share.
        r.paid = sale.cash.toString();
        r.voucher = sale.voucher.toString();
        r.storedValue = sale.storedValue.toString();
        r.card = sale.card.toString();
        break;
    }
    r.serial = sale.serial;
    Quantity total;
    for (const ReceiptLine &l : sale.lines)
        total += l.quantity;
    r.totalQuantity = total.toString();
    r.memberCard = sale.memberCard;
    r.memberName =
        QLatin1Char('[') + (sale.memberCard.isEmpty() ? QString() : sale.memberName) + QLatin1Char(']');
    // A rate that is not positive earns nothing to print (the posting refuses such a sale).
    if (!sale.memberCard.isEmpty() && sale.pointsRate > Money())
        r.pointsEarned = (sale.amountDue / sale.pointsRate).toString();
    if (!sale.memberCard.isEmpty() && sale.memberPoints)
        r.pointsTotal = sale.memberPoints->toString();
    r.lines = sale.lines;
    return r;
}

QList<ReceiptLine> readReceiptLines(Connection &temp)
{
    Query q(temp, QStringLiteral("select * from 销售临时表 order by id"));
    q.open();
    QList<ReceiptLine> lines;
    for (q.first(); !q.eof(); q.next()) {
        ReceiptLine l;
        l.goodsCode = q.str(QStringLiteral("商品编码"));
        l.goodsName = q.str(QStringLiteral("商品名称"));
        l.listPrice = q.money(QStringLiteral("单价"));
        l.price = q.money(QStringLiteral("销售价"));
        l.quantity = q.quantity(QStringLiteral("数量"));
        l.rate = q.decimal(QStringLiteral("折扣率"));
        l.amount = q.money(QStringLiteral("金额合计"));
        l.category = q.str(QStringLiteral("商品类别"));
        l.size = q.str(QStringLiteral("尺码"));
        l.colour = q.str(QStringLiteral("颜色"));
        lines << l;
    }
    return lines;
}

std::optional<Decimal> memberPointsNow(Connection &main, const QString &card)
{
    if (card.isEmpty())
        return std::nullopt;
    Query q(main, QStringLiteral("select 积分 from 零售会员 where 手工编码=:手工编码"));
    q.bindText(QStringLiteral("手工编码"), card);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.decimal(QStringLiteral("积分"));
}

ReceiptSale receiptAfterPosting(Connection &main, Connection &temp, SettledSale sale)
{
    sale.lines = readReceiptLines(temp);
    sale.memberPoints = memberPointsNow(main, sale.memberCard);
    return receiptFor(sale);
}

ReceiptSale sampleReceipt()
{
    SettledSale s;
    s.shopTitle = QStringLiteral("澜岳服装旗舰店");
    s.operatorName = QStringLiteral("admin");
    s.page = PaymentPage::Combined;
    s.cash = Money::fromInt(300);
    s.voucher = Money::fromInt(50);
    s.storedValue = Money::parse(u"93.5");
    s.card = Money();
    s.serial = QStringLiteral("202604090001");
    s.memberCard = QStringLiteral("VIP0008");
    s.memberName = QStringLiteral("王小丽");
    s.pointsRate = Money::fromInt(1);
    const struct {
        const char *code, *name, *category, *size, *colour;
        int price, quantity, rate;
    } rows[] = {
        {"1024", "纯棉印花T恤", "T恤", "M", "白", 89, 2, 100},
        {"2031", "修身牛仔裤", "裤装", "30", "蓝", 199, 1, 90},
        {"3107", "针织开衫", "外套", "L", "灰", 128, 1, 50},
    };
    for (const auto &row : rows) {
        ReceiptLine l;
        l.goodsCode = QString::fromUtf8(row.code);
        l.goodsName = QString::fromUtf8(row.name);
        l.category = QString::fromUtf8(row.category);
        l.size = QString::fromUtf8(row.size);
        l.colour = QString::fromUtf8(row.colour);
        l.listPrice = Money::fromInt(row.price);
        l.rate = Decimal::fromInt(row.rate);
        l.price = l.listPrice.mulDiv(l.rate, Decimal::fromInt(100));
        l.quantity = Quantity::fromInt(row.quantity);
        l.amount = l.price * l.quantity;
        s.lines << l;
        s.amountDue += l.amount;
    }
    s.memberPoints = Decimal::fromInt(1200) + s.amountDue / s.pointsRate;
    ReceiptSale r = receiptFor(s);
    r.fixedTime = QDateTime(QDate(2026, 4, 9), QTime(14, 3, 5));
    return r;
}
