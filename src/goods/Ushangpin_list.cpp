#include "goods/Ushangpin_list.h"

#include "goods/Ushangpin_add.h"

#include <QVBoxLayout>

namespace ui {

TFshangpin_list::TFshangpin_list(TDM &dm, QWidget *parent)
    : MasterListDialog(dm, QStringLiteral("Fshangpin_list"), QStringLiteral("商品清单"), parent)
{
    auto *p = makePanel(
        QStringLiteral("商品列表"),
        {{QStringLiteral("id"), QStringLiteral("自动编码"), 70},
         {QStringLiteral("商品名称"), QString(), 120},
         {QStringLiteral("商品类别"), QString(), 80},
         {QStringLiteral("品牌"), QString(), 80},
         {QStringLiteral("货号"), QString(), 80},
         {QStringLiteral("预设进价"), QString(), 70},
         {QStringLiteral("零售价格"), QString(), 70},
         {QStringLiteral("备注"), QString(), 200}},
        {QStringLiteral("新增"), QStringLiteral("删除"), QStringLiteral("修改"), QStringLiteral("退出")},
        this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p);
    p->onAppend = [](RecordSet &r) { r.setValue(QStringLiteral("数量"), Value::integer(0)); };
    p->makeEditor = [this, p] { return new TFshangpin_add(*p->records(), this); };
    resize(900, 520);
}

} // namespace ui
