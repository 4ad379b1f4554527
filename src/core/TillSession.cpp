#include "core/TillSession.h"

#include "core/GoodsBarcodes.h"
#include "core/OperatorContext.h"
#include "db/Query.h"

#include <algorithm>

namespace core {
using namespace db;

// The row's own values; the rate is its type's, read apart.
static SaleMember memberRow(const std::function<Value(const QString &)> &column)
{
    SaleMember m;
    m.card = column(QStringLiteral("手工编码")).asString();
    m.name = column(QStringLiteral("客户姓名")).asString();
    m.level = column(QStringLiteral("客户类型")).asString();
    const Value points = column(QStringLiteral("积分")), balance = column(QStringLiteral("帐户余额"));
    if (!points.isNull())
        m.points = points.asDecimal();
    if (!balance.isNull())
        m.balance = balance.asMoney();
    return m;
}

SaleMember saleMemberFrom(Connection &main, const std::function<Value(const QString &)> &column)
{
    SaleMember m = memberRow(column);
    m.rate = memberRate(main, m.level);
    return m;
}

SaleMember memberByCard(Connection &main, const QString &card)
{
    checkSaleMember(main, card);
    Query q(main, QStringLiteral("select * from 零售会员 where 手工编码=:手工编码"));
    q.bindText(QStringLiteral("手工编码"), card).open();
    if (q.eof())
        return SaleMember();
    return saleMemberFrom(main, [&q](const QString &c) { return q.value(c); });
}

TillSession::TillSession(Connection &main, Connection &temp, const OperatorContext &ctx)
    : main_(main), ctx_(ctx), lines_(temp)
{}

int TillSession::add(const SaleGoods &goods, const QString &size, const QString &color, const QString &barcode)
{
    // A piece chosen in the grid carries its barcode all the same, when it has one.
    return lines_.add(goods, size, color, barcode.isEmpty() ? barcodeOf(main_, goods.code, size, color) : barcode);
}

void TillSession::reload()
{
    lines_.reload();
    // A till started again with goods taken back in its list finds their receipt again.
    returnOf_.clear();
    for (const SaleLine &l : lines_.lines()) {
        if (!l.isReturn())
            continue;
        Query q(main_, QStringLiteral("select 销售单号 from 销售明细表 where 编号=:编号"));
        q.bindInt(QStringLiteral("编号"), l.returnOf).open();
        if (!q.eof())
            returnOf_ = QStringLiteral("LS") + q.str(QStringLiteral("销售单号"));
        break;
    }
}

void TillSession::forgetReceiptWithoutReturns()
{
    const QList<SaleLine> &ls = lines_.lines();
    if (std::none_of(ls.begin(), ls.end(), [](const SaleLine &l) { return l.isReturn(); }))
        returnOf_.clear();
}

void TillSession::deleteLine(int row)
{
    lines_.remove(row);
    forgetReceiptWithoutReturns();
}

void TillSession::deleteAll()
{
    lines_.clear();
    returnOf_.clear();
}

SaleLine returnedLine(const ReturnableLine &line)
{
    SaleLine l;
    l.goodsCode = line.goodsCode;
    l.goodsName = line.goodsName;
    l.category = line.category;
    l.size = line.size;
    l.color = line.color;
    l.barcode = line.barcode;
    l.listPrice = l.price = line.price;
    l.rate = line.rate;
    l.returnOf = line.lineId;
    return l;
}

static Quantity alreadyTakenBack(const QList<SaleLine> &lines, qint64 lineId)
{
    Quantity q;
    for (const SaleLine &l : lines)
        if (l.returnOf == lineId)
            q -= l.quantity;
    return q;
}

void TillSession::takeBack(const ReturnableReceipt &r, const QList<std::pair<ReturnableLine, Quantity>> &picks)
{
    if (!returnOf_.isEmpty() && returnOf_.compare(r.number, Qt::CaseInsensitive) != 0)
        throw Refusal(QStringLiteral("一次只能退一张小票的商品：请先结算小票 %1 的退货").arg(returnOf_));
    if (r.memberFound && hasMember() && member_.card.compare(r.memberCard, Qt::CaseInsensitive) != 0)
        throw Refusal(QStringLiteral("小票 %1 是会员 %2 的消费，与当前会员 %3 不同")
                          .arg(r.number, r.memberCard, member_.card));
    bool any = false;
    for (const auto &[line, q] : picks) {
        if (q <= Quantity())
            continue;
        if (alreadyTakenBack(lines(), line.lineId) + q > line.returnable)
            throw Refusal(QStringLiteral("%1（%2 %3）最多可退 %4 件")
                              .arg(line.goodsName, line.size, line.color, line.returnable.toString()));
        any = true;
    }
    if (!any)
        throw Refusal(QStringLiteral("请输入要退的数量"));
    if (r.memberFound && !hasMember())
        takeMember(memberByCard(main_, r.memberCard));
    for (const auto &[line, q] : picks) {
        if (q <= Quantity())
            continue;
        lines_.addReturn(returnedLine(line), q);
    }
    returnOf_ = r.number;
}

RefundPreview TillSession::refundPreview() const
{
    RefundPreview p;
    p.amount = -total();
    const ReturnableReceipt r = readReturnableReceipt(main_, returnOf_);
    p.split = splitRefund(r, p.amount);
    p.memberGone = !r.memberCard.isEmpty() && !r.memberFound;
    const auto [sold, returned] = sidesOf(lines());
    const bool keepFraction = ctx_.pointsRounding == QStringLiteral("否");
    if (hasMember()) {
        const Decimal back = r.memberFound ? pointsTakenBack(r, returned, keepFraction) : Decimal();
        p.pointsBack = back - pointsFor(sold, ctx_.pointsRate, keepFraction);
        p.pointsShort = member_.points && *member_.points < p.pointsBack;
    }
    return p;
}

void TillSession::discountLine(int row, Decimal rate)
{
    lines_.setRate(row, rate);
}

void TillSession::discountAll(Decimal rate)
{
    lines_.setRateForAll(rate);
}

void TillSession::setQuantity(int row, Quantity q)
{
    lines_.setQuantity(row, q);
}

void TillSession::setPrice(int row, Money price)
{
    lines_.setPrice(row, price);
}

void TillSession::takeMember(const SaleMember &m)
{
    member_ = m;
    if (!lines_.isEmpty())
        lines_.setRateForAll(m.rate);
}

void TillSession::matchCard()
{
    Query q(main_, QStringLiteral("select * from 零售会员 where 手工编码 like :手工编码"));
    q.bindText(QStringLiteral("手工编码"), QLatin1Char('%') + member_.card + QLatin1Char('%')).open();
    if (q.rowCount() == 0)
        throw Refusal(QStringLiteral("没有找到相似的会员卡号"));
    if (q.rowCount() > 1)
        throw Refusal(QStringLiteral("没有相似的会员卡号数为：%1个").arg(q.rowCount()));
    // The level, the balance and the rate stay those of the member picked before.
    const SaleMember found = memberRow([&q](const QString &c) { return q.value(c); });
    member_.card = found.card;
    member_.name = found.name;
    member_.points = found.points;
}

void TillSession::checkReady() const
{
    checkSaleMember(main_, member_.card);
    if (lines_.isEmpty())
        throw Refusal(QStringLiteral("无购买商品记录！！"));
}

PostedRetailSale TillSession::settle(const RetailPayment &payment)
{
    RetailSale s;
    s.lines = lines_.lines();
    s.warehouse = warehouse_;
    s.guide = guide_;
    s.operatorName = ctx_.operatorName;
    s.memberCard = member_.card;
    s.memberName = member_.name;
    s.due = lines_.total();
    s.payment = payment;
    s.pointsRate = ctx_.pointsRate;
    s.pointsRounding = ctx_.pointsRounding;
    s.returnOf = returnOf_;
    s.workstation = ctx_.workstation;
    s.branch = ctx_.department;
    const PostedRetailSale posted = postRetailSale(main_, s, [this] {
        try {
            lines_.clear();
        } catch (const AppError &) {
            // The sale is in the books; the next showing empties the list.
        }
    });
    member_ = SaleMember();
    returnOf_.clear();
    return posted;
}

} // namespace core
