#pragma once
// An editable record set over "select * from <table>": a current row, and append, edit,
// post, cancel and delete as the master-data screens use them. A new row lives only in this
// buffer until it is posted; an edit is stored only by post. It is also the grid's model.
#include "Connection.h"

#include <QAbstractTableModel>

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

    // The columns the grid shows, in order (every column of the select when none are set).
    void setGridColumns(const QList<Column> &columns);
    const QList<Column> &gridColumns() const { return grid_; }
    // In-place editing from the grid (setData) where the screen allows it.
    void setEditableInGrid(bool on) { editableInGrid_ = on; }

    // Reloads every row with the given select (default: select * from the table).
    void open(const QString &sql = QString(), const Params &params = {});
    const QString &table() const { return table_; }
    Connection &connection() const { return c_; }
    State state() const { return state_; }
    bool isEmpty() const { return rows_.empty(); }
    int count() const { return int(rows_.size()); }
    int current() const { return cur_; }
    void setCurrent(int row);
    const QStringList &columns() const { return columns_; }
    // What a column holds by its declaration: money, whole number, number or text.
    Value::Kind columnKind(const QString &column) const;
    // Turns typed text into the column's kind; an empty text is null. Refuses a figure
    // column's non-figure with a message naming the text.
    Value fromText(const QString &column, const QString &text) const;

    // The current row's value (the pending one while inserting or editing).
    Value value(const QString &column) const;
    Value valueAt(int row, const QString &column) const;
    // Changes the current row; a browsing row goes into editing first.
    void setValue(const QString &column, const Value &v);

    void append();
    void edit();
    // Stores the pending row: an insert (the key comes back from the database) or an update.
    // A refusal of the database is thrown, and the row stays pending.
    void post();
    void cancel();
    // Deletes the current row at once; an empty set is refused with the layer's own error.
    void remove();
    // Reorders the open rows by a column ("名称" or "名称 DESC").
    void sortBy(const QString &columnAndDirection);
    // Sum of a column over the open rows, exactly to four places.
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
    int columnIndex(const QString &name) const;
    void ensureColumns();
    void emitRowChanged(int row);
    void dropCurrentRow();

    Connection &c_;
    QString table_, key_;
    QStringList columns_;
    QList<Column> grid_;
    std::vector<Row> rows_;
    std::vector<int> kinds_; // per column: the Value::Kind seen in the table (money, number...)
    int cur_ = -1;
    State state_ = State::Browse;
    Row saved_;               // the row before editing
    std::vector<bool> dirty_; // per column: set since append() or edit()
    bool editableInGrid_ = false;
};
