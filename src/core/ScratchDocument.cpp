#include "core/ScratchDocument.h"

#include "core/Clock.h"
#include "db/Query.h"

namespace core {
using namespace db;

QString scratchLineTable(ScratchSide side)
{
    return side == ScratchSide::In ? QStringLiteral("入库临时表") : QStringLiteral("出库临时表");
}

QString scratchSizeTable(ScratchSide side)
{
    return side == ScratchSide::In ? QStringLiteral("入库尺码临时表") : QStringLiteral("出库尺码临时表");
}

// A key of its own for every confirmation: the millisecond clock, never the same twice.
static QString nextScratchKey()
{
    static qint64 last = 0;
    last = std::max(last + 1, QDateTime::currentMSecsSinceEpoch());
    return QString::number(last);
}

QString addScratchLine(Connection &temp, ScratchSide side, const ScratchGoods &g, const SizeColorMatrix &m)
{
    const QString key = nextScratchKey();
    const QString code = QString::number(g.code);
    const bool in = side == ScratchSide::In;
    Transaction tx(temp);
    Insert sizes(temp, scratchSizeTable(side));
    for (const SizeColorMatrix::Entry &e : m.entries()) {
        sizes.set(QStringLiteral("商品编码"), code)
            .set(QStringLiteral("尺码"), e.size)
            .set(QStringLiteral("颜色"), e.color)
            .set(QStringLiteral("数量"), e.quantity)
            .set(QStringLiteral("临时码"), key);
        // Only the stock-in size rows keep the article number.
        if (in)
            sizes.set(QStringLiteral("货号"), g.article);
        sizes.nextRow();
    }
    sizes.exec();
    Insert line(temp, scratchLineTable(side));
    line.set(QStringLiteral("商品名称"), g.name)
        .set(QStringLiteral("数量"), m.total())
        .set(QStringLiteral("商品编码"), code)
        .set(QStringLiteral("临时码"), key)
        .set(QStringLiteral("货号"), g.article);
    // A stock-out line is priced later, on the wholesale screen.
    if (!in)
        line.set(QStringLiteral("单价"), Money()).set(QStringLiteral("金额"), Money());
    line.exec();
    tx.commit();
    return key;
}

ResultSet scratchLines(Connection &temp, ScratchSide side)
{
    return temp.run(QStringLiteral("select * from %1 order by id").arg(scratchLineTable(side)));
}

void removeScratchLine(Connection &temp, ScratchSide side, const QString &key)
{
    Transaction tx(temp);
    Query q(temp, QStringLiteral("delete from %1 where 临时码=:临时码").arg(scratchSizeTable(side)));
    q.bindText(QStringLiteral("临时码"), key).exec();
    q.setSql(QStringLiteral("delete from %1 where 临时码=:临时码").arg(scratchLineTable(side)));
    q.bindText(QStringLiteral("临时码"), key).exec();
    tx.commit();
}

void clearScratch(Connection &temp, ScratchSide side)
{
    Transaction tx(temp);
    temp.execRaw(QStringLiteral("delete from %1").arg(scratchLineTable(side)));
    temp.execRaw(QStringLiteral("delete from %1").arg(scratchSizeTable(side)));
    tx.commit();
}

ComposedDocument readScratch(Connection &temp, ScratchSide side)
{
    ComposedDocument d;
    Query q(temp, QStringLiteral("select * from %1 order by id").arg(scratchLineTable(side)));
    q.open();
    const bool out = side == ScratchSide::Out;
    for (; !q.eof(); q.next()) {
        ComposedDocument::Line l;
        l.goodsCode = q.integer(QStringLiteral("商品编码"));
        l.goodsName = q.str(QStringLiteral("商品名称"));
        l.article = q.str(QStringLiteral("货号"));
        l.key = q.str(QStringLiteral("临时码"));
        l.quantity = q.quantity(QStringLiteral("数量"));
        if (out) {
            l.price = q.money(QStringLiteral("单价"));
            l.amount = q.money(QStringLiteral("金额"));
        }
        d.lines << l;
    }
    q.setSql(QStringLiteral("select * from %1 order by id").arg(scratchSizeTable(side)));
    q.open();
    for (; !q.eof(); q.next())
        d.sizes << ComposedDocument::SizeRow{q.integer(QStringLiteral("商品编码")),
                                             q.str(QStringLiteral("尺码")), q.str(QStringLiteral("颜色")),
                                             q.str(QStringLiteral("临时码")),
                                             q.quantity(QStringLiteral("数量"))};
    return d;
}

} // namespace core
