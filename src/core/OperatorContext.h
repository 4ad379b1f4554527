#pragma once
// Who is working, where, with which rights and under which display and printing settings:
// filled once at login and read throughout the program.
#include "db/Money.h"

#include <QString>

namespace core {
using namespace db;

struct OperatorContext {
    QString operatorName;
    QString department;
    QString right1, right2, right3, right4, right5;

    QString programTitle = QStringLiteral("澜岳店铺收银管理系统");
    QString receiptStyle = QStringLiteral("样式一");
    QString printCopies = QStringLiteral("1");
    QString companyShortName, companyFullName, vendorPhone, vendorQQ, vendorEmail, vendorWebsite;

    QString shopTitle;
    QString drawerPort;
    QString displayPort; // the customer pole display's device; empty: no display
    Money pointsRate;
    QString pointsRounding;
    // This workstation's name in the shifts (sz.ini 工作站; the host name when unset).
    QString workstation;

    // Position `pos` (from 1) of a rights string; a missing position is not granted.
    static bool granted(const QString &rights, int pos)
    {
        return pos >= 1 && pos <= rights.size() && rights.at(pos - 1) != QLatin1Char('0');
    }
};

} // namespace core
