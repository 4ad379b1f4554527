#include "core/TillSettings.h"

#include "core/ReceiptTemplate.h"
#include "core/ShopSettings.h"
#include "db/IniFile.h"

#include <algorithm>

namespace core {
using namespace db;

TillSettings tillSettingsOf(const OperatorContext &ctx)
{
    TillSettings s;
    s.receiptStyle = receiptStyleNumber(ctx.receiptStyle) ? ctx.receiptStyle : QString();
    bool ok = false;
    const int copies = ctx.printCopies.trimmed().toInt(&ok);
    s.printCopies = ok ? std::clamp(copies, 1, 100) : 1;
    s.shopTitle = ctx.shopTitle;
    s.drawerPort = ctx.drawerPort;
    s.displayPort = ctx.displayPort;
    s.pointsRate = ctx.pointsRate.toString();
    s.pointsRounding = ctx.pointsRounding != QStringLiteral("否");
    return s;
}

void checkTillSettings(const TillSettings &s)
{
    if (!s.receiptStyle.isEmpty() && !receiptStyleNumber(s.receiptStyle))
        throw Refusal(QStringLiteral("请选择小票样式"));
    if (s.printCopies < 1 || s.printCopies > 100)
        throw Refusal(QStringLiteral("小票打印份数必须在1到100之间"));
    const auto rate = Money::tryParse(s.pointsRate);
    if (!rate || *rate <= Money())
        throw Refusal(QStringLiteral("积分比例必须是大于零的数字（消费多少元积1分）"));
    requireWithinLimit(QStringLiteral("积分比例"), *rate);
}

void saveTillSettings(const TillSettings &s, OperatorContext &ctx, const QString &szIniPath)
{
    checkTillSettings(s);
    const Money rate = Money::parse(s.pointsRate);
    const QString style = s.receiptStyle.isEmpty() ? ctx.receiptStyle : s.receiptStyle;
    const QString copies = QString::number(s.printCopies);
    const QString rounding = s.pointsRounding ? QStringLiteral("是") : QStringLiteral("否");
    const std::pair<const char *, QString> values[] = {
        {"默认自定义打印报表样式", style},
        {"打印份数", copies},
        {"小票标题", s.shopTitle},
        {"钱箱接口", s.drawerPort.trimmed()},
        {"客显接口", s.displayPort.trimmed()},
        {"积分比例", rate.toString()},
        {"积分取整", rounding},
    };
    IniFile ini(szIniPath);
    for (const auto &[section, value] : values)
        writeSetting(ini, QString::fromUtf8(section), QStringLiteral("类型"), value,
                     QStringLiteral("设置保存失败："));
    ctx.receiptStyle = style;
    ctx.printCopies = copies;
    ctx.shopTitle = s.shopTitle;
    ctx.drawerPort = s.drawerPort.trimmed();
    ctx.displayPort = s.displayPort.trimmed();
    ctx.pointsRate = rate;
    ctx.pointsRounding = rounding;
}

} // namespace core
