#include "core/StockTransfer.h"

#include "core/Clock.h"
#include "core/Lookups.h"
#include "core/Posting.h"
#include "core/StockLedger.h"
#include "core/StockPostings.h"
#include "db/Query.h"

#include <map>

namespace core {
using namespace db;

namespace {

const QString TransferType = QStringLiteral("库存调拨");

// What no transfer may be, whoever calls: a warehouse missing, or goods going nowhere.
void checkWarehousesDiffer(const TransferHeader &h)
{
    if (h.from.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请选择调出库房"));
    if (h.to.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请选择调入库房"));
    if (h.from.trimmed().compare(h.to.trimmed(), Qt::CaseInsensitive) == 0)
        throw Refusal(QStringLiteral("调出库房和调入库房都是“%1”，请选择另一个调入库房").arg(h.to.trimmed()));
}

QString postTransfer(Connection &main, const ComposedDocument &doc, const TransferHeader &h,
                     std::function<void()> clearScratch)
{
    PostingSteps<QString> steps;
    steps.name = TransferType;
    steps.validate = [&] {
        checkWarehousesDiffer(h);
        checkDocumentLines(doc);
    };
    QHash<qint64, Money> costs;
    steps.book = [&](Connection &c) {
        // A warehouse deleted since the screen's check, or named by a caller that made none,
        // takes no goods: they would sit where no list shows them.
        for (const QString &w : {h.from, h.to})
            if (!isWarehouse(c, w))
                throw AppError(QStringLiteral("库房“%1”不存在，调拨单没有保存").arg(w.trimmed()));
        // Out of one and into the other in one booking, so that each row is locked once and in
        // the ledger's order; the destination's new rows get the article's name and number.
        StockMoves moves;
        addDocumentMoves(moves, doc, h.from.trimmed(), -1, false, false);
        addDocumentMoves(moves, doc, h.to.trimmed(), 1, true, true);
        costs = bookStock(c, moves);
    };
    steps.number = [&](Connection &c) { return NextStockDocumentNumber(c, TransferType, shopToday()); };
    steps.write = [&](Connection &c, const DocumentNumber &n) {
        // Each line at the article's preset cost: what the goods moved are worth.
        std::vector<DocumentLineRow> rows;
        for (const auto &l : doc.lines) {
            const Money cost = costs.value(l.goodsCode);
            rows.push_back({l.goodsName, l.goodsCode, l.quantity, l.article, cost, cost * l.quantity});
        }
        writeStockDocument(
            c, n,
            {TransferType, h.date, h.from.trimmed(), h.employee, h.remark, Money(), Money(), h.to.trimmed()},
            rows);
        return n.number;
    };
    steps.clearScratch = std::move(clearScratch);
    return runPosting(main, steps);
}

} // namespace

void checkTransfer(Connection &main, const TransferHeader &h, const ComposedDocument &doc)
{
    checkWarehousesDiffer(h);
    if (!isWarehouse(main, h.from))
        throw Refusal(QStringLiteral("调出库房“%1”不存在").arg(h.from.trimmed()));
    if (!isWarehouse(main, h.to))
        throw Refusal(QStringLiteral("调入库房“%1”不存在，请从列表中选择").arg(h.to.trimmed()));
    if (doc.lines.isEmpty())
        throw Refusal(QStringLiteral("请选择调拨的商品"));
}

QStringList transferShortfalls(Connection &main, const TransferHeader &h, const ComposedDocument &doc)
{
    // The pieces per size and colour, as the ledger will book them.
    std::map<std::tuple<qint64, QString, QString>, Quantity> out;
    for (const auto &r : doc.sizes)
        out[{r.goodsCode, r.size.toCaseFolded(), r.color.toCaseFolded()}] += r.quantity;
    QHash<qint64, QString> names;
    for (const auto &l : doc.lines)
        names.insert(l.goodsCode, l.goodsName);
    QStringList shortfalls;
    Query held(main, QStringLiteral("select 数量 from 库存尺码表 where 商品编码=:商品编码 and 商品尺码=:尺码 "
                                    "and 颜色=:颜色 and 库房名称=:库房名称"));
    for (const auto &r : doc.sizes) {
        const auto key = std::make_tuple(r.goodsCode, r.size.toCaseFolded(), r.color.toCaseFolded());
        const auto it = out.find(key);
        if (it == out.end())
            continue; // said already, under its first spelling
        held.bindInt(QStringLiteral("商品编码"), r.goodsCode)
            .bindText(QStringLiteral("尺码"), r.size)
            .bindText(QStringLiteral("颜色"), r.color)
            .bindText(QStringLiteral("库房名称"), h.from.trimmed())
            .open();
        const Quantity stock = held.eof() ? Quantity() : held.quantity(QStringLiteral("数量"));
        if (stock < it->second)
            shortfalls << QStringLiteral("%1 %2 %3：库存 %4，调出 %5")
                              .arg(names.value(r.goodsCode), r.size, r.color, stock.toString(),
                                   it->second.toString());
        out.erase(it);
    }
    return shortfalls;
}

QString postStockTransfer(Connection &main, const ComposedDocument &doc, const TransferHeader &h)
{
    return postTransfer(main, doc, h, {});
}

QString postStockTransferFromScratch(Connection &main, Connection &temp, const TransferHeader &h,
                                     const std::function<bool(const QStringList &)> &mayGoBelowZero)
{
    const ComposedDocument doc = readScratch(temp, ScratchSide::Out);
    checkTransfer(main, h, doc);
    const QStringList shortfalls = transferShortfalls(main, h, doc);
    if (!shortfalls.isEmpty() && !(mayGoBelowZero && mayGoBelowZero(shortfalls)))
        return QString();
    return postTransfer(main, doc, h, [&] { clearScratchAfterPosting(temp, ScratchSide::Out); });
}

} // namespace core
