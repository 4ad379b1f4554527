#include "core/MemberExchange.h"

#include "core/Members.h"
#include "core/TypedDate.h"
#include "core/XlsxWriter.h"
#include "db/Columns.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace core {

namespace {

constexpr int kExportChunk = 500;
constexpr int kImportBatch = 100;
constexpr int kAddressColumn = 7; // H

enum class CellKind { Text, Date, Whole, WholeOrEmpty, Figure };

struct ColumnKind {
    CellKind cell = CellKind::Text;
    std::optional<FigureKind> figure; // 购物金额, 积分, 帐户余额
};

// Worked out once: an import asks for every cell of every row.
const ColumnKind &kindOf(int column)
{
    static const std::vector<ColumnKind> kinds = [] {
        std::vector<ColumnKind> out;
        for (int c = 0; c < int(memberColumns().size()); ++c) {
            ColumnKind k;
            k.figure = declaredKind(memberColumns()[c]);
            if (k.figure)
                k.cell = CellKind::Figure;
            else if (c == 6) // 生日
                k.cell = CellKind::Date;
            else if (c == 10) // 购物次数
                k.cell = CellKind::Whole;
            else if (c == 17 || c == 18) // 生日月, 生日日
                k.cell = CellKind::WholeOrEmpty;
            out.push_back(k);
        }
        return out;
    }();
    return kinds[size_t(column)];
}

// One cell's trimmed text as the value of its column; a text that does not fit is refused with
// the reason (the standalone engine would store letters in a money column without a word).
Value cellValue(int column, const QString &cell)
{
    const QString t = cell.trimmed();
    const QString &name = memberColumns()[column];
    const ColumnKind &kind = kindOf(column);
    switch (kind.cell) {
    case CellKind::Text: return Value::text(t);
    case CellKind::Date: {
        if (t.isEmpty())
            return Value();
        const QDate d = parseTypedDate(t);
        if (!d.isValid())
            throw Refusal(QStringLiteral("%1“%2”不是有效的日期（例如 1990-05-03）").arg(name, t));
        return Value::date(d);
    }
    case CellKind::Whole:
    case CellKind::WholeOrEmpty: {
        if (t.isEmpty())
            return kind.cell == CellKind::Whole ? Value::integer(0) : Value();
        const auto d = Decimal::tryParse(t);
        if (!d || !d->isWhole() || d->raw() / Decimal::Scale > std::numeric_limits<int>::max()
            || d->raw() / Decimal::Scale < std::numeric_limits<int>::min())
            throw Refusal(QStringLiteral("%1“%2”不是整数").arg(name, t));
        return Value::integer(d->roundToInt());
    }
    case CellKind::Figure: {
        const auto d = t.isEmpty() ? std::optional<std::int64_t>(0) : fixed4::parse(t);
        if (!d)
            throw Refusal(QStringLiteral("%1“%2”不是有效的数字").arg(name, t));
        if (!fixed4::withinLimit(*d))
            throw Refusal(name + fixed4::pastLimit(t));
        return Value::stored(*d, *kind.figure);
    }
    }
    return Value();
}

QString insertSql(int rows)
{
    const QStringList &cols = memberColumns();
    QStringList tuples;
    for (int r = 0; r < rows; ++r) {
        QStringList marks;
        for (int c = 0; c < cols.size(); ++c)
            marks << QStringLiteral(":r%1c%2").arg(r).arg(c);
        tuples << QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return QStringLiteral("insert into 零售会员 (%1) values %2")
        .arg(cols.join(QLatin1Char(',')), tuples.join(QLatin1Char(',')));
}

struct PendingRow {
    int number;
    std::vector<Value> values;
};

std::vector<Value> valuesOf(const std::vector<PendingRow> &rows, size_t from, size_t count)
{
    std::vector<Value> out;
    out.reserve(count * (count ? rows[from].values.size() : 0));
    for (size_t r = 0; r < count; ++r)
        out.insert(out.end(), rows[from + r].values.begin(), rows[from + r].values.end());
    return out;
}

} // namespace

QString MemberImportOutcome::message() const
{
    switch (end) {
    case End::Finished:
        if (stoppedAtRow)
            return QStringLiteral(
                       "第 %1 行的联系地址为空，导入到此为止，此行及以下各行没有导入。\n共导入 %2 条会员资料。")
                .arg(stoppedAtRow)
                .arg(imported);
        return QStringLiteral("导入完毕，共导入 %1 条会员资料。").arg(imported);
    case End::Refused:
        return QStringLiteral("第 %1 行没有导入：%2\n导入已停止，此前的 %3 条会员资料已导入。")
            .arg(refusedRow)
            .arg(reason)
            .arg(imported);
    case End::Cancelled: return QStringLiteral("导入已取消，没有导入任何会员资料。");
    }
    return QString();
}

MemberExportOutcome exportMembers(Connection &c, const ListQuery &rows, const QString &path,
                                  const ExchangeProgress &progress)
{
    MemberExportOutcome out;
    // The members and their order first (one number each), then their rows a chunk at a
    // time: the whole register never sits in memory.
    ResultSet idRows = c.run(
        QStringLiteral("select t.id from (%1) t%2").arg(rows.select, PagedSource::orderClause(rows.order)),
        rows.params);
    std::vector<qint64> ids;
    ids.reserve(idRows.rows.size());
    for (const Row &r : idRows.rows)
        ids.push_back(r[0].asInt());
    idRows.rows.clear();
    const qint64 total = qint64(ids.size());

    XlsxWriter w(path, QStringLiteral("零售会员"));
    const QStringList &cols = memberColumns();
    for (int i = 0; i < cols.size(); ++i) {
        const QString &col = cols[i];
        const bool wide = col == QStringLiteral("联系电话") || col == QStringLiteral("身份证号")
                          || col == QStringLiteral("联系地址") || col == QStringLiteral("客户备注")
                          || col == QStringLiteral("客户单位");
        w.setColumnWidth(i, wide ? 20 : 11);
    }
    w.writeRow(cols);
    if (progress && !progress(0, total)) {
        out.cancelled = true;
        return out;
    }
    QString chunkSql;
    int chunkSqlSize = -1;
    for (size_t from = 0; from < ids.size(); from += kExportChunk) {
        const int n = int(std::min<size_t>(kExportChunk, ids.size() - from));
        if (n != chunkSqlSize) {
            QStringList marks;
            for (int i = 0; i < n; ++i)
                marks << QStringLiteral(":i%1").arg(i);
            chunkSql =
                QStringLiteral("select * from 零售会员 where id in (%1)").arg(marks.join(QLatin1Char(',')));
            chunkSqlSize = n;
        }
        std::vector<Value> chunkIds;
        chunkIds.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            chunkIds.push_back(Value::integer(ids[from + size_t(i)]));
        const ResultSet rs = c.runInOrder(chunkSql, chunkIds);
        std::vector<int> at;
        for (const QString &col : cols)
            at.push_back(rs.columnIndex(col));
        const int idAt = rs.columnIndex(QStringLiteral("id"));
        std::unordered_map<qint64, const Row *> byId;
        for (const Row &r : rs.rows)
            byId.emplace(r[size_t(idAt)].asInt(), &r);
        for (int i = 0; i < n; ++i) {
            // A member deleted since the list was read is left out.
            auto it = byId.find(ids[from + size_t(i)]);
            if (it == byId.end())
                continue;
            QStringList cells;
            for (int a : at)
                cells << (a < 0 ? QString() : (*it->second)[size_t(a)].asString());
            w.writeRow(cells);
            ++out.rows;
        }
        if (progress && !progress(qint64(from) + n, total)) {
            out.cancelled = true;
            out.rows = 0;
            return out;
        }
    }
    w.commit();
    return out;
}

namespace {

// The rows read so far and not yet stored, and what became of the rows before them.
class ImportBatch {
public:
    ImportBatch(Connection &c, MemberImportOutcome &out)
        : c_(c), out_(out), batchSql_(insertSql(kImportBatch)), oneSql_(insertSql(1))
    {
        rows_.reserve(kImportBatch);
    }
    void add(PendingRow row) { rows_.push_back(std::move(row)); }
    bool full() const { return int(rows_.size()) == kImportBatch; }

