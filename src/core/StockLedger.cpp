#include "core/StockLedger.h"

#include "db/Query.h"

#include <map>
#include <tuple>

namespace core {
using namespace db;

void StockMoves::addPieces(qint64 goodsCode, const QString &size, const QString &color,
                           const QString &warehouse, Quantity quantity)
{
    goods.append({goodsCode, warehouse, quantity, std::nullopt, std::nullopt});
    sizes.append({goodsCode, size, color, warehouse, quantity});
}

namespace {

// Adds to the article's total and reads its preset cost; false when there is no such article.
bool bookTotal(Connection &main, qint64 goodsCode, Quantity quantity, Money *cost)
{
    Query q(main, QStringLiteral(
                      "update 商品列表 set 数量=coalesce(数量,0)+:数量 where id=:id returning 预设进价"));
    q.bindQuantity(QStringLiteral("数量"), quantity).bindInt(QStringLiteral("id"), goodsCode).open();
    if (q.eof())
        return false;
    *cost = q.value(QStringLiteral("预设进价")).isNull() ? Money() : q.money(QStringLiteral("预设进价"));
    return true;
}

// A movement summed per key is the row that the key's statement writes.
using WarehouseRow = StockMoves::Goods;
using SizeRow = StockMoves::Size;

// One statement per level: its rows go in, and are locked, in the order given. The name and
// the article number change only where a movement gives them.
void upsertWarehouseRows(Connection &main, const std::vector<WarehouseRow> &rows)
{
    Insert in(main, QStringLiteral("库存总表"));
    for (const WarehouseRow &w : rows)
        in.set(QStringLiteral("商品编码"), w.goodsCode)
            .set(QStringLiteral("库房名称"), w.warehouse)
            .set(QStringLiteral("数量"), w.quantity)
            .set(QStringLiteral("商品名称"), w.goodsName ? Value::text(*w.goodsName) : Value())
            .set(QStringLiteral("货号"), w.article ? Value::text(*w.article) : Value())
            .nextRow();
    in.exec(
        QStringLiteral("on conflict (商品编码, 库房名称) do update set 数量 = 库存总表.数量 + excluded.数量, "
                       "商品名称 = coalesce(excluded.商品名称, 库存总表.商品名称), "
                       "货号 = coalesce(excluded.货号, 库存总表.货号)"));
}

void upsertSizeRows(Connection &main, const std::vector<SizeRow> &rows)
{
    Insert in(main, QStringLiteral("库存尺码表"));
    for (const SizeRow &r : rows)
        in.set(QStringLiteral("商品编码"), r.goodsCode)
            .set(QStringLiteral("商品尺码"), r.size)
            .set(QStringLiteral("颜色"), r.color)
            .set(QStringLiteral("库房名称"), r.warehouse)
            .set(QStringLiteral("数量"), r.quantity)
            .nextRow();
    in.exec(QStringLiteral(
        "on conflict (商品编码, 商品尺码, 颜色, 库房名称) do update set 数量 = 库存尺码表.数量 + excluded.数量"));
}

[[noreturn]] void unknownGoods(qint64 goodsCode)
{
    throw UnknownGoods(
        QStringLiteral("商品编码 %1 的商品不存在（可能已被删除），单据没有保存").arg(goodsCode));
}

} // namespace

QHash<qint64, Money> bookStock(Connection &main, const StockMoves &moves)
{
    // Sorted maps give the lock order and one row per key however many lines name it. Warehouse,
    // size and colour compare without regard to letter case, as the stock keys do on both
    // engines; the first spelling met is the one written.
    std::map<qint64, Quantity> totals;
    std::map<std::pair<qint64, QString>, WarehouseRow> warehouses;
    std::map<std::tuple<qint64, QString, QString, QString>, SizeRow> sizes;
    for (const auto &g : moves.goods) {
        totals[g.goodsCode] += g.quantity;
        auto [it, fresh] = warehouses.try_emplace({g.goodsCode, g.warehouse.toCaseFolded()});
        WarehouseRow &w = it->second;
        if (fresh)
            w = {g.goodsCode, g.warehouse, Quantity(), std::nullopt, std::nullopt};
        w.quantity += g.quantity;
        if (g.goodsName)
            w.goodsName = g.goodsName;
        if (g.article)
            w.article = g.article;
    }
    for (const auto &m : moves.sizes) {
        totals.try_emplace(m.goodsCode);
        auto [it, fresh] = sizes.try_emplace(
            {m.goodsCode, m.size.toCaseFolded(), m.color.toCaseFolded(), m.warehouse.toCaseFolded()});
        if (fresh)
            it->second = {m.goodsCode, m.size, m.color, m.warehouse, Quantity()};
        it->second.quantity += m.quantity;
    }

    QHash<qint64, Money> costs;
    for (const auto &[code, quantity] : totals) {
        Money cost;
        // A movement that nets to nothing (from one warehouse into another) still takes the row,
        // so the article is known to exist and the lock order holds.
        if (!bookTotal(main, code, quantity, &cost))
            unknownGoods(code);
        costs.insert(code, cost);
    }
    std::vector<WarehouseRow> warehouseRows;
    for (const auto &[key, w] : warehouses)
        if (!w.quantity.isZero() || w.goodsName || w.article)
            warehouseRows.push_back(w);
    upsertWarehouseRows(main, warehouseRows);
    std::vector<SizeRow> sizeRows;
    for (const auto &[key, r] : sizes)
        if (!r.quantity.isZero())
            sizeRows.push_back(r);
    upsertSizeRows(main, sizeRows);
    return costs;
}

void BookGoodsStock(Connection &main, qint64 goodsCode, const QString &warehouse, Quantity quantity,
                    const std::optional<QString> &goodsName, const std::optional<QString> &article)
{
    Query total(main, QStringLiteral("update 商品列表 set 数量=coalesce(数量,0)+:数量 where id=:id"));
    total.bindQuantity(QStringLiteral("数量"), quantity).bindInt(QStringLiteral("id"), goodsCode).exec();
    upsertWarehouseRows(main, {{goodsCode, warehouse, quantity, goodsName, article}});
}

void BookSizeStock(Connection &main, qint64 goodsCode, const QString &size, const QString &color,
                   const QString &warehouse, Quantity quantity)
{
    upsertSizeRows(main, {{goodsCode, size, color, warehouse, quantity}});
}

} // namespace core
