#include "core/TillSession.h"

#include "core/OperatorContext.h"
#include "db/Query.h"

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

int TillSession::add(const SaleGoods &goods, const QString &size, const QString &color)
{
    return lines_.add(goods, size, color);
}

void TillSession::deleteLine(int row)
{
    lines_.remove(row);
}

void TillSession::deleteAll()
{
    lines_.clear();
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
    const PostedRetailSale posted = postRetailSale(main_, s, [this] {
        try {
            lines_.clear();
        } catch (const AppError &) {
            // The sale is in the books; the next showing empties the list.
        }
    });
    member_ = SaleMember();
    return posted;
}

} // namespace core
