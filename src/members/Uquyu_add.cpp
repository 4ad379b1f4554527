#include "members/Uquyu_add.h"

namespace ui {

TFquyu_add::TFquyu_add(RecordSet &records, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Fquyu_add"), QStringLiteral("区域编辑"), parent,
                   QStringLiteral("确定"), QStringLiteral("取消"))
{
    addText(QStringLiteral("区域名称"), QStringLiteral("区域"), true);

    validate = requireFilled(QStringLiteral("区域"), QStringLiteral("请输入区域名称"));
}

} // namespace ui
