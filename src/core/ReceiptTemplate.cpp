#include "core/ReceiptTemplate.h"

#include "db/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace core {
using namespace db;

using Align = ReceiptItem::Align;

ReceiptBand &ReceiptTemplate::band(ReceiptBandKind k)
{
    return k == ReceiptBandKind::Header ? header : k == ReceiptBandKind::Detail ? detail : footer;
}

const ReceiptBand &ReceiptTemplate::band(ReceiptBandKind k) const
{
    return k == ReceiptBandKind::Header ? header : k == ReceiptBandKind::Detail ? detail : footer;
}

int ReceiptTemplate::designedHeightUnits() const
{
    if (isLabel())
        return int(std::lround(pageHeight * 10));
    const double mm = 2 * margin + header.height + kReceiptLineSlotMm + footer.height;
    return int(std::lround(mm * 10));
}

static double tenth(double mm)
{
    return std::round(mm * 10) / 10;
}

void ReceiptTemplate::normalise()
{
    if (isLabel()) {
        paperWidth = std::clamp(tenth(paperWidth), 15.0, 120.0);
        pageHeight = std::clamp(tenth(pageHeight), 10.0, 200.0);
        margin = std::clamp(tenth(margin), 0.0, tenth(std::min(paperWidth, pageHeight) / 4));
    } else {
        paperWidth = std::clamp(tenth(paperWidth), 40.0, 120.0);
        margin = std::clamp(tenth(margin), 0.0, 10.0);
    }
    if (fontFamily.trimmed().isEmpty())
        fontFamily = QString::fromUtf8(kReceiptFont);
    for (ReceiptBand *b : {&header, &detail, &footer}) {
        double reach = 0;
        for (ReceiptItem &i : b->items) {
            i.x = std::clamp(tenth(i.x), 0.0, contentWidth());
            i.y = std::max(0.0, tenth(i.y));
            // Nothing reaches past the paper's printable width.
            i.width = std::clamp(tenth(i.width), 1.0, std::max(1.0, tenth(contentWidth() - i.x)));
            i.height = std::clamp(tenth(i.height), 0.5, 100.0);
            i.fontSize = std::clamp(std::round(i.fontSize * 2) / 2, 4.0, 48.0);
            reach = std::max(reach, i.y + i.height);
        }
        b->height = std::max(tenth(b->height), tenth(reach));
    }
    if (isLabel()) {
        // A label is one band the size of its page: nothing prints past the label's edge.
        const double h = tenth(pageHeight - 2 * margin);
        for (ReceiptItem &i : header.items) {
            i.height = std::min(i.height, h);
            i.y = std::min(i.y, tenth(h - i.height));
        }
        header.height = h;
        detail = {};
        footer = {};
        return;
    }
    // A sale line keeps to its slot, or it would print over the next line.
    for (ReceiptItem &i : detail.items) {
        i.height = std::min(i.height, kReceiptLineSlotMm);
        i.y = std::min(i.y, tenth(kReceiptLineSlotMm - i.height));
    }
    detail.height = kReceiptLineSlotMm;
}

double receiptRowHeightMm(double fontSize)
{
    // A point is 0.3528 mm; the font's line is about 1.35 times its size.
    return tenth(fontSize * 0.3528 * 1.35 + 0.3);
}

int receiptStyleNumber(const QString &style)
{
    static const char *names[] = {"样式一", "样式二", "样式三", "样式四", "样式五", "样式六"};
    for (int i = 0; i < 6; ++i)
        if (style == QString::fromUtf8(names[i]))
            return i + 1;
    return 0;
}

QString receiptStyleName(int number)
{
    static const char *names[] = {"样式一", "样式二", "样式三", "样式四", "样式五", "样式六", "交班报表", "商品标签"};
    return number >= 1 && number <= kLabelTemplate ? QString::fromUtf8(names[number - 1]) : QString();
}

