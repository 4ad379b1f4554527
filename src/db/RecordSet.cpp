#include "db/RecordSet.h"

#include "db/Columns.h"

#include <algorithm>

namespace db {

RecordSet::RecordSet(Connection &c, QString table, QString key, QObject *parent)
    : QAbstractTableModel(parent), c_(c), table_(std::move(table)), key_(std::move(key)), source_(c, nullptr)
{}

void RecordSet::setGridColumns(const QList<Column> &columns)
{
    beginResetModel();
    grid_ = columns;
    gridFromTable_ = false;
    endResetModel();
}

void RecordSet::setFilter(const QString &where, const Params &params)
{
    where_ = where;
    whereParams_ = params;
}

ListQuery RecordSet::makeQuery() const
{
    ListQuery q;
    q.select = QStringLiteral("select * from %1").arg(table_);
    if (!where_.isEmpty())
        q.select += QStringLiteral(" where ") + where_;
    q.params = whereParams_;
    if (!sortColumn_.isEmpty())
        q.order << OrderTerm{sortColumn_, sortDescending_};
    q.order << OrderTerm{key_, false};
    return q;
}

int RecordSet::count() const
{
    return source_.rowCount() + (state_ == State::Insert || dropping_ ? 1 : 0);
}

const Row *RecordSet::stored(int row) const
{
    if (row < 0 || row >= source_.rowCount())
        return nullptr;
    return source_.rowNow(row);
}

void RecordSet::reload(const Row *keep, int fallback)
{
    const Row kept = keep ? *keep : Row();
    const int rowsBefore = count();
    const int columnsBefore = int(grid_.size());
    state_ = State::Browse;
    pending_.clear();
    saved_.clear();
    try {
        source_.setQuery(makeQuery());
    } catch (...) {
        beginResetModel();
        cur_ = -1;
        endResetModel();
        emit currentChanged(cur_);
        throw;
    }
    dirty_.assign(size_t(columns().size()), false);
    if (grid_.isEmpty() || gridFromTable_) {
        grid_.clear();
        for (const QString &col : columns())
            grid_.append({col, QString(), 0});
        gridFromTable_ = true;
    }
    int row = -1;
    const int keyCol = columnIndex(key_);
    if (!kept.empty() && keyCol >= 0 && !kept[size_t(keyCol)].isNull()) {
        const int at = source_.positionOf(kept);
        const Row *r = stored(at);
        if (r && (*r)[size_t(keyCol)] == kept[size_t(keyCol)])
            row = at;
    }
    const int n = source_.rowCount();
    if (row < 0)
        row = n == 0 ? -1 : std::clamp(fallback, 0, n - 1);
    // The rows read anew are shown anew. Where nothing moved (an edit, a row added at the end)
    // the grid keeps its cursor and its scroll position.
    if (n == rowsBefore && row == cur_ && int(grid_.size()) == columnsBefore && n > 0) {
        emit dataChanged(index(0, 0), index(n - 1, int(grid_.size()) - 1));
        return;
    }
    beginResetModel();
    cur_ = row;
    endResetModel();
    emit currentChanged(cur_);
}

void RecordSet::open()
{
    const Row *r = state_ == State::Browse ? stored(cur_) : nullptr;
    const Row keep = r ? *r : Row();
    reload(keep.empty() ? nullptr : &keep, std::max(cur_, 0));
}

void RecordSet::openAt(const Value &key)
{
    Params p;
    p.set(QStringLiteral("key"), key);
    ResultSet rs = c_.run(QStringLiteral("select * from %1 where %2=:key").arg(table_, key_), p);
    if (rs.rows.empty()) {
        open();
        return;
    }
    const Row keep = rs.rows[0];
    reload(&keep, std::max(cur_, 0));
}

void RecordSet::setCurrent(int row)
{
    if (row < -1 || row >= count() || row == cur_)
        return;
    cur_ = row;
    emit currentChanged(cur_);
}

Value RecordSet::valueAt(int row, const QString &column) const
{
    const int c = columnIndex(column);
    if (c < 0)
        return Value();
    if (state_ != State::Browse && row == cur_)
        return size_t(c) < pending_.size() ? pending_[size_t(c)] : Value();
    const Row *r = stored(row);
    return r && size_t(c) < r->size() ? (*r)[size_t(c)] : Value();
}

Value RecordSet::value(const QString &column) const
{
    return valueAt(cur_, column);
}

void RecordSet::emitRowChanged(int row)
{
    if (row >= 0 && row < count() && !grid_.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(grid_.size()) - 1));
}

