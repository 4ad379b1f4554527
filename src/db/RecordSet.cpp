#include "RecordSet.h"

#include <algorithm>

RecordSet::RecordSet(Connection &c, QString table, QString key, QObject *parent)
    : QAbstractTableModel(parent), c_(c), table_(std::move(table)), key_(std::move(key))
{}

void RecordSet::setGridColumns(const QList<Column> &columns)
{
    beginResetModel();
    grid_ = columns;
    endResetModel();
}

int RecordSet::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RecordSet::open(const QString &sql, const Params &params)
{
    ResultSet rs = c_.run(
        sql.isEmpty() ? QStringLiteral("select * from %1 order by %2").arg(table_, key_) : sql, params);
    beginResetModel();
    columns_ = rs.columns;
    rows_ = std::move(rs.rows);
    state_ = State::Browse;
    saved_.clear();
    dirty_.assign(size_t(columns_.size()), false);
    if (grid_.isEmpty())
        for (const QString &col : std::as_const(columns_))
            grid_.append({col, QString(), 0});
    kinds_.assign(size_t(columns_.size()), int(Value::Kind::Null));
    for (size_t i = 0; i < rs.kinds.size() && i < kinds_.size(); ++i)
        kinds_[i] = int(rs.kinds[i]);
    cur_ = rows_.empty() ? -1 : 0;
    endResetModel();
    emit currentChanged(cur_);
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
    if (row < 0 || row >= count() || c < 0)
        return Value();
    return rows_[size_t(row)][size_t(c)];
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
    if (cur_ < 0)
        throw DbError(QStringLiteral("没有当前记录"));
    if (state_ == State::Browse)
        edit();
    rows_[size_t(cur_)][size_t(c)] = v;
    dirty_[size_t(c)] = true;
    emitRowChanged(cur_);
}

void RecordSet::append()
{
    if (state_ != State::Browse)
        cancel();
    beginInsertRows({}, count(), count());
    rows_.push_back(Row(size_t(columns_.size())));
    endInsertRows();
    dirty_.assign(size_t(columns_.size()), false);
    state_ = State::Insert;
    cur_ = count() - 1;
    emit currentChanged(cur_);
}

void RecordSet::edit()
{
    if (state_ != State::Browse)
        return;
    if (cur_ < 0)
        throw DbError(QStringLiteral("没有当前记录"));
    saved_ = rows_[size_t(cur_)];
    dirty_.assign(size_t(columns_.size()), false);
    state_ = State::Edit;
}

void RecordSet::post()
{
    if (state_ == State::Browse || cur_ < 0 || cur_ >= count())
        return;
    Row &row = rows_[size_t(cur_)];
    const int keyCol = columnIndex(key_);
    // Only what this editor changed is written: a balance that a till moved in the meantime
    // keeps the till's figure, and a new row leaves its unset columns to the database.
    Params p;
    QStringList names;
    for (int i = 0; i < columns_.size(); ++i) {
        if (i == keyCol || !dirty_[size_t(i)])
            continue;
        if (state_ == State::Edit && !saved_.empty() && saved_[size_t(i)] == row[size_t(i)])
            continue;
        names << columns_[i];
        p.set(QStringLiteral("p%1").arg(names.size()), row[size_t(i)]);
    }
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
            row[size_t(keyCol)] = rs.rows[0][0];
    } else if (!names.isEmpty()) {
        QStringList sets;
        for (int i = 0; i < names.size(); ++i)
            sets << QStringLiteral("%1=:p%2").arg(names[i]).arg(i + 1);
        p.set(QStringLiteral("key"), saved_.empty() || keyCol < 0 ? Value() : saved_[size_t(keyCol)]);
        c_.run(
            QStringLiteral("update %1 set %2 where %3=:key").arg(table_, sets.join(QLatin1Char(',')), key_),
            p);
    }
    state_ = State::Browse;
    saved_.clear();
    dirty_.assign(dirty_.size(), false);
    emitRowChanged(cur_);
}