    // Stores the rows; a refused statement is retried row by row, each under a savepoint of its
    // own, to name the row and keep the ones before it. False when a row was refused.
    bool flush()
    {
        const size_t n = rows_.size();
        if (n == 0)
            return true;
        try {
            store(n == size_t(kImportBatch) ? batchSql_ : insertSql(int(n)), valuesOf(rows_, 0, n));
            out_.imported += qint64(n);
            rows_.clear();
            return true;
        } catch (const DbError &) {
        }
        for (size_t i = 0; i < n; ++i) {
            try {
                store(oneSql_, valuesOf(rows_, i, 1));
            } catch (const DbError &e) {
                refuse(rows_[i].number, e.text);
                rows_.clear();
                return false;
            }
            ++out_.imported;
        }
        rows_.clear();
        return true;
    }

    // Ends the import at this row: the rows before it are kept.
    void refuse(int row, const QString &reason)
    {
        out_.end = MemberImportOutcome::End::Refused;
        out_.refusedRow = row;
        out_.reason = reason;
    }

private:
    // A refused insert rolls back to its savepoint, so that the transaction goes on.
    void store(const QString &sql, const std::vector<Value> &values)
    {
        c_.execRaw(QStringLiteral("savepoint member_import"));
        try {
            c_.runInOrder(sql, values);
        } catch (const DbError &) {
            c_.execRaw(QStringLiteral("rollback to savepoint member_import"));
            c_.execRaw(QStringLiteral("release savepoint member_import"));
            throw;
        }
        c_.execRaw(QStringLiteral("release savepoint member_import"));
    }