QString receiptTemplatePath(const QString &configDir, int number)
{
    return QDir(configDir).filePath(QStringLiteral("自定义报表%1.json").arg(number));
}

namespace {

// Lays out a band from top to bottom.
class BandBuilder {
public:
    BandBuilder(ReceiptBand &band, double width) : band_(band), width_(width) {}

    double width() const { return width_; }
    // One text at the current row.
    BandBuilder &text(double x, double w, const QString &text, Align a = Align::Left, double size = 8.5,
                      bool bold = false)
    {
        ReceiptItem i;
        i.text = text;
        i.x = x;
        i.y = y_;
        i.width = w;
        i.height = rowHeight(size);
        i.fontSize = size;
        i.bold = bold;
        i.align = a;
        i.memberOnly = member_;
        band_.items << i;
        rowHeight_ = std::max(rowHeight_, i.height);
        return *this;
    }
    // A whole-width text on a row of its own.
    BandBuilder &line(const QString &t, Align a = Align::Left, double size = 8.5, bool bold = false)
    {
        return text(0, width_, t, a, size, bold).next();
    }
    // Left and right halves of one row.
    BandBuilder &pair(const QString &left, const QString &right, double size = 8.5)
    {
        return text(0, width_ / 2, left, Align::Left, size)
            .text(width_ / 2, width_ / 2, right, Align::Right, size)
            .next();
    }
    BandBuilder &next()
    {
        y_ += rowHeight_ + 0.3;
        rowHeight_ = 0;
        return *this;
    }
    // Bars of the text's value, `height` high, at the current row.
    BandBuilder &barcode(const QString &text, double height)
    {
        ReceiptItem i;
        i.kind = ReceiptItem::Kind::Barcode;
        i.text = text;
        i.y = y_;
        i.width = width_;
        i.height = height;
        band_.items << i;
        y_ += height;
        return *this;
    }
    BandBuilder &rule()
    {
        ReceiptItem i;
        i.kind = ReceiptItem::Kind::Line;
        i.x = 0;
        i.y = y_;
        i.width = width_;
        i.height = 1.4;
        i.memberOnly = member_;
        band_.items << i;
        y_ += 1.6;
        return *this;
    }
    BandBuilder &skip(double mm)
    {
        y_ += mm;
        return *this;
    }
    BandBuilder &at(double y)
    {
        y_ = y;
        return *this;
    }
    void memberBlock(bool on) { member_ = on; }
    double top() const { return y_; }
    void close() { band_.height = tenth(y_ + 0.4); }

