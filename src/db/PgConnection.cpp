#include "db/Columns.h"
#include "db/Connection.h"

#include <libpq-fe.h>

namespace db {

namespace {
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700;

void ignoreNotice(void *, const char *) {}
} // namespace

struct PgConnection::Impl {
    PGconn *conn = nullptr;
    PGcancel *cancel = nullptr;
    QHash<QString, QByteArray> prepared; // statement text -> prepared statement's name
    qint64 preparedCount = 0;

    QString lastError() const { return QString::fromUtf8(PQerrorMessage(conn)).trimmed(); }

    // Runs and checks; the result is owned by the caller.
    PGresult *exec(const char *sql)
    {
        PGresult *r = PQexec(conn, sql);
        check(r);
        return r;
    }

    // Throws the server's error; `clear` frees a result that is not wanted anyway.
    void check(PGresult *r, bool clear = false)
    {
        const ExecStatusType st = PQresultStatus(r);
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY) {
            if (clear)
                PQclear(r);
            return;
        }
        QString msg = r ? QString::fromUtf8(PQresultErrorMessage(r)).trimmed() : lastError();
        if (msg.isEmpty())
            msg = lastError();
        const char *state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        const QString code = state ? QString::fromLatin1(state) : QString();
        PQclear(r);
        DbErrorKind kind = DbErrorKind::Other;
        if (PQstatus(conn) == CONNECTION_BAD || code.startsWith(QLatin1String("08")))
            kind = DbErrorKind::ConnectionLost;
        else if (code == QLatin1String("23505"))
            kind = DbErrorKind::UniqueViolation;
        else if (code == QLatin1String("40P01"))
            kind = DbErrorKind::Deadlock;
        else if (code == QLatin1String("40001"))
            kind = DbErrorKind::SerializationFailure;
        else if (code == QLatin1String("55P03"))
            kind = DbErrorKind::Busy;
        else if (code == QLatin1String("57014"))
            kind = DbErrorKind::Interrupted;
        throw DbError(msg, kind, code);
    }
};

PgConnection::PgConnection(const PgSettings &s) : d(std::make_unique<Impl>())
{
    QList<QByteArray> keys, values;
    auto add = [&](const char *k, const QString &v) {
        if (!v.isEmpty()) {
            keys << QByteArray(k);
            values << v.toUtf8();
        }
    };
    add("host", s.host);
    add("port", s.port);
    add("user", s.user);
    if (!s.password.isEmpty()) {
        keys << QByteArray("password");
        values << s.password;
    }
    add("dbname", s.database);
    add("connect_timeout", QString::number(s.connectTimeoutSeconds));
    add("client_encoding", QStringLiteral("UTF8"));
    add("application_name", QStringLiteral("lanyue"));
    add("options", QStringLiteral("-c DateStyle=ISO,YMD -c client_min_messages=warning"));
    std::vector<const char *> k, v;
    for (int i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    d->conn = PQconnectdbParams(k.data(), v.data(), 0);
    if (!d->conn || PQstatus(d->conn) != CONNECTION_OK) {
        QString msg = d->conn ? d->lastError() : QStringLiteral("out of memory");
        if (d->conn)
            PQfinish(d->conn);
        d->conn = nullptr;
        throw DbError(msg);
    }
    PQsetNoticeProcessor(d->conn, ignoreNotice, nullptr);
    d->cancel = PQgetCancel(d->conn);
}

PgConnection::~PgConnection()
{
    if (d->cancel)
        PQfreeCancel(d->cancel);
    if (d->conn)
        PQfinish(d->conn);
}

void PgConnection::interrupt()
{
    char err[256];
    if (d->cancel)
        PQcancel(d->cancel, err, int(sizeof err));
}

void PgConnection::execRaw(const QString &sql)
{
    PQclear(d->exec(sql.toUtf8().constData()));
}

// Statements that change rows are planned once per connection: a posting sends the same few
// statements again and again, and parsing them anew each time cost the server more than running
// them. Queries stay unprepared, so that each gets a plan for its own values (a search by part of
// a name, a period).
static bool worthPreparing(const QString &sql)
{
    const QStringView head = QStringView(sql).trimmed().left(7);
    return head.startsWith(u"insert", Qt::CaseInsensitive) || head.startsWith(u"update", Qt::CaseInsensitive)
           || head.startsWith(u"delete", Qt::CaseInsensitive);
}

ResultSet PgConnection::runPositional(const PositionalSql &sql, const std::vector<Value> &args)
{
    if (worthPreparing(sql.text))
        return runRepeated(sql, args);
    std::vector<QByteArray> store(args.size());
    std::vector<const char *> values(args.size(), nullptr);
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].isNull())
            continue;
        store[i] = args[i].asString().toUtf8();
        values[i] = store[i].constData();
    }
    // Every value travels as text of unknown type: the server takes the type from the
    // column or operator it meets, as it does for a literal, so a text compared with a
    // case-insensitive column stays case-insensitive.
    PGresult *r = PQexecParams(d->conn, sql.text.toUtf8().constData(), int(args.size()), nullptr,
                               values.data(), nullptr, nullptr, 0);
    d->check(r);
    return read(r);
}

