#include "StockLedger.h"

#include "Query.h"

void BookGoodsStock(Connection &main, qint64 goodsCode, const QString &warehouse, Quantity quantity,
                    const std::optional<QString> &goodsName, const std::optional<QString> &article)
{
    Query total(main, QStringLiteral("update 商品列表 set 数量=coalesce(数量,0)+:n where id=:id"));
    total.bindQuantity(QStringLiteral("n"), quantity).bindInt(QStringLiteral("id"), goodsCode).exec();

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
