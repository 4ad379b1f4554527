#pragma once
// What the two goods pickers share: a goods list on the left with a search box over article
// numbers and names, the lines composed so far on the right, "确定" and "删除".
#include "core/GoodsBarcodes.h"
#include "core/ScratchDocument.h"

#include <QDialog>

class QLineEdit;
class QTableView;
namespace db {
class TDM;
}
namespace ui {
class QueryGrid;
class ResultSetModel;
} // namespace ui

namespace ui {
using namespace db;
using namespace core;

class GoodsPickerBase : public QDialog {
    Q_OBJECT
public:
    GoodsPickerBase(TDM &dm, ScratchSide side, const QString &leftTitle, const QString &rightTitle,
                    QWidget *parent = nullptr);

    // Reads the composed lines again.
    void reloadLines();

public slots:
    // Removes the line under the cursor of the composed lines with its size rows.
    void deleteLine();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The goods list for the search text.
    virtual void search(const QString &text) = 0;
    // A goods row was chosen: open the entry dialog for it.
    virtual void choose(int row) = 0;
    // A barcode was scanned into the search box: open the entry dialog of its article with one
    // piece of its size and colour already in the grid.
    virtual void choosePiece(const ScannedPiece &piece) = 0;
    void setLineColumns(const QStringList &columns) { lineColumns_ = columns; }
    QueryGrid *goodsGrid() const { return goods_; }

    TDM &dm_;
    ScratchSide side_;

private:
    QueryGrid *goods_;
    QLineEdit *search_;
    QTableView *lines_;
    ResultSetModel *linesModel_;
    QStringList lineColumns_;
};

} // namespace ui
