#include "db/PagedSource.h"

#include <QTimer>
#include <algorithm>

namespace db {

PagedSource::PagedSource(Connection &main, BackgroundReader *reader, QObject *parent)
    : QObject(parent), main_(main), reader_(reader)
{}

PagedSource::~PagedSource()
{
    if (reader_)
        reader_->cancel(this);
}

int PagedSource::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString PagedSource::orderSql(bool reversed) const
{
    return orderClause(query_.order, reversed);
}

QString PagedSource::orderClause(const QList<OrderTerm> &order, bool reversed)
{
    // Nulls first going up and last going down, said out loud: the two engines differ otherwise.
    // The last term is a key that is never empty: without the words, an index serves the order.
    QStringList terms;
    for (int i = 0; i < order.size(); ++i) {
        const OrderTerm &t = order[i];
        const bool desc = t.descending != reversed;
        const bool key = i == order.size() - 1;
        terms << t.column
                     + (desc ? (key ? QStringLiteral(" desc") : QStringLiteral(" desc nulls last"))
                             : (key ? QStringLiteral(" asc") : QStringLiteral(" asc nulls first")));
    }
    return terms.isEmpty() ? QString() : QStringLiteral(" order by ") + terms.join(QStringLiteral(", "));
}

QString PagedSource::pageSql(bool reversed) const
{
    return query_.select + orderSql(reversed) + QStringLiteral(" limit :lanyue_limit offset :lanyue_offset");
}

int PagedSource::rowCount() const
{
    if (count_ >= 0)
        return int(count_);
    return std::min(firstPageRows_, PageSize);
}

std::pair<qint64, qint64> PagedSource::rangeOf(int page, bool *reversed) const
{
    const qint64 start = qint64(page) * PageSize;
    qint64 end = start + PageSize;
    *reversed = false;
    if (count_ >= 0) {
        end = std::min(end, count_);
        // Pages near the end are read from the end: a short offset instead of a walk over
        // every row before them.
        if (start > count_ / 2) {
            *reversed = true;
            return {count_ - end, end - start};
        }
    }
    return {start, end - start};
}

void PagedSource::touch(int page)
{
    recent_.remove(page);
    recent_.push_front(page);
}

void PagedSource::storePage(int page, std::vector<Row> rows)
{
    pages_[page] = std::move(rows);
    asked_.erase(page);
    touch(page);
    while (int(recent_.size()) > MaxPages) {
        pages_.erase(recent_.back());
        recent_.pop_back();
    }
}

void PagedSource::takeFirstPage(const ResultSet &rs)
{
    waiting_ = false;
    columns_ = rs.columns;
    kinds_ = rs.kinds;
    pages_.clear();
    recent_.clear();
    asked_.clear();
    firstPageRows_ = int(rs.rows.size());
    std::vector<Row> rows(rs.rows.begin(), rs.rows.begin() + std::min<qsizetype>(rs.rows.size(), PageSize));
    count_ = firstPageRows_ <= PageSize ? firstPageRows_ : -1;
    storePage(0, std::move(rows));
}

void PagedSource::setQuery(const ListQuery &q)
{
    query_ = q;
    ++generation_;
    if (!reader_) {
        loadNow();
        return;
    }
    const quint64 gen = generation_;
    Params p = query_.params;
    p.set(QStringLiteral("lanyue_limit"), Value::integer(PageSize + 1));
    p.set(QStringLiteral("lanyue_offset"), Value::integer(0));
    reader_->submit(
        this, QStringLiteral("page 0"), pageSql(false), p,
        [this, gen](const ResultSet &rs) {
            if (gen != generation_)
                return;
            takeFirstPage(rs);
            emit reset();
            // The total is wanted for the scroll bar and the footer, not for the next key: it is
            // counted once typing pauses, so that a count never holds up a search.
            if (count_ < 0)
                QTimer::singleShot(CountDelayMs, this, [this, gen] {
                    if (gen == generation_)
                        requestCount();
                });
        },
        [this, gen](const QString &e) {
            if (gen == generation_)
                emit failed(e);
        });
    // Until the new first page is here, the rows shown are the old query's: none of its pages
    // is asked for any more.
    asked_.clear();
    waiting_ = true;
}

void PagedSource::requestCount()
{
    const quint64 gen = generation_;
    reader_->submit(
        this, QStringLiteral("count"), QStringLiteral("select count(*) as n from (%1) t").arg(query_.select),
        query_.params,
        [this, gen](const ResultSet &rs) {
            if (gen != generation_ || rs.rows.empty())
                return;
            const int before = rowCount();
            count_ = rs.rows[0][0].asInt();
            emit countChanged(before, rowCount());
        },
        [this, gen](const QString &e) {
            if (gen == generation_)
                emit failed(e);
        });
}

void PagedSource::loadNow()
{
    Params p = query_.params;
    p.set(QStringLiteral("lanyue_limit"), Value::integer(PageSize + 1));
    p.set(QStringLiteral("lanyue_offset"), Value::integer(0));
    takeFirstPage(main_.run(pageSql(false), p));
    if (count_ < 0) {
        ResultSet c =
            main_.run(QStringLiteral("select count(*) as n from (%1) t").arg(query_.select), query_.params);
        count_ = c.rows.empty() ? 0 : c.rows[0][0].asInt();
    }
    emit reset();
}

void PagedSource::requestPage(int page)
{
    if (asked_.count(page))
        return;
    asked_[page] = true;
    bool reversed = false;
    const auto [offset, limit] = rangeOf(page, &reversed);
    if (limit <= 0)
        return;
    Params p = query_.params;
    p.set(QStringLiteral("lanyue_limit"), Value::integer(limit));
    p.set(QStringLiteral("lanyue_offset"), Value::integer(offset));
    const quint64 gen = generation_;
    reader_->submit(
        this, QStringLiteral("page %1").arg(page), pageSql(reversed), p,
        [this, gen, page, reversed](const ResultSet &rs) {
            if (gen != generation_)
                return;
            std::vector<Row> rows = rs.rows;
            if (reversed)
                std::reverse(rows.begin(), rows.end());
            const int n = int(rows.size());
            storePage(page, std::move(rows));
            if (n > 0)
                emit rowsArrived(page * PageSize, page * PageSize + n - 1);
        },
        [this, gen, page](const QString &e) {
            if (gen != generation_)
                return;
            asked_.erase(page);
            emit failed(e);
        });
}

const Row *PagedSource::row(int i)
{
    if (!reader_)
        return rowNow(i);
    if (i < 0 || i >= rowCount())
        return nullptr;
    const int page = i / PageSize;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        if (!waiting_)
            requestPage(page);
        return nullptr;
    }
    if (recent_.front() != page)
        touch(page);
    const size_t at = size_t(i % PageSize);
    return at < it->second.size() ? &it->second[at] : nullptr;
}

