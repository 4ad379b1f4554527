#pragma once
// A read-only grid model over a PagedSource: chosen columns under chosen titles, rows that
// arrive page by page. A row whose page is on its way shows empty for a moment.
#include "db/PagedSource.h"

#include <QAbstractTableModel>

namespace ui {
using namespace db;

class PagedTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PagedTableModel(Connection &main, BackgroundReader *reader, QObject *parent = nullptr);

    // Shows `columns` of the query's rows (all of them when empty), titled by `titles` (or the
    // column names).
    void setColumns(const QStringList &columns, const QStringList &titles = {});
    void setQuery(const ListQuery &q) { source_->setQuery(q); }
    PagedSource *source() const { return source_; }
    // The value of a row that is here (empty otherwise).
    Value value(int row, const QString &column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

signals:
    // A new query's first rows are shown.
    void reloaded();

private:
    void mapColumns();
    PagedSource *source_;
    QStringList wanted_, titles_;
    QList<int> shown_;
};

} // namespace ui
