#pragma once
// The program's thin layer over SQLite and libpq. Statements are SQL text with named
// parameters (":商品编码"); the values are always bound, never spliced into the text.
#include "db/Errors.h"
#include "db/Value.h"

#include <QHash>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct pg_result;

namespace db {

// libpq's result, named here without its header.

enum class Engine { Sqlite, Postgres };

// A statement with its named parameters turned into the engine's positional ones.
// A name used twice is one parameter. Literals, quoted identifiers, comments and
// PostgreSQL's "::" casts are left alone.
struct PositionalSql {
    QString text;
    QStringList names; // position k (0-based) carries names[k]
};
PositionalSql toPositional(const QString &sql, Engine engine);

using Row = std::vector<Value>;

struct ResultSet {
    QStringList columns;
    // What each column holds by its declaration (Null where the engine cannot tell).
    std::vector<Value::Kind> kinds;
    std::vector<Row> rows;
    qint64 affected = 0;
    int columnIndex(const QString &name) const;
};

// Parameter values keyed by name; names compare without regard to letter case.
class Params {
public:
    void set(const QString &name, const Value &v) { map_.insert(name.toLower(), v); }
    bool has(const QString &name) const { return map_.contains(name.toLower()); }
    Value get(const QString &name) const { return map_.value(name.toLower()); }
    void clear() { map_.clear(); }

private:
    QHash<QString, Value> map_;
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual Engine engine() const = 0;
    // "access" for the standalone engine, "sql" for the network engine: the kind of the
    // upgrade statements that fit this connection's dialect.
    QString kind() const
    {
        return engine() == Engine::Sqlite ? QStringLiteral("access") : QStringLiteral("sql");
    }

    // Runs one statement. Whole numbers read as Int and every other number as a four-decimal
    // Decimal, whatever the column or expression: a sum of money reads as money on both engines.
    ResultSet run(const QString &sql, const Params &params = {});
    // Sees every statement run() hands to the engine, as the engine gets it (benchmarks replay
    // them through the bare engine).
    std::function<void(const PositionalSql &, const std::vector<Value> &)> observer;
    // Runs a statement whose named parameters each appear once, with their values in the order
    // the names appear: for a statement with a great many parameters (many rows inserted at
    // once), where looking each name up would cost more than the statement.
    ResultSet runInOrder(const QString &sql, const std::vector<Value> &values);
    // Runs statement text with no parameters as it stands (upgrade statements, scripts).
    virtual void execRaw(const QString &sql) = 0;
    // The last restore of this database that the connection knows of (the mark of
    // 数据恢复记录); unset until the logic first notes it.
    std::optional<QString> restoreMark;

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    virtual QStringList tableNames() = 0;
    // Aborts the statement this connection is running now; callable from another thread. The
    // statement fails with a DbError of kind Interrupted.
    virtual void interrupt() = 0;

protected:
    virtual ResultSet runPositional(const PositionalSql &sql, const std::vector<Value> &args) = 0;
    // The same for a statement run many times over: the network engine plans it once.
    virtual ResultSet runRepeated(const PositionalSql &sql, const std::vector<Value> &args)
    {
        return runPositional(sql, args);
    }

private:
    const PositionalSql &parsed(const QString &sql);
    QHash<QString, PositionalSql> parsed_;
};

// How much of a database file is checked before anything is written to it: nothing, what is
// cheap whatever the size (the header and the schema), or every page (small files).
enum class FileCheck { None, Header, Whole };

// Reads every page of a SQLite file on a connection of its own, read-only, and returns what is
// wrong with it (empty: nothing). Gives up, returning nothing, once `stop` turns true.
// With `compareIndexes` the check is SQLite's integrity_check (every index against its table,
// and the header first): for a file that comes from outside, such as a backup.
QString sqliteFileProblems(const QString &path, const std::atomic<bool> *stop = nullptr,
                           bool compareIndexes = false);

// Reports how far a long copy has come (pages done of all pages); returning false stops it.
using CopyProgress = std::function<bool(qint64 done, qint64 total)>;
// Copies the SQLite database at `source` into the new file `dest` (readable by its owner only)
// through SQLite's online backup, on a connection of its own that holds one read transaction
// from the first page to the last: the copy is the database as it was at one moment, while other
// workstations go on posting, and their commits never make the copy start over. The copy is a
// file of its own (no -wal beside it). A stopped or failed copy leaves no file behind.
void copySqliteDatabase(const QString &source, const QString &dest, const CopyProgress &progress = {});
// Puts the content of the database `source` into the database `dest` in one write transaction:
// every other connection sees the old content or the new, never a mix.
void replaceSqliteDatabase(const QString &source, const QString &dest);

class SqliteConnection : public Connection {
public:
    // Opens (and creates when missing, readable by its owner only) the file, in WAL mode with a
    // busy timeout so that several processes may have it open; commits are durable
    // (synchronous=FULL). A file that fails `check` is refused before anything is written to
    // it, with a message that names it.
    explicit SqliteConnection(const QString &path, FileCheck check = FileCheck::None);
    // From now on the connection only reads: every statement that would write fails.
    void refuseWrites();
    ~SqliteConnection() override;
    Engine engine() const override { return Engine::Sqlite; }
    void execRaw(const QString &sql) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    QStringList tableNames() override;
    void interrupt() override;
    QString path() const { return path_; }

protected:
    ResultSet runPositional(const PositionalSql &sql, const std::vector<Value> &args) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString path_;
};

struct PgSettings {
    QString host; // host name, address or socket folder
    QString port; // empty: libpq's default
    QString user;
    QByteArray password; // bytes as the server expects them
    QString database;
    int connectTimeoutSeconds = 10;
};

class PgConnection : public Connection {
public:
    explicit PgConnection(const PgSettings &settings);
    ~PgConnection() override;
    Engine engine() const override { return Engine::Postgres; }
    void execRaw(const QString &sql) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    QStringList tableNames() override;
    void interrupt() override;

protected:
    ResultSet runPositional(const PositionalSql &sql, const std::vector<Value> &args) override;
    ResultSet runRepeated(const PositionalSql &sql, const std::vector<Value> &args) override;

private:
    ResultSet read(pg_result *r);
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A transaction on one connection that rolls back unless committed: leaving the scope
// by an exception or an early return can never leave a posting half done.
class Transaction {
public:
    explicit Transaction(Connection &c) : c_(c) { c_.begin(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Connection &c_;
    bool done_ = false;
};

} // namespace db
