#include "StockLedger.h"

#include "Query.h"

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
            QStringLiteral("update 商品列表 set 数量=coalesce(数量,0)+:n where id=:id returning 预设进价"));
    q.bindQuantity(QStringLiteral("n"), quantity).bindInt(QStringLiteral("id"), goodsCode).open();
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
    // Sorted maps give the lock order and one statement per row.
    struct WarehouseRow {
        Quantity quantity;
        std::optional<QString> goodsName, article;
    };
    std::map<qint64, Quantity> totals;
    std::map<std::pair<qint64, QString>, WarehouseRow> warehouses;
    std::map<std::tuple<qint64, QString, QString, QString>, Quantity> sizes;
    for (const auto &g : moves.goods) {
        totals[g.goodsCode] += g.quantity;
        WarehouseRow &w = warehouses[{g.goodsCode, g.warehouse}];
        w.quantity += g.quantity;
        if (g.goodsName)
            w.goodsName = g.goodsName;
        if (g.article)
            w.article = g.article;
    }
    for (const auto &s : moves.sizes) {
        totals.try_emplace(s.goodsCode);
        sizes[{s.goodsCode, s.size, s.color, s.warehouse}] += s.quantity;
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
    for (const auto &[key, w] : warehouses)
        if (!w.quantity.isZero() || w.goodsName || w.article)
            bookWarehouse(main, key.first, key.second, w.quantity, w.goodsName, w.article);
    for (const auto &[key, quantity] : sizes)
        if (!quantity.isZero())
            BookSizeStock(main, std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key),
                          quantity);
    return costs;
}

void BookGoodsStock(Connection &main, qint64 goodsCode, const QString &warehouse, Quantity quantity,
                    const std::optional<QString> &goodsName, const std::optional<QString> &article)
{
    Query total(main, QStringLiteral("update 商品列表 set 数量=coalesce(数量,0)+:n where id=:id"));
    total.bindQuantity(QStringLiteral("n"), quantity).bindInt(QStringLiteral("id"), goodsCode).exec();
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
