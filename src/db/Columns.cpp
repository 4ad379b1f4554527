#include "db/Columns.h"

#include "db/Value.h"

#include <QHash>

namespace db {

namespace {
constexpr FigureKind M = FigureKind::Money;
constexpr FigureKind Q = FigureKind::Quantity;
constexpr FigureKind N = FigureKind::Number;
} // namespace

const std::vector<FigureColumn> &figureColumns()
{
    // A name means the same figure in every table that has it (数量 is always pieces), so the
    // name alone says what a column, or a parameter named after it, holds.
    // clang-format off
    static const std::vector<FigureColumn> columns = {
        // goods, members, partners
        {u"零售价格", M}, {u"预设进价", M}, {u"购物金额", M}, {u"帐户余额", M},
        {u"我方应付金额", M}, {u"我方应收金额", M},
        // stock documents and their lines
        {u"应付货款", M}, {u"实付货款", M}, {u"进价", M}, {u"金额", M}, {u"单价", M},
        // sales and their lines
        {u"折后金额", M}, {u"现金收入", M}, {u"账户支付", M}, {u"代金卷", M}, {u"信用卡收取", M},
        {u"销售价", M}, {u"金额合计", M}, {u"利润", M},
        // the sales analysis' summaries: the wholesale part beside the totals
        {u"批发金额", M}, {u"批发利润", M},
        // stored value
        {u"充值前余额", M}, {u"充值金额", M}, {u"充值后余额", M},
        // shifts at the till
        {u"备用金", M}, {u"销售金额", M}, {u"退货金额", M}, {u"签单金额", M}, {u"充值现金", M},
        {u"应有现金", M}, {u"实点现金", M}, {u"长短款", M},
        // pieces
        {u"数量", Q}, {u"可退数量", Q}, {u"批发数量", Q}, {u"账面数量", Q},
        // points and rates
        {u"积分", N}, {u"获取积分", N}, {u"兑换积分", N}, {u"折扣率", N}, {u"打折", N},
    };
    // clang-format on
    return columns;
}

const std::vector<FigureColumn> &figureParameters()
{
    // Amounts that move a balance: what a stored-value payment uses, a recharge adds, a document
    // leaves owing.
    static const std::vector<FigureColumn> parameters = {{u"使用", M}, {u"充值", M}, {u"本次欠款", M}};
    return parameters;
}

std::optional<FigureKind> declaredKind(const QString &name)
{
    static const QHash<QString, FigureKind> byName = [] {
        QHash<QString, FigureKind> h;
        for (const auto *list : {&figureColumns(), &figureParameters()})
            for (const FigureColumn &c : *list)
                h.insert(QString::fromUtf16(c.name).toLower(), c.kind);
        return h;
    }();
    const auto it = byName.find(name.toLower());
    if (it == byName.end())
        return std::nullopt;
    return *it;
}

QString kindName(FigureKind kind)
{
    switch (kind) {
    case FigureKind::Money: return QStringLiteral("金额");
    case FigureKind::Quantity: return QStringLiteral("数量");
    case FigureKind::Number: return QStringLiteral("数值");
    }
    return QString();
}

void requireKind(const QString &name, FigureKind kind)
{
    const std::optional<FigureKind> declared = declaredKind(name);
    if (!declared)
        throw DbError(QStringLiteral("“%1”没有声明为数值字段，不能按%2读写").arg(name, kindName(kind)));
    if (*declared != kind)
        throw DbError(
            QStringLiteral("“%1”是%2字段，不能按%3读写").arg(name, kindName(*declared), kindName(kind)));
}

void requireKind(const QString &name, const Value &v)
{
    if (const std::optional<FigureKind> kind = v.figureKind())
        requireKind(name, *kind);
}

} // namespace db
