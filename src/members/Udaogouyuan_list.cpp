#include "members/Udaogouyuan_list.h"

#include "members/Udaogouyuan_add.h"

#include <QVBoxLayout>

namespace ui {

TFdaogouyuan_list::TFdaogouyuan_list(TDM &dm, QWidget *parent)
    : MasterListDialog(dm, QStringLiteral("Fdaogouyuan_list"), QStringLiteral("导购员设置"), parent)
{
    auto *p = makePanel(
        QStringLiteral("导购员"), {{QStringLiteral("姓名"), QString(), 200}},
        {QStringLiteral("新增"), QStringLiteral("修改"), QStringLiteral("删除"), QStringLiteral("退出")},
        this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p);
    p->makeEditor = [this, p] { return new TFdaogouyuan_add(*p->records(), this); };
}

} // namespace ui
