#include "shell/SizeColorGrid.h"

#include "shell/MessageBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace ui {

void SizeColorModel::setAxes(const QStringList &sizes, const QStringList &colors)
{
    beginResetModel();
    sizes_ = sizes;
    colors_ = colors;
    texts_ = QStringList(sizes.size() * colors.size(), QString());
    backgrounds_.clear();
    endResetModel();
}

void SizeColorModel::setMatrix(const SizeColorMatrix &m)
{
    beginResetModel();
    sizes_ = m.sizes();
    colors_ = m.colors();
    texts_.clear();
    backgrounds_.clear();
    for (int c = 0; c < m.colorCount(); ++c)
        for (int s = 0; s < m.sizeCount(); ++s) {
            const auto q = m.cell(c, s);
            texts_ << (q ? q->toString() : QString());
        }
    endResetModel();
}

void SizeColorModel::setCellBackgrounds(const QList<QColor> &colorMajor)
{
    backgrounds_ = colorMajor;
    if (rowCount() > 1 && columnCount() > 1)
        emit dataChanged(index(1, 1), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

SizeColorMatrix SizeColorModel::matrix() const
{
    SizeColorMatrix m(sizes_, colors_);
    for (int c = 0; c < colors_.size(); ++c)
        for (int s = 0; s < sizes_.size(); ++s)
            m.setCell(c, s, SizeColorMatrix::parseCell(texts_[c * sizes_.size() + s], sizes_[s], colors_[c]));
    return m;
}

void SizeColorModel::clearCells()
{
    for (QString &t : texts_)
        t.clear();
    if (rowCount() > 1 && columnCount() > 1)
        emit dataChanged(index(1, 1), index(rowCount() - 1, columnCount() - 1));
}

void SizeColorModel::setCornerText(const QString &t)
{
    corner_ = t;
    emit dataChanged(index(0, 0), index(0, 0));
}

void SizeColorModel::setShowTotals(bool on)
{
    beginResetModel();
    totals_ = on;
    endResetModel();
}

bool SizeColorModel::setCellText(const QString &size, const QString &color, const QString &text)
{
    const int s = int(sizes_.indexOf(size)), c = int(colors_.indexOf(color));
    if (s < 0 || c < 0)
        return false;
    return setData(index(c + 1, s + 1), text, Qt::EditRole);
}

QString SizeColorModel::cellText(const QString &size, const QString &color) const
{
    const int s = int(sizes_.indexOf(size)), c = int(colors_.indexOf(color));
    return s < 0 || c < 0 ? QString() : texts_[c * sizes_.size() + s];
}

QString SizeColorModel::textAt(int row, int column) const
{
    return data(index(row, column), Qt::DisplayRole).toString();
}

bool SizeColorModel::isDataCell(const QModelIndex &i) const
{
    return i.isValid() && i.row() >= 1 && i.row() <= colors_.size() && i.column() >= 1
           && i.column() <= sizes_.size();
}

int SizeColorModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    const int rows = int(colors_.size()) + 1;
    return totals_ && !colors_.isEmpty() ? rows + 1 : rows;
}

int SizeColorModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    const int columns = int(sizes_.size()) + 1;
    return totals_ && !sizes_.isEmpty() ? columns + 1 : columns;
}

QString SizeColorModel::totalText(int row, int column) const
{
    // Totals are of what reads as a number; a cell still being typed wrongly counts as nothing.
    auto quantity = [this](int c, int s) {
        return Quantity::tryParse(texts_[c * sizes_.size() + s]).value_or(Quantity());
    };
    Quantity t;
    for (int c = 0; c < colors_.size(); ++c)
        for (int s = 0; s < sizes_.size(); ++s)
            if ((totalRow(row) || c == row - 1) && (totalColumn(column) || s == column - 1))
                t += quantity(c, s);
    return t.toString();
}

QVariant SizeColorModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row(), c = index.column();
    const bool heading = r == 0 || c == 0;
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (r == 0 && c == 0)
            return corner_;
        if (r == 0)
            return totalColumn(c) ? QStringLiteral("合计") : sizes_.value(c - 1);
        if (c == 0)
            return totalRow(r) ? QStringLiteral("合计") : colors_.value(r - 1);
        if (totalRow(r) || totalColumn(c))
            return totalText(r, c);
        return texts_.value((r - 1) * sizes_.size() + (c - 1));
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::BackgroundRole && (heading || totalRow(r) || totalColumn(c)))
        return QApplication::palette().button();
    if (role == Qt::BackgroundRole) {
        const QColor b = backgrounds_.value((r - 1) * sizes_.size() + (c - 1));
        return b.isValid() ? QVariant(b) : QVariant();
    }
    return {};
}

