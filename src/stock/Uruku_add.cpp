#include "stock/Uruku_add.h"

#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/SizeColorGrid.h"
#include "db/Udm.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TFruku_add::TFruku_add(TDM &dm, QWidget *parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("Fruku_add"));
    setWindowTitle(QStringLiteral("入库编辑"));
    grid_ = new SizeColorGrid(this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->setEditableCells(true);
    grid_->setShowTotals(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("数量：方向键、Tab、回车在格子间移动，Ctrl+回车确定，Esc 取消"), this));
    layout->addWidget(grid_, 1);
    const auto b = addButtonRow(this, layout, {QStringLiteral("确定"), QStringLiteral("取消")});
    connect(b[0], &QPushButton::clicked, this, &TFruku_add::Button1Click);
    // Tab moves between the cells: Ctrl+Enter confirms from the keyboard.
    for (const QKeySequence &k :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(k, this), &QShortcut::activated, b[0], &QPushButton::click);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 320);
}

void TFruku_add::prepare(const ScratchGoods &goods, const QString &sizeRule, const QString &colorGroup)
{
    goods_ = goods;
    setWindowTitle(QStringLiteral("入库编辑 - %1 %2").arg(goods.article, goods.name));
    try {
        grid_->setAxes(sizesOfRule(dm_.main(), sizeRule), colorsOfGroup(dm_.main(), colorGroup));
    } catch (const AppError &e) {
        grid_->clearToCorner();
        Msg::error(this, e.text);
    }
    grid_->setCornerText(QStringLiteral("颜色/尺码"));
    grid_->focusFirstCell();
}

void TFruku_add::Button1Click()
{
    SizeColorMatrix m;
    try {
        m = grid_->matrix();
    } catch (const MoneyError &e) {
        Msg::info(this, e.text);
        grid_->setFocus();
        return;
    }
    try {
        addScratchLine(dm_.ADOtemp(), ScratchSide::In, goods_, m);
    } catch (const AppError &e) {
        Msg::error(this, e.text);
        return;
    }
    accept();
}
