#pragma once
// The rows of a select that a list shows, read page by page as the view needs them: the total
// comes from the database (count), so does the order (order by) and any sum; only a bounded
// number of pages is kept in memory. With a BackgroundReader every read happens off the
// window's thread and a newer query makes an older one's answers void; without one, reads run
// at once on the given connection (the editable record sets do that).
#include "db/BackgroundReader.h"

#include <QObject>
#include <list>
#include <unordered_map>

namespace db {

struct OrderTerm {
    QString column; // an output column of the select
    bool descending = false;
};

struct ListQuery {
    QString select; // the whole select but its order and its limit
    Params params;
    QList<OrderTerm> order; // the last term must tell every row apart (a key)

    // A list without rows, for a grid that shows nothing yet.
    static ListQuery empty()
    {
        ListQuery q;
        q.select = QStringLiteral("select 0 as n where 1=0");
        q.order << OrderTerm{QStringLiteral("n"), false};
        return q;
    }
};

class PagedSource : public QObject {
    Q_OBJECT
public:
    static constexpr int PageSize = 200;
    static constexpr int MaxPages = 40;
    static constexpr int CountDelayMs = 150;

    PagedSource(Connection &main, BackgroundReader *reader, QObject *parent = nullptr);
    ~PagedSource() override;

    // A new query. In the background the rows shown stay until the new first page arrives.
    void setQuery(const ListQuery &q);
    // The same query again (after a change that others cannot see in the cached pages).
    void refresh() { setQuery(query_); }
    const ListQuery &query() const { return query_; }
    bool hasQuery() const { return !query_.select.isEmpty(); }

    // The rows known: the total once counted, else the first page's rows.
    int rowCount() const;
    bool countKnown() const { return count_ >= 0; }
    const QStringList &columns() const { return columns_; }
    const std::vector<Value::Kind> &kinds() const { return kinds_; }
    int columnIndex(const QString &name) const;
    // The row when its page is here; otherwise nullptr, and the page is asked for.
    const Row *row(int i);
    // The row at once: a missing page is read on the main connection.
    const Row *rowNow(int i);
    // Where a row with these values stands in the order (read at once on the main connection).
    int positionOf(const Row &values);
    // Sums of columns over every row of the query, read at once on the main connection.
    Row sumsNow(const QStringList &columns);
    // Sums in the background (at once without a reader); `done` gets one value per column.
    void sums(const QStringList &columns, std::function<void(const Row &)> done);
    // The first page and the count of the current query, read at once (tests, headless use).
    void loadNow();
    quint64 generation() const { return generation_; }
    // " order by ..." for these terms, nulls first going up and last going down on both engines.
    static QString orderClause(const QList<OrderTerm> &order, bool reversed = false);

signals:
    // A new query's first rows are here: the columns, the rows and the count start anew.
    void reset();
    void rowsArrived(int first, int last);
    void countChanged(int oldCount, int newCount);
    void failed(const QString &message);

private:
    QString pageSql(bool reversed) const;
    QString orderSql(bool reversed) const;
    void requestPage(int page);
    void requestCount();
    void storePage(int page, std::vector<Row> rows);
    void takeFirstPage(const ResultSet &rs);
    void touch(int page);
    std::pair<qint64, qint64> rangeOf(int page, bool *reversed) const;

    Connection &main_;
    BackgroundReader *reader_;
    ListQuery query_;
    quint64 generation_ = 0;
    QStringList columns_;
    std::vector<Value::Kind> kinds_;
    qint64 count_ = -1;     // -1: not yet known
    int firstPageRows_ = 0; // rows of page 0 as read (up to PageSize + 1)
    std::unordered_map<int, std::vector<Row>> pages_;
    std::list<int> recent_; // most recently used first
    std::unordered_map<int, bool> asked_;
    bool waiting_ = false; // a new query's first page is on its way
};

} // namespace db