bool SizeColorModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !isDataCell(index))
        return false;
    texts_[(index.row() - 1) * sizes_.size() + (index.column() - 1)] = value.toString().trimmed();
    emit dataChanged(index, index);
    if (totals_)
        emit dataChanged(this->index(1, 1), this->index(rowCount() - 1, columnCount() - 1));
    return true;
}

Qt::ItemFlags SizeColorModel::flags(const QModelIndex &index) const
{
    if (!isDataCell(index))
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_)
        f |= Qt::ItemIsEditable;
    return f;
}

namespace {

// The cell editor: Enter and the arrow keys store what was typed and go on to the next cell,
// as on a paper delivery note.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(SizeColorGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        auto *e = new QLineEdit(parent);
        e->setAlignment(Qt::AlignCenter);
        e->setFrame(false);
        grid_->editorOpened(e, index);
        Q_UNUSED(option);
        return e;
    }

    // Every way out of a cell's editor stores through here: what the cell does not take stays
    // out of the grid.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (grid_->takes(static_cast<QLineEdit *>(editor)->text(), index))
            QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        // The question's box takes the focus from the editor: that is no leaving of the cell.
        if (event->type() == QEvent::FocusOut && grid_->asking())
            return false;
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            int dRow = 0, dColumn = 0;
            bool wrap = false;
            switch (key) {
            case Qt::Key_Return:
            case Qt::Key_Enter: dColumn = 1, wrap = true; break;
            case Qt::Key_Left: dColumn = -1; break;
            case Qt::Key_Right: dColumn = 1; break;
            case Qt::Key_Up: dRow = -1; break;
            case Qt::Key_Down: dRow = 1; break;
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                // Tab goes on as the view has it, into the next cell's editor, once this cell
                // takes the text.
                if (grid_->takes(static_cast<QLineEdit *>(editor)->text(), grid_->currentIndex()))
                    return QStyledItemDelegate::eventFilter(object, event);
                static_cast<QLineEdit *>(editor)->selectAll();
                return true;
            default: return QStyledItemDelegate::eventFilter(object, event);
            }
            const QModelIndex from = grid_->currentIndex();
            // A count the cell does not take keeps the cursor in the cell, its text ready to
            // correct.
            if (!grid_->commitEdit())
                return true;
            QMetaObject::invokeMethod(
                grid_, [g = grid_, from, dRow, dColumn, wrap] { g->moveFrom(from, dRow, dColumn, wrap); },
                Qt::QueuedConnection);
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    SizeColorGrid *grid_;
};

} // namespace

SizeColorGrid::SizeColorGrid(QWidget *parent) : QTableView(parent), model_(new SizeColorModel(this))
{
    setModel(model_);
    setItemDelegate(new CellDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(56);
    verticalHeader()->setDefaultSectionSize(24);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
}

void SizeColorGrid::setAxes(const QStringList &sizes, const QStringList &colors)
{
    model_->setAxes(sizes, colors);
    fitHeadings();
}

void SizeColorGrid::setMatrix(const SizeColorMatrix &m)
{
    model_->setMatrix(m);
    fitHeadings();
}

void SizeColorGrid::fitHeadings()
{
    // The colour column is as wide as its longest heading ("颜色/尺码", "藏青"), the others keep
    // the width of a few digits.
    int width = horizontalHeader()->defaultSectionSize();
    for (const QString &t : model_->colors() + QStringList{model_->textAt(0, 0), QStringLiteral("颜色/尺码")})
        width = std::max(width, fontMetrics().horizontalAdvance(t) + 16);
    setColumnWidth(0, width);
}

void SizeColorGrid::editorOpened(QWidget *editor, const QModelIndex &index)
{
    editor_ = editor;
    editorIndex_ = index;
}

bool SizeColorGrid::commitEdit()
{
    // A cell still being typed counts: "确定" by a shortcut takes no focus from it.
    if (!editor_ || state() != EditingState)
        return true;
    declined_ = false;
    itemDelegate()->setModelData(editor_, model_, editorIndex_);
    if (declined_) {
        editor_->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(editor_.data()))
            e->selectAll();
        return false;
    }
    closeEditor(editor_, QAbstractItemDelegate::NoHint);
    return true;
}

