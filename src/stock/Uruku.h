#pragma once
// The stock-in goods picker ("商品入库"): every article, searchable, and the stock-in lines
// composed so far; a chosen article opens the stock-in entry dialog.
#include "stock/PickerParts.h"

namespace ui {
class TFruku_add;
}

namespace ui {

class TFruku : public GoodsPickerBase {
    Q_OBJECT
public:
    TFruku(TDM &dm, QWidget *parent = nullptr);

protected:
    void search(const QString &text) override;
    void choose(int row) override;
    void choosePiece(const ScannedPiece &piece) override;

private:
    TFruku_add *add_;
};

} // namespace ui
