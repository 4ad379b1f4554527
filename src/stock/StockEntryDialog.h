#pragma once
// The entry dialog of the stock documents: pieces per size and colour of one article, written
// into the scratch tables of its side as one line when confirmed. A stock-out entry shows the
// article's stock in the warehouse above the pieces to take out.
#include "core/ScratchDocument.h"

#include <QDialog>

namespace db {
class TDM;
}
class QGroupBox;
class QLabel;
class QLineEdit;
namespace ui {
class SizeColorGrid;
}

namespace ui {
using namespace db;
using namespace core;

class StockEntryDialog : public QDialog {
    Q_OBJECT
public:
    StockEntryDialog(TDM &dm, ScratchSide side, QWidget *parent = nullptr);

public slots:
    // Checks every cell, then writes the line; a bad cell keeps the dialog open, nothing written.
    void Button1Click();
    // One more piece of a size and colour of this article, as a scan brings it; the scan box
    // takes the next scan.
    void addPiece(const QString &size, const QString &color);

protected:
    // Lays the grid out for an article and empties it; a stock-out entry reads the article's
    // stock in `warehouse` (upperGrid()).
    void prepareGrids(const ScratchGoods &goods, const QString &sizeRule, const QString &colorGroup,
                      const QString &warehouse);
    // The captions of the upper and the lower grid of a stock-out entry.
    void setBoxTitles(const QString &upper, const QString &lower);
    // What the upper grid of a stock-out entry shows: the article's stock in the warehouse.
    virtual SizeColorMatrix upperGrid(const QString &warehouse);
    // Keeps a confirmed entry: a line of the scratch document.
    virtual void store(const SizeColorMatrix &m);

    TDM &dm_;
    ScratchGoods goods_;

private:
    ScratchSide side_;
    // A barcode scanned into the box above the grid: one piece of this article, or a word why not.
    void scan();

    SizeColorGrid *entry_;
    QLineEdit *scan_;
    QLabel *scanNote_;
    SizeColorGrid *stock_ = nullptr; // stock-out only
    QGroupBox *upperBox_ = nullptr, *lowerBox_ = nullptr;
};

} // namespace ui
