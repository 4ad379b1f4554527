#include "stock/StockEntryDialog.h"

#include "core/GoodsBarcodes.h"
#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/SizeColorGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace ui {
using namespace db;

namespace {

SizeColorGrid *cellGrid(QWidget *parent, const QString &objectName)
{
    auto *g = new SizeColorGrid(parent);
    g->setObjectName(objectName);
    return g;
}

} // namespace

StockEntryDialog::StockEntryDialog(TDM &dm, ScratchSide side, QWidget *parent)
    : QDialog(parent), dm_(dm), side_(side)
{
    const bool out = side == ScratchSide::Out;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("数量：方向键、Tab、回车在格子间移动，空格加一件，Ctrl+回车确定，Esc 取消"), this));
    auto *scanRow = new QHBoxLayout;
    scanRow->addWidget(new QLabel(QStringLiteral("扫描条码"), this));
    scan_ = new QLineEdit(this);
    scan_->setObjectName(QStringLiteral("EditScan"));
    scanRow->addWidget(scan_, 1);
    scanNote_ = new QLabel(this);
    scanNote_->setObjectName(QStringLiteral("LabelScan"));
    scanRow->addWidget(scanNote_, 2);
    layout->addLayout(scanRow);
    connect(scan_, &QLineEdit::returnPressed, this, &StockEntryDialog::scan);
    QWidget *buttonsParent = this;
    QBoxLayout *buttonsLayout = layout;
    if (out) {
        // What the warehouse holds above what goes out, the buttons in a box of their own.
        auto *stockBox = upperBox_ = new QGroupBox(QStringLiteral("库存信息"), this);
        stock_ = cellGrid(stockBox, QStringLiteral("StringGrid2"));
        stock_->setFocusPolicy(Qt::NoFocus);
        (new QVBoxLayout(stockBox))->addWidget(stock_);
        auto *entryBox = lowerBox_ = new QGroupBox(QStringLiteral("数量"), this);
        entry_ = cellGrid(entryBox, QStringLiteral("StringGrid1"));
        (new QVBoxLayout(entryBox))->addWidget(entry_);
        auto *actions = new QGroupBox(QStringLiteral("操作"), this);
        layout->addWidget(stockBox, 1);
        layout->addWidget(entryBox, 1);
        layout->addWidget(actions);
        buttonsParent = actions;
        buttonsLayout = new QVBoxLayout(actions);
    } else {
        entry_ = cellGrid(this, QStringLiteral("StringGrid1"));
        layout->addWidget(entry_, 1);
    }
    entry_->setEditableCells(true);
    entry_->setShowTotals(true);
    const auto b =
        addButtonRow(buttonsParent, buttonsLayout, {QStringLiteral("确定"), QStringLiteral("取消")});
    connect(b[0], &QPushButton::clicked, this, &StockEntryDialog::Button1Click);
    // Tab moves between the cells: Ctrl+Enter confirms from the keyboard.
    for (const QKeySequence &k :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(k, this), &QShortcut::activated, b[0], &QPushButton::click);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
    if (out) {
        resize(640, 600);
    } else {
        setWindowTitle(QStringLiteral("入库编辑"));
        resize(560, 320);
    }
}

void StockEntryDialog::prepareGrids(const ScratchGoods &goods, const QString &sizeRule,
                                    const QString &colorGroup, const QString &warehouse)
{
    goods_ = goods;
    const bool ok = Msg::attempt(this, [&] {
        const QStringList sizes = sizesOfRule(dm_.main(), sizeRule),
                          colors = colorsOfGroup(dm_.main(), colorGroup);
        if (stock_)
            stock_->setMatrix(upperGrid(warehouse));
        entry_->setAxes(sizes, colors);
    });
    for (SizeColorGrid *g : {stock_, entry_}) {
        if (!g)
            continue;
        if (!ok)
            g->clearToCorner();
        g->setCornerText(QStringLiteral("颜色/尺码"));
    }
    scan_->clear();
    scanNote_->clear();
    entry_->focusFirstCell();
}

void StockEntryDialog::addPiece(const QString &size, const QString &color)
{
    entry_->commitEdit();
    const QModelIndex cell = entry_->cellIndex(size, color);
    if (!cell.isValid() || !entry_->addOne(cell)) {
        scanNote_->setText(cell.isValid()
                               ? QStringLiteral("%1不是件数，请先改正").arg(SizeColorMatrix::cellName(size, color))
                               : QStringLiteral("本商品的尺码颜色表中没有%1").arg(SizeColorMatrix::cellName(size, color)));
        Msg::beep();
        return;
    }
    scanNote_->setText(QStringLiteral("%1 %2：%3 件").arg(color, size, entry_->cellText(size, color)));
    scan_->setFocus();
    scan_->clear();
}

void StockEntryDialog::scan()
{
    const QString text = scan_->text();
    std::optional<ScannedPiece> piece;
    if (!Msg::attempt(this, [&] { piece = pieceOfBarcode(dm_.main(), text); }))
        return;
    scan_->selectAll(); // a refused scan is replaced by the next
    if (!piece) {
        scanNote_->setText(QStringLiteral("没有条码“%1”的商品").arg(text.trimmed()));
        Msg::beep();
    } else if (piece->goodsCode != goods_.code) {
        scanNote_->setText(QStringLiteral("条码“%1”是%2（货号 %3）的，不是本商品：请先确定本商品")
                               .arg(piece->barcode, piece->name, piece->article));
        Msg::beep();
    } else {
        addPiece(piece->size, piece->color);
    }
}

void StockEntryDialog::Button1Click()
{
    if (!entry_->commitEdit())
        return;
    SizeColorMatrix m;
    try {
        m = entry_->matrix();
    } catch (const MoneyError &e) {
        Msg::info(this, e.text);
        entry_->setFocus();
        return;
    }
    if (Msg::attempt(this, [&] { store(m); }))
        accept();
}

void StockEntryDialog::setBoxTitles(const QString &upper, const QString &lower)
{
    if (upperBox_)
        upperBox_->setTitle(upper);
    if (lowerBox_)
        lowerBox_->setTitle(lower);
}

SizeColorMatrix StockEntryDialog::upperGrid(const QString &warehouse)
{
    return stockMatrix(dm_.main(), goods_.code, warehouse);
}

void StockEntryDialog::store(const SizeColorMatrix &m)
{
    addScratchLine(dm_.ADOtemp(), side_, goods_, m);
}

} // namespace ui
