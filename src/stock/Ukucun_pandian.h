#pragma once
// The stocktake ("库存盘点"): start a count of a warehouse (all of it, or some categories or
// brands), count its articles on the size-by-colour grid by typing or scanning their numbers, in
// as many sittings and on as many workstations as it takes, look at the variance (print it,
// export it), and post it once. The count lives in the database, not in the screen: closing the
// screen loses nothing.
#include "core/OperatorContext.h"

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
namespace ui {
class ResultSetModel;
class TFkucun_pandian_add;
class TFpandian_luru;
} // namespace ui

namespace ui {
using namespace db;
using namespace core;

class TFkucun_pandian : public QDialog {
    Q_OBJECT
public:
    TFkucun_pandian(TDM &dm, const OperatorContext &ctx, QWidget *parent = nullptr);

public slots:
    void newCount();       // "新建盘点"
    void countArticle();   // Enter in the article box: the article's grid
    void showVariance();   // the variance read again
    void printVariance();  // "打印"
    void exportVariance(); // "导出到excel"
    void post();           // "过账"

protected:
    void showEvent(QShowEvent *e) override;

private:
    QWidget *buildCountPage();
    QWidget *buildVariancePage();
    QLayout *buildPostRow();
    // The counts, `select` chosen (0: the newest still being counted, else the newest).
    void fillCounts(qint64 select);
    // The chosen count's particulars and lists.
    void showCount();
    qint64 currentCount() const;
    bool currentIsOpen() const;

    TDM &dm_;
    const OperatorContext &ctx_;
    QComboBox *counts_;
    QLabel *about_;
    QTabWidget *pages_;
    QLineEdit *article_;
    QCheckBox *correct_, *onlyDifferences_;
    QTableView *counted_, *variance_;
    ResultSetModel *countedModel_, *varianceModel_;
    QLabel *totals_;
    QRadioButton *keep_, *zero_;
    QPushButton *postButton_;
    TFpandian_luru *entry_;
    TFkucun_pandian_add *add_;
    QString lastFolder_;
};

} // namespace ui
