#include "goods/Ushangpin_chima_add.h"

namespace ui {

TFshangpin_chima_add::TFshangpin_chima_add(RecordSet &records, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Fshangpin_chima_add"), QStringLiteral("商品尺码编辑"), parent,
                   QStringLiteral("确定"), QStringLiteral("取消"))
{
    addChoice(QStringLiteral("尺码规则"), QStringLiteral("尺码规则"), Lookup::SizeRules, {});
    addText(QStringLiteral("商品尺码"), QStringLiteral("尺码"), true);
}

} // namespace ui
