#include "core/PrintSwitches.h"

#include "core/ShopSettings.h"
#include "db/IniFile.h"

namespace core {
using namespace db;

PrintSwitches readPrintSwitches(const QString &tsyqIniPath)
{
    IniFile ini(tsyqIniPath);
    const QString key = QStringLiteral("类型");
    return {ini.read(QStringLiteral("销售打印"), key) == QStringLiteral("打印"),
            ini.read(QStringLiteral("打印预览"), key) == QStringLiteral("是")};
}

void writePrintSwitch(const QString &tsyqIniPath, bool on)
{
    IniFile ini(tsyqIniPath);
    writeSetting(ini, QStringLiteral("销售打印"), QStringLiteral("类型"),
                 on ? QStringLiteral("打印") : QStringLiteral("不打印"));
}

void writePreviewSwitch(const QString &tsyqIniPath, bool on)
{
    IniFile ini(tsyqIniPath);
    writeSetting(ini, QStringLiteral("打印预览"), QStringLiteral("类型"),
                 on ? QStringLiteral("是") : QStringLiteral("否"));
}

} // namespace core
