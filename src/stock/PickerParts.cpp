#include "stock/PickerParts.h"

#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/QueryGrid.h"
#include "shell/ResultSetModel.h"
#include "stock/DocumentParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {
using namespace db;

GoodsPickerBase::GoodsPickerBase(TDM &dm, ScratchSide side, const QString &leftTitle,
                                 const QString &rightTitle, QWidget *parent)
    : QDialog(parent), dm_(dm), side_(side)
{
    auto *left = new QGroupBox(leftTitle, this);
    auto *leftLayout = new QVBoxLayout(left);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("查找（货号、名称或扫描条码）"), left));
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
    makeRowList(lines_);
    // Article numbers are the widest figures here; the last column takes the spare width.
    lines_->horizontalHeader()->setStretchLastSection(true);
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
    // Enter takes the one article found straight to its grid; otherwise the list takes over.
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        // A barcode names one piece: it goes before any article number the text also begins.
        std::optional<ScannedPiece> piece;
        if (!Msg::attempt(this, [&] { piece = pieceOfBarcode(dm_.main(), search_->text()); }))
            return;
        if (piece) {
            choosePiece(*piece);
            reloadLines();
            search_->setFocus();
            search_->selectAll();
            return;
        }
        if (goods_->model()->rowCount() == 1) {
            emit goods_->rowActivated(0);
            return;
        }
        goods_->view()->setFocus();
    });
    connect(goods_, &QueryGrid::rowActivated, this, [this](int row) {
        choose(row);
        reloadLines();
        // Ready for the next article number.
        search_->setFocus();
        search_->selectAll();
    });
    search_->installEventFilter(this);
    resize(980, 560);
}

bool GoodsPickerBase::eventFilter(QObject *watched, QEvent *event)
{
    // Down from the search box goes into the list.
    if (watched == search_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        goods_->view()->setFocus();
        if (!goods_->view()->currentIndex().isValid() && goods_->model()->rowCount() > 0)
            goods_->view()->setCurrentIndex(goods_->model()->index(0, 0));
        return true;
    }
    return QDialog::eventFilter(watched, event);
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
    Msg::attempt(this, [&] { linesModel_->setResult(scratchLines(dm_.ADOtemp(), side_), lineColumns_); });
    for (int c = 0; c < linesModel_->columnCount(); ++c)
        lines_->setColumnWidth(c, c + 1 == linesModel_->columnCount() ? 50 : 80);
    if (linesModel_->rowCount() > 0)
        lines_->setCurrentIndex(linesModel_->index(linesModel_->rowCount() - 1, 0));
}

void GoodsPickerBase::deleteLine()
{
    if (removeLineUnderCursor(this, dm_.ADOtemp(), side_, *lines_))
        reloadLines();
}

} // namespace ui
