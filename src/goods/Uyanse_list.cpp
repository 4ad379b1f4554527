#include "goods/Uyanse_list.h"

#include "goods/Uyanse_add.h"
#include "goods/Uyanse_fenlei_add.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace ui {

TFyanse_list::TFyanse_list(TDM &dm, QWidget *parent)
    : MasterListDialog(dm, QStringLiteral("Fyanse_list"), QStringLiteral("颜色设置"), parent)
{
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    auto *groups = makePanel(QStringLiteral("颜色组"), {{QStringLiteral("颜色组"), QString(), 200}},
                             {QStringLiteral("新增"), QStringLiteral("删除")}, tabs_);
    auto *colors =
        makePanel(QStringLiteral("颜色列表"),
                  {{QStringLiteral("颜色组"), QString(), 160}, {QStringLiteral("颜色"), QString(), 100}},
                  {QStringLiteral("新增"), QStringLiteral("删除"), QStringLiteral("退出")}, tabs_);
    tabs_->addTab(groups, QStringLiteral("颜色分类"));
    tabs_->addTab(colors, QStringLiteral("颜色明细设置"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    groups->makeEditor = [this, groups] { return new TFyanse_fenlei_add(*groups->records(), this); };
    colors->makeEditor = [this, colors] { return new TFyanse_add(*colors->records(), this); };
}

void TFyanse_list::showEvent(QShowEvent *e)
{
    tabs_->setCurrentIndex(0);
    MasterListDialog::showEvent(e);
}

} // namespace ui
