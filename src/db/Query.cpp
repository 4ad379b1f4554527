#include "db/Query.h"

#include <algorithm>

namespace db {

void Query::setSql(const QString &sql)
{
    sql_ = sql;
    params_.clear();
    close();
}

void Query::open()
{
    close();
    rs_ = c_->run(sql_, params_);
    row_ = 0;
    open_ = true;
}

qint64 Query::exec()
{
    close();
    return c_->run(sql_, params_).affected;
}

void Query::close()
{
    rs_ = ResultSet();
    row_ = 0;
    open_ = false;
}

Value Query::value(const QString &name) const
{
    const int c = rs_.columnIndex(name);
    if (c < 0)
        throw DbError(QStringLiteral("没有找到字段 %1").arg(name));
    if (eof() || row_ < 0)
        return Value();
    return rs_.rows[size_t(row_)][size_t(c)];
}

Value Query::valueAt(int row, int column) const
{
    if (row < 0 || row >= int(rs_.rows.size()) || column < 0 || column >= rs_.columns.size())
        return Value();
    return rs_.rows[size_t(row)][size_t(column)];
}

void insertRows(Connection &c, const QString &table, const QStringList &columns, const std::vector<Row> &rows,
                const QString &tail)
{
    // A bounded number of rows per statement keeps the statements few and their texts reusable.
    constexpr size_t Chunk = 50;
    for (const Row &row : rows)
        for (qsizetype k = 0; k < columns.size() && size_t(k) < row.size(); ++k)
            requireKind(columns[k], row[size_t(k)]);
    const QString head =
        QStringLiteral("insert into %1 (%2) values ").arg(table, columns.join(QLatin1Char(',')));
    for (size_t from = 0; from < rows.size(); from += Chunk) {
        const size_t to = std::min(rows.size(), from + Chunk);
        QString sql = head;
        std::vector<Value> values;
        values.reserve((to - from) * size_t(columns.size()));
        for (size_t r = from; r < to; ++r) {
            sql += r == from ? QStringLiteral("(") : QStringLiteral(",(");
            for (qsizetype k = 0; k < columns.size(); ++k) {
                sql +=
                    QStringLiteral("%1:v%2_%3").arg(k ? QStringLiteral(",") : QString()).arg(r - from).arg(k);
                values.push_back(rows[r].at(size_t(k)));
            }
            sql += QLatin1Char(')');
        }
        if (!tail.isEmpty())
            sql += QLatin1Char(' ') + tail;
        c.runInOrder(sql, values);
    }
}

Insert &Insert::set(const QString &column, const Value &v)
{
    Row &row = rows_.back();
    if (rows_.size() == 1) {
        columns_ << column;
    } else if (row.size() >= size_t(columns_.size()) || columns_.at(qsizetype(row.size())) != column) {
        // A row whose columns differ from the first one's would put values under wrong names.
        throw DbError(QStringLiteral("插入 %1 的各行列名不一致：%2").arg(table_, column));
    }
    row.push_back(v);
    return *this;
}

Insert &Insert::nextRow()
{
    rows_.emplace_back();
    return *this;
}

void Insert::exec(const QString &tail)
{
    if (rows_.back().empty())
        rows_.pop_back();
    for (const Row &r : rows_)
        if (r.size() != size_t(columns_.size()))
            throw DbError(QStringLiteral("插入 %1 的某行缺少列").arg(table_));
    if (!rows_.empty())
        insertRows(c_, table_, columns_, rows_, tail);
    rows_.clear();
    rows_.emplace_back();
}

QStringList firstColumn(Connection &c, const QString &sql)
{
    Query q(c, sql);
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.valueAt(q.rowIndex(), 0).asString();
    return out;
}

} // namespace db
