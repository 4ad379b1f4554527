#include "core/StockLedger.h"

#include "db/Query.h"

#include <map>
#include <tuple>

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
    Query q(main,
            QStringLiteral("update 商品列表 set 数量=coalesce(数量,0)+:数量 where id=:id returning 预设进价"));
    q.bindQuantity(QStringLiteral("数量"), quantity).bindInt(QStringLiteral("id"), goodsCode).open();
    if (q.eof())
        return false;
    *cost = q.value(QStringLiteral("预设进价")).isNull() ? Money() : q.money(QStringLiteral("预设进价"));
    return true;
}

void bookWarehouse(Connection &main, qint64 goodsCode, const QString &warehouse, Quantity quantity,
                   const std::optional<QString> &goodsName, const std::optional<QString> &article)
{
    QString columns = QStringLiteral("商品编码, 库房名称, 数量");
    QString values = QStringLiteral(":商品编码, :库房名称, :数量");
    QString sets = QStringLiteral("数量 = 库存总表.数量 + excluded.数量");
    if (goodsName) {
        columns += QStringLiteral(", 商品名称");
        values += QStringLiteral(", :商品名称");
        sets += QStringLiteral(", 商品名称 = excluded.商品名称");
    }
    if (article) {
        columns += QStringLiteral(", 货号");
        values += QStringLiteral(", :货号");
        sets += QStringLiteral(", 货号 = excluded.货号");
    }
    Query row(main,
              QStringLiteral(
                  "insert into 库存总表 (%1) values (%2) on conflict (商品编码, 库房名称) do update set %3")
                  .arg(columns, values, sets));
    row.bindInt(QStringLiteral("商品编码"), goodsCode)
        .bindText(QStringLiteral("库房名称"), warehouse)
        .bindQuantity(QStringLiteral("数量"), quantity);
    if (goodsName)
        row.bindText(QStringLiteral("商品名称"), *goodsName);
    if (article)
        row.bindText(QStringLiteral("货号"), *article);
    row.exec();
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
    struct WarehouseRow {
        QString warehouse;
        Quantity quantity;
        std::optional<QString> goodsName, article;
    };
    struct SizeRow {
        QString size, color, warehouse;
        Quantity quantity;
    };
    std::map<qint64, Quantity> totals;
    std::map<std::pair<qint64, QString>, WarehouseRow> warehouses;
    std::map<std::tuple<qint64, QString, QString, QString>, SizeRow> sizes;
    for (const auto &g : moves.goods) {
        totals[g.goodsCode] += g.quantity;
        auto [it, fresh] = warehouses.try_emplace({g.goodsCode, g.warehouse.toCaseFolded()});
        WarehouseRow &w = it->second;
        if (fresh)
            w.warehouse = g.warehouse;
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
            it->second = {m.size, m.color, m.warehouse, Quantity()};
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
    // One statement per level: its rows go in, and are locked, in the order of their keys.
    std::vector<Row> rows;
    for (const auto &[key, w] : warehouses)
        if (!w.quantity.isZero() || w.goodsName || w.article)
            rows.push_back({Value::integer(key.first), Value::text(w.warehouse), Value::quantity(w.quantity),
                            w.goodsName ? Value::text(*w.goodsName) : Value(),
                            w.article ? Value::text(*w.article) : Value()});
    insertRows(
        main, QStringLiteral("库存总表"),
        {QStringLiteral("商品编码"), QStringLiteral("库房名称"), QStringLiteral("数量"),
         QStringLiteral("商品名称"), QStringLiteral("货号")},
        rows,
        QStringLiteral("on conflict (商品编码, 库房名称) do update set 数量 = 库存总表.数量 + excluded.数量, "
                       "商品名称 = coalesce(excluded.商品名称, 库存总表.商品名称), "
                       "货号 = coalesce(excluded.货号, 库存总表.货号)"));
    rows.clear();
    for (const auto &[key, r] : sizes)
        if (!r.quantity.isZero())
            rows.push_back({Value::integer(std::get<0>(key)), Value::text(r.size), Value::text(r.color),
                            Value::text(r.warehouse), Value::quantity(r.quantity)});
    insertRows(
        main, QStringLiteral("库存尺码表"),
        {QStringLiteral("商品编码"), QStringLiteral("商品尺码"), QStringLiteral("颜色"),
         QStringLiteral("库房名称"), QStringLiteral("数量")},
        rows,
        QStringLiteral(
            "on conflict (商品编码, 商品尺码, 颜色, 库房名称) do update set 数量 = 库存尺码表.数量 + excluded.数量"));
    return costs;
}

void BookGoodsStock(Connection &main, qint64 goodsCode, const QString &warehouse, Quantity quantity,
                    const std::optional<QString> &goodsName, const std::optional<QString> &article)
{
    Query total(main, QStringLiteral("update 商品列表 set 数量=coalesce(数量,0)+:数量 where id=:id"));
    total.bindQuantity(QStringLiteral("数量"), quantity).bindInt(QStringLiteral("id"), goodsCode).exec();
    bookWarehouse(main, goodsCode, warehouse, quantity, goodsName, article);
}

void BookSizeStock(Connection &main, qint64 goodsCode, const QString &size, const QString &color,
                   const QString &warehouse, Quantity quantity)
{
    Query q(main, QStringLiteral("insert into 库存尺码表 (商品编码, 商品尺码, 颜色, 库房名称, 数量) "
                                 "values (:商品编码, :商品尺码, :颜色, :库房名称, :数量) "
                                 "on conflict (商品编码, 商品尺码, 颜色, 库房名称) "
                                 "do update set 数量 = 库存尺码表.数量 + excluded.数量"));
    q.bindInt(QStringLiteral("商品编码"), goodsCode)
        .bindText(QStringLiteral("商品尺码"), size)
        .bindText(QStringLiteral("颜色"), color)
        .bindText(QStringLiteral("库房名称"), warehouse)
        .bindQuantity(QStringLiteral("数量"), quantity)
        .exec();
}