void RecordSet::setValue(const QString &column, const Value &v)
{
    const int c = columnIndex(column);
    if (c < 0)
        throw DbError(QStringLiteral("没有找到字段 %1").arg(column));
    requireKind(column, v);
    if (cur_ < 0)
        throw DbError(QStringLiteral("没有当前记录"));
    if (state_ == State::Browse)
        edit();
    pending_[size_t(c)] = v;
    dirty_[size_t(c)] = true;
    emitRowChanged(cur_);
}

void RecordSet::append()
{
    if (state_ != State::Browse)
        cancel();
    const int row = source_.rowCount();
    beginInsertRows({}, row, row);
    state_ = State::Insert;
    pending_ = Row(size_t(columns().size()));
    dirty_.assign(size_t(columns().size()), false);
    cur_ = row;
    endInsertRows();
    emit currentChanged(cur_);
}

void RecordSet::edit()
{
    if (state_ != State::Browse)
        return;
    const Row *r = stored(cur_);
    if (!r)
        throw DbError(QStringLiteral("没有当前记录"));
    saved_ = *r;
    pending_ = saved_;
    dirty_.assign(size_t(columns().size()), false);
    state_ = State::Edit;
}

void RecordSet::post()
{
    if (state_ == State::Browse || cur_ < 0)
        return;
    const int keyCol = columnIndex(key_);
    // Only what this editor changed is written: a balance that a till moved in the meantime
    // keeps the till's figure, and a new row leaves its unset columns to the database.
    Params p;
    QStringList names;
    for (int i = 0; i < columns().size(); ++i) {
        if (i == keyCol || !dirty_[size_t(i)])
            continue;
        if (state_ == State::Edit && saved_[size_t(i)] == pending_[size_t(i)])
            continue;
        names << columns()[i];
        p.set(QStringLiteral("p%1").arg(names.size()), pending_[size_t(i)]);
    }
    Row written = pending_;
    if (state_ == State::Insert) {
        QString sql;
        if (names.isEmpty()) {
            sql = QStringLiteral("insert into %1 default values returning %2").arg(table_, key_);
        } else {
            QStringList values;
            for (int i = 1; i <= names.size(); ++i)
                values << QStringLiteral(":p%1").arg(i);
            sql = QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                      .arg(table_, names.join(QLatin1Char(',')), values.join(QLatin1Char(',')), key_);
        }
        ResultSet rs = c_.run(sql, p);
        if (keyCol >= 0 && !rs.rows.empty())
            written[size_t(keyCol)] = rs.rows[0][0];
    } else if (!names.isEmpty()) {
        QStringList sets;
        for (int i = 0; i < names.size(); ++i)
            sets << QStringLiteral("%1=:p%2").arg(names[i]).arg(i + 1);
        p.set(QStringLiteral("key"), keyCol < 0 ? Value() : saved_[size_t(keyCol)]);
        c_.run(
            QStringLiteral("update %1 set %2 where %3=:key").arg(table_, sets.join(QLatin1Char(',')), key_),
            p);
    }
    // Read back, so that the row shows what the database holds, in its place in the order.
    reload(&written, cur_);
}

void RecordSet::cancel()
{
    if (state_ == State::Insert) {
        // Browsing again before the views hear of the removal: a view that reacts to its
        // cursor moving must find nothing pending.
        const int row = cur_;
        dropping_ = true;
        state_ = State::Browse;
        cur_ = -1;
        beginRemoveRows({}, row, row);
        pending_.clear();
        dropping_ = false;
        endRemoveRows();
        cur_ = std::min(row, count() - 1);
        emit currentChanged(cur_);
    } else if (state_ == State::Edit) {
        state_ = State::Browse;
        pending_.clear();
        saved_.clear();
        emitRowChanged(cur_);
    }
}

