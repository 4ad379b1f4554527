#include "members/Upifa_kehu_list.h"

#include "members/Upifa_kehu_add.h"

#include <QVBoxLayout>

namespace ui {

TFpifa_kehu_list::TFpifa_kehu_list(TDM &dm, QWidget *parent)
    : MasterListDialog(dm, QStringLiteral("Fpifa_kehu_list"), QStringLiteral("批发客户资料"), parent)
{
    auto *p = makePanel(
        QStringLiteral("批发客户资料"),
        {{QStringLiteral("客户名称"), QString(), 140},
         {QStringLiteral("联系人"), QString(), 80},
         {QStringLiteral("联系电话"), QString(), 100},
         {QStringLiteral("联系地址"), QString(), 160},
         {QStringLiteral("我方应收金额"), QString(), 90},
         {QStringLiteral("备注"), QString(), 160}},
        {QStringLiteral("新增"), QStringLiteral("修改"), QStringLiteral("删除"), QStringLiteral("退出")},
        this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p);
    p->onAppend = [](RecordSet &r) { r.setValue(QStringLiteral("我方应收金额"), Value::money(Money())); };
    p->makeEditor = [this, p] { return new TFpifa_kehu_add(*p->records(), this); };
    resize(900, 480);
}

} // namespace ui