    static double rowHeight(double size) { return receiptRowHeightMm(size); }

private:
    ReceiptBand &band_;
    double width_;
    double y_ = 0;
    double rowHeight_ = 0;
    bool member_ = false;
};

enum class MemberBlock { None, IfMember, Always };

struct Design {
    const char *name;
    double paper;
    bool wide;      // price, rate, quantity and amount in columns
    bool codes;     // article code and category on the first row of a line
    bool breakdown; // voucher, stored value and card
    MemberBlock member;
};

const Design designs[6] = {
    {"58毫米 标准（有会员时打印会员信息）", 58, false, false, true, MemberBlock::IfMember},
    {"58毫米 简洁", 58, false, false, false, MemberBlock::None},
    {"58毫米 会员", 58, false, false, true, MemberBlock::Always},
    {"80毫米 标准（有会员时打印会员信息）", 80, true, false, true, MemberBlock::IfMember},
    {"80毫米 简洁", 80, true, false, false, MemberBlock::None},
    {"80毫米 详细（商品编码、类别、会员）", 80, true, true, true, MemberBlock::Always},
};

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The width inside the margins and the two font sizes of a design.
struct Measures {
    double w, body, small;
};

void buildHeader(ReceiptTemplate &t, const Design &d, const Measures &m)
{
    const double w = m.w, small = m.small;
    BandBuilder h(t.header, w);
    h.line(u("[小票标题]"), Align::Center, d.paper < 70 ? 12 : 14, true).skip(0.6);
    if (d.paper < 70) {
        h.line(u("小票编号：[小票编号]"), Align::Left, small);
        h.line(u("时间：[时间]"), Align::Left, small);
        h.line(u("收银员：[操作员]"), Align::Left, small);
    } else {
        h.pair(u("小票编号：[小票编号]"), u("收银员：[操作员]"), small);
        h.line(u("时间：[时间]"), Align::Left, small);
    }
    h.rule();
    if (!d.wide) {
        h.text(0, w * 0.5, u("商品"), Align::Left, small)
            .text(w * 0.5, w * 0.5, u("尺码 颜色"), Align::Right, small)
            .next();
        h.text(2, w * 0.6 - 2, u("数量 × 售价"), Align::Left, small)
            .text(w * 0.6, w * 0.4, u("金额"), Align::Right, small)
            .next();
    } else {
        // Captions stand where the line's texts below them start.
        if (d.codes)
            h.text(0, 12, u("编码"), Align::Left, small)
                .text(12, w * 0.38, u("商品名称"), Align::Left, small)
                .text(12 + w * 0.38, 11, u("类别"), Align::Left, small);
        else
            h.text(0, 7, u("序号"), Align::Left, small).text(7, w * 0.5, u("商品名称"), Align::Left, small);
        h.text(w * 0.72, w * 0.28, u("尺码　颜色"), Align::Right, small).next();
        const char *captions[] = {"原价", "折扣%", "售价", "数量", "金额"};
        for (int i = 0; i < 5; ++i)
            h.text(w / 5 * i, w / 5, u(captions[i]), Align::Right, small);
        h.next();
    }
    h.rule();
    h.close();
}

// One line of the sale: two rows inside the line's slot.
void buildDetail(ReceiptTemplate &t, const Design &d, const Measures &m)
{
    const double w = m.w, body = m.body, small = m.small;
    BandBuilder l(t.detail, w);
    l.at(0.6);
    if (!d.wide) {
        l.text(0, w * 0.66, u("[商品名称]"), Align::Left, body)
            .text(w * 0.66, w * 0.34, u("[尺码] [颜色]"), Align::Right, small)
            .next();
        l.text(2, w * 0.6 - 2, u("[数量] × [销售价]"), Align::Left, small)
            .text(w * 0.6, w * 0.4, u("[金额合计]"), Align::Right, small);
    } else {
        if (d.codes)
            l.text(0, 12, u("[商品编码]"), Align::Left, small)
                .text(12, w * 0.38, u("[商品名称]"), Align::Left, body)
                .text(12 + w * 0.38, 11, u("[商品类别]"), Align::Left, small);
        else
            l.text(0, 7, u("[序号]."), Align::Left, body)
                .text(7, w * 0.65 - 7, u("[商品名称]"), Align::Left, body);
        l.text(w * 0.72, w * 0.28, u("[尺码]　[颜色]"), Align::Right, small).next();
        const char *columns[] = {"[单价]", "[折扣率]", "[销售价]", "[数量]", "[金额合计]"};
        for (int i = 0; i < 5; ++i)
            l.text(w / 5 * i, w / 5, u(columns[i]), Align::Right, small);
    }
    t.detail.height = kReceiptLineSlotMm;
}

void buildFooter(ReceiptTemplate &t, const Design &d, const Measures &m)
{
    const double w = m.w, body = m.body, small = m.small;
    BandBuilder f(t.footer, w);
    f.rule();
    if (d.paper < 70) {
        f.line(u("合计数量：[合计数量]"), Align::Left, body);
        f.line(u("应付金额：[合计金额]"), Align::Left, body + 1.5, true);
    } else {
        f.text(0, w * 0.4, u("合计数量：[合计数量]"), Align::Left, body)
            .text(w * 0.4, w * 0.6, u("应付金额：[合计金额]"), Align::Right, body + 2, true)
            .next();
    }
    f.pair(u("付款：[付款]"), u("找零：[找零]"), body);
    if (d.breakdown) {
        f.pair(u("代金卷：[代金卷支付]"), u("储值卡：[储值卡支付]"), small);
        f.line(u("信用卡：[信用卡支付]"), Align::Left, small);
    }
    if (d.member != MemberBlock::None) {
        f.memberBlock(d.member == MemberBlock::IfMember);
        f.rule();
        f.line(u("会员：[会员卡号] [会员姓名]"), Align::Left, small);
        if (d.paper < 70) {
            f.line(u("本次积分：[本次积分]"), Align::Left, small);
            f.line(u("累计积分：[累计积分]"), Align::Left, small);
        } else {
            f.pair(u("本次积分：[本次积分]"), u("累计积分：[累计积分]"), small);
        }
        f.memberBlock(false);
    }
    f.rule();
    f.line(u("谢谢惠顾，欢迎再次光临！"), Align::Center, body);
    f.line(u("凭小票七日内可退换（吊牌完好）"), Align::Center, small - 0.5);
    f.close();
}

ReceiptTemplate build(const Design &d)
{
    ReceiptTemplate t;
    t.name = u(d.name);
    t.paperWidth = d.paper;
    t.margin = d.paper < 70 ? 3 : 4;
    t.fontFamily = u(kReceiptFont);
    const double body = d.paper < 70 ? 8.5 : 9;
    const Measures m{t.contentWidth(), body, body - 1};
    buildHeader(t, d, m);
    buildDetail(t, d, m);
    buildFooter(t, d, m);
    t.normalise();
    return t;
}

const char *alignName(Align a)
{
    return a == Align::Center ? "center" : a == Align::Right ? "right" : "left";
}

Align alignFrom(const QString &s)
{
    return s == QLatin1String("center")  ? Align::Center
           : s == QLatin1String("right") ? Align::Right
                                         : Align::Left;
}

const char *kindName(ReceiptItem::Kind k)
{
    return k == ReceiptItem::Kind::Line ? "line" : k == ReceiptItem::Kind::Barcode ? "barcode" : "text";
}

ReceiptItem::Kind kindFrom(const QString &s)
{
    return s == QLatin1String("line")      ? ReceiptItem::Kind::Line
           : s == QLatin1String("barcode") ? ReceiptItem::Kind::Barcode
                                           : ReceiptItem::Kind::Text;
}

QJsonObject bandToJson(const ReceiptBand &b, bool withHeight)
{
    QJsonArray items;
    for (const ReceiptItem &i : b.items) {
        QJsonObject o;
        o[QStringLiteral("kind")] = QString::fromLatin1(kindName(i.kind));
        if (i.kind != ReceiptItem::Kind::Line)
            o[QStringLiteral("text")] = i.text;
        o[QStringLiteral("x")] = tenth(i.x);
        o[QStringLiteral("y")] = tenth(i.y);
        o[QStringLiteral("width")] = tenth(i.width);
        o[QStringLiteral("height")] = tenth(i.height);
        if (i.kind == ReceiptItem::Kind::Text) {
            o[QStringLiteral("fontSize")] = i.fontSize;
            o[QStringLiteral("bold")] = i.bold;
            o[QStringLiteral("align")] = QString::fromLatin1(alignName(i.align));
        }
        if (i.memberOnly)
            o[QStringLiteral("memberOnly")] = true;
        items.append(o);
    }
    QJsonObject o;
    if (withHeight)
        o[QStringLiteral("height")] = tenth(b.height);
    o[QStringLiteral("items")] = items;
    return o;
}

ReceiptBand bandFromJson(const QJsonObject &o)
{
    ReceiptBand b;
    b.height = o.value(QStringLiteral("height")).toDouble();
    for (const QJsonValue &v : o.value(QStringLiteral("items")).toArray()) {
        const QJsonObject io = v.toObject();
        ReceiptItem i;
        i.kind = kindFrom(io.value(QStringLiteral("kind")).toString());
        i.text = io.value(QStringLiteral("text")).toString();
        i.x = io.value(QStringLiteral("x")).toDouble();
        i.y = io.value(QStringLiteral("y")).toDouble();
        i.width = io.value(QStringLiteral("width")).toDouble(40);
        i.height = io.value(QStringLiteral("height")).toDouble(4.2);
        i.fontSize = io.value(QStringLiteral("fontSize")).toDouble(9);
        i.bold = io.value(QStringLiteral("bold")).toBool();
        i.align = alignFrom(io.value(QStringLiteral("align")).toString());
        i.memberOnly = io.value(QStringLiteral("memberOnly")).toBool();
        b.items << i;
    }
    return b;
}

constexpr const char *kFormat = "lanyue-receipt";

} // namespace

