#pragma once
// The stock-out goods picker: the stock rows of one warehouse, searchable, and the stock-out
// lines composed so far; a chosen article opens the stock-out entry dialog with its stock.
#include "stock/PickerParts.h"

namespace ui {
class TFchuku_add;
}

namespace ui {

class TFchuku : public GoodsPickerBase {
    Q_OBJECT
public:
    TFchuku(TDM &dm, QWidget *parent = nullptr);
    // The warehouse whose stock is offered, and the caption the opener gives ("采购退货", "商品批发").
    void prepare(const QString &warehouse, const QString &caption);

protected:
    void search(const QString &text) override;
    void choose(int row) override;
    void choosePiece(const ScannedPiece &piece) override;

private:
    // The entry dialog of an article; with `piece`, one piece of it already entered.
    void enter(qint64 code, const ScannedPiece *piece);

    TFchuku_add *add_;
    QString warehouse_;
};

} // namespace ui
