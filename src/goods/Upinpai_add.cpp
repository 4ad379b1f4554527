#include "goods/Upinpai_add.h"

namespace ui {

TFpinpai_add::TFpinpai_add(RecordSet &records, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Fpinpai_add"), QStringLiteral("品牌编辑"), parent,
                   QStringLiteral("确定"), QStringLiteral("取消"))
{
    addText(QStringLiteral("品牌名称"), QStringLiteral("品牌"), true);
}

} // namespace ui
