#pragma once
// tsyq.ini: the till's two printing switches of this workstation ("打印功能", "打印预览"). The
// till reads them when it is shown and writes each change at once, so a switch survives a
// restart of the program.
#include <QString>

namespace core {

struct PrintSwitches {
    bool print = false;   // 销售打印/类型 = 打印
    bool preview = false; // 打印预览/类型 = 是
};

// Any value other than "打印" (or "是"), and a missing file, reads as off.
PrintSwitches readPrintSwitches(const QString &tsyqIniPath);
// Writes "打印" / "不打印"; throws AppError when the file cannot be written.
void writePrintSwitch(const QString &tsyqIniPath, bool on);
// Writes "是" / "否".
void writePreviewSwitch(const QString &tsyqIniPath, bool on);

} // namespace core
