#include "PickerParts.h"

#include "DialogParts.h"
#include "MessageBox.h"
#include "Query.h"
#include "QueryGrid.h"
#include "ResultSetModel.h"
#include "Udm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

GoodsPickerBase::GoodsPickerBase(TDM &dm, ScratchSide side, const QString &leftTitle,
                                 const QString &rightTitle, QWidget *parent)
    : QDialog(parent), dm_(dm), side_(side)
{
    auto *left = new QGroupBox(leftTitle, this);
    auto *leftLayout = new QVBoxLayout(left);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("查找（货号或名称）"), left));
    search_ = new QLineEdit(left);
    search_->setObjectName(QStringLiteral("EditSearch"));
    searchRow->addWidget(search_, 1);
    leftLayout->addLayout(searchRow);
    goods_ = new QueryGrid(dm, left);
    goods_->setObjectName(QStringLiteral("GoodsGrid"));
    leftLayout->addWidget(goods_, 1);

    auto *right = new QGroupBox(rightTitle, this);
    auto *rightLayout = new QVBoxLayout(right);
    lines_ = new QTableView(right);
    lines_->setObjectName(QStringLiteral("LinesGrid"));
    linesModel_ = new ResultSetModel(this);
    lines_->setModel(linesModel_);
    lines_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lines_->setSelectionMode(QAbstractItemView::SingleSelection);
    lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lines_->setTabKeyNavigation(false);
    lines_->verticalHeader()->hide();
    rightLayout->addWidget(lines_, 1);

    auto *panes = new QHBoxLayout;
    panes->addWidget(left, 3);
    panes->addWidget(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    const auto b = addButtonRow(this, layout, {QStringLiteral("确定"), QStringLiteral("删除")});
    connect(b[0], &QPushButton::clicked, this, &QDialog::accept);
    connect(b[1], &QPushButton::clicked, this, &GoodsPickerBase::deleteLine);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString &t) { search(t); });
    // Down from the search box goes to the list, as the till does.
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        goods_->view()->setFocus();
        if (goods_->model()->rowCount() == 1)
            choose(0);
    });
    connect(goods_, &QueryGrid::rowActivated, this, [this](int row) {
        choose(row);
        reloadLines();
    });
    resize(980, 560);
}

void GoodsPickerBase::showEvent(QShowEvent *e)
{
    search_->clear();
    search(QString());
    reloadLines();
    QDialog::showEvent(e);
    search_->setFocus();
}

void GoodsPickerBase::reloadLines()
{
    try {
        linesModel_->setResult(
            dm_.ADOtemp().run(QStringLiteral("select * from %1 order by id").arg(scratchLineTable(side_))),
            lineColumns_);
    } catch (const AppError &e) {
        Msg::error(this, e.text);
    }
    if (linesModel_->rowCount() > 0)
        lines_->setCurrentIndex(linesModel_->index(linesModel_->rowCount() - 1, 0));
}

void GoodsPickerBase::deleteLine()
{
    const int row = lines_->currentIndex().row();
    if (linesModel_->rowCount() == 0 || row < 0)
        return;
    try {
        removeScratchLine(dm_.ADOtemp(), side_, linesModel_->value(row, QStringLiteral("临时码")).asString());
    } catch (const AppError &e) {
        Msg::error(this, e.text);
    }
    reloadLines();
}
