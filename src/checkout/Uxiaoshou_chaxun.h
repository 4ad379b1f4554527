#pragma once
// The sales query ("销售查询"): the receipts and the sold lines of the till and the wholesale
// sale, filtered by period, returns, shopping guide and member card, newest first, with their
// sums, and the page shown exported to an .xlsx file.
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace db {
class TDM;
}
namespace ui {
class DateBox;
class QueryGrid;
} // namespace ui

namespace ui {
using namespace db;

class TFxiaoshou_chaxun : public QDialog {
    Q_OBJECT
public:
    TFxiaoshou_chaxun(TDM &dm, QWidget *parent = nullptr);

    // How an exported file is opened when the user asks for it (the desktop's own program).
    void setFileOpener(std::function<bool(const QString &)> opener) { opener_ = std::move(opener); }

public slots:
    void runQuery();    // "查询"
    void exportSheet(); // "导出到excel"

protected:
    void showEvent(QShowEvent *e) override;

private:
    QWidget *buildBar(QPushButton **query, QPushButton **exportButton);
    TDM &dm_;
    QTabWidget *pages_;
    QWidget *receiptsPage_, *linesPage_;
    QueryGrid *receipts_, *lines_;
    QCheckBox *periodCheck_, *returnsCheck_, *guideCheck_, *cardCheck_;
    DateBox *from_, *to_;
    QComboBox *guide_;
    QLineEdit *card_;
    bool queried_ = false;
    QString lastFolder_;
    std::function<bool(const QString &)> opener_;
};

} // namespace ui
