#include "core/StockPostings.h"

#include "core/Clock.h"
#include "core/DocumentNumbers.h"
#include "db/Query.h"
#include "db/Retry.h"
#include "core/StockLedger.h"

#include <algorithm>

static QString supplierCheck(Connection &main, const QString &supplier)
{
    if (supplier.trimmed().isEmpty())
        return QStringLiteral("请选择供货商名称");
    Query q(main, QStringLiteral("select id from 供货商 where 供货商名称=:供货商名称"));
    q.bindText(QStringLiteral("供货商名称"), supplier).open();
    return q.eof() ? QStringLiteral("供货商不正确") : QString();
}

QString checkPurchaseReceipt(Connection &main, const PurchaseHeader &h, const ComposedDocument &doc)
{
    const QString s = supplierCheck(main, h.supplier);
    if (!s.isEmpty())
        return s;
    if (doc.lines.isEmpty())
        return QStringLiteral("请选择批发的商品");
    return QString();
}

QString checkPurchaseReturn(Connection &main, const PurchaseHeader &h)
{
    return supplierCheck(main, h.supplier);
}

void checkDocumentLines(const ComposedDocument &doc)
{
    if (doc.lines.isEmpty())
        throw AppError(QStringLiteral("单据中没有商品，没有保存"));
    // A line's pieces are the sum of its sizes: otherwise the article's total and its size rows
    // would part ways for ever.
    QHash<QString, Quantity> bySize;
    for (const auto &r : doc.sizes)
        bySize[r.key] += r.quantity;
    for (const auto &l : doc.lines) {
        if (l.quantity <= Quantity())
            throw AppError(QStringLiteral("商品 %1 的数量必须大于 0").arg(l.goodsName));
        if (bySize.value(l.key) != l.quantity)
            throw AppError(QStringLiteral("商品 %1 的数量 %2 与各尺码颜色的数量合计 %3 不符")
                               .arg(l.goodsName, l.quantity.toString(), bySize.value(l.key).toString()));
    }
}

QHash<qint64, Money> bookDocumentStock(Connection &main, const ComposedDocument &doc,
                                       const QString &warehouse, int sign, bool withName, bool withArticle)
{
    StockMoves moves;
    for (const auto &l : doc.lines)
        moves.goods.append({l.goodsCode, warehouse, l.quantity * sign,
                            withName ? std::optional<QString>(l.goodsName) : std::nullopt,
                            withArticle ? std::optional<QString>(l.article) : std::nullopt});
    for (const auto &r : doc.sizes)
        moves.sizes.append({r.goodsCode, r.size, r.color, warehouse, r.quantity * sign});
    return bookStock(main, moves);
}

void insertDocumentLines(Connection &main, const QString &table, const QDate &date, const QString &number,
                         const QString &warehouse, const QString &employee, const QString &type,
                         const std::vector<DocumentLineRow> &lines)
{
    static const QStringList columns =
        QStringLiteral("填表日期,单据编号,库房名称,经手员工,单据类型,商品名称,商品编码,数量,货号,进价,金额")
            .split(QLatin1Char(','));
    std::vector<Row> rows;
    rows.reserve(lines.size());
    for (const DocumentLineRow &l : lines)
        rows.push_back({Value::date(date), Value::text(number), Value::text(warehouse), Value::text(employee),
                        Value::text(type), Value::text(l.goodsName), Value::integer(l.goodsCode),
                        Value::quantity(l.quantity), Value::text(l.article), Value::money(l.cost),
                        Value::money(l.amount)});
    insertRows(main, table, columns, rows);
}

static QString postPurchase(Connection &main, const ComposedDocument &doc, const PurchaseHeader &h,
                            bool receipt)
{
    const QString type = receipt ? QStringLiteral("采购入库") : QStringLiteral("采购退货");
    checkDocumentLines(doc);
    if (h.payable < Money() || h.paid < Money())
        throw AppError(QStringLiteral("应付货款和实付货款不能为负数"));
    return withRetry([&] {
        Transaction tx(main);
        // Rows in the program's lock order (StockLedger.h): stock, the supplier, the number last.
        bookDocumentStock(main, doc, h.warehouse, receipt ? 1 : -1, receipt, receipt);
        // What is not paid now is owed to the supplier (a receipt) or no longer owed (a return). A
        // balance an older program left empty counts as 0 instead of staying empty for ever. A
        // supplier deleted since the screen checked it takes no debt: the document is refused
        // instead of losing it.
        Query balance(
            main,
            QStringLiteral(
                "update 供货商 set 我方应付金额=coalesce(我方应付金额,0)+:本次欠款 where 供货商名称=:供货商名称"));
        const Money owed = h.payable - h.paid;
        balance.bindMoney(QStringLiteral("本次欠款"), receipt ? owed : -owed)
            .bindText(QStringLiteral("供货商名称"), h.supplier);
        if (balance.exec() != 1)
            throw AppError(QStringLiteral("供货商不正确"));
        const DocumentNumber n = NextStockDocumentNumber(main, type, shopToday());
        Query header(
            main,
            QStringLiteral(
                "insert into 出库入库总表 (单据编号,填表日期,库房名称,应付货款,实付货款,经手员工,备注,单据类型,"
                "货单辅助编号) values (:单据编号,:填表日期,:库房名称,:应付货款,:实付货款,:经手员工,:备注,"
                ":单据类型,:货单辅助编号)"));
        header.bindText(QStringLiteral("单据编号"), n.number)
            .bindDate(QStringLiteral("填表日期"), h.date)
            .bindText(QStringLiteral("库房名称"), h.warehouse)
            .bindMoney(QStringLiteral("应付货款"), h.payable)
            .bindMoney(QStringLiteral("实付货款"), h.paid)
            .bindText(QStringLiteral("经手员工"), h.employee)
            .bindText(QStringLiteral("备注"), h.remark)
            .bindText(QStringLiteral("单据类型"), type)
            .bindText(QStringLiteral("货单辅助编号"), n.serial)
            .exec();
        std::vector<DocumentLineRow> rows;
        for (const auto &l : doc.lines)
            rows.push_back({l.goodsName, l.goodsCode, l.quantity, l.article, Money(), Money()});
        insertDocumentLines(main, QStringLiteral("出库入库明细表"), h.date, n.number, h.warehouse, h.employee,
                            type, rows);
        tx.commit();
        return n.number;
    });
}

QString postPurchaseReceipt(Connection &main, const ComposedDocument &doc, const PurchaseHeader &h)
{
    return postPurchase(main, doc, h, true);
}

QString postPurchaseReturn(Connection &main, const ComposedDocument &doc, const PurchaseHeader &h)
{
    return postPurchase(main, doc, h, false);
}

void postCustomerReturn(Connection &main, const ComposedDocument &doc, const QString &warehouse)
{
    // Taking nothing back books nothing and is no fault: the screen says it is done, as ever.
    if (doc.lines.isEmpty() && doc.sizes.isEmpty())
        return;
    checkDocumentLines(doc);
    withRetry([&] {
        Transaction tx(main);
        bookDocumentStock(main, doc, warehouse, 1, true, false);
        tx.commit();
        return 0;
    });
}
