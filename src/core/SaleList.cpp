#include "core/SaleList.h"

#include "db/Errors.h"
#include "db/Query.h"

namespace core {
using namespace db;

static const Decimal kHundred = Decimal::fromInt(100);

static Money totalOf(const QList<SaleLine> &lines)
{
    Money t;
    for (const SaleLine &l : lines)
        t += l.amount;
    return t;
}

SaleSides sidesOf(const QList<SaleLine> &lines)
{
    SaleSides s;
    for (const SaleLine &l : lines) {
        if (l.isReturn())
            s.returned -= l.amount;
        else
            s.sold += l.amount;
    }
    return s;
}

QString SaleLine::column(const QString &name) const
{
    const std::pair<const char *, QString> columns[] = {
        {"商品编码", QString::number(goodsCode)},
        {"商品名称", goodsName},
        {"单价", listPrice.toString()},
        {"销售价", price.toString()},
        {"数量", quantity.toString()},
        {"折扣率", rate.toString()},
        {"金额合计", amount.toString()},
        {"商品类别", category},
        {"尺码", size},
        {"颜色", color},
        {"条形码", barcode},
    };
    for (const auto &[n, v] : columns)
        if (name == QString::fromUtf8(n))
            return v;
    return QString();
}

void SaleList::clear()
{
    temp_.execRaw(QStringLiteral("delete from 销售临时表"));
    lines_.clear();
}

void SaleList::reload()
{
    Query q(temp_, QStringLiteral("select * from 销售临时表 order by id"));
    q.open();
    lines_.clear();
    for (; !q.eof(); q.next()) {
        SaleLine l;
        l.id = q.integer(QStringLiteral("id"));
        l.goodsCode = q.integer(QStringLiteral("商品编码"));
        l.goodsName = q.str(QStringLiteral("商品名称"));
        l.category = q.str(QStringLiteral("商品类别"));
        l.size = q.str(QStringLiteral("尺码"));
        l.color = q.str(QStringLiteral("颜色"));
        l.listPrice = q.money(QStringLiteral("单价"));
        l.rate = q.decimal(QStringLiteral("折扣率"));
        l.price = q.money(QStringLiteral("销售价"));
        l.quantity = q.quantity(QStringLiteral("数量"));
        l.amount = q.money(QStringLiteral("金额合计"));
        l.returnOf = q.integer(QStringLiteral("原明细编号"));
        l.barcode = q.str(QStringLiteral("条形码"));
        lines_ << l;
    }
}

Money SaleList::total() const
{
    return totalOf(lines_);
}

Quantity SaleList::totalQuantity() const
{
    Quantity t;
    for (const SaleLine &l : lines_)
        t += l.quantity;
    return t;
}

void SaleList::save(const SaleLine &l)
{
    Query q(temp_, QStringLiteral(
                       "update 销售临时表 set 折扣率=:折扣率, 销售价=:销售价, 数量=:数量, 金额合计=:金额合计 "
                       "where id=:id"));
    q.bindDecimal(QStringLiteral("折扣率"), l.rate)
        .bindMoney(QStringLiteral("销售价"), l.price)
        .bindQuantity(QStringLiteral("数量"), l.quantity)
        .bindMoney(QStringLiteral("金额合计"), l.amount)
        .bindInt(QStringLiteral("id"), l.id)
        .exec();
}

void SaleList::commit(const QList<SaleLine> &next, const QList<int> &rows)
{
    // The screen shows what the scratch table holds: a change that a line, the sale's total or
    // the table cannot take changes nothing, neither here nor there.
    (void)totalOf(next);
    Transaction tx(temp_);
    for (int row : rows)
        save(next[row]);
    tx.commit();
    lines_ = next;
}

int SaleList::add(const SaleGoods &g, const QString &size, const QString &color, const QString &barcode)
{
    for (int i = 0; i < lines_.size(); ++i) {
        const SaleLine &had = lines_[i];
        if (!had.isReturn() && had.goodsCode == g.code && had.size == size && had.color == color) {
            QList<SaleLine> next = lines_;
            SaleLine &l = next[i];
            l.quantity = Quantity::fromInt(l.quantity.roundToInt() + 1);
            l.amount = l.price * l.quantity;
            commit(next, {i});
            return i;
        }
    }
    SaleLine l;
    l.goodsCode = g.code;
    l.goodsName = g.name;
    l.category = g.category;
    l.size = size;
    l.color = color;
    l.barcode = barcode;
    l.listPrice = g.listPrice;
    l.rate = kHundred;
    l.price = g.listPrice;
    l.quantity = Quantity::fromInt(1);
    return insert(l);
}

int SaleList::addReturn(const SaleLine &returned, Quantity quantity)
{
    for (int i = 0; i < lines_.size(); ++i) {
        if (lines_[i].returnOf == returned.returnOf) {
            QList<SaleLine> next = lines_;
            SaleLine &l = next[i];
            l.quantity -= quantity;
            l.amount = l.price * l.quantity;
            commit(next, {i});
            return i;
        }
    }
    SaleLine l = returned;
    l.quantity = -quantity;
    return insert(l);
}

int SaleList::insert(SaleLine l)
{
    l.amount = l.price * l.quantity;
    (void)totalOf(QList<SaleLine>(lines_) << l); // the total must stay a figure
    Query q(temp_,
            QStringLiteral("insert into 销售临时表 "
                           "(商品编码,商品名称,商品类别,尺码,颜色,单价,折扣率,销售价,数量,金额合计,原明细编号,条形码) "
                           "values (:商品编码,:商品名称,:商品类别,:尺码,:颜色,:单价,:折扣率,:销售价,:数量,"
                           ":金额合计,:原明细编号,:条形码) returning id"));
    q.bindText(QStringLiteral("商品编码"), QString::number(l.goodsCode))
        .bindText(QStringLiteral("商品名称"), l.goodsName)
        .bindText(QStringLiteral("商品类别"), l.category)
        .bindText(QStringLiteral("尺码"), l.size)
        .bindText(QStringLiteral("颜色"), l.color)
        .bindMoney(QStringLiteral("单价"), l.listPrice)
        .bindDecimal(QStringLiteral("折扣率"), l.rate)
        .bindMoney(QStringLiteral("销售价"), l.price)
        .bindQuantity(QStringLiteral("数量"), l.quantity)
        .bindMoney(QStringLiteral("金额合计"), l.amount)
        .bind(QStringLiteral("原明细编号"), l.isReturn() ? Value::integer(l.returnOf) : Value())
        .bindText(QStringLiteral("条形码"), l.barcode)
        .open();
    l.id = q.integer(QStringLiteral("id"));
    lines_ << l;
    return int(lines_.size()) - 1;
}

void SaleList::remove(int row)
{
    if (row < 0 || row >= lines_.size())
        return;
    Query q(temp_, QStringLiteral("delete from 销售临时表 where id=:id"));
    q.bindInt(QStringLiteral("id"), lines_[row].id).exec();
    lines_.removeAt(row);
}

// A line taken back keeps what the receipt says: its price and its pieces are the receipt's.
static void requireSaleLine(const SaleLine &l)
{
    if (l.isReturn())
        throw Refusal(QStringLiteral("退货商品按小票原价退回，不能修改；退错了请删除该行重新退货"));
}

static void applyRate(SaleLine &l, Decimal rate)
{
    l.rate = rate;
    l.price = l.listPrice.mulDiv(rate, kHundred);
    l.amount = l.price * l.quantity;
}

void SaleList::setRate(int row, Decimal rate)
{
    if (row < 0 || row >= lines_.size())
        return;
    requireSaleLine(lines_[row]);
    QList<SaleLine> next = lines_;
    applyRate(next[row], rate);
    commit(next, {row});
}

void SaleList::setRateForAll(Decimal rate)
{
    // Every line takes the rate, or none does.
    QList<SaleLine> next = lines_;
    QList<int> rows;
    for (int i = 0; i < next.size(); ++i) {
        if (next[i].isReturn())
            continue;
        applyRate(next[i], rate);
        rows << i;
    }
    commit(next, rows);
}

void SaleList::setQuantity(int row, Quantity q)
{
    if (row < 0 || row >= lines_.size())
        return;
    requireSaleLine(lines_[row]);
    QList<SaleLine> next = lines_;
    SaleLine &l = next[row];
    l.quantity = q;
    l.amount = l.price * l.quantity;
    commit(next, {row});
}

void SaleList::setPrice(int row, Money price)
{
    if (row < 0 || row >= lines_.size())
        return;
    requireSaleLine(lines_[row]);
    QList<SaleLine> next = lines_;
    SaleLine &l = next[row];
    l.price = price;
    l.amount = l.price * l.quantity;
    commit(next, {row});
}

DiscountFigures discountFromRate(Money lineAmount, Decimal rate)
{
    DiscountFigures f;
    f.rate = rate;
    f.discount = lineAmount.mulDiv(kHundred - rate, kHundred);
    f.receivable = lineAmount - f.discount;
    return f;
}

DiscountFigures discountFromAmount(Money lineAmount, Money discount)
{
    if (lineAmount.isZero())
        throw MoneyError(QStringLiteral("金额为 0 的商品不能按折扣金额打折"));
    DiscountFigures f;
    f.rate = kHundred - discount.mulDiv(kHundred, lineAmount);
    f.discount = discount;
    f.receivable = lineAmount - discount;
    return f;
}

Decimal memberRate(Connection &main, const QString &memberType)
{
    if (memberType.trimmed().isEmpty())
        return kHundred;
    Query q(main, QStringLiteral("select * from 客户类型 where 客户类型=:客户类型"));
    q.bindText(QStringLiteral("客户类型"), memberType).open();
    if (q.eof() || q.value(QStringLiteral("折扣率")).isNull())
        return kHundred;
    return q.decimal(QStringLiteral("折扣率")) * 10;
}

} // namespace core
