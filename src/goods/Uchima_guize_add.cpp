#include "goods/Uchima_guize_add.h"

namespace ui {

TFchima_guize_add::TFchima_guize_add(RecordSet &records, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Fchima_guize_add"), QStringLiteral("尺码规则添加"), parent,
                   QStringLiteral("确定"), QStringLiteral("取消"))
{
    addText(QStringLiteral("尺码规则"), QStringLiteral("尺码规则"));
}

} // namespace ui
