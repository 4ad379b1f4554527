#pragma once
// The article editor ("商品资料编辑"): the article's fields, and below them its barcodes on the
// grid of its sizes and colours. A supplier's label is scanned or typed into its cell; a cell
// left empty gets the shop's own barcode when the article is saved.
#include "core/GoodsBarcodes.h"
#include "shell/MasterData.h"

namespace ui {
class SizeColorGrid;

class TFshangpin_add : public MasterEditor {
    Q_OBJECT
public:
    // `szIni` names the in-store barcode prefix (sz.ini [店内条码前缀]).
    TFshangpin_add(RecordSet &records, QString szIni, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *e) override;

private:
    // Lays the barcode grid out on the chosen rule and group, keeping what the cells hold.
    void layBarcodes();
    QList<core::PieceBarcode> typedBarcodes() const;
    qint64 articleCode() const;

    SizeColorGrid *barcodes_;
    QString szIni_;
};

} // namespace ui
