#include "core/ShiftReport.h"

namespace core {

const QStringList &shiftReportVariableNames()
{
    static const QStringList names = {
        QStringLiteral("小票标题"), QStringLiteral("操作员"),   QStringLiteral("工作站"),   QStringLiteral("时间"),
        QStringLiteral("开班时间"), QStringLiteral("交班时间"), QStringLiteral("单数"),     QStringLiteral("退货单数"),
        QStringLiteral("销售金额"), QStringLiteral("退货金额"), QStringLiteral("现金"),     QStringLiteral("储值"),
        QStringLiteral("信用卡"),   QStringLiteral("代金卷"),   QStringLiteral("签单"),     QStringLiteral("充值现金"),
        QStringLiteral("备用金"),   QStringLiteral("应有现金"), QStringLiteral("实点现金"), QStringLiteral("长短款"),
        QStringLiteral("点钞明细"), QStringLiteral("备注"),
    };
    return names;
}

ReceiptSale shiftReport(const Shift &s, const QString &shopTitle)
{
    ReceiptSale r;
    r.title = shopTitle;
    r.operatorName = s.operatorName;
    const ShiftFigures &f = s.figures;
    const auto when = [](const QDateTime &t) { return t.isValid() ? receiptTimeText(t) : QStringLiteral("（当班）"); };
    const std::pair<const char *, QString> values[] = {
        {"工作站", s.workstation},
        {"开班时间", when(s.openedAt)},
        {"交班时间", when(s.closedAt)},
        {"单数", QString::number(f.receipts)},
        {"退货单数", QString::number(f.returns)},
        {"销售金额", f.sales.toString()},
        {"退货金额", f.returned.toString()},
        {"现金", f.taken.cash.toString()},
        {"储值", f.taken.stored.toString()},
        {"信用卡", f.taken.card.toString()},
        {"代金卷", f.taken.voucher.toString()},
        {"签单", f.taken.signedCredit.toString()},
        {"充值现金", f.rechargeCash.toString()},
        {"备用金", f.openingFloat.toString()},
        {"应有现金", f.expectedCash().toString()},
        {"实点现金", s.counted.toString()},
        {"长短款", overShortText(s.overShort)},
        {"点钞明细", s.cashCount},
        {"备注", s.note},
    };
    for (const auto &[name, text] : values)
        r.extra.insert(QString::fromUtf8(name), text);
    return r;
}

ReceiptSale sampleShiftReport()
{
    Shift s;
    s.operatorName = QStringLiteral("admin");
    s.workstation = QStringLiteral("收银台1");
    s.state = kShiftClosed;
    s.openedAt = QDateTime(QDate(2026, 4, 9), QTime(9, 0));
    s.closedAt = QDateTime(QDate(2026, 4, 9), QTime(15, 0, 5));
    ShiftFigures &f = s.figures;
    f.receipts = 42;
    f.returns = 2;
    f.sales = Money::parse(u"8826.5");
    f.returned = Money::parse(u"398");
    f.taken.cash = Money::parse(u"3120.5");
    f.taken.stored = Money::fromInt(2100);
    f.taken.card = Money::fromInt(2908);
    f.taken.voucher = Money::fromInt(300);
    f.rechargeCash = Money::fromInt(500);
    f.openingFloat = Money::fromInt(200);
    s.counted = Money::parse(u"3810.4");
    s.overShort = s.counted - f.expectedCash();
    s.cashCount = QStringLiteral("100×36，50×2，10×1，0.1×4");
    ReceiptSale r = shiftReport(s, QStringLiteral("澜岳服装旗舰店"));
    r.fixedTime = s.closedAt;
    return r;
}

} // namespace core
