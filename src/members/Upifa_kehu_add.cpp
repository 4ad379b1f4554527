#include "members/Upifa_kehu_add.h"

namespace ui {

TFpifa_kehu_add::TFpifa_kehu_add(RecordSet &records, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Fpifa_kehu_add"), QStringLiteral("批发客户信息编辑"), parent,
                   QStringLiteral("确定"), QStringLiteral("取消"))
{
    addText(QStringLiteral("客户名称"), QStringLiteral("客户名称"));
    addText(QStringLiteral("联系人"), QStringLiteral("联系人"));
    addText(QStringLiteral("联系电话"), QStringLiteral("联系电话"));
    addText(QStringLiteral("联系地址"), QStringLiteral("联系地址"));
    addMemo(QStringLiteral("客户备注"), QStringLiteral("备注"));
    addNewRowOnly(QStringLiteral("期初应收"), QStringLiteral("我方应收金额"),
                  QStringLiteral("期初时该客户欠我方的货款"));

    validate = requireFilled(QStringLiteral("客户名称"), QStringLiteral("客户姓名不能为空"));
}

} // namespace ui
