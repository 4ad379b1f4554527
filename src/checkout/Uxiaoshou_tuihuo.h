#pragma once
// Customer returns ("销售退货"): goods taken back from customers into a warehouse of the
// operator's branch. Stock only: no receipt, member or money is touched.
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
};

} // namespace ui
