#include "goods/Ushangpin_list.h"

#include "core/GoodsBarcodes.h"
#include "db/Udm.h"
#include "goods/Ubiaoqian_dayin.h"
#include "goods/Ushangpin_add.h"
#include "shell/MessageBox.h"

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
    QPushButton *generate = p->addButton(QStringLiteral("生成条码"), QStringLiteral("ButtonGenerateBarcodes"));
    generate->setToolTip(QStringLiteral("为所有商品还没有条码的尺码颜色生成本店条码"));
    connect(generate, &QPushButton::clicked, this, &TFshangpin_list::generateAll);
    p->onAppend = [](RecordSet &r) { r.setValue(QStringLiteral("数量"), Value::integer(0)); };
    const QString szIni = szIni_;
    p->makeEditor = [this, p, szIni] { return new TFshangpin_add(*p->records(), szIni, this); };
    // The labels of the article under the cursor: one for each size and colour with a barcode.
    connect(p->addButton(QStringLiteral("打印标签"), QStringLiteral("ButtonLabels")), &QPushButton::clicked, this,
            [this, p] {
                RecordSet &r = *p->records();
                if (r.current() < 0 || r.value(QStringLiteral("id")).isNull()) {
                    Msg::info(this, QStringLiteral("请先选中一种商品"));
                    return;
                }
                const qint64 code = r.value(QStringLiteral("id")).asInt();
                TFbiaoqian_dayin::open(dm_, this, r.value(QStringLiteral("商品名称")).asString(),
                                       [&] { return QList<LabelArticle>{goodsLabels(dm_.main(), code)}; });
            });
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