void RecordSet::cancel()
{
    if (state_ == State::Insert) {
        // Browsing again before the views hear of the removal: a view that reacts to its
        // cursor moving must find nothing pending.
        state_ = State::Browse;
        dropCurrentRow();
    } else if (state_ == State::Edit) {
        rows_[size_t(cur_)] = saved_;
        saved_.clear();
        state_ = State::Browse;
        dirty_.assign(dirty_.size(), false);
        emitRowChanged(cur_);
    }
}

void RecordSet::remove()
{
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (cur_ < 0 || rows_.empty())
        throw DbError(QStringLiteral("数据集为空，无法删除"));
    if (state_ == State::Edit)
        cancel();
    const int keyCol = columnIndex(key_);
    if (keyCol < 0)
        throw DbError(QStringLiteral("没有找到字段 %1").arg(key_));
    Params p;
    p.set(QStringLiteral("key"), rows_[size_t(cur_)][size_t(keyCol)]);
    c_.run(QStringLiteral("delete from %1 where %2=:key").arg(table_, key_), p);
    dropCurrentRow();
}

void RecordSet::dropCurrentRow()
{
    const int row = cur_;
    cur_ = -1;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
    cur_ = std::min(row, count() - 1);
    emit currentChanged(cur_);
}

static int compareValues(const Value &a, const Value &b)
{
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    if (isFigure(a.kind()) && isFigure(b.kind())) {
        const Decimal x = a.asDecimal(), y = b.asDecimal();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::localeAwareCompare(a.asString(), b.asString());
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
    const int c = columnIndex(col);
    if (c < 0)
        throw DbError(QStringLiteral("没有找到字段 %1").arg(col));
    if (state_ != State::Browse)
        cancel();
    const Value keep = cur_ >= 0 ? rows_[size_t(cur_)][size_t(std::max(0, columnIndex(key_)))] : Value();
    beginResetModel();
    std::stable_sort(rows_.begin(), rows_.end(), [c, desc](const Row &a, const Row &b) {
        const int r = compareValues(a[size_t(c)], b[size_t(c)]);
        return desc ? r > 0 : r < 0;
    });
    endResetModel();
    cur_ = -1;
    const int keyCol = columnIndex(key_);
    for (int i = 0; i < count() && keyCol >= 0; ++i)
        if (!keep.isNull() && rows_[size_t(i)][size_t(keyCol)] == keep)
            cur_ = i;
    if (cur_ < 0 && count() > 0)
        cur_ = 0;
    emit currentChanged(cur_);
}

Decimal RecordSet::sum(const QString &column) const
{
    const int c = columnIndex(column);
    Decimal total;
    if (c < 0)
        return total;
    for (const Row &r : rows_)
        total += r[size_t(c)].asDecimal();
    return total;
}

Value::Kind RecordSet::columnKind(const QString &column) const
{
    const int c = columnIndex(column);
    return c < 0 ? Value::Kind::Null : Value::Kind(kinds_[size_t(c)]);
}

Value RecordSet::fromText(const QString &column, const QString &text) const
{
    const Value::Kind kind = columnKind(column);
    if (!isFigure(kind))
        return Value::text(text);
    // A cleared figure is 0, never empty: a balance left empty would stay empty for ever under
    // "x = x + :n", and a rate or price read as 0 anyway.
    if (text.trimmed().isEmpty())
        return kind == Value::Kind::Int ? Value::integer(0) : Value::decimal(Decimal());
    const Decimal d = Decimal::parse(text);
    if (kind == Value::Kind::Int) {
        if (!d.isWhole())
            throw MoneyError(QStringLiteral("“%1”不是整数").arg(text.trimmed()));
        return Value::integer(d.roundToInt());
    }
    return Value::decimal(d);
}

QVariant RecordSet::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count() || index.column() >= grid_.size())
        return {};
    const int c = columnIndex(grid_[index.column()].name);
    if (c < 0)
        return {};
    const Value &v = rows_[size_t(index.row())][size_t(c)];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return v.asString();
    if (role == Qt::TextAlignmentRole)
        return int((isFigure(Value::Kind(kinds_[size_t(c)])) ? Qt::AlignRight : Qt::AlignLeft)
                   | Qt::AlignVCenter);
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
    const int c = columnIndex(column);
    if (c < 0)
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
