#pragma once
// A read-only grid model over the rows of a select, showing chosen columns under chosen
// titles. The rows stay as the database returned them; nothing is copied per cell.
#include "db/Connection.h"

#include <QAbstractTableModel>

namespace ui {
using namespace db;

class ResultSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultSetModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows `columns` of the result (all of them when empty), titled by their names.
    void setResult(ResultSet rs, const QStringList &columns = {});
    const ResultSet &result() const { return rs_; }
    Value value(int row, const QString &column) const;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(rs_.rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(shown_.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    ResultSet rs_;
    QStringList titles_;
    QList<int> shown_;
};

} // namespace ui
