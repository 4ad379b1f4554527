#include "goods/Ushangpin_chima.h"

#include "goods/Uchima_guize_add.h"
#include "goods/Ushangpin_chima_add.h"
#include "shell/MessageBox.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace ui {

TFshangpin_chima::TFshangpin_chima(TDM &dm, QWidget *parent)
    : MasterListDialog(dm, QStringLiteral("Fshangpin_chima"), QStringLiteral("商品尺码"), parent)
{
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    auto *rules = makePanel(QStringLiteral("尺码规则"), {{QStringLiteral("尺码规则"), QString(), 200}},
                            {QStringLiteral("新增"), QStringLiteral("删除")}, tabs_);
    auto *sizes =
        makePanel(QStringLiteral("商品尺码"),
                  {{QStringLiteral("尺码规则"), QString(), 160}, {QStringLiteral("尺码"), QString(), 100}},
                  {QStringLiteral("新增"), QStringLiteral("删除")}, tabs_);
    tabs_->addTab(rules, QStringLiteral("尺码规则"));
    tabs_->addTab(sizes, QStringLiteral("尺码明细规则"));
    // The first showing opens on the sizes; later showings keep the tab last used.
    tabs_->setCurrentIndex(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);

    rules->makeEditor = [this, rules] { return new TFchima_guize_add(*rules->records(), this); };
    sizes->makeEditor = [this, sizes] { return new TFshangpin_chima_add(*sizes->records(), this); };
    for (MasterListPanel *p : {rules, sizes})
        p->beforeDelete = [this, p] {
            if (p->records()->isEmpty()) {
                Msg::info(this, QStringLiteral("没有尺码规则可以删除"));
                return false;
            }
            return true;
        };
}

} // namespace ui