// The shift report: the shift's figures in the header, no lines, signatures in the footer.
static ReceiptTemplate shiftReportTemplate()
{
    ReceiptTemplate t;
    t.name = u("交班报表（58毫米）");
    t.paperWidth = 58;
    t.margin = 3;
    t.fontFamily = u(kReceiptFont);
    const double w = t.contentWidth(), body = 8.5, small = 7.5;
    BandBuilder h(t.header, w);
    h.line(u("[小票标题]"), Align::Center, 12, true).line(u("交班报表"), Align::Center, 10, true).skip(0.6);
    h.line(u("收银员：[操作员]    工作站：[工作站]"), Align::Left, small);
    h.line(u("开班：[开班时间]"), Align::Left, small).line(u("交班：[交班时间]"), Align::Left, small);
    h.rule();
    h.pair(u("销售单数：[单数]"), u("退货单数：[退货单数]"), body);
    h.pair(u("销售金额：[销售金额]"), u("退货金额：[退货金额]"), body);
    h.rule();
    h.pair(u("现金：[现金]"), u("储值卡：[储值]"), body).pair(u("信用卡：[信用卡]"), u("代金卷：[代金卷]"), body);
    h.pair(u("签单：[签单]"), u("充值收现：[充值现金]"), body);
    h.rule();
    h.line(u("备用金：[备用金]"), Align::Left, body).line(u("应有现金：[应有现金]"), Align::Left, body);
    h.line(u("实点现金：[实点现金]"), Align::Left, body).line(u("长短款：[长短款]"), Align::Left, body + 1, true);
    h.line(u("点钞：[点钞明细]"), Align::Left, small);
    h.close();
    t.detail.height = kReceiptLineSlotMm;
    BandBuilder f(t.footer, w);
    f.rule().skip(2).pair(u("交班人：________"), u("接班人：________"), body).skip(1);
    f.line(u("打印时间：[时间]"), Align::Left, small);
    f.close();
    t.normalise();
    return t;
}

