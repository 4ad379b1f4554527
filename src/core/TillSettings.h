#pragma once
// The settings of the system settings screen: the receipt style and copies, and what the till
// needs that no other screen sets (receipt title, cash drawer and customer display devices,
// points rate and rounding). All of them live in sz.ini, one section each with the key 类型.
#include "core/OperatorContext.h"

#include <QString>

namespace core {

struct TillSettings {
    QString receiptStyle;       // "样式一" … "样式六"; empty leaves the current style
    int printCopies = 1;        // 1 … 100
    QString shopTitle;          // 小票标题
    QString drawerPort;         // 钱箱接口: a device such as /dev/usb/lp0; empty = no drawer
    QString displayPort;        // 客显接口: the customer pole display's device; empty = none
    QString pointsRate;         // 积分比例: yuan of sale per point, as typed
    bool pointsRounding = true; // 积分取整: points are whole ("是") or keep fractions ("否")
};

TillSettings tillSettingsOf(const OperatorContext &ctx);
// Refuses (Refusal) settings that cannot be saved.
void checkTillSettings(const TillSettings &s);
// Checks, writes sz.ini and, once written, the operator context. Refused settings throw the
// Refusal; a file that cannot be written throws AppError, the context left as it was.
void saveTillSettings(const TillSettings &s, OperatorContext &ctx, const QString &szIniPath);

} // namespace core
