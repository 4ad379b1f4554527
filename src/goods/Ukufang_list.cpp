#include "goods/Ukufang_list.h"

#include "goods/Ukufang_add.h"

#include <QVBoxLayout>

namespace ui {

TFkufang_list::TFkufang_list(TDM &dm, QWidget *parent)
    : MasterListDialog(dm, QStringLiteral("Fkufang_list"), QStringLiteral("库房列表"), parent)
{
    auto *p = makePanel(
        QStringLiteral("库房名称"),
        {{QStringLiteral("所属分店"), QString(), 150}, {QStringLiteral("库房名称"), QString(), 200}},
        {QStringLiteral("新增"), QStringLiteral("修改"), QStringLiteral("删除"), QStringLiteral("退出")},
        this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p);
    p->setEditableInGrid(true);
    p->makeEditor = [this, p] { return new TFkufang_add(*p->records(), this); };
}

} // namespace ui
