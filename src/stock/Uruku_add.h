#pragma once
// The stock-in entry dialog: pieces per size and colour of one article, written into the
// stock-in scratch tables as one line when confirmed.
#include "core/ScratchDocument.h"

#include <QDialog>

class SizeColorGrid;
class TDM;

class TFruku_add : public QDialog {
    Q_OBJECT
public:
    TFruku_add(TDM &dm, QWidget *parent = nullptr);
    // Lays the grid out for an article and empties it.
    void prepare(const ScratchGoods &goods, const QString &sizeRule, const QString &colorGroup);
    SizeColorGrid *grid() const { return grid_; }

public slots:
    // Checks every cell, then writes the line; a bad cell keeps the dialog open, nothing written.
    void Button1Click();

private:
    TDM &dm_;
    ScratchGoods goods_;
    SizeColorGrid *grid_;
};
