#include "checkout/Uxiaoshou_tuihuo.h"

#include "core/CheckoutLookups.h"
#include "core/OperatorContext.h"
#include "core/StockPostings.h"
#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/ResultSetModel.h"
#include "stock/DocumentParts.h"
#include "stock/Uruku.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {
using namespace db;
using namespace core;

TFxiaoshou_tuihuo::TFxiaoshou_tuihuo(TDM &dm, const OperatorContext &ctx, QWidget *parent)
    : QDialog(parent), dm_(dm), ctx_(ctx)
{
    setObjectName(QStringLiteral("Fxiaoshou_tuihuo"));
    setWindowTitle(QStringLiteral("销售退货"));
    auto *heading = headingLabel(QStringLiteral("顾客退货"), this);
    warehouse_ = new QComboBox(this);
    warehouse_->setObjectName(QStringLiteral("ComboBox1"));
    warehouse_->setMinimumWidth(160);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("收货库房"), this));
    top->addWidget(warehouse_);
    top->addStretch();
    lines_ = new QTableView(this);
    lines_->setObjectName(QStringLiteral("DBGrid1"));
    linesModel_ = new ResultSetModel(this);
    lines_->setModel(linesModel_);
    makeRowList(lines_);
    lines_->horizontalHeader()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(top);
    layout->addWidget(lines_, 1);
    const auto b = addButtonRow(this, layout,
                                {QStringLiteral("添加产品"), QStringLiteral("删除产品"),
                                 QStringLiteral("保存"), QStringLiteral("关闭"), QStringLiteral("按小票退货")});
    b[4]->setObjectName(QStringLiteral("ButtonReceipt"));
    connect(b[4], &QPushButton::clicked, this, [this] {
        wantsReceipt_ = true;
        reject();
    });
    connect(b[0], &QPushButton::clicked, this, &TFxiaoshou_tuihuo::addGoods);
    connect(b[1], &QPushButton::clicked, this, &TFxiaoshou_tuihuo::deleteGoods);
    connect(b[2], &QPushButton::clicked, this, &TFxiaoshou_tuihuo::save);
    connect(b[3], &QPushButton::clicked, this, &QDialog::reject);
    picker_ = new TFruku(dm, this);
    resize(620, 460);
}

void TFxiaoshou_tuihuo::showEvent(QShowEvent *e)
{
    wantsReceipt_ = false;
    Msg::attempt(this, [this] {
        clearScratch(dm_.ADOtemp(), ScratchSide::In);
        fillWarehouses(warehouse_, dm_.main(), ctx_.department);
    });
    reloadLines();
    QDialog::showEvent(e);
}

void TFxiaoshou_tuihuo::reloadLines()
{
    Msg::attempt(this, [this] {
        linesModel_->setResult(
            customerReturnLines(dm_.ADOtemp()),
            {QStringLiteral("商品名称"), QStringLiteral("数量"), QStringLiteral("商品编码")});
    });
    if (linesModel_->rowCount() > 0)
        lines_->setCurrentIndex(linesModel_->index(linesModel_->rowCount() - 1, 0));
}

void TFxiaoshou_tuihuo::addGoods()
{
    picker_->exec();
    reloadLines();
}

void TFxiaoshou_tuihuo::deleteGoods()
{
    if (removeLineUnderCursor(this, dm_.ADOtemp(), ScratchSide::In, *lines_))
        reloadLines();
}

void TFxiaoshou_tuihuo::save()
{
    // A return needs a warehouse to receive the goods: without one the stock would go nowhere.
    if (warehouse_->currentText().trimmed().isEmpty()) {
        Msg::info(this, QStringLiteral("请选择收货库房"));
        return;
    }
    if (!Msg::attempt(this, [this] {
            postCustomerReturnFromScratch(dm_.main(), dm_.ADOtemp(), warehouse_->currentText());
        }))
        return;
    Msg::info(this, QStringLiteral("顾客退货完毕"));
    accept();
}

} // namespace ui
