#include "goods/Ukufang_add.h"

namespace ui {

TFkufang_add::TFkufang_add(RecordSet &records, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Fkufang_add"), QStringLiteral("库房信息编辑"), parent,
                   QStringLiteral("确定"), QStringLiteral("取消"))
{
    addChoice(QStringLiteral("所属分店"), QStringLiteral("所属分店"), Lookup::Branches,
              {QStringLiteral("总部")});
    addText(QStringLiteral("库房名称"), QStringLiteral("库房名称"), true);
}

} // namespace ui
