#pragma once
// Which character of which rights string governs which menu item of the main window, and
// the groups the operators' rights tree shows.
#include "core/OperatorContext.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace core {

struct RightsGroup {
    int column;            // 1..5: right1..right5
    QString node;          // "1. 基础资料"
    QString menu;          // the main window's menu
    QStringList items;     // check-list captions, in position order
    QStringList menuItems; // the menu items those positions govern, in the same order
};

const QList<RightsGroup> &rightsGroups();
QString rightsOf(const OperatorContext &ctx, int column);
// Whether the operator may use the menu item `item` of menu `menu`; false for an unknown item.
bool mayUse(const OperatorContext &ctx, const QString &menu, const QString &item);

} // namespace core
