#include "goods/Uyanse_add.h"

namespace ui {

TFyanse_add::TFyanse_add(RecordSet &records, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Fyanse_add"), QStringLiteral("颜色信息编辑"), parent,
                   QStringLiteral("确定"), QStringLiteral("取消"))
{
    addChoice(QStringLiteral("颜色组"), QStringLiteral("颜色组"), Lookup::ColourGroups, {});
    addText(QStringLiteral("颜色"), QStringLiteral("颜色"), true);
}

} // namespace ui
