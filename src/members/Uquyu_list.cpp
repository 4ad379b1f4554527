#include "members/Uquyu_list.h"

#include "members/Uquyu_add.h"

#include <QVBoxLayout>

namespace ui {

TFquyu_list::TFquyu_list(TDM &dm, QWidget *parent)
    : MasterListDialog(dm, QStringLiteral("Fquyu_list"), QStringLiteral("区域设置"), parent)
{
    auto *p = makePanel(
        QStringLiteral("区域"), {{QStringLiteral("区域"), QString(), 200}},
        {QStringLiteral("新增"), QStringLiteral("修改"), QStringLiteral("删除"), QStringLiteral("退出")},
        this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p);
    p->makeEditor = [this, p] { return new TFquyu_add(*p->records(), this); };
}

} // namespace ui