ResultSet PgConnection::runRepeated(const PositionalSql &sql, const std::vector<Value> &args)
{
    std::vector<QByteArray> store(args.size());
    std::vector<const char *> values(args.size(), nullptr);
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].isNull())
            continue;
        store[i] = args[i].asString().toUtf8();
        values[i] = store[i].constData();
    }
    // Planned once per connection; the server keeps the plan until the connection ends.
    QByteArray name = d->prepared.value(sql.text);
    if (name.isEmpty()) {
        // Statements built with changing text (a record set's columns) must not fill the server.
        if (d->prepared.size() >= 500 && PQtransactionStatus(d->conn) == PQTRANS_IDLE) {
            PQclear(d->exec("deallocate all"));
            d->prepared.clear();
        }
        name = "lanyue_" + QByteArray::number(++d->preparedCount);
        d->check(
            PQprepare(d->conn, name.constData(), sql.text.toUtf8().constData(), int(args.size()), nullptr),
            true);
        d->prepared.insert(sql.text, name);
    }
    PGresult *r =
        PQexecPrepared(d->conn, name.constData(), int(args.size()), values.data(), nullptr, nullptr, 0);
    d->check(r);
    return read(r);
}

ResultSet PgConnection::read(PGresult *r)
{
    ResultSet rs;
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
        const int ncol = PQnfields(r), nrow = PQntuples(r);
        std::vector<Oid> types(static_cast<size_t>(ncol));
        std::vector<std::optional<FigureKind>> figure(static_cast<size_t>(ncol));
        for (int c = 0; c < ncol; ++c) {
            rs.columns << QString::fromUtf8(PQfname(r, c));
            figure[size_t(c)] = declaredKind(rs.columns.back());
            const Oid t = PQftype(r, c);
            types[size_t(c)] = t;
            rs.kinds.push_back((t == kNumeric || t == kFloat4 || t == kFloat8) ? Value::Kind::Decimal
                               : (t == kInt2 || t == kInt4 || t == kInt8 || t == kOid || t == kBool)
                                   ? Value::Kind::Int
                                   : Value::Kind::Text);
        }
        rs.rows.reserve(size_t(nrow));
        for (int i = 0; i < nrow; ++i) {
            Row row;
            row.reserve(size_t(ncol));
            for (int c = 0; c < ncol; ++c) {
                if (PQgetisnull(r, i, c)) {
                    row.push_back(Value());
                    continue;
                }
                const char *raw = PQgetvalue(r, i, c);
                const int len = PQgetlength(r, i, c);
                const Oid t = types[size_t(c)];
                if (t == kNumeric || t == kFloat4 || t == kFloat8) {
                    // numeric arrives as exact decimal text; more than four decimals (a
                    // product) are rounded here, ties to even, as on the standalone engine.
                    auto m = fixed4::parse(QString::fromLatin1(raw, len));
                    if (!m) {
                        const QString column = rs.columns[c];
                        PQclear(r);
                        throw DbError(QStringLiteral("字段 %1 的数值无法读取（超出范围）").arg(column));
                    }
                    row.push_back(Value::stored(*m, figure[size_t(c)]));
                } else if (t == kInt2 || t == kInt4 || t == kInt8 || t == kOid) {
                    row.push_back(Value::integer(QByteArray(raw, len).toLongLong()));
                } else if (t == kBool) {
                    row.push_back(Value::integer(raw[0] == 't' ? 1 : 0));
                } else {
                    row.push_back(Value::text(QString::fromUtf8(raw, len)));
                }
            }
            rs.rows.push_back(std::move(row));
        }
    } else {
        rs.affected = QByteArray(PQcmdTuples(r)).toLongLong();
    }
    PQclear(r);
    return rs;
}

void PgConnection::begin()
{
    if (inTransaction())
        throw DbError(QStringLiteral("事务已经开始"));
    PQclear(d->exec("BEGIN"));
}

void PgConnection::commit()
{
    PQclear(d->exec("COMMIT"));
}

void PgConnection::rollback()
{
    if (PQtransactionStatus(d->conn) != PQTRANS_IDLE)
        PQclear(d->exec("ROLLBACK"));
}

bool PgConnection::inTransaction() const
{
    const auto st = PQtransactionStatus(d->conn);
    return st == PQTRANS_INTRANS || st == PQTRANS_INERROR || st == PQTRANS_ACTIVE;
}

QStringList PgConnection::tableNames()
{
    ResultSet rs = run(QStringLiteral(
        "select table_name::text from information_schema.tables where table_schema = current_schema() "
        "and table_type = 'BASE TABLE' order by 1"));
    QStringList out;
    for (const Row &r : rs.rows)
        out << r[0].asString();
    return out;
}

} // namespace db