const Row *PagedSource::rowNow(int i)
{
    if (i < 0 || i >= rowCount())
        return nullptr;
    const int page = i / PageSize;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        bool reversed = false;
        const auto [offset, limit] = rangeOf(page, &reversed);
        Params p = query_.params;
        p.set(QStringLiteral("lanyue_limit"), Value::integer(limit));
        p.set(QStringLiteral("lanyue_offset"), Value::integer(offset));
        std::vector<Row> rows = main_.run(pageSql(reversed), p).rows;
        if (reversed)
            std::reverse(rows.begin(), rows.end());
        storePage(page, std::move(rows));
        it = pages_.find(page);
    } else if (recent_.front() != page) {
        touch(page);
    }
    const size_t at = size_t(i % PageSize);
    return at < it->second.size() ? &it->second[at] : nullptr;
}

int PagedSource::positionOf(const Row &values)
{
    // Rows before this one: equal on the terms before and before it on one term.
    QStringList any;
    Params p = query_.params;
    QStringList equalSoFar;
    int n = 0;
    for (const OrderTerm &t : query_.order) {
        const int c = columnIndex(t.column);
        if (c < 0 || size_t(c) >= values.size())
            break;
        const Value &v = values[size_t(c)];
        const QString name = QStringLiteral("lanyue_p%1").arg(++n);
        const QString col = QStringLiteral("t.") + t.column;
        QString before;
        if (v.isNull())
            before = t.descending ? col + QStringLiteral(" is not null") : QStringLiteral("1=0");
        else
            before = t.descending ? QStringLiteral("%1 > :%2").arg(col, name)
                                  : QStringLiteral("(%1 is null or %1 < :%2)").arg(col, name);
        QStringList clause = equalSoFar;
        clause << before;
        any << QLatin1Char('(') + clause.join(QStringLiteral(" and ")) + QLatin1Char(')');
        equalSoFar << (v.isNull() ? col + QStringLiteral(" is null")
                                  : QStringLiteral("%1 = :%2").arg(col, name));
        if (!v.isNull())
            p.set(name, v);
    }
    if (any.isEmpty())
        return 0;
    ResultSet rs = main_.run(QStringLiteral("select count(*) as n from (%1) t where %2")
                                 .arg(query_.select, any.join(QStringLiteral(" or "))),
                             p);
    return rs.rows.empty() ? 0 : int(rs.rows[0][0].asInt());
}

static QString sumSql(const QString &select, const QStringList &columns)
{
    QStringList parts;
    for (const QString &c : columns)
        parts << QStringLiteral("sum(t.%1) as %1").arg(c);
    return QStringLiteral("select %1 from (%2) t").arg(parts.join(QStringLiteral(", ")), select);
}

Row PagedSource::sumsNow(const QStringList &columns)
{
    if (columns.isEmpty() || !hasQuery())
        return {};
    ResultSet rs = main_.run(sumSql(query_.select, columns), query_.params);
    return rs.rows.empty() ? Row(size_t(columns.size())) : rs.rows[0];
}

void PagedSource::sums(const QStringList &columns, std::function<void(const Row &)> done)
{
    if (columns.isEmpty() || !hasQuery())
        return;
    if (!reader_) {
        done(sumsNow(columns));
        return;
    }
    const quint64 gen = generation_;
    reader_->submit(this, QStringLiteral("sums"), sumSql(query_.select, columns), query_.params,
                    [this, gen, done, n = columns.size()](const ResultSet &rs) {
                        if (gen == generation_)
                            done(rs.rows.empty() ? Row(size_t(n)) : rs.rows[0]);
                    });
}

} // namespace db
