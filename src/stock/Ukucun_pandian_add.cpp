#include "stock/Ukucun_pandian_add.h"

#include "core/Lookups.h"
#include "core/Stocktake.h"
#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {
using namespace db;
using namespace core;

namespace {

QListWidget *checkList(QWidget *parent, const QString &objectName)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(objectName);
    return l;
}

void fillChecks(QListWidget *list, const QStringList &names)
{
    list->clear();
    for (const QString &n : names) {
        auto *item = new QListWidgetItem(n, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QStringList ticked(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    return out;
}

} // namespace

TFkucun_pandian_add::TFkucun_pandian_add(TDM &dm, const OperatorContext &ctx, QWidget *parent)
    : QDialog(parent), dm_(dm), ctx_(ctx)
{
    setObjectName(QStringLiteral("Fkucun_pandian_add"));
    setWindowTitle(QStringLiteral("新建盘点"));
    auto *grid = new QGridLayout;
    warehouse_ = new QComboBox(this);
    warehouse_->setObjectName(QStringLiteral("ComboBox1"));
    categories_ = checkList(this, QStringLiteral("ListCategories"));
    brands_ = checkList(this, QStringLiteral("ListBrands"));
    grid->addWidget(new QLabel(QStringLiteral("盘点库房"), this), 0, 0);
    grid->addWidget(warehouse_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("只盘这些类别（都不选：全部）"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("只盘这些品牌（都不选：全部）"), this), 1, 1);
    grid->addWidget(categories_, 2, 0);
    grid->addWidget(brands_, 2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(
        new QLabel(QStringLiteral("开始盘点时记下此刻的账面库存；盘点期间的销售照常记账。"), this));
    const auto b = addButtonRow(this, layout, {QStringLiteral("开始盘点"), QStringLiteral("取消")});
    connect(b[0], &QPushButton::clicked, this, &TFkucun_pandian_add::Button1Click);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 420);
}

void TFkucun_pandian_add::showEvent(QShowEvent *e)
{
    started_ = 0;
    Msg::attempt(this, [&] {
        // A count is of one warehouse of any branch; the operator's own come first.
        QStringList warehouses = warehousesOfBranch(dm_.main(), ctx_.department);
        for (const QString &w : lookupList(dm_.main(), Lookup::Warehouses))
            if (!warehouses.contains(w, Qt::CaseInsensitive))
                warehouses << w;
        warehouse_->clear();
        warehouse_->addItems(warehouses);
        fillChecks(categories_, lookupList(dm_.main(), Lookup::GoodsTypes));
        fillChecks(brands_, lookupList(dm_.main(), Lookup::Brands));
    });
    QDialog::showEvent(e);
}

void TFkucun_pandian_add::Button1Click()
{
    const StocktakeScope scope{warehouse_->currentText(), ticked(categories_), ticked(brands_),
                               ctx_.operatorName};
    if (Msg::attempt(this, [&] { started_ = startStocktake(dm_.main(), scope); }))
        accept();
}

} // namespace ui
