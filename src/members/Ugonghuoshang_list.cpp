#include "members/Ugonghuoshang_list.h"

#include "members/Ugonghuoshang_add.h"

#include <QVBoxLayout>

namespace ui {

TFgonghuoshang_list::TFgonghuoshang_list(TDM &dm, QWidget *parent)
    : MasterListDialog(dm, QStringLiteral("Fgonghuoshang_list"), QStringLiteral("供货商列表"), parent)
{
    auto *p = makePanel(
        QStringLiteral("供货商"),
        {{QStringLiteral("供货商名称"), QString(), 140},
         {QStringLiteral("联系人"), QString(), 80},
         {QStringLiteral("联系电话"), QString(), 100},
         {QStringLiteral("联系地址"), QString(), 160},
         {QStringLiteral("我方应付金额"), QString(), 90},
         {QStringLiteral("备注"), QString(), 160}},
        {QStringLiteral("新增"), QStringLiteral("修改"), QStringLiteral("删除"), QStringLiteral("退出")},
        this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p);
    p->onAppend = [](RecordSet &r) { r.setValue(QStringLiteral("我方应付金额"), Value::money(Money())); };
    p->makeEditor = [this, p] { return new TFgonghuoshang_add(*p->records(), this); };
    resize(900, 480);
}

} // namespace ui
