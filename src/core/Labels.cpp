#include "core/Labels.h"

#include "core/Barcode.h"
#include "core/ReceiptRenderer.h"
#include "db/Errors.h"
#include "db/Query.h"

#include <QPagedPaintDevice>

namespace core {
using namespace db;

const QStringList &labelVariableNames()
{
    static const QStringList names = {
        QStringLiteral("商品名称"), QStringLiteral("货号"),     QStringLiteral("颜色"),
        QStringLiteral("尺码"),     QStringLiteral("零售价格"), QStringLiteral("品牌"),
        QStringLiteral("商品类别"), QStringLiteral("条形码"),
    };
    return names;
}

int LabelArticle::total() const
{
    return int(counts.total().roundToInt());
}

namespace {

// The article's texts and barcodes, its counts on `sizes` × `colors` still empty.
LabelArticle articleOf(Connection &main, qint64 goodsCode, QStringList sizes = {}, QStringList colors = {})
{
    Query q(main, QStringLiteral("select 商品名称, 货号, 品牌, 商品类别, 零售价格, 尺码规则, 颜色组 "
                                 "from 商品列表 where id=:id"));
    q.bindInt(QStringLiteral("id"), goodsCode).open();
    if (q.eof())
        throw Refusal(QStringLiteral("编码为 %1 的商品已经不存在，不能打印它的标签").arg(goodsCode));
    LabelArticle a;
    a.goodsCode = goodsCode;
    a.name = q.str(QStringLiteral("商品名称"));
    a.article = q.str(QStringLiteral("货号"));
    a.brand = q.str(QStringLiteral("品牌"));
    a.category = q.str(QStringLiteral("商品类别"));
    a.price = q.money(QStringLiteral("零售价格"));
    // Sizes and colours the article no longer has (pieces received before its rule changed)
    // still get their labels, after its own.
    QStringList allSizes = sizesOfRule(main, q.str(QStringLiteral("尺码规则")));
    QStringList allColors = colorsOfGroup(main, q.str(QStringLiteral("颜色组")));
    for (const QString &s : sizes)
        if (!allSizes.contains(s))
            allSizes << s;
    for (const QString &c : colors)
        if (!allColors.contains(c))
            allColors << c;
    a.counts = SizeColorMatrix(allSizes, allColors);
    Query b(main, QStringLiteral("select 尺码, 颜色, 条形码 from 商品条码 where 商品编码=:商品编码"));
    b.bindInt(QStringLiteral("商品编码"), goodsCode).open();
    for (; !b.eof(); b.next())
        a.barcodes.insert(LabelArticle::barcodeKey(b.str(QStringLiteral("尺码")), b.str(QStringLiteral("颜色"))),
                          b.str(QStringLiteral("条形码")));
    return a;
}

} // namespace

LabelArticle goodsLabels(Connection &main, qint64 goodsCode)
{
    LabelArticle a = articleOf(main, goodsCode);
    for (const QString &size : a.counts.sizes())
        for (const QString &color : a.counts.colors())
            if (!a.barcode(size, color).isEmpty())
                a.counts.set(size, color, Quantity::fromInt(1));
    return a;
}

QList<LabelArticle> purchaseLabels(Connection &main, const QString &number)
{
    Query q(main, QStringLiteral("select 商品编码, 尺码, 颜色, sum(数量) as 数量 from 出库入库尺码明细 "
                                 "where 单据编号=:单据编号 and 单据类型='采购入库' "
                                 "group by 商品编码, 尺码, 颜色 order by min(id)"));
    q.bindText(QStringLiteral("单据编号"), number).open();
    struct Piece {
        QString size, color;
        Quantity count;
    };
    QList<qint64> order;
    QHash<qint64, QList<Piece>> pieces;
    for (; !q.eof(); q.next()) {
        const qint64 code = q.integer(QStringLiteral("商品编码"));
        if (!pieces.contains(code))
            order << code;
        pieces[code].append({q.str(QStringLiteral("尺码")), q.str(QStringLiteral("颜色")),
                             q.quantity(QStringLiteral("数量"))});
    }
    if (order.isEmpty())
        throw Refusal(QStringLiteral("采购单“%1”没有入库的商品，没有标签可打印").arg(number));
    QList<LabelArticle> out;
    for (qint64 code : order) {
        QStringList sizes, colors;
        for (const Piece &p : pieces[code]) {
            sizes << p.size;
            colors << p.color;
        }
        LabelArticle a = articleOf(main, code, sizes, colors);
        for (const Piece &p : pieces[code])
            if (p.count > Quantity())
                a.counts.set(p.size, p.color, p.count);
        out << a;
    }
    return out;
}

QList<LabelPiece> labelPieces(const QList<LabelArticle> &articles)
{
    QList<LabelPiece> out;
    QStringList missing, unprintable;
    for (const LabelArticle &a : articles) {
        const QString who = a.article.isEmpty() ? a.name : QStringLiteral("%1（货号 %2）").arg(a.name, a.article);
        for (const SizeColorMatrix::Entry &e : a.counts.entries()) {
            const QString code = a.barcode(e.size, e.color);
            const QString cell = who + QStringLiteral(" 颜色“%1”、尺码“%2”").arg(e.color, e.size);
            if (code.isEmpty()) {
                missing << cell;
                continue;
            }
            try {
                productBarcode(code);
            } catch (const Refusal &) {
                unprintable << cell + QStringLiteral("：条形码“%1”").arg(code);
                continue;
            }
            LabelPiece p;
            p.variables = {{QStringLiteral("商品名称"), a.name},  {QStringLiteral("货号"), a.article},
                           {QStringLiteral("颜色"), e.color},     {QStringLiteral("尺码"), e.size},
                           {QStringLiteral("零售价格"), a.price.toFixed(2)},
                           {QStringLiteral("品牌"), a.brand},     {QStringLiteral("商品类别"), a.category},
                           {QStringLiteral("条形码"), code}};
            p.copies = int(e.quantity.roundToInt());
            out << p;
        }
    }
    QString why;
    if (!missing.isEmpty())
        why += QStringLiteral("以下商品没有条形码，不能打印标签：\n") + missing.join(QLatin1Char('\n'));
    if (!unprintable.isEmpty())
        why += (why.isEmpty() ? QString() : QStringLiteral("\n\n")) + QStringLiteral("以下条形码不能印成条码：\n")
               + unprintable.join(QLatin1Char('\n'));
    if (!why.isEmpty())
        throw Refusal(why + QStringLiteral("\n\n请先为它们生成或录入条形码，或把它们的标签数改为 0。"));
    return out;
}

int labelCount(const QList<LabelPiece> &pieces)
{
    int n = 0;
    for (const LabelPiece &p : pieces)
        n += p.copies;
    return n;
}

ReceiptSale labelSale(const LabelPiece &piece)
{
    ReceiptSale s;
    s.extra = piece.variables;
    return s;
}

ReceiptSale sampleLabel()
{
    LabelPiece p;
    p.variables = {{QStringLiteral("商品名称"), QStringLiteral("女式修身连衣裙")},
                   {QStringLiteral("货号"), QStringLiteral("LY-2618")},
                   {QStringLiteral("颜色"), QStringLiteral("藏青")},
                   {QStringLiteral("尺码"), QStringLiteral("M")},
                   {QStringLiteral("零售价格"), QStringLiteral("299.00")},
                   {QStringLiteral("品牌"), QStringLiteral("蓝月")},
                   {QStringLiteral("商品类别"), QStringLiteral("连衣裙")},
                   {QStringLiteral("条形码"), QStringLiteral("2000000000015")}};
    return labelSale(p);
}

int paintLabels(QPagedPaintDevice &device, const ReceiptTemplate &t, const QList<LabelPiece> &pieces,
                const std::function<bool(qint64, qint64)> &progress)
{
    // Pages are painted in order: one cursor walks the pieces and their copies.
    qsizetype piece = -1;
    int left = 0;
    ReceiptSale sale;
    return paintPages(
        device, labelCount(pieces),
        [&](QPainter &p, double dpm, int) {
            while (left == 0) {
                ++piece;
                left = pieces[piece].copies;
                sale = labelSale(pieces[piece]);
            }
            --left;
            paintReceipt(p, dpm, t, sale, QDateTime());
        },
        progress);
}

} // namespace core
