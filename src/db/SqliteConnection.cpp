#include "Connection.h"

#include <sqlite3.h>

struct SqliteConnection::Impl {
    sqlite3 *db = nullptr;
    QHash<QString, sqlite3_stmt *> cache;
    QSet<QString> moneyNames;
    bool moneyNamesValid = false;

    [[noreturn]] void fail(const QString &what = QString()) const
    {
        QString msg = QString::fromUtf8(sqlite3_errmsg(db));
        throw DbError(what.isEmpty() ? msg : what + QStringLiteral(": ") + msg);
    }

    void exec(const char *sql)
    {
        char *err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
            sqlite3_free(err);
            throw DbError(msg);
        }
    }

    void clearCache()
    {
        for (sqlite3_stmt *s : std::as_const(cache))
            sqlite3_finalize(s);
        cache.clear();
    }

    // Money lives as ten-thousandths in integer columns declared MONEY. A result column
    // that names such a column (an alias of sum(), say) reads as money too, unless the same
    // name means something else in another table.
    void refreshMoneyNames()
    {
        moneyNames.clear();
        QSet<QString> other;
        sqlite3_stmt *t = nullptr;
        if (sqlite3_prepare_v2(db, "select name from sqlite_master where type='table'", -1, &t, nullptr)
            != SQLITE_OK)
            return;
        QStringList tables;
        while (sqlite3_step(t) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(t, 0)));
        sqlite3_finalize(t);
        for (const QString &table : tables) {
            QString q = QStringLiteral("pragma table_info(\"%1\")")
                            .arg(QString(table).replace(u'"', QStringLiteral("\"\"")));
            sqlite3_stmt *s = nullptr;
            if (sqlite3_prepare_v2(db, q.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
                continue;
            while (sqlite3_step(s) == SQLITE_ROW) {
                QString name =
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 1))).toLower();
                QString type =
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 2))).toUpper();
                (type == QLatin1String("MONEY") ? moneyNames : other).insert(name);
            }
            sqlite3_finalize(s);
        }
        moneyNames -= other;
        moneyNamesValid = true;
    }
};

static bool changesSchema(const QString &sql)
{
    const QString t = sql.trimmed().left(6).toLower();
    return t.startsWith(QLatin1String("create")) || t.startsWith(QLatin1String("alter"))
           || t.startsWith(QLatin1String("drop"));
}

SqliteConnection::SqliteConnection(const QString &path) : d(std::make_unique<Impl>()), path_(path)
{
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &d->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        QString msg = d->db ? QString::fromUtf8(sqlite3_errmsg(d->db)) : QStringLiteral("out of memory");
        sqlite3_close(d->db);
        d->db = nullptr;
        throw DbError(QStringLiteral("无法打开数据库 %1: %2").arg(path, msg));
    }
    sqlite3_extended_result_codes(d->db, 1);
    sqlite3_busy_timeout(d->db, 15000);
    try {
        d->exec("pragma journal_mode=WAL");
        d->exec("pragma synchronous=FULL");
        d->exec("pragma foreign_keys=OFF");
        // Touch the file so that a damaged or foreign file is refused at once.
        d->exec("select count(*) from sqlite_master");
    } catch (const DbError &e) {
        sqlite3_close(d->db);
        d->db = nullptr;
        throw DbError(QStringLiteral("无法打开数据库 %1: %2").arg(path, e.text));
    }
}

SqliteConnection::~SqliteConnection()
{
    if (d->db) {
        d->clearCache();
        sqlite3_close(d->db);
    }
}

void SqliteConnection::execRaw(const QString &sql)
{
    d->exec(sql.toUtf8().constData());
    if (changesSchema(sql)) {
        d->moneyNamesValid = false;
    }
}

