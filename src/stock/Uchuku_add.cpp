#include "stock/Uchuku_add.h"

#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "db/Query.h"
#include "shell/SizeColorGrid.h"
#include "db/Udm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TFchuku_add::TFchuku_add(TDM &dm, QWidget *parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("Fchuku_add"));
    auto *stockBox = new QGroupBox(QStringLiteral("库存信息"), this);
    stock_ = new SizeColorGrid(stockBox);
    stock_->setObjectName(QStringLiteral("StringGrid2"));
    stock_->setFocusPolicy(Qt::NoFocus);
    (new QVBoxLayout(stockBox))->addWidget(stock_);
    entryBox_ = new QGroupBox(QStringLiteral("退货信息"), this);
    entry_ = new SizeColorGrid(entryBox_);
    entry_->setObjectName(QStringLiteral("StringGrid1"));
    entry_->setEditableCells(true);
    entry_->setShowTotals(true);
    (new QVBoxLayout(entryBox_))->addWidget(entry_);
    auto *actions = new QGroupBox(QStringLiteral("操作"), this);
    auto *actionLayout = new QVBoxLayout(actions);
    const auto b = addButtonRow(actions, actionLayout, {QStringLiteral("确定"), QStringLiteral("取消")});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("数量：方向键、Tab、回车在格子间移动，Ctrl+回车确定，Esc 取消"), this));
    layout->addWidget(stockBox, 1);
    layout->addWidget(entryBox_, 1);
    layout->addWidget(actions);
    connect(b[0], &QPushButton::clicked, this, &TFchuku_add::Button1Click);
    // Tab moves between the cells: Ctrl+Enter confirms from the keyboard.
    for (const QKeySequence &k :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(k, this), &QShortcut::activated, b[0], &QPushButton::click);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 600);
}

void TFchuku_add::prepare(const ScratchGoods &goods, const QString &sizeRule, const QString &colorGroup,
                          const QString &warehouse, const QString &caption)
{
    goods_ = goods;
    setWindowTitle(caption);
    try {
        const QStringList sizes = sizesOfRule(dm_.main(), sizeRule),
                          colors = colorsOfGroup(dm_.main(), colorGroup);
        SizeColorMatrix stock(sizes, colors);
        Query q(dm_.main(),
                QStringLiteral("select * from 库存尺码表 where 库房名称=:库房名称 and 商品编码=:商品编码"));
        q.bindText(QStringLiteral("库房名称"), warehouse)
            .bindInt(QStringLiteral("商品编码"), goods.code)
            .open();
        for (; !q.eof(); q.next())
            stock.set(q.str(QStringLiteral("商品尺码")), q.str(QStringLiteral("颜色")),
                      q.quantity(QStringLiteral("数量")));
        stock_->setMatrix(stock);
        entry_->setAxes(sizes, colors);
    } catch (const AppError &e) {
        stock_->clearToCorner();
        entry_->clearToCorner();
        Msg::error(this, e.text);
    }
    stock_->setCornerText(QStringLiteral("颜色/尺码"));
    entry_->setCornerText(QStringLiteral("颜色/尺码"));
    entry_->focusFirstCell();
}

void TFchuku_add::Button1Click()
{
    SizeColorMatrix m;
    try {
        m = entry_->matrix();
    } catch (const MoneyError &e) {
        Msg::info(this, e.text);
        entry_->setFocus();
        return;
    }
    try {
        addScratchLine(dm_.ADOtemp(), ScratchSide::Out, goods_, m);
    } catch (const AppError &e) {
        Msg::error(this, e.text);
        return;
    }
    accept();
}
