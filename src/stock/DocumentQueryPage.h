#pragma once
// The query page of the stock document screens (purchase receipt, purchase return, wholesale
// sale): a period, a choice of three views - the documents with the lines of the one under the
// cursor, every line, or the lines summed per article - an optional goods name for the last two,
// "查询" and "打印". The screen says what each view reads; the page shows and prints it.
#include "core/StockQueries.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
namespace db {
class TDM;
}
namespace ui {
class DateBox;
class QueryGrid;
} // namespace ui

namespace ui {
using namespace db;
using namespace core;

class DocumentQueryPage : public QWidget {
    Q_OBJECT
public:
    using View = DocumentListView;

    struct Layout {
        QStringList documentColumns, documentTitles; // titles empty: the column names
        QList<int> documentWidths;
        QStringList documentSums;
        QString numberColumn;    // the document number in the documents' rows
        QStringList lineColumns; // of the lines table, in both line grids
        QList<int> lineWidths;
    };

    DocumentQueryPage(TDM &dm, const Layout &layout, QWidget *parent = nullptr);

    // The query of a view; for the documents' lines, `number` is the document under the cursor.
    std::function<ListQuery(View view)> queryFor;
    std::function<ListQuery(const Value &number)> linesOf;

    // The period and the goods name as chosen.
    DocumentListFilter filter() const;
    // Both dates today and nothing listed, as the screen is shown.
    void reset(const QDate &today);
    void runQuery();
    void printQuery();
    // A button after "打印" that acts on the document under the cursor of the documents' list
    // (its number); without one it says how to choose one.
    QPushButton *addDocumentButton(const QString &caption, const QString &objectName,
                                   const std::function<void(const QString &number)> &act);

private:
    void showChoice();
    // Whether both dates of the period read as dates; says why not.
    bool periodReads();
    void showDocumentLines();

    TDM &dm_;
    QString numberColumn_;
    DateBox *from_, *to_;
    QRadioButton *choices_[3];
    QCheckBox *nameCheck_;
    QLineEdit *name_;
    QStackedWidget *results_;
    QHBoxLayout *conditions_;
    QueryGrid *documents_, *documentLines_, *detail_, *summary_;
};

} // namespace ui
