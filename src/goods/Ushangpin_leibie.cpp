#include "goods/Ushangpin_leibie.h"

#include "goods/Ushangpin_leibie_add.h"

#include <QVBoxLayout>

namespace ui {

TFshangpin_leibie::TFshangpin_leibie(TDM &dm, QWidget *parent)
    : MasterListDialog(dm, QStringLiteral("Fshangpin_leibie"), QStringLiteral("商品类别设置"), parent)
{
    auto *p = makePanel(QStringLiteral("商品类型"), {{QStringLiteral("商品类型"), QString(), 200}},
                        {QStringLiteral("新增"), QStringLiteral("删除"), QStringLiteral("退出")}, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p);
    p->setEditableInGrid(true);
    p->makeEditor = [this, p] { return new TFshangpin_leibie_add(*p->records(), this); };
}

} // namespace ui
