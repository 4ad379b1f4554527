#pragma once
// The purchase receipt and the purchase return share one screen: a page that composes the
// document (warehouse, supplier, lines through the goods picker, amounts) and posts it, and a
// page that queries the documents of a period as a document list with its lines, as lines or
// summed per article.
#include "stock/DocumentScreen.h"

namespace ui {

class PurchaseScreen : public DocumentScreen {
    Q_OBJECT
public:
    enum class Kind { Receipt, Return };
    PurchaseScreen(TDM &dm, const OperatorContext &ctx, Kind kind, QWidget *parent = nullptr);

public slots:
    void save() override;

private:
    Kind kind_;
};

} // namespace ui
