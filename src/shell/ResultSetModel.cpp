#include "shell/ResultSetModel.h"

namespace ui {

void ResultSetModel::setResult(ResultSet rs, const QStringList &columns)
{
    beginResetModel();
    rs_ = std::move(rs);
    shown_.clear();
    titles_.clear();
    const QStringList names = columns.isEmpty() ? rs_.columns : columns;
    for (const QString &n : names) {
        const int i = rs_.columnIndex(n);
        if (i >= 0) {
            shown_ << i;
            titles_ << n;
        }
    }
    endResetModel();
}

Value ResultSetModel::value(int row, const QString &column) const
{
    const int c = rs_.columnIndex(column);
    if (row < 0 || row >= int(rs_.rows.size()) || c < 0)
        return Value();
    return rs_.rows[size_t(row)][size_t(c)];
}

QVariant ResultSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Value &v = rs_.rows[size_t(index.row())][size_t(shown_[index.column()])];
    if (role == Qt::DisplayRole)
        return v.asString();
    if (role == Qt::TextAlignmentRole)
        return int((isFigure(v.kind()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant ResultSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return section < titles_.size() ? QVariant(titles_[section]) : QVariant();
    return section + 1;
}

} // namespace ui