bool SizeColorGrid::takes(const QString &text, const QModelIndex &index)
{
    if (textCells_)
        return true;
    const auto q = Quantity::tryParse(text);
    if (!q || !model_->isDataCell(index) || (index == confirmedIndex_ && text == confirmedText_))
        return true;
    const QString cell = SizeColorMatrix::cellName(model_->sizes().value(index.column() - 1),
                                                   model_->colors().value(index.row() - 1));
    const QScopedValueRollback<bool> asking(asking_, true);
    bool taken = true;
    if (!q->withinLimit()) {
        Msg::info(this, cell + fixed4::pastLimit(text));
        taken = false;
    } else if (*q > Quantity::fromInt(SizeColorMatrix::UsualMostPieces)) {
        taken = Msg::ask(this, cell
                                   + QStringLiteral("是 %1 件，超过了 %2 件。确实有这么多吗？")
                                         .arg(q->toString())
                                         .arg(SizeColorMatrix::UsualMostPieces));
        if (taken) {
            confirmedIndex_ = index;
            confirmedText_ = text;
        }
    }
    declined_ = !taken;
    return taken;
}

bool SizeColorGrid::addOne(const QModelIndex &cell)
{
    if (!model_->isDataCell(cell))
        return false;
    bool whole = false;
    const QString text = cell.data(Qt::EditRole).toString().trimmed();
    const qint64 n = text.isEmpty() ? 0 : text.toLongLong(&whole);
    const QString next = QString::number(n + 1);
    if (!(text.isEmpty() || (whole && n >= 0)) || !takes(next, cell))
        return false;
    return model_->setData(cell, next, Qt::EditRole);
}

QModelIndex SizeColorGrid::cellIndex(const QString &size, const QString &color) const
{
    const int s = int(model_->sizes().indexOf(size)), c = int(model_->colors().indexOf(color));
    return s < 0 || c < 0 ? QModelIndex() : model_->index(c + 1, s + 1);
}

void SizeColorGrid::setTextCells(bool on)
{
    textCells_ = on;
    horizontalHeader()->setDefaultSectionSize(on ? fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")) + 16
                                                 : horizontalHeader()->defaultSectionSize());
}

void SizeColorGrid::setEditableCells(bool editable)
{
    model_->setEditable(editable);
    // Typing into the cell under the cursor edits it; merely moving the cursor does not, so the
    // arrow keys go from cell to cell.
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                   | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    // In an entry grid Tab goes from cell to cell; in a read-only one it leaves the grid.
    setTabKeyNavigation(editable);
}

void SizeColorGrid::focusFirstCell()
{
    if (model_->sizes().isEmpty() || model_->colors().isEmpty())
        return;
    setCurrentIndex(model_->index(1, 1));
    setFocus();
}

QModelIndex SizeColorGrid::step(const QModelIndex &from, int dRow, int dColumn, bool wrap) const
{
    const int rows = int(model_->colors().size()), columns = int(model_->sizes().size());
    if (rows == 0 || columns == 0)
        return from;
    int r = from.isValid() && model_->isDataCell(from) ? from.row() : 1;
    int c = from.isValid() && model_->isDataCell(from) ? from.column() : 1;
    if (!model_->isDataCell(from))
        return model_->index(1, 1);
    r += dRow;
    c += dColumn;
    if (wrap) {
        if (c > columns) {
            c = 1;
            r = r >= rows ? 1 : r + 1;
        } else if (c < 1) {
            c = columns;
            r = r <= 1 ? rows : r - 1;
        }
    }
    r = std::clamp(r, 1, rows);
    c = std::clamp(c, 1, columns);
    return model_->index(r, c);
}

void SizeColorGrid::moveFrom(const QModelIndex &from, int dRow, int dColumn, bool wrap)
{
    setCurrentIndex(step(from, dRow, dColumn, wrap));
}

QModelIndex SizeColorGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex cur = currentIndex();
    switch (action) {
    case MoveLeft: return step(cur, 0, -1, false);
    case MoveRight: return step(cur, 0, 1, false);
    case MoveUp: return step(cur, -1, 0, false);
    case MoveDown: return step(cur, 1, 0, false);
    case MoveNext: return step(cur, 0, 1, true);
    case MovePrevious: return step(cur, 0, -1, true);
    default: return QTableView::moveCursor(action, modifiers);
    }
}

void SizeColorGrid::keyPressEvent(QKeyEvent *e)
{
    if (model_->editable() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && state() != EditingState) {
        moveFrom(currentIndex(), 0, 1, true);
        return;
    }
    if (model_->editable() && (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace)
        && state() != EditingState) {
        model_->setData(currentIndex(), QString(), Qt::EditRole);
        return;
    }
    // Space adds a piece to the cell: counting a rack, one garment after the other.
    if (model_->editable() && !textCells_ && e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier
        && state() != EditingState && model_->isDataCell(currentIndex())) {
        addOne(currentIndex());
        return;
    }
    QTableView::keyPressEvent(e);
}

bool SizeColorGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!model_->isDataCell(index))
        return false;
    return QTableView::edit(index, trigger, event);
}

} // namespace ui
