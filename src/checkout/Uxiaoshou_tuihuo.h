#pragma once
// Customer returns ("销售退货") without a receipt: goods taken back from customers into a
// warehouse of the operator's branch. Stock only: no receipt, member or money is touched. A
// return against the receipt is the till's (按小票退货), which this screen hands over to.
#include <QDialog>

class QComboBox;
class QTableView;
namespace db {
class TDM;
}
namespace core {
struct OperatorContext;
}
namespace ui {
class ResultSetModel;
class TFruku;
} // namespace ui

namespace ui {
using namespace db;
using namespace core;

class TFxiaoshou_tuihuo : public QDialog {
    Q_OBJECT
public:
    TFxiaoshou_tuihuo(TDM &dm, const OperatorContext &ctx, QWidget *parent = nullptr);

    // Whether the screen was left for a return against a receipt, which the till takes.
    bool wantsReceiptReturn() const { return wantsReceipt_; }

public slots:
    void addGoods();
    void deleteGoods();
    void save();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void reloadLines();
    TDM &dm_;
    const OperatorContext &ctx_;
    QComboBox *warehouse_;
    QTableView *lines_;
    ResultSetModel *linesModel_;
    TFruku *picker_;
    bool wantsReceipt_ = false;
};

} // namespace ui
