#include "goods/Ushangpin_list.h"

#include "core/GoodsBarcodes.h"
#include "db/Udm.h"
#include "goods/Ushangpin_add.h"
#include "shell/MessageBox.h"

#include <QHBoxLayout>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TFshangpin_list::TFshangpin_list(TDM &dm, QWidget *parent)
    : MasterListDialog(dm, QStringLiteral("Fshangpin_list"), QStringLiteral("商品清单"), parent),
      szIni_(dm.paths().config(QStringLiteral("sz.ini")))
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
    auto *tools = new QHBoxLayout;
    auto *generate = new QPushButton(QStringLiteral("生成条码"), this);
    generate->setObjectName(QStringLiteral("ButtonGenerateBarcodes"));
    generate->setToolTip(QStringLiteral("为所有商品还没有条码的尺码颜色生成本店条码"));
    tools->addWidget(generate);
    tools->addStretch(1);
    layout->addLayout(tools);
    connect(generate, &QPushButton::clicked, this, &TFshangpin_list::generateAll);
    p->onAppend = [](RecordSet &r) { r.setValue(QStringLiteral("数量"), Value::integer(0)); };
    const QString szIni = szIni_;
    p->makeEditor = [this, p, szIni] { return new TFshangpin_add(*p->records(), szIni, this); };
    resize(900, 520);
}

void TFshangpin_list::generateAll()
{
    if (!Msg::ask(this, QStringLiteral("为所有商品还没有条码的尺码颜色生成本店条码（EAN-13）吗？已有的条码不变。")))
        return;
    QProgressDialog progress(QStringLiteral("正在生成条码…"), QStringLiteral("停止"), 0, 100, this);
    progress.setWindowTitle(QStringLiteral("生成条码"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    int made = 0;
    const bool ok = Msg::attempt(this, [&] {
        made = generateBarcodes(dm_.main(), inStorePrefix(szIni_), {}, [&](qint64 done, qint64 total) {
            progress.setMaximum(int(total));
            progress.setValue(int(done));
            return !progress.wasCanceled();
        });
    });
    progress.close();
    if (ok)
        Msg::info(this, QStringLiteral("生成了 %1 个条码。").arg(made));
}

} // namespace ui
