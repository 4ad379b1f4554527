#include "core/ShopSettings.h"

#include "db/Errors.h"
#include "db/IniFile.h"

#include <QSysInfo>

namespace core {
using namespace db;

static QString settingOf(const IniFile &ini, const QString &section, const QString &builtIn)
{
    const QString v = ini.read(section, QStringLiteral("类型"));
    return v == QStringLiteral("default") ? builtIn : v;
}

QString readShopSetting(const QString &szIniPath, const QString &section, const QString &builtIn)
{
    return settingOf(IniFile(szIniPath), section, builtIn);
}

void writeSetting(IniFile &ini, const QString &section, const QString &key, const QString &value,
                  const QString &failure)
{
    try {
        ini.write(section, key, value);
    } catch (const FileError &e) {
        throw FileError(failure + e.text);
    }
}

void loadShopSettings(OperatorContext &ctx, const QString &szIniPath)
{
    IniFile ini(szIniPath);
    auto get = [&ini](const char *section, const QString &builtIn) {
        return settingOf(ini, QString::fromUtf8(section), builtIn);
    };
    ctx.receiptStyle = get("默认自定义打印报表样式", QStringLiteral("样式一"));
    ctx.printCopies = get("打印份数", QStringLiteral("1"));
    ctx.companyShortName = get("公司简称", QStringLiteral("澜岳软件"));
    ctx.vendorQQ = get("QQ", QStringLiteral("（未设置）"));
    ctx.vendorEmail = get("EMAIL", QStringLiteral("（未设置）"));
    ctx.vendorWebsite = get("网站", QStringLiteral("README.md"));
    ctx.vendorPhone = get("电话", QStringLiteral("（未设置）"));
    ctx.companyFullName = get("公司全称", QStringLiteral("澜岳服装进销存管理系统开发组"));
    ctx.programTitle = get("程序全称", QStringLiteral("澜岳店铺收银管理系统"));
    // Values of the till that older versions kept nowhere; here they are settings too.
    ctx.shopTitle = get("小票标题", QString());
    ctx.drawerPort = get("钱箱接口", QString());
    ctx.displayPort = get("客显接口", QString());
    // A rate that is not a positive figure would divide a member's points by zero or turn them
    // negative: such a file value reads as the default.
    const QString rate = get("积分比例", QStringLiteral("1"));
    ctx.pointsRate = Money::tryParse(rate).value_or(Money::fromInt(1));
    if (ctx.pointsRate <= Money())
        ctx.pointsRate = Money::fromInt(1);
    ctx.pointsRounding = get("积分取整", QStringLiteral("是"));
    ctx.workstation = get("工作站", QString()).trimmed();
    if (ctx.workstation.isEmpty())
        ctx.workstation = QSysInfo::machineHostName();
    if (ctx.workstation.isEmpty())
        ctx.workstation = QStringLiteral("本机");
}

QString dataResetCode(const QString &szIniPath)
{
    return readShopSetting(szIniPath, QStringLiteral("初始化密码"), QStringLiteral("240615"));
}

} // namespace core
