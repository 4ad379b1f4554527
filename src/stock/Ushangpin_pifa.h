#pragma once
// The wholesale sale ("商品批发销售"): goods out of a warehouse to a trade customer at a price
// typed per line, part paid now and the rest onto the customer's receivable; the second page
// queries the wholesale sales of a period as a document list with its lines, as lines or
// summed per article. The screen stays open after a sale, ready for the next one.
#include "stock/DocumentQueryPage.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableView;
namespace db {
class TDM;
}
namespace core {
struct OperatorContext;
}
namespace ui {
class DateBox;
class QueryGrid;
class ResultSetModel;
class TFchuku;
} // namespace ui

namespace ui {
using namespace db;
using namespace core;

class TFshangpin_pifa : public QDialog {
    Q_OBJECT
public:
    TFshangpin_pifa(TDM &dm, const OperatorContext &ctx, QWidget *parent = nullptr);

    // The widgets the bad-input test types into; other tests find widgets by name.
    QTabWidget *pages() const { return pages_; }
    QComboBox *warehouseBox() const { return warehouse_; }
    QComboBox *customerBox() const { return customer_; }
    QLineEdit *paidEdit() const { return paid_; }
    QLineEdit *employeeEdit() const { return employee_; }
    QTableView *linesView() const { return lines_; }
    ResultSetModel *linesModel() const { return linesModel_; }
    QRadioButton *choice(int i) const { return query_->choice(i); }
    QCheckBox *nameCheck() const { return query_->nameCheck(); }
    QLineEdit *nameEdit() const { return query_->nameEdit(); }
    QueryGrid *detailGrid() const { return query_->detailGrid(); }

public slots:
    void addGoods();    // "添加产品"
    void deleteGoods(); // "删除产品"
    void save();        // "保存"

protected:
    void showEvent(QShowEvent *e) override;

private:
    QWidget *buildComposePage();
    QWidget *buildQueryPage();
    void reloadLines();
    void recomputeTotals();
    // A price typed into the grid, taken once its editor has closed (or before a posting).
    void priceTyped(const QString &key, const QString &text);
    bool applyTypedPrice();

    TDM &dm_;
    const OperatorContext &ctx_;
    QTabWidget *pages_;
    DateBox *date_;
    QComboBox *warehouse_, *customer_;
    QLineEdit *payable_, *paid_, *employee_;
    QTableView *lines_;
    ResultSetModel *linesModel_;
    TFchuku *picker_;
    QString typedKey_, typedPrice_;
    bool priceWaiting_ = false;
    DocumentQueryPage *query_;
};

} // namespace ui
