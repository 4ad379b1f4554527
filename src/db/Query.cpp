#include "Query.h"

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
