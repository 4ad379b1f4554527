#include "members/Udaogouyuan_add.h"

namespace ui {

TFdaogouyuan_add::TFdaogouyuan_add(RecordSet &records, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Fdaogouyuan_add"), QStringLiteral("导购员编辑"), parent,
                   QStringLiteral("确定"), QStringLiteral("取消"))
{
    addText(QStringLiteral("姓名"), QStringLiteral("姓名"), true);

    validate = requireFilled(QStringLiteral("姓名"), QStringLiteral("请输入导购员姓名"));
}

} // namespace ui
