#pragma once
// The count of one article ("盘点录入"): what has been counted of it so far per size and colour
// above, the pieces found now below (typed, or a press of Space per garment), added to the count
// when confirmed. A correction takes the pieces typed back off the count instead.
#include "core/Stocktake.h"
#include "stock/StockEntryDialog.h"

namespace ui {

class TFpandian_luru : public StockEntryDialog {
    Q_OBJECT
public:
    explicit TFpandian_luru(TDM &dm, QWidget *parent = nullptr);
    // Lays the grids out for an article of count `stocktake`; `sign` -1 for a correction.
    void prepare(qint64 stocktake, const GoodsAxes &goods, qint64 goodsCode, int sign,
                 const QString &operatorName);

protected:
    SizeColorMatrix upperGrid(const QString &warehouse) override;
    void store(const SizeColorMatrix &m) override;

private:
    qint64 stocktake_ = 0;
    int sign_ = 1;
    QString operator_;
};

} // namespace ui
