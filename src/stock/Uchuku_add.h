#pragma once
// The stock-out entry dialog: the stock of one article in the warehouse per size and colour, and
// the pieces to take out, written into the stock-out scratch tables as one line when confirmed.
#include "core/ScratchDocument.h"

#include <QDialog>

class QGroupBox;
class SizeColorGrid;
class TDM;

class TFchuku_add : public QDialog {
    Q_OBJECT
public:
    TFchuku_add(TDM &dm, QWidget *parent = nullptr);
    void prepare(const ScratchGoods &goods, const QString &sizeRule, const QString &colorGroup,
                 const QString &warehouse, const QString &caption);
    SizeColorGrid *stockGrid() const { return stock_; }
    SizeColorGrid *grid() const { return entry_; }

public slots:
    void Button1Click();

private:
    TDM &dm_;
    ScratchGoods goods_;
    SizeColorGrid *stock_, *entry_;
    QGroupBox *entryBox_;
};
