#include "goods/Upinpai_list.h"

#include "goods/Upinpai_add.h"

#include <QVBoxLayout>

namespace ui {

TFpinpai_list::TFpinpai_list(TDM &dm, QWidget *parent)
    : MasterListDialog(dm, QStringLiteral("Fpinpai_list"), QStringLiteral("品牌设置"), parent)
{
    auto *p = makePanel(QStringLiteral("品牌"), {{QStringLiteral("品牌"), QString(), 200}},
                        {QStringLiteral("新增"), QStringLiteral("删除"), QStringLiteral("退出")}, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p);
    p->setEditableInGrid(true);
    p->makeEditor = [this, p] { return new TFpinpai_add(*p->records(), this); };
}

} // namespace ui