// The label: what a customer looks for on the tag above the price, the barcode at the bottom
// across the whole width, where 37 mm give its modules the EAN's nominal 0.33 mm.
static ReceiptTemplate labelTemplate()
{
    ReceiptTemplate t;
    t.name = u("商品标签（40×30毫米）");
    t.paperWidth = 40;
    t.pageHeight = 30;
    t.margin = 1.5;
    t.fontFamily = u(kReceiptFont);
    const double w = t.contentWidth();
    BandBuilder b(t.header, w);
    b.line(u("[商品名称]"), Align::Center, 9, true);
    b.text(0, w * 0.55, u("货号：[货号]"), Align::Left, 7).text(w * 0.55, w * 0.45, u("[品牌]"), Align::Right, 7).next();
    b.text(0, w / 2, u("颜色：[颜色]"), Align::Left, 7).text(w / 2, w / 2, u("尺码：[尺码]"), Align::Right, 7).next();
    b.line(u("零售价：¥[零售价格]"), Align::Center, 10, true);
    b.barcode(u("[条形码]"), t.pageHeight - 2 * t.margin - b.top());
    t.normalise();
    return t;
}

ReceiptTemplate defaultReceiptTemplate(int number)
{
    if (number == kShiftReportTemplate)
        return shiftReportTemplate();
    if (number == kLabelTemplate)
        return labelTemplate();
    return build(designs[std::clamp(number, 1, 6) - 1]);
}

