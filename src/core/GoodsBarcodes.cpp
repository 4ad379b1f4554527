#include "core/GoodsBarcodes.h"

#include "core/ShopSettings.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "db/Retry.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace core {
using namespace db;

namespace {

// Apart from the program's other advisory locks: the shop's own barcodes are drawn one
// workstation at a time.
constexpr qint64 kBarcodeLockKey = 2012091730;
// Articles per transaction of a generation: a few thousand barcodes, a short hold of the lock.
constexpr int kArticlesPerBatch = 400;
const QString kShopMade = QStringLiteral("店内");
const QString kSupplier = QStringLiteral("供货商");

bool allDigits(const QString &s)
{
    for (QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return !s.isEmpty();
}

// A piece's key in memory, as the database compares sizes and colours: without regard to case.
QString cellKey(qint64 goods, const QString &size, const QString &color)
{
    return QStringLiteral("%1\x1f%2\x1f%3").arg(goods).arg(size.toLower(), color.toLower());
}

void lockBarcodes(Connection &c)
{
    if (c.engine() == Engine::Postgres)
        Query(c, QStringLiteral("select pg_advisory_xact_lock(:k)")).bindInt(QStringLiteral("k"), kBarcodeLockKey).open();
}

// The shop's highest serial so far under `prefix` (the ten digits between prefix and check).
qint64 lastSerial(Connection &c, const QString &prefix)
{
    Query q(c, QStringLiteral("select max(条形码) as 条形码 from 商品条码 where 条形码 >= :lo and 条形码 <= :hi "
                              "and length(条形码) = 13"));
    q.bindText(QStringLiteral("lo"), prefix + QStringLiteral("00000000000"))
        .bindText(QStringLiteral("hi"), prefix + QStringLiteral("99999999999"))
        .open();
    const QString last = q.eof() ? QString() : q.str(QStringLiteral("条形码"));
    return allDigits(last) ? last.mid(2, 10).toLongLong() : 0;
}

QString shopBarcode(const QString &prefix, qint64 serial)
{
    const QString body = prefix + QStringLiteral("%1").arg(serial, 10, 10, QLatin1Char('0'));
    return body + QString::number(eanCheckDigit(body));
}

// Who holds a barcode: "货号 A01 红 M"; empty when nobody (or an article since deleted).
QString holderOf(Connection &c, const QString &code, qint64 *goods, QString *size, QString *color)
{
    Query q(c, QStringLiteral("select b.商品编码,b.尺码,b.颜色,g.货号,g.商品名称 from 商品条码 b join 商品列表 g "
                              "on g.id=b.商品编码 where b.条形码=:条形码"));
    q.bindText(QStringLiteral("条形码"), code).open();
    if (q.eof())
        return QString();
    *goods = q.integer(QStringLiteral("商品编码"));
    *size = q.str(QStringLiteral("尺码"));
    *color = q.str(QStringLiteral("颜色"));
    return QStringLiteral("%1（货号 %2）%3 %4")
        .arg(q.str(QStringLiteral("商品名称")), q.str(QStringLiteral("货号")), *color, *size);
}

struct ArticleAxes {
    qint64 code;
    QStringList sizes, colors;
};

// The axes of a batch of articles (ascending codes), read in one go; the rules' and groups'
// lists once per batch.
QList<ArticleAxes> axesOf(Connection &c, const QList<qint64> &codes)
{
    const QSet<qint64> wanted(codes.begin(), codes.end());
    QList<ArticleAxes> out;
    QHash<QString, QStringList> sizes, colors;
    Query q(c, QStringLiteral("select id,尺码规则,颜色组 from 商品列表 where id >= :lo and id <= :hi order by id"));
    q.bindInt(QStringLiteral("lo"), codes.first()).bindInt(QStringLiteral("hi"), codes.last()).open();
    for (; !q.eof(); q.next()) {
        const qint64 code = q.integer(QStringLiteral("id"));
        if (!wanted.contains(code))
            continue;
        const QString rule = q.str(QStringLiteral("尺码规则")), group = q.str(QStringLiteral("颜色组"));
        if (!sizes.contains(rule))
            sizes.insert(rule, sizesOfRule(c, rule));
        if (!colors.contains(group))
            colors.insert(group, colorsOfGroup(c, group));
        out.append({code, sizes.value(rule), colors.value(group)});
    }
    return out;
}

// One transaction: the missing barcodes of a batch of articles, drawn under the lock.
int generateBatch(Connection &main, const QString &prefix, const QList<qint64> &codes)
{
    return withRetry([&] {
        Transaction tx(main);
        lockBarcodes(main);
        QSet<QString> have;
        Query q(main, QStringLiteral("select 商品编码,尺码,颜色 from 商品条码 where 商品编码 >= :lo and 商品编码 <= :hi"));
        q.bindInt(QStringLiteral("lo"), codes.first()).bindInt(QStringLiteral("hi"), codes.last()).open();
        for (; !q.eof(); q.next())
            have.insert(cellKey(q.integer(QStringLiteral("商品编码")), q.str(QStringLiteral("尺码")),
                                q.str(QStringLiteral("颜色"))));
        qint64 serial = lastSerial(main, prefix);
        Insert rows(main, QStringLiteral("商品条码"));
        int made = 0;
        for (const ArticleAxes &a : axesOf(main, codes))
            for (const QString &color : a.colors)
                for (const QString &size : a.sizes) {
                    if (have.contains(cellKey(a.code, size, color)))
                        continue;
                    if (++serial > 9999999999LL)
                        throw Refusal(QStringLiteral("店内条码前缀 %1 的条码已经用完，请在系统设置中换一个前缀").arg(prefix));
                    rows.set(QStringLiteral("条形码"), shopBarcode(prefix, serial))
                        .set(QStringLiteral("商品编码"), a.code)
                        .set(QStringLiteral("尺码"), size)
                        .set(QStringLiteral("颜色"), color)
                        .set(QStringLiteral("来源"), kShopMade)
                        .nextRow();
                    ++made;
                }
        rows.exec();
        tx.commit();
        return made;
    });
}

} // namespace

int eanCheckDigit(const QString &body)
{
    if (!allDigits(body))
        throw Refusal(QStringLiteral("条码“%1”不是数字").arg(body));
    int sum = 0;
    // From the right: the digit next to the check digit weighs 3, the next 1, and so on.
    for (qsizetype i = body.size() - 1, w = 3; i >= 0; --i, w = 4 - w)
        sum += (body[i].unicode() - '0') * w;
    return (10 - sum % 10) % 10;
}

bool hasValidCheckDigit(const QString &code)
{
    if (!allDigits(code) || (code.size() != 8 && code.size() != 12 && code.size() != 13))
        return false;
    return eanCheckDigit(code.left(code.size() - 1)) == code.back().unicode() - '0';
}

QString normalBarcode(const QString &typed)
{
    return typed.trimmed().toUpper();
}

void checkBarcode(const QString &code, const QString &cellName)
{
    if (code.isEmpty())
        throw Refusal(QStringLiteral("%1为空").arg(cellName));
    if (code.size() > 32)
        throw Refusal(QStringLiteral("%1“%2”太长（最多 32 个字符）").arg(cellName, code));
    for (QChar ch : code)
        if (ch.unicode() <= 0x20 || ch.unicode() >= 0x7f)
            throw Refusal(QStringLiteral("%1“%2”含有空格或扫描枪不会送出的字符").arg(cellName, code));
    if (allDigits(code) && (code.size() == 8 || code.size() == 12 || code.size() == 13)
        && !hasValidCheckDigit(code))
        throw Refusal(QStringLiteral("%1“%2”的校验位不对（最后一位应是 %3），请核对")
                          .arg(cellName, code)
                          .arg(eanCheckDigit(code.left(code.size() - 1))));
}

QString inStorePrefix(const QString &szIniPath)
{
    const QString p = readShopSetting(szIniPath, QStringLiteral("店内条码前缀"), QStringLiteral("20")).trimmed();
    static const QRegularExpression inStore(QStringLiteral("^2[0-9]$"));
    if (!inStore.match(p).hasMatch())
        throw Refusal(QStringLiteral("店内条码前缀“%1”不对：应是 20 到 29 之间的两位数（sz.ini 的 [店内条码前缀]）").arg(p));
    return p;
}

std::optional<ScannedPiece> pieceOfBarcode(Connection &main, const QString &scanned)
{
    const QString code = normalBarcode(scanned);
    if (code.isEmpty())
        return std::nullopt;
    Query q(main, QStringLiteral("select b.商品编码,b.尺码,b.颜色,b.条形码,g.商品名称,g.商品类别,g.货号,g.尺码规则,"
                                 "g.颜色组,g.零售价格 from 商品条码 b join 商品列表 g on g.id=b.商品编码 "
                                 "where b.条形码=:条形码"));
    q.bindText(QStringLiteral("条形码"), code).open();
    if (q.eof())
        return std::nullopt;
    ScannedPiece p;
    p.goodsCode = q.integer(QStringLiteral("商品编码"));
    p.size = q.str(QStringLiteral("尺码"));
    p.color = q.str(QStringLiteral("颜色"));
    p.barcode = q.str(QStringLiteral("条形码"));
    p.name = q.str(QStringLiteral("商品名称"));
    p.category = q.str(QStringLiteral("商品类别"));
    p.article = q.str(QStringLiteral("货号"));
    p.sizeRule = q.str(QStringLiteral("尺码规则"));
    p.colorGroup = q.str(QStringLiteral("颜色组"));
    p.listPrice = q.money(QStringLiteral("零售价格"));
    return p;
}

QString barcodeOf(Connection &main, qint64 goodsCode, const QString &size, const QString &color)
{
    Query q(main, QStringLiteral("select 条形码 from 商品条码 where 商品编码=:商品编码 and 尺码=:尺码 and 颜色=:颜色"));
    q.bindInt(QStringLiteral("商品编码"), goodsCode)
        .bindText(QStringLiteral("尺码"), size)
        .bindText(QStringLiteral("颜色"), color)
        .open();
    return q.eof() ? QString() : q.str(QStringLiteral("条形码"));
}

QString BarcodeGrid::at(const QString &size, const QString &color) const
{
    for (const PieceBarcode &c : cells)
        if (c.size.compare(size, Qt::CaseInsensitive) == 0 && c.color.compare(color, Qt::CaseInsensitive) == 0)
            return c.barcode;
    return QString();
}

BarcodeGrid barcodeGrid(Connection &main, qint64 goodsCode)
{
    const GoodsAxes a = goodsAxes(main, goodsCode);
    BarcodeGrid g{a.matrix.sizes(), a.matrix.colors(), {}};
    QSet<QString> shown;
    for (const QString &color : g.colors)
        for (const QString &size : g.sizes)
            shown.insert(cellKey(goodsCode, size, color));
    Query q(main, QStringLiteral("select 尺码,颜色,条形码,来源 from 商品条码 where 商品编码=:商品编码"));
    q.bindInt(QStringLiteral("商品编码"), goodsCode).open();
    for (; !q.eof(); q.next()) {
        PieceBarcode p{goodsCode, q.str(QStringLiteral("尺码")), q.str(QStringLiteral("颜色")),
                       q.str(QStringLiteral("条形码")), q.str(QStringLiteral("来源")) == kSupplier};
        if (shown.contains(cellKey(goodsCode, p.size, p.color)))
            g.cells << p;
    }
    return g;
}

QList<PieceBarcode> checkBarcodeGrid(Connection &main, qint64 goodsCode, const QList<PieceBarcode> &typed)
{
    QList<PieceBarcode> cells;
    QHash<QString, QString> seen; // barcode -> the cell that has it in this grid
    for (PieceBarcode p : typed) {
        p.goodsCode = goodsCode;
        p.barcode = normalBarcode(p.barcode);
        const QString name = QStringLiteral("颜色“%1”、尺码“%2”的条码").arg(p.color, p.size);
        if (!p.barcode.isEmpty()) {
            checkBarcode(p.barcode, name);
            if (seen.contains(p.barcode))
                throw Refusal(QStringLiteral("条码“%1”在%2和%3重复了").arg(p.barcode, seen.value(p.barcode), name));
            seen.insert(p.barcode, name);
        }
        cells << p;
    }
    for (const PieceBarcode &p : std::as_const(cells)) {
        if (p.barcode.isEmpty())
            continue;
        qint64 goods = 0;
        QString size, color;
        const QString holder = holderOf(main, p.barcode, &goods, &size, &color);
        if (holder.isEmpty())
            continue;
        const auto holds = [&](const PieceBarcode &o) {
            return o.size.compare(size, Qt::CaseInsensitive) == 0 && o.color.compare(color, Qt::CaseInsensitive) == 0;
        };
        const bool sameArticle = goodsCode != 0 && goods == goodsCode;
        if (sameArticle && holds(p))
            continue;
        // Within the article a barcode may move to another cell, when that cell gives it up.
        const auto holderCell = std::find_if(cells.cbegin(), cells.cend(), holds);
        if (!sameArticle || holderCell == cells.cend() || holderCell->barcode == p.barcode)
            throw Refusal(QStringLiteral("条码“%1”已经是%2的条码，一个条码只能对应一件商品的一个尺码颜色")
                              .arg(p.barcode, holder));
    }
    return cells;
}

void saveBarcodeGrid(Connection &main, qint64 goodsCode, const QList<PieceBarcode> &typed)
{
    checkBarcodeGrid(main, goodsCode, typed);
    withRetry([&] {
        Transaction tx(main);
        lockBarcodes(main);
        const QList<PieceBarcode> cells = checkBarcodeGrid(main, goodsCode, typed);
        // The cells that change lose their old barcode first, so two cells may swap theirs.
        QList<PieceBarcode> changed;
        for (const PieceBarcode &p : cells) {
            if (barcodeOf(main, goodsCode, p.size, p.color) == p.barcode)
                continue;
            Query del(main, QStringLiteral("delete from 商品条码 where 商品编码=:商品编码 and 尺码=:尺码 and 颜色=:颜色"));
            del.bindInt(QStringLiteral("商品编码"), goodsCode)
                .bindText(QStringLiteral("尺码"), p.size)
                .bindText(QStringLiteral("颜色"), p.color)
                .exec();
            if (!p.barcode.isEmpty())
                changed << p;
        }
        for (const PieceBarcode &p : std::as_const(changed)) {
            // A barcode left behind by a deleted article is free again.
            Query(main, QStringLiteral("delete from 商品条码 where 条形码=:条形码"))
                .bindText(QStringLiteral("条形码"), p.barcode)
                .exec();
            const bool shopMade = p.barcode.size() == 13 && allDigits(p.barcode) && p.barcode.startsWith(QLatin1Char('2'));
            Insert(main, QStringLiteral("商品条码"))
                .set(QStringLiteral("条形码"), p.barcode)
                .set(QStringLiteral("商品编码"), goodsCode)
                .set(QStringLiteral("尺码"), p.size)
                .set(QStringLiteral("颜色"), p.color)
                .set(QStringLiteral("来源"), shopMade ? kShopMade : kSupplier)
                .exec();
        }
        tx.commit();
    });
}

int generateBarcodes(Connection &main, const QString &prefix, const QList<qint64> &goodsCodes,
                     const std::function<bool(qint64, qint64)> &progress)
{
    QList<qint64> codes = goodsCodes;
    if (codes.isEmpty()) {
        Query q(main, QStringLiteral("select id from 商品列表 order by id"));
        q.open();
        for (; !q.eof(); q.next())
            codes << q.integer(QStringLiteral("id"));
    }
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    int made = 0;
    for (qsizetype from = 0; from < codes.size(); from += kArticlesPerBatch) {
        made += generateBatch(main, prefix, codes.mid(from, kArticlesPerBatch));
        const qint64 done = std::min<qint64>(codes.size(), from + kArticlesPerBatch);
        if (progress && !progress(done, codes.size()))
            break;
    }
    return made;
}

} // namespace core
