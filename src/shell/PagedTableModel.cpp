#include "shell/PagedTableModel.h"

namespace ui {

PagedTableModel::PagedTableModel(Connection &main, BackgroundReader *reader, QObject *parent)
    : QAbstractTableModel(parent), source_(new PagedSource(main, reader, this))
{
    connect(source_, &PagedSource::reset, this, [this] {
        beginResetModel();
        mapColumns();
        endResetModel();
        emit reloaded();
    });
    connect(source_, &PagedSource::rowsArrived, this, [this](int first, int last) {
        if (!shown_.isEmpty())
            emit dataChanged(index(first, 0), index(last, int(shown_.size()) - 1));
    });
    connect(source_, &PagedSource::countChanged, this, [this](int before, int after) {
        if (after > before) {
            beginInsertRows({}, before, after - 1);
            endInsertRows();
        } else if (after < before) {
            beginRemoveRows({}, after, before - 1);
            endRemoveRows();
        }
    });
}

void PagedTableModel::setColumns(const QStringList &columns, const QStringList &titles)
{
    beginResetModel();
    wanted_ = columns;
    titles_ = titles;
    mapColumns();
    endResetModel();
}

void PagedTableModel::mapColumns()
{
    shown_.clear();
    const QStringList names = wanted_.isEmpty() ? source_->columns() : wanted_;
    for (const QString &n : names)
        shown_ << source_->columnIndex(n);
}

Value PagedTableModel::value(int row, const QString &column) const
{
    const int c = source_->columnIndex(column);
    const Row *r = c < 0 ? nullptr : source_->row(row);
    return r && size_t(c) < r->size() ? (*r)[size_t(c)] : Value();
}

int PagedTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : source_->rowCount();
}

int PagedTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant PagedTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= shown_.size())
        return {};
    const int c = shown_[index.column()];
    if (role == Qt::DisplayRole) {
        const Row *r = c < 0 ? nullptr : source_->row(index.row());
        return r && size_t(c) < r->size() ? (*r)[size_t(c)].asString() : QString();
    }
    if (role == Qt::TextAlignmentRole) {
        const bool figure =
            c >= 0 && size_t(c) < source_->kinds().size() && isFigure(source_->kinds()[size_t(c)]);
        return int((figure ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant PagedTableModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Vertical)
        return section + 1;
    if (section < titles_.size())
        return titles_[section];
    const QStringList names = wanted_.isEmpty() ? source_->columns() : wanted_;
    return names.value(section);
}

} // namespace ui
