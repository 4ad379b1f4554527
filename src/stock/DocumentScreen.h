#pragma once
// What every stock document screen is made of (purchase receipt, purchase return, wholesale
// sale): a page that composes the document - date, warehouse, the other party, lines through the
// goods picker, amounts - and posts it, and a page that queries the documents of a period. A
// screen says in its Shape what sets it apart and posts in save(); a further document (goods
// moved between warehouses) is one more Shape and save().
#include "core/OperatorContext.h"
#include "core/ScratchDocument.h"
#include "core/StockPostings.h"
#include "stock/DocumentQueryPage.h"

#include <QDialog>
#include <functional>

class QComboBox;

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
namespace db {
class TDM;
}
namespace ui {
class DateBox;
class GoodsPickerBase;
class ResultSetModel;
} // namespace ui

namespace ui {
using namespace db;
using namespace core;

class DocumentScreen : public QDialog {
    Q_OBJECT
public:
    struct Shape {
        QString objectName, title;
        QString composeTab, queryTab; // the captions of the two pages
        QString heading;              // above the document being composed
        // The other party under its caption, and the names its box offers.
        QString partyCaption;
        std::function<QStringList(Connection &)> partyNames;
        QString warehouseCaption = QStringLiteral("库房名称");
        // Goods received may go into a warehouse typed by hand; goods leave only a real one.
        bool warehouseEditable;
        // The scratch tables the lines are composed in: stock in or stock out.
        ScratchSide side;
        QString pickerCaption{}; // the stock-out picker's title for this document
        QStringList lineColumns;
        // The payable is the sum of the lines, not typed.
        bool payableFromLines = false;
        // Goods moved within the shop owe nobody anything: no amounts, only who handled them.
        bool withAmounts = true;
        // The caption of a remark box after the amounts; none when empty.
        QString remarkCaption{};
        DocumentQueryPage::Layout query;
        std::function<ListQuery(DocumentListView, const DocumentListFilter &)> documents;
        std::function<ListQuery(const Value &number)> documentLines;
    };

public slots:
    virtual void addGoods();    // "添加产品"
    virtual void deleteGoods(); // "删除产品"
    virtual void save() = 0;    // "保存"

protected:
    // `linesModel`: a model of the screen's own for the composed lines (the screen takes it
    // over); null for a plain one.
    DocumentScreen(TDM &dm, const OperatorContext &ctx, Shape shape, ResultSetModel *linesModel,
                   QWidget *parent);
    // Every showing starts a new document: today, no lines, empty amounts, the lists read again.
    void showEvent(QShowEvent *e) override;

    // Reads the composed lines again; the cursor goes where placeCursor() says.
    void reloadLines();
    // `row`: the line the cursor was on before (-1: none). The last line, by default.
    virtual void placeCursor(int row);
    // A cell of the lines still being typed hands over its text.
    void commitOpenEditor();

    TDM &dm_;
    const OperatorContext &ctx_;
    QTabWidget *pages_;
    DateBox *date_;
    QComboBox *warehouse_, *party_;
    QLineEdit *payable_, *paid_, *employee_; // payable_ and paid_ hidden without amounts
    QLineEdit *remark_ = nullptr;
    QPushButton *addButton_; // "添加产品"
    QTableView *lines_;
    ResultSetModel *linesModel_;
    DocumentQueryPage *query_;

private:
    QWidget *buildComposePage();
    QWidget *buildQueryPage();

    const Shape shape_;
    GoodsPickerBase *picker_;
};

} // namespace ui
