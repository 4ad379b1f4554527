#include "core/PrintSwitches.h"

#include "db/IniFile.h"

PrintSwitches readPrintSwitches(const QString &tsyqIniPath)
{
    IniFile ini(tsyqIniPath);
    const QString key = QStringLiteral("类型");
    return {ini.read(QStringLiteral("销售打印"), key) == QStringLiteral("打印"),
            ini.read(QStringLiteral("打印预览"), key) == QStringLiteral("是")};
}

bool writePrintSwitch(const QString &tsyqIniPath, bool on, QString *error)
{
    IniFile ini(tsyqIniPath);
    return ini.write(QStringLiteral("销售打印"), QStringLiteral("类型"),
                     on ? QStringLiteral("打印") : QStringLiteral("不打印"), error);
}

bool writePreviewSwitch(const QString &tsyqIniPath, bool on, QString *error)
{
    IniFile ini(tsyqIniPath);
    return ini.write(QStringLiteral("打印预览"), QStringLiteral("类型"),
                     on ? QStringLiteral("是") : QStringLiteral("否"), error);
}