    Connection &c_;
    MemberImportOutcome &out_;
    const QString batchSql_, oneSql_;
    std::vector<PendingRow> rows_;
};

} // namespace

static bool hasData(const QStringList &cells)
{
    return std::any_of(cells.begin(), cells.end(), [](const QString &t) { return !t.trimmed().isEmpty(); });
}

// Whether any row below holds something: a sheet that merely ends is no early stop.
static bool restHasData(XlsxReader &sheet)
{
    int number = 0;
    QStringList cells;
    while (sheet.nextRow(&number, &cells))
        if (hasData(cells))
            return true;
    return false;
}

MemberImportOutcome importMembers(Connection &c, const QString &path, const ExchangeProgress &progress,
                                  const XlsxReader::Limits &limits)
{
    XlsxReader sheet(path, limits);
    MemberImportOutcome out;
    const int ncols = int(memberColumns().size());
    Transaction tx(c);
    ImportBatch batch(c, out);
    int expected = 2, number = 0;
    QStringList cells;
    while (sheet.nextRow(&number, &cells)) {
        if (number < 2)
            continue; // the header
        // A row the sheet leaves out has an empty address too.
        if (number != expected || cells.value(kAddressColumn).trimmed().isEmpty()) {
            if (hasData(cells) || restHasData(sheet))
                out.stoppedAtRow = expected;
            break;
        }
        ++expected;
        PendingRow row{number, {}};
        row.values.reserve(size_t(ncols));
        try {
            for (int col = 0; col < ncols; ++col)
                row.values.push_back(cellValue(col, cells.value(col)));
        } catch (const Refusal &r) {
            if (batch.flush())
                batch.refuse(number, r.text);
            break;
        }
        batch.add(std::move(row));
        if (batch.full()) {
            if (!batch.flush())
                break;
            if (progress && !progress(out.imported, -1)) {
                out.end = MemberImportOutcome::End::Cancelled;
                out.imported = 0;
                return out; // the transaction rolls back
            }
        }
    }
    if (out.end == MemberImportOutcome::End::Finished)
        batch.flush();
    sheet.finish();
    tx.commit();
    return out;
}

} // namespace core
