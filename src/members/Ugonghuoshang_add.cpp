#include "members/Ugonghuoshang_add.h"

namespace ui {

TFgonghuoshang_add::TFgonghuoshang_add(RecordSet &records, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Fgonghuoshang_add"), QStringLiteral("供货商信息编辑"), parent,
                   QStringLiteral("确定"), QStringLiteral("取消"))
{
    addText(QStringLiteral("供货商名称"), QStringLiteral("供货商名称"));
    addText(QStringLiteral("联系人"), QStringLiteral("联系人"));
    addText(QStringLiteral("联系电话"), QStringLiteral("联系电话"));
    addText(QStringLiteral("联系地址"), QStringLiteral("联系地址"));
    addMemo(QStringLiteral("客户备注"), QStringLiteral("备注"));
    addNewRowOnly(QStringLiteral("期初应付"), QStringLiteral("我方应付金额"),
                  QStringLiteral("期初时我方欠此供货商的货款金额"));
}

} // namespace ui
