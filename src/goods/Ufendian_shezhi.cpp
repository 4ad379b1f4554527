#include "goods/Ufendian_shezhi.h"

#include "goods/Ufendian_add.h"

#include <QVBoxLayout>

namespace ui {

TFfendian_shezhi::TFfendian_shezhi(TDM &dm, QWidget *parent)
    : MasterListDialog(dm, QStringLiteral("Ffendian_shezhi"), QStringLiteral("分店设置"), parent)
{
    auto *p = makePanel(
        QStringLiteral("分店"), {{QStringLiteral("分店"), QString(), 200}},
        {QStringLiteral("新增"), QStringLiteral("修改"), QStringLiteral("删除"), QStringLiteral("退出")},
        this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p);
    p->makeEditor = [this, p] { return new TFfendian_add(*p->records(), this); };
}

} // namespace ui
