#pragma once
// A statement on one connection with its named parameters and, after open(), the rows
// of the select with a current row: the program's everyday way to talk to a database.
#include "db/Columns.h"
#include "db/Connection.h"

namespace db {

class Query {
public:
    explicit Query(Connection &c) : c_(&c) {}
    Query(Connection &c, const QString &sql) : c_(&c) { setSql(sql); }

    Connection &connection() const { return *c_; }
    // Replaces the text and forgets the earlier parameters and rows.
    void setSql(const QString &sql);
    const QString &sql() const { return sql_; }

    // A figure goes only under a name declared with its kind (db/Columns.h): a parameter is
    // named after the column it fills or compares with.
    Query &bind(const QString &name, const Value &v)
    {
        requireKind(name, v);
        params_.set(name, v);
        return *this;
    }
    Query &bindText(const QString &name, const QString &v) { return bind(name, Value::text(v)); }
    Query &bindInt(const QString &name, qint64 v) { return bind(name, Value::integer(v)); }
    template <class Tag>
    Query &bindFigure(const QString &name, Fixed4<Tag> v)
    {
        return bind(name, Value::figure(v));
    }
    Query &bindMoney(const QString &name, Money v) { return bindFigure(name, v); }
    Query &bindQuantity(const QString &name, Quantity v) { return bindFigure(name, v); }
    Query &bindDecimal(const QString &name, Decimal v) { return bindFigure(name, v); }
    Query &bindDate(const QString &name, const QDate &v) { return bind(name, Value::date(v)); }
    Query &bindDateTime(const QString &name, const QDateTime &v) { return bind(name, Value::dateTime(v)); }
    Query &bindNull(const QString &name) { return bind(name, Value()); }

    // Runs a select; the first row becomes current.
    void open();
    // Runs an insert, update or delete; returns the rows it touched.
    qint64 exec();
    void close();
    bool isOpen() const { return open_; }

    bool eof() const { return row_ >= int(rs_.rows.size()); }
    bool bof() const { return row_ <= 0; }
    bool isEmpty() const { return rs_.rows.empty(); }
    int rowCount() const { return int(rs_.rows.size()); }
    int rowIndex() const { return row_; }
    void first() { row_ = 0; }
    void last() { row_ = rs_.rows.empty() ? 0 : int(rs_.rows.size()) - 1; }
    void next()
    {
        if (!eof())
            ++row_;
    }
    void prior()
    {
        if (row_ > 0)
            --row_;
    }
    void moveTo(int row) { row_ = row; }

    const QStringList &columns() const { return rs_.columns; }
    bool hasColumn(const QString &name) const { return rs_.columnIndex(name) >= 0; }
    // The current row's value; refuses a column the select does not have.
    Value value(const QString &name) const;
    Value valueAt(int row, int column) const;
    QString str(const QString &name) const { return value(name).asString(); }
    qint64 integer(const QString &name) const { return value(name).asInt(); }
    // A figure of the column's declared kind; asking for another kind, or reading a column or
    // alias that is not declared, is a DbError naming it. A sum is read under the name of the
    // column it sums ("sum(数量) as 数量").
    template <class T>
    T figure(const QString &name) const
    {
        requireKind(name, T::kind);
        return value(name).asFigure<T>();
    }
    Money money(const QString &name) const { return figure<Money>(name); }
    Quantity quantity(const QString &name) const { return figure<Quantity>(name); }
    Decimal decimal(const QString &name) const { return figure<Decimal>(name); }

    ResultSet &result() { return rs_; }
    const ResultSet &result() const { return rs_; }

private:
    Connection *c_;
    QString sql_;
    Params params_;
    ResultSet rs_;
    int row_ = 0;
    bool open_ = false;
};

// An insert that names each column once, next to its value, for one row or many:
//   Insert(c, "销售总表").set("销售单号", n.number).set("折后金额", due).exec();
// Every row sets the same columns in the same order (nextRow() starts the next one); the rows
// go out as insertRows() sends them, which holds each figure to its column's declared kind.
class Insert {
public:
    Insert(Connection &c, const QString &table) : c_(c), table_(table) { rows_.emplace_back(); }

    Insert &set(const QString &column, const Value &v);
    Insert &set(const QString &column, const QString &text) { return set(column, Value::text(text)); }
    template <class Tag>
    Insert &set(const QString &column, Fixed4<Tag> f)
    {
        return set(column, Value::figure(f));
    }
    Insert &set(const QString &column, qint64 n) { return set(column, Value::integer(n)); }
    Insert &set(const QString &column, int n) { return set(column, Value::integer(n)); }
    Insert &set(const QString &column, const QDate &d) { return set(column, Value::date(d)); }
    Insert &set(const QString &column, const QDateTime &t) { return set(column, Value::dateTime(t)); }
    // Text that is stored as null when empty.
    Insert &setOrNull(const QString &column, const QString &text)
    {
        return set(column, text.isEmpty() ? Value() : Value::text(text));
    }
    Insert &nextRow();
    // Writes the rows; `tail` follows the values (an "on conflict" clause, say).
    void exec(const QString &tail = QString());

private:
    Connection &c_;
    QString table_;
    QStringList columns_;
    std::vector<Row> rows_;
};

// Inserts many rows with few statements ("insert into T (a, b) values (..), (..)" followed by
// `tail`, e.g. an "on conflict" clause), in the order given: on the server each round trip costs
// more than the row, and the rows are written, and their keys locked, in that order. A figure
// goes only into a column declared with its kind.
void insertRows(Connection &c, const QString &table, const QStringList &columns, const std::vector<Row> &rows,
                const QString &tail = QString());

// The first column of every row a select returns, as text.
QStringList firstColumn(Connection &c, const QString &sql);

} // namespace db
