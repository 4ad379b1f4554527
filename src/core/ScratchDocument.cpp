#include "core/ScratchDocument.h"

#include "core/Clock.h"
#include "db/Query.h"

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
    Transaction tx(temp);
    const bool in = side == ScratchSide::In;
    Query size(temp, in ? QStringLiteral("insert into 入库尺码临时表 (商品编码,尺码,颜色,数量,临时码,货号) "
                                         "values (:商品编码,:尺码,:颜色,:数量,:临时码,:货号)")
                        : QStringLiteral("insert into 出库尺码临时表 (商品编码,尺码,颜色,数量,临时码) "
                                         "values (:商品编码,:尺码,:颜色,:数量,:临时码)"));
    for (const SizeColorMatrix::Entry &e : m.entries()) {
        size.bindText(QStringLiteral("商品编码"), code)
            .bindText(QStringLiteral("尺码"), e.size)
            .bindText(QStringLiteral("颜色"), e.color)
            .bindQuantity(QStringLiteral("数量"), e.quantity)
            .bindText(QStringLiteral("临时码"), key);
        if (in)
            size.bindText(QStringLiteral("货号"), g.article);
        size.exec();
    }
    Query line(temp,
               in ? QStringLiteral("insert into 入库临时表 (商品名称,数量,商品编码,临时码,货号) "
                                   "values (:商品名称,:数量,:商品编码,:临时码,:货号)")
                  : QStringLiteral("insert into 出库临时表 (商品名称,数量,商品编码,临时码,货号,单价,金额) "
                                   "values (:商品名称,:数量,:商品编码,:临时码,:货号,:单价,:金额)"));
    line.bindText(QStringLiteral("商品名称"), g.name)
        .bindQuantity(QStringLiteral("数量"), m.total())
        .bindText(QStringLiteral("商品编码"), code)
        .bindText(QStringLiteral("临时码"), key)
        .bindText(QStringLiteral("货号"), g.article);
    if (!in)
        line.bindMoney(QStringLiteral("单价"), Money()).bindMoney(QStringLiteral("金额"), Money());
    line.exec();
    tx.commit();
    return key;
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
