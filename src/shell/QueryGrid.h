#pragma once
// A read-only list of a query's rows with chosen columns under chosen titles, read page by page
// in the background, and a footer with the count and the sums the database computes. The query
// pages, the pickers' goods lists and the document lists are made of it.
#include "shell/PagedTableModel.h"

#include <QWidget>

class QLabel;
class QTableView;
namespace db {
class TDM;
}

namespace ui {
using namespace db;

class QueryGrid : public QWidget {
    Q_OBJECT
public:
    QueryGrid(TDM &dm, QWidget *parent = nullptr);

    // Columns of the query to show, their titles (empty: the column names) and widths (0: free).
    void setColumns(const QStringList &columns, const QStringList &titles = {},
                    const QList<int> &widths = {});
    // Columns summed in the footer (the footer shows the count too once any sum is asked for).
    void setSumColumns(const QStringList &columns);
    void setQuery(const ListQuery &q);
    void clear();

    QTableView *view() const { return view_; }
    PagedTableModel *model() const { return model_; }
    QLabel *footer() const { return footer_; }
    const QStringList &columns() const { return columns_; }
    const QStringList &titles() const { return titles_; }
    // The value in the row under the cursor (empty when none).
    Value currentValue(const QString &column) const;

signals:
    // A new query's rows are shown.
    void reloaded();
    // Enter or a double click on a row.
    void rowActivated(int row);

private:
    void updateFooter();
    QString titleOf(const QString &column) const;
    TDM &dm_;
    QTableView *view_;
    PagedTableModel *model_;
    QLabel *footer_;
    QStringList columns_, titles_, sums_;
    QList<int> widths_;
};

// Prints every row of the grid's query (not only the page shown) as a table, through Qt's print
// preview, with `title` above it.
void printQueryGrid(QWidget *parent, TDM &dm, const QString &title, const QueryGrid &grid);
// Prints `columns` of the rows under `titles` the same way, `footer` below them.
void printRows(QWidget *parent, const QString &title, const QStringList &columns, const QStringList &titles,
               const ResultSet &rs, const QString &footer);

} // namespace ui
