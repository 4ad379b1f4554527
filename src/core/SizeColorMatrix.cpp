#include "core/SizeColorMatrix.h"

#include "core/Lookups.h"
#include "core/StockOverview.h"
#include "db/Query.h"

namespace core {
using namespace db;

SizeColorMatrix::SizeColorMatrix(QStringList sizes, QStringList colors)
    : sizes_(std::move(sizes)), colors_(std::move(colors)), cells_(size_t(sizes_.size() * colors_.size()))
{}

std::optional<Quantity> SizeColorMatrix::cell(int color, int size) const
{
    if (color < 0 || color >= colorCount() || size < 0 || size >= sizeCount())
        return std::nullopt;
    return cells_[size_t(color * sizeCount() + size)];
}

void SizeColorMatrix::setCell(int color, int size, std::optional<Quantity> q)
{
    if (color < 0 || color >= colorCount() || size < 0 || size >= sizeCount())
        return;
    cells_[size_t(color * sizeCount() + size)] = q;
}

bool SizeColorMatrix::set(const QString &size, const QString &color, Quantity q)
{
    const int s = int(sizes_.indexOf(size)), c = int(colors_.indexOf(color));
    if (s < 0 || c < 0)
        return false;
    setCell(c, s, q);
    return true;
}

std::optional<Quantity> SizeColorMatrix::at(const QString &size, const QString &color) const
{
    return cell(int(colors_.indexOf(color)), int(sizes_.indexOf(size)));
}

void SizeColorMatrix::clear()
{
    std::fill(cells_.begin(), cells_.end(), std::nullopt);
}

Quantity SizeColorMatrix::colorTotal(int color) const
{
    Quantity t;
    for (int s = 0; s < sizeCount(); ++s)
        t += cell(color, s).value_or(Quantity());
    return t;
}

Quantity SizeColorMatrix::sizeTotal(int size) const
{
    Quantity t;
    for (int c = 0; c < colorCount(); ++c)
        t += cell(c, size).value_or(Quantity());
    return t;
}

Quantity SizeColorMatrix::total() const
{
    Quantity t;
    for (const auto &q : cells_)
        t += q.value_or(Quantity());
    return t;
}

QList<SizeColorMatrix::Entry> SizeColorMatrix::entries() const
{
    QList<Entry> out;
    for (int s = 0; s < sizeCount(); ++s)
        for (int c = 0; c < colorCount(); ++c)
            if (auto q = cell(c, s); q && !q->isZero())
                out.append({sizes_[s], colors_[c], *q});
    return out;
}

std::optional<Quantity> SizeColorMatrix::parseCell(const QString &text, const QString &size,
                                                   const QString &color)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const auto q = Quantity::tryParse(t);
    if (!q || !q->isWhole() || *q < Quantity() || t.contains(QLatin1Char('+')))
        throw MoneyError(cellName(size, color) + QStringLiteral("“%1”不是 0 或正的整数").arg(t));
    if (!q->withinLimit())
        throw MoneyError(cellName(size, color) + fixed4::pastLimit(t));
    return q;
}

QString SizeColorMatrix::cellName(const QString &size, const QString &color)
{
    return QStringLiteral("颜色“%1”、尺码“%2”的数量").arg(color, size);
}

QStringList sizesOfRule(Connection &c, const QString &rule)
{
    return namesWhere(c, QStringLiteral("商品尺码"), QStringLiteral("尺码"), QStringLiteral("尺码规则"),
                      rule);
}

QStringList colorsOfGroup(Connection &c, const QString &group)
{
    return namesWhere(c, QStringLiteral("颜色列表"), QStringLiteral("颜色"), QStringLiteral("颜色组"), group);
}

GoodsAxes goodsAxes(Connection &c, qint64 goodsCode)
{
    GoodsAxes g;
    Query q(c, QStringLiteral("select * from 商品列表 where id=:id"));
    q.bindInt(QStringLiteral("id"), goodsCode).open();
    g.found = !q.eof();
    g.name = q.str(QStringLiteral("商品名称"));
    g.article = q.str(QStringLiteral("货号"));
    g.rule = q.str(QStringLiteral("尺码规则"));
    g.group = q.str(QStringLiteral("颜色组"));
    g.matrix = SizeColorMatrix(sizesOfRule(c, g.rule), colorsOfGroup(c, g.group));
    return g;
}

SizeColorMatrix stockMatrix(Connection &c, qint64 goodsCode, const QString &warehouse)
{
    SizeColorMatrix m = goodsAxes(c, goodsCode).matrix;
    const bool one = warehouse != allWarehouses();
    QString sql = QStringLiteral(
        "select 商品编码,商品尺码,颜色,sum(数量) as 数量 from 库存尺码表 where 商品编码=:商品编码");
    if (one)
        sql += QStringLiteral(" and 库房名称=:库房名称");
    sql += QStringLiteral(" group by 商品编码,商品尺码,颜色");
    Query s(c, sql);
    s.bindInt(QStringLiteral("商品编码"), goodsCode);
    if (one)
        s.bindText(QStringLiteral("库房名称"), warehouse);
    s.open();
    for (; !s.eof(); s.next())
        m.set(s.str(QStringLiteral("商品尺码")), s.str(QStringLiteral("颜色")),
              s.quantity(QStringLiteral("数量")));
    return m;
}

} // namespace core