void RecordSet::remove()
{
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (cur_ < 0 || count() == 0)
        throw DbError(QStringLiteral("数据集为空，无法删除"));
    if (state_ == State::Edit)
        cancel();
    const int keyCol = columnIndex(key_);
    if (keyCol < 0)
        throw DbError(QStringLiteral("没有找到字段 %1").arg(key_));
    Params p;
    p.set(QStringLiteral("key"), valueAt(cur_, key_));
    c_.run(QStringLiteral("delete from %1 where %2=:key").arg(table_, key_), p);
    reload(nullptr, cur_);
}

void RecordSet::sortBy(const QString &columnAndDirection)
{
    QString col = columnAndDirection.trimmed();
    bool desc = false;
    if (col.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
        desc = true;
        col.chop(5);
        col = col.trimmed();
    }
    if (!col.isEmpty()) {
        // Only a column of the table goes into the order: nothing typed reaches the text.
        const int c = columnIndex(col);
        if (c < 0)
            throw DbError(QStringLiteral("没有找到字段 %1").arg(col));
        col = columns()[c];
    }
    if (state_ != State::Browse)
        cancel();
    const Row *r = stored(cur_);
    const Row keep = r ? *r : Row();
    sortColumn_ = col;
    sortDescending_ = desc;
    reload(keep.empty() ? nullptr : &keep, 0);
}

Decimal RecordSet::sum(const QString &column) const
{
    const int c = columnIndex(column);
    if (c < 0 || !source_.hasQuery())
        return Decimal();
    const Row r = source_.sumsNow({columns()[c]});
    // A footer's figure, whatever the column counts.
    return r.empty() ? Decimal() : Decimal::fromRaw(r[0].tenThousandths());
}

Value::Kind RecordSet::columnKind(const QString &column) const
{
    const int c = columnIndex(column);
    return c < 0 || size_t(c) >= source_.kinds().size() ? Value::Kind::Null : source_.kinds()[size_t(c)];
}

Value RecordSet::fromText(const QString &column, const QString &text) const
{
    const Value::Kind kind = columnKind(column);
    if (!isFigure(kind))
        return Value::text(text);
    // A cleared figure is 0, never empty: a balance left empty would stay empty for ever under
    // "x = x + :n", and a rate or price read as 0 anyway.
    if (text.trimmed().isEmpty())
        return kind == Value::Kind::Int ? Value::integer(0) : Value::stored(0, declaredKind(column));
    const Decimal d = Decimal::parse(text);
    if (!d.withinLimit())
        throw MoneyError(column + fixed4::pastLimit(text));
    if (kind == Value::Kind::Int) {
        if (!d.isWhole())
            throw MoneyError(QStringLiteral("“%1”不是整数").arg(text.trimmed()));
        return Value::integer(d.roundToInt());
    }
    return Value::stored(d.raw(), declaredKind(column));
}

QVariant RecordSet::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count() || index.column() >= grid_.size())
        return {};
    const QString &column = grid_[index.column()].name;
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return valueAt(index.row(), column).asString();
    if (role == Qt::TextAlignmentRole)
        return int((isFigure(columnKind(column)) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant RecordSet::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= grid_.size())
        return {};
    return grid_[section].title.isEmpty() ? grid_[section].name : grid_[section].title;
}

Qt::ItemFlags RecordSet::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editableInGrid_ && index.isValid()
        && grid_[index.column()].name.compare(key_, Qt::CaseInsensitive) != 0)
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordSet::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !editableInGrid_)
        return false;
    const QString column = grid_[index.column()].name;
    if (columnIndex(column) < 0)
        return false;
    Value v;
    try {
        v = fromText(column, value.toString());
    } catch (const MoneyError &e) {
        // A figure column takes only a figure; anything else is refused, nothing changes.
        emit inputRefused(e.text);
        return false;
    }
    if (cur_ != index.row())
        setCurrent(index.row());
    setValue(column, v);
    return true;
}

void RecordSet::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= grid_.size())
        return;
    sortBy(grid_[column].name + (order == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString()));
}

} // namespace db
