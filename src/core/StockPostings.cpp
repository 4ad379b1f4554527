#include "core/StockPostings.h"

#include "core/Clock.h"
#include "core/DocumentNumbers.h"
#include "core/Posting.h"
#include "core/StockLedger.h"
#include "db/Query.h"

#include <variant>

namespace core {
using namespace db;

namespace {

struct PartnerTable {
    QString table, nameColumn, balanceColumn, chooseFirst, unknown;
};

PartnerTable partnerTable(Partner p)
{
    if (p == Partner::Supplier)
        return {QStringLiteral("供货商"), QStringLiteral("供货商名称"), QStringLiteral("我方应付金额"),
                QStringLiteral("请选择供货商名称"), QStringLiteral("供货商不正确")};
    return {QStringLiteral("批发客户资料"), QStringLiteral("客户名称"), QStringLiteral("我方应收金额"),
            QStringLiteral("请选择客户名称"), QStringLiteral("客户名称不正确")};
}

} // namespace

QStringList partnerNames(Connection &main, Partner p)
{
    const PartnerTable t = partnerTable(p);
    return firstColumn(main, QStringLiteral("select %1 from %2 order by id").arg(t.nameColumn, t.table));
}

void checkPartner(Connection &main, Partner p, const QString &name)
{
    const PartnerTable t = partnerTable(p);
    if (name.trimmed().isEmpty())
        throw Refusal(t.chooseFirst);
    Query q(main, QStringLiteral("select id from %1 where %2=:name").arg(t.table, t.nameColumn));
    q.bindText(QStringLiteral("name"), name).open();
    if (q.eof())
        throw Refusal(t.unknown);
}

void addToPartnerBalance(Connection &main, Partner p, const QString &name, Money amount)
{
    const PartnerTable t = partnerTable(p);
    Query q(main, QStringLiteral("update %1 set %2=coalesce(%2,0)+:本次欠款 where %3=:name")
                      .arg(t.table, t.balanceColumn, t.nameColumn));
    q.bindMoney(QStringLiteral("本次欠款"), amount).bindText(QStringLiteral("name"), name);
    if (q.exec() != 1)
        throw AppError(t.unknown);
}

void checkPurchaseReceipt(Connection &main, const PurchaseHeader &h, const ComposedDocument &doc)
{
    checkPartner(main, Partner::Supplier, h.supplier);
    if (doc.lines.isEmpty())
        throw Refusal(QStringLiteral("请选择批发的商品"));
}

void checkPurchaseReturn(Connection &main, const PurchaseHeader &h)
{
    checkPartner(main, Partner::Supplier, h.supplier);
}

void checkDocumentLines(const ComposedDocument &doc)
{
    if (doc.lines.isEmpty())
        throw AppError(QStringLiteral("单据中没有商品，没有保存"));
    // A line's pieces are the sum of its sizes: otherwise the article's total and its size rows
    // would part ways for ever.
    QHash<QString, Quantity> bySize;
    for (const auto &r : doc.sizes) {
        // The grid's bound, held here too for callers that compose a document themselves.
        requireWithinLimit(QStringLiteral("尺码“%1”、颜色“%2”的数量").arg(r.size, r.color), r.quantity);
        bySize[r.key] += r.quantity;
    }
    for (const auto &l : doc.lines) {
        if (l.quantity <= Quantity())
            throw AppError(QStringLiteral("商品 %1 的数量必须大于 0").arg(l.goodsName));
        if (bySize.value(l.key) != l.quantity)
            throw AppError(QStringLiteral("商品 %1 的数量 %2 与各尺码颜色的数量合计 %3 不符")
                               .arg(l.goodsName, l.quantity.toString(), bySize.value(l.key).toString()));
    }
}

void addDocumentMoves(StockMoves &moves, const ComposedDocument &doc, const QString &warehouse, int sign,
                      bool withName, bool withArticle)
{
    for (const auto &l : doc.lines)
        moves.goods.append({l.goodsCode, warehouse, l.quantity * sign,
                            withName ? std::optional<QString>(l.goodsName) : std::nullopt,
                            withArticle ? std::optional<QString>(l.article) : std::nullopt});
    for (const auto &r : doc.sizes)
        moves.sizes.append({r.goodsCode, r.size, r.color, warehouse, r.quantity * sign});
}

QHash<qint64, Money> bookDocumentStock(Connection &main, const ComposedDocument &doc,
                                       const QString &warehouse, int sign, bool withName, bool withArticle)
{
    StockMoves moves;
    addDocumentMoves(moves, doc, warehouse, sign, withName, withArticle);
    return bookStock(main, moves);
}

void insertDocumentLines(Connection &main, const QString &table, const QDate &date, const QString &number,
                         const QString &warehouse, const QString &employee, const QString &type,
                         const std::vector<DocumentLineRow> &lines)
{
    Insert rows(main, table);
    for (const DocumentLineRow &l : lines)
        rows.set(QStringLiteral("填表日期"), date)
            .set(QStringLiteral("单据编号"), number)
            .set(QStringLiteral("库房名称"), warehouse)
            .set(QStringLiteral("经手员工"), employee)
            .set(QStringLiteral("单据类型"), type)
            .set(QStringLiteral("商品名称"), l.goodsName)
            .set(QStringLiteral("商品编码"), l.goodsCode)
            .set(QStringLiteral("数量"), l.quantity)
            .set(QStringLiteral("货号"), l.article)
            .set(QStringLiteral("进价"), l.cost)
            .set(QStringLiteral("金额"), l.amount)
            .nextRow();
    rows.exec();
}

void writeStockDocument(Connection &main, const DocumentNumber &n, const StockDocumentHeader &h,
                        const std::vector<DocumentLineRow> &lines)
{
    Insert(main, QStringLiteral("出库入库总表"))
        .set(QStringLiteral("单据编号"), n.number)
        .set(QStringLiteral("填表日期"), h.date)
        .set(QStringLiteral("库房名称"), h.warehouse)
        .setOrNull(QStringLiteral("调入库房"), h.toWarehouse)
        .set(QStringLiteral("应付货款"), h.payable)
        .set(QStringLiteral("实付货款"), h.paid)
        .set(QStringLiteral("经手员工"), h.employee)
        .set(QStringLiteral("备注"), h.remark)
        .set(QStringLiteral("单据类型"), h.type)
        .set(QStringLiteral("货单辅助编号"), n.serial)
        .exec();
    insertDocumentLines(main, QStringLiteral("出库入库明细表"), h.date, n.number, h.warehouse, h.employee, h.type,
                        lines);
}

void insertDocumentSizes(Connection &main, const QDate &date, const QString &number, const QString &warehouse,
                         const QString &type, const QList<ComposedDocument::SizeRow> &sizes)
{
    if (sizes.isEmpty())
        return;
    Insert rows(main, QStringLiteral("出库入库尺码明细"));
    for (const auto &r : sizes)
        rows.set(QStringLiteral("填表日期"), date)
            .set(QStringLiteral("单据编号"), number)
            .set(QStringLiteral("库房名称"), warehouse)
            .set(QStringLiteral("单据类型"), type)
            .set(QStringLiteral("商品编码"), r.goodsCode)
            .set(QStringLiteral("尺码"), r.size)
            .set(QStringLiteral("颜色"), r.color)
            .set(QStringLiteral("数量"), r.quantity)
            .nextRow();
    rows.exec();
}

void clearScratchAfterPosting(Connection &temp, ScratchSide side)
{
    try {
        clearScratch(temp, side);
    } catch (const AppError &) {
        // Committed already: the next opening of the screen empties the tables.
    }
}

namespace {

QString postPurchase(Connection &main, const ComposedDocument &doc, const PurchaseHeader &h, bool receipt,
                     std::function<void()> clearScratch)
{
    const QString type = receipt ? QStringLiteral("采购入库") : QStringLiteral("采购退货");
    PostingSteps<QString> steps;
    steps.name = receipt ? QStringLiteral("入库") : QStringLiteral("出库");
    steps.validate = [&] {
        checkDocumentLines(doc);
        if (h.payable < Money() || h.paid < Money())
            throw AppError(QStringLiteral("应付货款和实付货款不能为负数"));
        requireWithinLimit(QStringLiteral("应付货款"), h.payable);
        requireWithinLimit(QStringLiteral("实付货款"), h.paid);
    };
    steps.book = [&](Connection &c) {
        bookDocumentStock(c, doc, h.warehouse, receipt ? 1 : -1, receipt, receipt);
        // What is not paid now is owed to the supplier (a receipt) or no longer owed (a return).
        const Money owed = h.payable - h.paid;
        addToPartnerBalance(c, Partner::Supplier, h.supplier, receipt ? owed : -owed);
    };
    steps.number = [&](Connection &c) { return NextStockDocumentNumber(c, type, shopToday()); };
    steps.write = [&](Connection &c, const DocumentNumber &n) {
        std::vector<DocumentLineRow> rows;
        for (const auto &l : doc.lines)
            rows.push_back({l.goodsName, l.goodsCode, l.quantity, l.article, Money(), Money()});
        writeStockDocument(c, n, {type, h.date, h.warehouse, h.employee, h.remark, h.payable, h.paid}, rows);
        insertDocumentSizes(c, h.date, n.number, h.warehouse, type, doc.sizes);
        return n.number;
    };
    steps.clearScratch = std::move(clearScratch);
    return runPosting(main, steps);
}

QString postPurchaseFromScratch(Connection &main, Connection &temp, const PurchaseHeader &h, bool receipt)
{
    const ScratchSide side = receipt ? ScratchSide::In : ScratchSide::Out;
    const ComposedDocument doc = readScratch(temp, side);
    if (receipt)
        checkPurchaseReceipt(main, h, doc);
    else
        checkPurchaseReturn(main, h);
    return postPurchase(main, doc, h, receipt, [&] { clearScratchAfterPosting(temp, side); });
}

} // namespace

QString postPurchaseReceipt(Connection &main, const ComposedDocument &doc, const PurchaseHeader &h)
{
    return postPurchase(main, doc, h, true, {});
}

QString postPurchaseReturn(Connection &main, const ComposedDocument &doc, const PurchaseHeader &h)
{
    return postPurchase(main, doc, h, false, {});
}

QString postPurchaseReceiptFromScratch(Connection &main, Connection &temp, const PurchaseHeader &h)
{
    return postPurchaseFromScratch(main, temp, h, true);
}

QString postPurchaseReturnFromScratch(Connection &main, Connection &temp, const PurchaseHeader &h)
{
    return postPurchaseFromScratch(main, temp, h, false);
}

static void postCustomerReturn(Connection &main, const ComposedDocument &doc, const QString &warehouse,
                               std::function<void()> clearScratch)
{
    // Taking nothing back books nothing and is no fault: the screen says it is done, as ever.
    if (doc.lines.isEmpty() && doc.sizes.isEmpty()) {
        if (clearScratch)
            clearScratch();
        return;
    }
    PostingSteps<std::monostate> steps;
    steps.name = QStringLiteral("顾客退货");
    steps.validate = [&] { checkDocumentLines(doc); };
    steps.book = [&](Connection &c) { bookDocumentStock(c, doc, warehouse, 1, true, false); };
    steps.write = [](Connection &, const DocumentNumber &) { return std::monostate(); };
    steps.clearScratch = std::move(clearScratch);
    runPosting(main, steps);
}

void postCustomerReturn(Connection &main, const ComposedDocument &doc, const QString &warehouse)
{
    postCustomerReturn(main, doc, warehouse, {});
}

void postCustomerReturnFromScratch(Connection &main, Connection &temp, const QString &warehouse)
{
    postCustomerReturn(main, readScratch(temp, ScratchSide::In), warehouse,
                       [&] { clearScratchAfterPosting(temp, ScratchSide::In); });
}

} // namespace core