QByteArray receiptTemplateToJson(const ReceiptTemplate &t)
{
    QJsonObject o;
    o[QStringLiteral("format")] = QString::fromLatin1(kFormat);
    o[QStringLiteral("version")] = 1;
    o[QStringLiteral("name")] = t.name;
    o[QStringLiteral("paperWidth")] = t.paperWidth;
    if (t.isLabel())
        o[QStringLiteral("pageHeight")] = t.pageHeight;
    o[QStringLiteral("margin")] = t.margin;
    o[QStringLiteral("font")] = t.fontFamily;
    o[QStringLiteral("header")] = bandToJson(t.header, true);
    o[QStringLiteral("detail")] = bandToJson(t.detail, false);
    o[QStringLiteral("footer")] = bandToJson(t.footer, true);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

ReceiptTemplate receiptTemplateFromJson(const QByteArray &json)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError)
        throw FileError(QStringLiteral("第 %1 个字符处格式错误（%2）").arg(pe.offset).arg(pe.errorString()));
    if (!doc.isObject() || doc.object().value(QStringLiteral("format")).toString() != QLatin1String(kFormat))
        throw FileError(QStringLiteral("不是小票模板文件"));
    const QJsonObject o = doc.object();
    ReceiptTemplate t;
    t.name = o.value(QStringLiteral("name")).toString();
    t.paperWidth = o.value(QStringLiteral("paperWidth")).toDouble(58);
    t.pageHeight = o.value(QStringLiteral("pageHeight")).toDouble(0);
    t.margin = o.value(QStringLiteral("margin")).toDouble(3);
    t.fontFamily = o.value(QStringLiteral("font")).toString();
    t.header = bandFromJson(o.value(QStringLiteral("header")).toObject());
    t.detail = bandFromJson(o.value(QStringLiteral("detail")).toObject());
    t.footer = bandFromJson(o.value(QStringLiteral("footer")).toObject());
    t.normalise();
    return t;
}

ReceiptTemplate loadReceiptTemplate(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(
            QStringLiteral("找不到小票模板“%1”：%2").arg(QDir::toNativeSeparators(path), f.errorString()));
    try {
        return receiptTemplateFromJson(f.readAll());
    } catch (const FileError &e) {
        throw FileError(
            QStringLiteral("小票模板“%1”无法读取：%2").arg(QDir::toNativeSeparators(path), e.text));
    }
}

void saveReceiptTemplate(const ReceiptTemplate &t, const QString &path)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(receiptTemplateToJson(t)) < 0 || !f.commit())
        throw FileError(
            QStringLiteral("小票模板“%1”保存失败：%2").arg(QDir::toNativeSeparators(path), f.errorString()));
}

ReceiptTemplate templateOf(const QString &configDir, int number)
{
    try {
        ensureDefaultReceiptTemplates(configDir);
    } catch (const FileError &) {
        // A folder that cannot take the defaults may still hold the template asked for.
    }
    return loadReceiptTemplate(receiptTemplatePath(configDir, number));
}

void ensureDefaultReceiptTemplates(const QString &configDir)
{
    for (int n = 1; n <= kLabelTemplate; ++n) {
        const QString path = receiptTemplatePath(configDir, n);
        if (!QFileInfo::exists(path))
            saveReceiptTemplate(defaultReceiptTemplate(n), path);
    }
}

} // namespace core