ResultSet SqliteConnection::runPositional(const PositionalSql &sql, const std::vector<Value> &args,
                                          const QSet<QString> &moneyColumns)
{
    if (changesSchema(sql.text))
        d->moneyNamesValid = false;
    sqlite3_stmt *st = d->cache.value(sql.text, nullptr);
    if (!st) {
        const QByteArray utf8 = sql.text.toUtf8();
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(d->db, utf8.constData(), int(utf8.size()), &st, &tail) != SQLITE_OK)
            d->fail();
        if (!st)
            throw DbError(QStringLiteral("空语句"));
        if (tail && QByteArray(tail).trimmed().size() > 0 && QByteArray(tail).trimmed() != ";") {
            sqlite3_finalize(st);
            throw DbError(QStringLiteral("一次只能执行一条语句"));
        }
        if (d->cache.size() > 200)
            d->clearCache();
        d->cache.insert(sql.text, st);
    }
    struct Reset {
        sqlite3_stmt *s;
        ~Reset()
        {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    } reset{st};

    for (size_t k = 0; k < args.size(); ++k) {
        const Value &v = args[k];
        const int idx = int(k) + 1;
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case Value::Kind::Null: rc = sqlite3_bind_null(st, idx); break;
        case Value::Kind::Int: rc = sqlite3_bind_int64(st, idx, v.asInt()); break;
        case Value::Kind::Money: rc = sqlite3_bind_int64(st, idx, v.asMoney().raw()); break;
        case Value::Kind::Double: rc = sqlite3_bind_double(st, idx, v.asDouble()); break;
        case Value::Kind::Text: {
            const QByteArray b = v.asString().toUtf8();
            rc = sqlite3_bind_text(st, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            d->fail();
    }

    ResultSet rs;
    const int ncol = sqlite3_column_count(st);
    std::vector<bool> isMoney(static_cast<size_t>(ncol), false);
    if (ncol > 0) {
        if (!d->moneyNamesValid)
            d->refreshMoneyNames();
        QSet<QString> extra;
        for (const QString &m : moneyColumns)
            extra.insert(m.toLower());
        for (int c = 0; c < ncol; ++c) {
            const QString name = QString::fromUtf8(sqlite3_column_name(st, c));
            rs.columns << name;
            const char *decl = sqlite3_column_decltype(st, c);
            const QString lower = name.toLower();
            const QByteArray type = decl ? QByteArray(decl).toUpper() : QByteArray();
            if (decl)
                isMoney[size_t(c)] = type == "MONEY";
            else
                isMoney[size_t(c)] = d->moneyNames.contains(lower);
            if (extra.contains(lower))
                isMoney[size_t(c)] = true;
            rs.kinds.push_back(isMoney[size_t(c)]     ? Value::Kind::Money
                               : type.contains("INT") ? Value::Kind::Int
                               : type == "REAL"       ? Value::Kind::Double
                               : type.isEmpty()       ? Value::Kind::Null
                                                      : Value::Kind::Text);
        }
    }
    for (;;) {
        int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            d->fail();
        Row row;
        row.reserve(size_t(ncol));
        for (int c = 0; c < ncol; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_NULL: row.push_back(Value()); break;
            case SQLITE_INTEGER: {
                qint64 i = sqlite3_column_int64(st, c);
                row.push_back(isMoney[size_t(c)] ? Value::money(Money::fromRaw(i)) : Value::integer(i));
                break;
            }
            case SQLITE_FLOAT: {
                double f = sqlite3_column_double(st, c);
                // A money column only holds a float where someone stored a decimal as
                // text; it then meant yuan, not ten-thousandths.
                row.push_back(isMoney[size_t(c)] ? Value::money(Money::fromDouble(f)) : Value::number(f));
                break;
            }
            default: {
                const char *t = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                row.push_back(Value::text(QString::fromUtf8(t, sqlite3_column_bytes(st, c))));
            }
            }
        }
        rs.rows.push_back(std::move(row));
    }
    rs.affected = ncol == 0 ? sqlite3_changes64(d->db) : 0;
    return rs;
}

void SqliteConnection::begin()
{
    if (inTransaction())
        throw DbError(QStringLiteral("事务已经开始"));
    // Take the write lock now: a posting never finds the file locked half way through.
    d->exec("BEGIN IMMEDIATE");
}

void SqliteConnection::commit()
{
    d->exec("COMMIT");
}

void SqliteConnection::rollback()
{
    if (inTransaction())
        d->exec("ROLLBACK");
}

bool SqliteConnection::inTransaction() const
{
    return sqlite3_get_autocommit(d->db) == 0;
}

QStringList SqliteConnection::tableNames()
{
    ResultSet rs = run(QStringLiteral(
        "select name from sqlite_master where type='table' and name not like 'sqlite%' order by name"));
    QStringList out;
    for (const Row &r : rs.rows)
        out << r[0].asString();
    return out;
}
