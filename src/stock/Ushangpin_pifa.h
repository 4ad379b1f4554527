#pragma once
// The wholesale sale ("商品批发销售"): goods out of a warehouse to a trade customer at a price
// typed per line, part paid now and the rest onto the customer's receivable; the second page
// queries the wholesale sales of a period as a document list with its lines, as lines or
// summed per article. The screen stays open after a sale, ready for the next one.
#include "stock/DocumentScreen.h"

namespace ui {

class TFshangpin_pifa : public DocumentScreen {
    Q_OBJECT
public:
    TFshangpin_pifa(TDM &dm, const OperatorContext &ctx, QWidget *parent = nullptr);

public slots:
    void addGoods() override;
    void deleteGoods() override;
    void save() override;

protected:
    void showEvent(QShowEvent *e) override;
    // On the line it was on, on the price, ready for the next figure.
    void placeCursor(int row) override;

private:
    void recomputeTotals();
    // A price typed into the grid, taken once its editor has closed (or before a posting).
    void priceTyped(const QString &key, const QString &text);
    bool applyTypedPrice();

    QString typedKey_, typedPrice_;
    bool priceWaiting_ = false;
};

} // namespace ui
