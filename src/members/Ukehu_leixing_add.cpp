#include "members/Ukehu_leixing_add.h"

namespace ui {

TFkehu_leixing_add::TFkehu_leixing_add(RecordSet &records, QWidget *parent)
    : MasterEditor(records, QStringLiteral("Fkehu_leixing_add"), QStringLiteral("客户类型编辑"), parent,
                   QStringLiteral("确定"), QStringLiteral("取消"))
{
    addText(QStringLiteral("客户类型"), QStringLiteral("客户类型"));
    addText(QStringLiteral("折扣率"), QStringLiteral("折扣率"));
    // The till multiplies the figure by ten: 9.5 means 95 % of the price.
    addNote(QStringLiteral("折扣率"), QStringLiteral("10 = 不打折，9.5 = 按 95% 收款"));
}

} // namespace ui
