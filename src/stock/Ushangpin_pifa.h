#pragma once
// The wholesale sale ("商品批发销售"): goods out of a warehouse to a trade customer at a price
// typed per line, part paid now and the rest onto the customer's receivable; the second page
// queries the wholesale sales of a period as a document list with its lines, as lines or
// summed per article. The screen stays open after a sale, ready for the next one.
#include "stock/DocumentQueryPage.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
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
    QDateEdit *date_;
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
