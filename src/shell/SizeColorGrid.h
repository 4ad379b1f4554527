#pragma once
// The one grid of an article's sizes and colours: the headings in the first row and column
// (with a corner text), a quantity or nothing in every data cell, optionally the totals in a
// last row and column. The main window shows stock in it; the pickers and the stock entry
// dialogs type quantities into it, moving with the arrow keys, Tab and Enter.
#include "core/SizeColorMatrix.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QTableView>

namespace ui {
using namespace core;

class SizeColorModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SizeColorModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setAxes(const QStringList &sizes, const QStringList &colors);
    // Shows the matrix's quantities (the axes become the matrix's).
    void setMatrix(const SizeColorMatrix &m);
    // The typed cells read as quantities; refuses the first bad cell (a message naming its
    // colour and size) without changing anything.
    SizeColorMatrix matrix() const;
    void clearCells();
    // A colour for each data cell, colour-major as the matrix; an invalid one leaves the cell
    // plain. New axes or a new matrix clear them.
    void setCellBackgrounds(const QList<QColor> &colorMajor);
    void setCornerText(const QString &t);
    void setEditable(bool on) { editable_ = on; }
    bool editable() const { return editable_; }
    void setShowTotals(bool on);

    const QStringList &sizes() const { return sizes_; }
    const QStringList &colors() const { return colors_; }
    bool setCellText(const QString &size, const QString &color, const QString &text);
    QString cellText(const QString &size, const QString &color) const;
    // By grid position, headings included.
    QString textAt(int row, int column) const;
    bool isDataCell(const QModelIndex &i) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool totalRow(int row) const { return totals_ && row == int(colors_.size()) + 1; }
    bool totalColumn(int column) const { return totals_ && column == int(sizes_.size()) + 1; }
    QString totalText(int row, int column) const;

    QStringList sizes_, colors_;
    QStringList texts_; // colour-major, as typed
    QList<QColor> backgrounds_;
    QString corner_;
    bool editable_ = false;
    bool totals_ = false;
};


class SizeColorGrid : public QTableView {
    Q_OBJECT
public:
    explicit SizeColorGrid(QWidget *parent = nullptr);

    SizeColorModel *sizeColorModel() const { return model_; }
    // Lays the grid out for these sizes and colours; every data cell starts empty.
    void setAxes(const QStringList &sizes, const QStringList &colors);
    void setMatrix(const SizeColorMatrix &m);
    // The quantities of the stored cells; refuses a bad cell (see SizeColorModel). A cell still
    // being typed is stored by commitEdit() first.
    SizeColorMatrix matrix() const { return model_->matrix(); }
    // Stores the text of a cell that is being typed, if the cell takes it (see takes()); when it
    // does not, its editor stays open with the text, and false is returned.
    bool commitEdit();
    // Whether a cell takes what was typed into it. A count past fixed4::Limit is refused at once,
    // in a message naming the cell; more than SizeColorMatrix::UsualMostPieces is taken only when
    // the person confirms it. Text that is no count is taken, and refused with the other cells
    // when the grid is read.
    bool takes(const QString &text, const QModelIndex &index);
    // While a cell's question is on screen its editor keeps what was typed.
    bool asking() const { return asking_; }
    // Only the corner cell.
    void clearToCorner() { setAxes({}, {}); }
    void clearCells() { model_->clearCells(); }
    void setEditableCells(bool editable);
    // One more piece in a data cell that holds a whole count or nothing (Space, a scan); false,
    // with the cell unchanged, for anything else or a count the person declines.
    bool addOne(const QModelIndex &cell);
    // The data cell of a size and colour; invalid when the grid has no such heading.
    QModelIndex cellIndex(const QString &size, const QString &color) const;
    // Cells that hold texts (barcodes), not counts: taken as typed, wide enough for 13 digits.
    void setTextCells(bool on);
    void setCornerText(const QString &t) { model_->setCornerText(t); }
    void setShowTotals(bool on) { model_->setShowTotals(on); }

    QStringList sizes() const { return model_->sizes(); }
    QStringList colors() const { return model_->colors(); }
    bool setCellText(const QString &size, const QString &color, const QString &text)
    {
        return model_->setCellText(size, color, text);
    }
    QString cellText(const QString &size, const QString &color) const
    {
        return model_->cellText(size, color);
    }
    QString cellText(int row, int column) const { return model_->textAt(row, column); }
    // Puts the cursor on the first data cell.
    void focusFirstCell();
    // Moves the cursor from a data cell by rows and columns; with `wrap` past the end of a row
    // to the start of the next.
    void moveFrom(const QModelIndex &from, int dRow, int dColumn, bool wrap);
    void editorOpened(QWidget *editor, const QModelIndex &index);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    void fitHeadings();
    QModelIndex step(const QModelIndex &from, int dRow, int dColumn, bool wrap) const;
    SizeColorModel *model_;
    QPointer<QWidget> editor_;
    QPersistentModelIndex editorIndex_;
    bool asking_ = false, declined_ = false, textCells_ = false;
    // The count last confirmed, and its cell: leaving the cell after the answer asks no more.
    QPersistentModelIndex confirmedIndex_;
    QString confirmedText_;
};

} // namespace ui
