#include "goods/Ufendian_add.h"

namespace ui {

TFfendian_add::TFfendian_add(RecordSet &records, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Ffendian_add"), QStringLiteral("分店信息编辑"), parent,
                   QStringLiteral("确定"), QStringLiteral("取消"))
{
    addText(QStringLiteral("分店名称"), QStringLiteral("分店"), true);
}

} // namespace ui
