#include "members/Ukehu_leixing_list.h"

#include "members/Ukehu_leixing_add.h"

#include <QVBoxLayout>

namespace ui {

TFkehu_leixing_list::TFkehu_leixing_list(TDM &dm, QWidget *parent)
    : MasterListDialog(dm, QStringLiteral("Fkehu_leixing_list"), QStringLiteral("客户类型"), parent)
{
    auto *p = makePanel(
        QStringLiteral("客户类型"),
        {{QStringLiteral("客户类型"), QString(), 160}, {QStringLiteral("折扣率"), QString(), 80}},
        {QStringLiteral("新增"), QStringLiteral("修改"), QStringLiteral("删除"), QStringLiteral("退出")},
        this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p);
    p->onAppend = [](RecordSet &r) {
        r.setValue(QStringLiteral("折扣率"), Value::decimal(Decimal::fromInt(10)));
    };
    p->makeEditor = [this, p] { return new TFkehu_leixing_add(*p->records(), this); };
}

} // namespace ui
