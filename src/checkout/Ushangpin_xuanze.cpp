#include "checkout/Ushangpin_xuanze.h"

#include "core/CheckoutLookups.h"
#include "db/Udm.h"
#include "shell/MessageBox.h"
#include "shell/SizeColorGrid.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace ui {
using namespace db;
using namespace core;

TFshangpin_xuanze::TFshangpin_xuanze(TDM &dm, QWidget *parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("Fshangpin_xuanze"));
    setWindowTitle(QStringLiteral("商品选择"));
    grid_ = new SizeColorGrid(this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("库存数量：方向键选择尺码和颜色，回车或双击确定，Esc 取消"), this));
    layout->addWidget(grid_, 1);
    connect(grid_, &SizeColorGrid::doubleClicked, this, &TFshangpin_xuanze::choose);
    resize(560, 320);
}

void TFshangpin_xuanze::prepare(const QString &sizeRule, const QString &colorGroup, qint64 goodsCode,
                                const QString &warehouse)
{
    size_.clear();
    color_.clear();
    try {
        grid_->setMatrix(warehouseSizeStock(dm_.main(), sizeRule, colorGroup, goodsCode, warehouse));
    } catch (const AppError &e) {
        grid_->clearToCorner();
        Msg::error(this, e.text);
    }
    grid_->focusFirstCell();
}

void TFshangpin_xuanze::choose()
{
    const QModelIndex i = grid_->currentIndex();
    if (!grid_->sizeColorModel()->isDataCell(i))
        return;
    size_ = grid_->sizes().value(i.column() - 1);
    color_ = grid_->colors().value(i.row() - 1);
    accept();
}

bool TFshangpin_xuanze::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ui
