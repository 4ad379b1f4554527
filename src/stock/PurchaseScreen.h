#pragma once
// The purchase receipt and the purchase return share one screen: a page that composes the
// document (warehouse, supplier, lines through the goods picker, amounts) and posts it, and a
// page that queries the documents of a period as a document list with its lines, as lines or
// summed per article.
#include "core/ScratchDocument.h"
#include "stock/DocumentQueryPage.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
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
class GoodsPickerBase;
class QueryGrid;
class ResultSetModel;
} // namespace ui

namespace ui {
using namespace db;
using namespace core;

class PurchaseScreen : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Receipt, Return };
    PurchaseScreen(TDM &dm, const OperatorContext &ctx, Kind kind, QWidget *parent = nullptr);

    // The widgets the bad-input test types into; other tests find widgets by name.
    QTabWidget *pages() const { return pages_; }
    QComboBox *warehouseBox() const { return warehouse_; }
    QComboBox *supplierBox() const { return supplier_; }
    QLineEdit *payableEdit() const { return payable_; }
    QLineEdit *paidEdit() const { return paid_; }
    QLineEdit *employeeEdit() const { return employee_; }
    QLineEdit *remarkEdit() const { return remark_; }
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
    QString typeText() const;
    ScratchSide side() const { return kind_ == Kind::Receipt ? ScratchSide::In : ScratchSide::Out; }

    TDM &dm_;
    const OperatorContext &ctx_;
    Kind kind_;
    QTabWidget *pages_;
    DateBox *date_;
    QComboBox *warehouse_, *supplier_;
    QLineEdit *payable_, *paid_, *employee_, *remark_;
    QTableView *lines_;
    ResultSetModel *linesModel_;
    GoodsPickerBase *picker_;
    DocumentQueryPage *query_;
};

} // namespace ui
