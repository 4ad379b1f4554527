#pragma once
// An editable record set over one table: a current row, and append, edit, post, cancel and
// delete as the master-data screens use them. It reads the table page by page as the grid
// shows it (the database counts, orders and sums), so a list of 100,000 articles opens at
// once. A new row lives only in this buffer until it is posted; an edit is stored only by
// post, and only the columns it changed are written. It is also the grid's model.
#include "db/PagedSource.h"

#include <QAbstractTableModel>

namespace db {

class RecordSet : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class State { Browse, Insert, Edit };
    struct Column {
        QString name;
        QString title; // empty: the name
        int width = 0; // 0: the view decides
    };

    RecordSet(Connection &c, QString table, QString key = QStringLiteral("id"), QObject *parent = nullptr);

    // The columns the grid shows, in order (every column of the table when none are set).
    void setGridColumns(const QList<Column> &columns);
    const QList<Column> &gridColumns() const { return grid_; }
    // In-place editing from the grid (setData) where the screen allows it.
    void setEditableInGrid(bool on) { editableInGrid_ = on; }

    // Narrows the rows to a condition on the table's columns (bound parameters only).
    void setFilter(const QString &where, const Params &params = {});
    // Reads the rows again (the current row stays where it was, or on the same key).
    void open();
    // Reads the rows again with the cursor on the row of this key (a row stored elsewhere).
    void openAt(const Value &key);
    // The select, its parameters and its order, as the rows are read: for an export in the
    // order the grid shows.
    ListQuery listQuery() const { return makeQuery(); }
    const QString &table() const { return table_; }
    const QString &key() const { return key_; }
    Connection &connection() const { return c_; }
    State state() const { return state_; }
    bool isEmpty() const { return count() == 0; }
    // Rows, a new row that is being entered included.
    int count() const;
    int current() const { return cur_; }
    void setCurrent(int row);
    const QStringList &columns() const { return source_.columns(); }
    // What a column holds by its declaration: whole number, figure or text.
    Value::Kind columnKind(const QString &column) const;
    // Turns typed text into the column's kind. An empty figure is 0; a figure column refuses
    // anything but a figure (a whole-number column anything but a whole number) with a message
    // naming the text.
    Value fromText(const QString &column, const QString &text) const;

    // The current row's value (the pending one while inserting or editing).
    Value value(const QString &column) const;
    Value valueAt(int row, const QString &column) const;
    // Changes the current row; a browsing row goes into editing first.
    void setValue(const QString &column, const Value &v);

    void append();
    void edit();
    // Stores the pending row: an insert (the key comes back from the database) or an update of
    // the changed columns. A refusal of the database is thrown, and the row stays pending.
    void post();
    void cancel();
    // Deletes the current row at once; an empty set is refused with the layer's own error.
    void remove();
    // Orders the rows by a column ("名称" or "名称 DESC"); an empty text is the table's order.
    void sortBy(const QString &columnAndDirection);
    QString sortColumn() const { return sortColumn_; }
    bool sortDescending() const { return sortDescending_; }
    // Sum of a column over every row, by the database, exactly to four places.
    Decimal sum(const QString &column) const;

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count(); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(grid_.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    void sort(int column, Qt::SortOrder order) override;

signals:
    void currentChanged(int row);
    // A value typed into the grid could not be taken (not a number, say).
    void inputRefused(const QString &message);

private:
    int columnIndex(const QString &name) const { return source_.columnIndex(name); }
    const Row *stored(int row) const;
    void emitRowChanged(int row);
    // Reads again and puts the cursor on the row with these values (or near `fallback`).
    void reload(const Row *keep, int fallback);
    ListQuery makeQuery() const;

    Connection &c_;
    QString table_, key_;
    QString where_;
    Params whereParams_;
    QString sortColumn_;
    bool sortDescending_ = false;
    mutable PagedSource source_;
    QList<Column> grid_;
    bool gridFromTable_ = false;
    int cur_ = -1;
    State state_ = State::Browse;
    Row pending_;             // the row being inserted or edited
    Row saved_;               // the row before editing
    std::vector<bool> dirty_; // per column: set since append() or edit()
    bool editableInGrid_ = false;
    bool dropping_ = false; // a cancelled new row is being taken out of the views
};

} // namespace db
