#include "db/Columns.h"
#include "db/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace db {

namespace {

DbErrorKind kindOf(int extended)
{
    switch (extended) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: return DbErrorKind::UniqueViolation;
    case SQLITE_BUSY_SNAPSHOT: return DbErrorKind::SerializationFailure;
    default: break;
    }
    switch (extended & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DbErrorKind::Busy;
    case SQLITE_INTERRUPT: return DbErrorKind::Interrupted;
    default: return DbErrorKind::Other;
    }
}

// Declared types that hold fixed-point figures: MONEY, DECIMAL(19,4), and the REAL columns of
// older databases. Whole numbers stored in them still read as figures with decimals.
bool isDecimalType(const QByteArray &upper)
{
    return upper.startsWith("MONEY") || upper.startsWith("DECIMAL") || upper.startsWith("NUMERIC")
           || upper.contains("REAL") || upper.contains("DOUB") || upper.contains("FLOA");
}

// SQLite's own sum() adds doubles, which drifts over many rows. This one adds the four-decimal
// figures exactly in 128 bits, so a day's takings read the same as on the server: whole
// numbers give a whole number, anything else the nearest double of the exact total.
struct SumState {
    Int128 fixed;
    Int128 whole;
    bool any;
    bool sawNonWhole;
    bool bad;
};

// SQLite hands out the aggregate's memory aligned for 8 bytes only; the state is copied in and
// out of it rather than used in place.
SumState loadState(void *mem)
{
    SumState s;
    std::memcpy(static_cast<void *>(&s), mem, sizeof s);
    return s;
}

void sumStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    void *mem = sqlite3_aggregate_context(ctx, sizeof(SumState));
    if (!mem)
        return;
    const int type = sqlite3_value_numeric_type(argv[0]);
    if (type == SQLITE_NULL)
        return;
    SumState s = loadState(mem);
    s.any = true;
    if (type == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_value_int64(argv[0]);
        s.whole += i;
        s.fixed += Int128(i) * fixed4::Scale;
    } else {
        s.sawNonWhole = true;
        // Text that is no number counts as 0, as in SQLite's own sum().
        if (type == SQLITE_FLOAT) {
            const double d = sqlite3_value_double(argv[0]);
            if (!std::isfinite(d) || std::fabs(d) > 9.0e14)
                s.bad = true;
            else if (std::fabs(d) < 1.0e11)
                s.fixed += Int128(std::nearbyint(d * double(fixed4::Scale)));
            else
                s.fixed += fixed4::fromDouble(d);
        }
    }
    std::memcpy(mem, static_cast<const void *>(&s), sizeof s);
}

void sumFinal(sqlite3_context *ctx)
{
    void *mem = sqlite3_aggregate_context(ctx, 0);
    if (!mem) {
        sqlite3_result_null(ctx);
        return;
    }
    const SumState s = loadState(mem);
    if (!s.any) {
        sqlite3_result_null(ctx);
        return;
    }
    constexpr Int128 maxInt = std::numeric_limits<sqlite3_int64>::max();
    if (s.bad) {
        sqlite3_result_error(ctx, "sum(): 数值超出范围", -1);
    } else if (!s.sawNonWhole) {
        if (s.whole > maxInt || s.whole < -maxInt - 1)
            sqlite3_result_error(ctx, "integer overflow", -1);
        else
            sqlite3_result_int64(ctx, sqlite3_int64(s.whole));
    } else {
        sqlite3_result_double(ctx, double(s.fixed) / double(fixed4::Scale));
    }
}

// "pragma quick_check" reads every page without writing one; "pragma integrity_check" also
// compares every index with its table. Collects the first problems the check reports and
// returns how the statement ended (SQLITE_DONE when it ran through).
int readEveryPage(sqlite3 *db, QStringList *problems, const char *check = "pragma quick_check")
{
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, check, -1, &st, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QString line = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        if (line != QLatin1String("ok") && problems->size() < 3)
            *problems << line;
    }
    sqlite3_finalize(st);
    return rc;
}

} // namespace

struct SqliteConnection::Impl {
    sqlite3 *db = nullptr;
    QString path;
    QHash<QString, sqlite3_stmt *> cache;

    // Waiting for the write lock. SQLite's own busy timeout sleeps longer and longer between its
    // tries (up to 100 ms), so a workstation that waited a while kept missing the short moments
    // between the others' postings: one sale in a busy run waited seconds. Here every try comes
    // after a millisecond, and a workstation that has waited 20 ms closes a gate (an exclusive
    // lock on "<file>-gate") that the others pass before each posting: they wait until it has had
    // its turn. The kernel releases the gate of a process that dies.
    int gateFd = -1;
    bool holdingGate = false;
    // Only a posting's BEGIN IMMEDIATE closes the gate: an ordinary statement that waited would
    // keep it closed for as long as its workstation then stood idle.
    bool beginning = false;
    std::chrono::steady_clock::time_point waitStart;

    ~Impl()
    {
        if (gateFd >= 0)
            ::close(gateFd);
    }

    static int onBusy(void *self, int tries)
    {
        auto *d = static_cast<Impl *>(self);
        const auto now = std::chrono::steady_clock::now();
        if (tries == 0)
            d->waitStart = now;
        const auto waited = now - d->waitStart;
        if (waited > std::chrono::seconds(15))
            return 0;
        if (waited > std::chrono::milliseconds(20) && d->beginning && d->gateFd >= 0 && !d->holdingGate)
            d->holdingGate = ::flock(d->gateFd, LOCK_EX | LOCK_NB) == 0;
        std::this_thread::sleep_for(std::chrono::microseconds(d->holdingGate ? 200 : 1000));
        return 1;
    }

    void passGate()
    {
        if (gateFd < 0)
            return;
        // Blocks only while a workstation that waited too long holds the gate.
        while (::flock(gateFd, LOCK_SH) != 0 && errno == EINTR) {
        }
        ::flock(gateFd, LOCK_UN);
    }

    void leaveGate()
    {
        beginning = false;
        if (holdingGate) {
            ::flock(gateFd, LOCK_UN);
            holdingGate = false;
        }
    }

    [[noreturn]] void fail(const QString &what = QString()) const
    {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
        const int code = sqlite3_extended_errcode(db);
        throw DbError(what.isEmpty() ? msg : what + QStringLiteral(": ") + msg, kindOf(code),
                      QString::number(code));
    }

    void exec(const char *sql)
    {
        char *err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
            sqlite3_free(err);
            const int code = sqlite3_extended_errcode(db);
            throw DbError(msg, kindOf(code), QString::number(code));
        }
    }

    void clearCache()
    {
        for (sqlite3_stmt *s : std::as_const(cache))
            sqlite3_finalize(s);
        cache.clear();
    }

    // The statement for this text, prepared once and kept.
    sqlite3_stmt *prepared(const QString &text)
    {
        sqlite3_stmt *st = cache.value(text, nullptr);
        if (st)
            return st;
        const QByteArray utf8 = text.toUtf8();
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &st, &tail) != SQLITE_OK)
            fail();
        if (!st)
            throw DbError(QStringLiteral("空语句"));
        if (tail && QByteArray(tail).trimmed().size() > 0 && QByteArray(tail).trimmed() != ";") {
            sqlite3_finalize(st);
            throw DbError(QStringLiteral("一次只能执行一条语句"));
        }
        if (cache.size() > 200)
            clearCache();
        cache.insert(text, st);
        return st;
    }

    // "pragma quick_check" reads every page without writing one.
    void quickCheck()
    {
        QStringList problems;
        if (readEveryPage(db, &problems) != SQLITE_DONE)
            fail();
        if (!problems.isEmpty())
            throw DbError(problems.join(QLatin1Char('\n')), DbErrorKind::Other,
                          QString::number(SQLITE_CORRUPT));
    }

    // A second process that opens a new file at the same moment may find it locked while the
    // first switches it to WAL; it waits for that as it would for any lock.
    void enterWal()
    {
        for (int attempt = 0;; ++attempt) {
            try {
                exec("pragma journal_mode=WAL");
                return;
            } catch (const DbError &e) {
                if (e.kind != DbErrorKind::Busy || attempt >= 300)
                    throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    }
};

static bool changesSchema(const QString &sql)
{
    const QString t = sql.trimmed().left(6).toLower();
    return t.startsWith(QLatin1String("create")) || t.startsWith(QLatin1String("alter"))
           || t.startsWith(QLatin1String("drop"));
}

// A new database file is created readable and writable by its owner only: it holds the
// shop's books. SQLite gives its -wal and -shm files the same permissions.
static void createPrivately(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    const QByteArray p = path.toLocal8Bit();
    const int fd = ::open(p.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

// What can be checked without reading the file: SQLite's own header and a size made of whole
// pages. Anything deeper shows as an error from the page that is read, or in the whole check.
static QString headerProblems(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        return QString();
    const QByteArray h = f.read(100);
    if (h.size() < 100 || !h.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return QStringLiteral("文件头不是 SQLite 数据库");
    int pageSize = (uchar(h[16]) << 8) | uchar(h[17]);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return QStringLiteral("文件头的页大小无效（%1）").arg(pageSize);
    if (f.size() % pageSize != 0)
        return QStringLiteral("文件长度 %1 不是页大小 %2 的整数倍").arg(f.size()).arg(pageSize);
    return QString();
}

QString sqliteFileProblems(const QString &path, const std::atomic<bool> *stop, bool compareIndexes)
{
    if (compareIndexes) {
        // A file handed in from outside (a backup) may be cut short or garbled anywhere.
        if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
            return QStringLiteral("文件不存在或是空文件");
        const QString header = headerProblems(path);
        if (!header.isEmpty())
            return header;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        return msg;
    }
    sqlite3_busy_timeout(db, 15000);
    if (stop)
        sqlite3_progress_handler(
            db, 10000, [](void *s) { return static_cast<const std::atomic<bool> *>(s)->load() ? 1 : 0; },
            const_cast<std::atomic<bool> *>(stop));
    QStringList problems;
    const int rc =
        readEveryPage(db, &problems, compareIndexes ? "pragma integrity_check" : "pragma quick_check");
    if (rc == SQLITE_INTERRUPT)
        problems.clear();
    else if (rc != SQLITE_DONE && problems.isEmpty())
        problems << QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    return problems.join(QLatin1Char('\n'));
}

void SqliteConnection::refuseWrites()
{
    d->exec("pragma query_only=1");
}

SqliteConnection::SqliteConnection(const QString &path, FileCheck check)
    : d(std::make_unique<Impl>()), path_(path)
{
    d->path = path;
    createPrivately(path);
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &d->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        QString msg = d->db ? QString::fromUtf8(sqlite3_errmsg(d->db)) : QStringLiteral("out of memory");
        sqlite3_close(d->db);
        d->db = nullptr;
        throw DbError(QStringLiteral("无法打开数据库 %1: %2").arg(path, msg));
    }
    sqlite3_extended_result_codes(d->db, 1);
    sqlite3_busy_handler(d->db, &Impl::onBusy, d.get());
    {
        const QByteArray gate = (path + QStringLiteral("-gate")).toLocal8Bit();
        d->gateFd = ::open(gate.constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    }
    try {
        if (check != FileCheck::None) {
            try {
                const QString header = headerProblems(path);
                if (!header.isEmpty())
                    throw DbError(header, DbErrorKind::Other, QString::number(SQLITE_NOTADB));
                if (check == FileCheck::Whole)
                    d->quickCheck();
            } catch (const DbError &e) {
                throw DbError(QStringLiteral("数据库文件 %1 已损坏，程序没有写入它。请用备份恢复。\n%2")
                                  .arg(path, e.text),
                              e.kind, e.code);
            }
        }
        // Touch the file so that a damaged or foreign file is refused at once.
        d->exec("select count(*) from sqlite_master");
        d->enterWal();
        d->exec("pragma synchronous=FULL");
        d->exec("pragma foreign_keys=OFF");
        if (sqlite3_create_function_v2(d->db, "sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                       nullptr, nullptr, sumStep, sumFinal, nullptr)
            != SQLITE_OK)
            d->fail();
    } catch (const DbError &e) {
        sqlite3_close(d->db);
        d->db = nullptr;
        if (e.text.startsWith(QStringLiteral("数据库文件")))
            throw;
        throw DbError(QStringLiteral("无法打开数据库 %1: %2").arg(path, e.text), e.kind, e.code);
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
    if (changesSchema(sql))
        d->clearCache();
    d->exec(sql.toUtf8().constData());
}

namespace {

void bindArgs(sqlite3_stmt *st, const std::vector<Value> &args, const std::function<void()> &fail)
{
    for (size_t k = 0; k < args.size(); ++k) {
        const Value &v = args[k];
        const int idx = int(k) + 1;
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case Value::Kind::Null: rc = sqlite3_bind_null(st, idx); break;
        case Value::Kind::Int: rc = sqlite3_bind_int64(st, idx, v.asInt()); break;
        case Value::Kind::Decimal: {
            // A whole figure travels as an integer; any other as the nearest double, which the
            // reader rounds back to the same four decimals.
            const qint64 raw = v.tenThousandths();
            rc = raw % fixed4::Scale == 0 ? sqlite3_bind_int64(st, idx, raw / fixed4::Scale)
                                          : sqlite3_bind_double(st, idx, v.asDouble());
            break;
        }
        case Value::Kind::Text: {
            const QByteArray b = v.asString().toUtf8();
            rc = sqlite3_bind_text(st, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            fail();
    }
}

// Per column of a result: whether the schema declares it a figure, and the figure's kind by its
// name (money, quantity, number; none for an undeclared name).
struct ColumnTypes {
    std::vector<bool> decimal;
    std::vector<std::optional<FigureKind>> figure;
};

ColumnTypes describeColumns(sqlite3_stmt *st, ResultSet &rs)
{
    const int ncol = sqlite3_column_count(st);
    std::vector<bool> decimal(static_cast<size_t>(ncol), false);
    std::vector<std::optional<FigureKind>> figure(static_cast<size_t>(ncol));
    for (int c = 0; c < ncol; ++c) {
        rs.columns << QString::fromUtf8(sqlite3_column_name(st, c));
        figure[size_t(c)] = declaredKind(rs.columns.back());
        const char *decl = sqlite3_column_decltype(st, c);
        const QByteArray type = decl ? QByteArray(decl).toUpper() : QByteArray();
        decimal[size_t(c)] = isDecimalType(type);
        rs.kinds.push_back(decimal[size_t(c)]     ? Value::Kind::Decimal
                           : type.contains("INT") ? Value::Kind::Int
                           : type.isEmpty()       ? Value::Kind::Null
                                                  : Value::Kind::Text);
    }
    return {decimal, figure};
}

Value readCell(sqlite3_stmt *st, int c, bool decimal, std::optional<FigureKind> figure, const QString &column)
{
    const auto badCell = [&] {
        return DbError(QStringLiteral("字段 %1 的数值无法读取（超出范围）").arg(column));
    };
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL: return Value();
    case SQLITE_INTEGER: {
        const qint64 i = sqlite3_column_int64(st, c);
        if (!decimal)
            return Value::integer(i);
        if (i > std::numeric_limits<qint64>::max() / fixed4::Scale
            || i < std::numeric_limits<qint64>::min() / fixed4::Scale)
            throw badCell();
        return Value::stored(i * fixed4::Scale, figure);
    }
    case SQLITE_FLOAT:
        // Every number that is not whole is a four-decimal figure in this database.
        try {
            return Value::stored(fixed4::fromDouble(sqlite3_column_double(st, c)), figure);
        } catch (const MoneyError &) {
            throw badCell();
        }
    default: {
        const char *t = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
        return Value::text(QString::fromUtf8(t, sqlite3_column_bytes(st, c)));
    }
    }
}

} // namespace

ResultSet SqliteConnection::runPositional(const PositionalSql &sql, const std::vector<Value> &args)
{
    if (changesSchema(sql.text))
        d->clearCache();
    sqlite3_stmt *st = d->prepared(sql.text);
    struct Reset {
        sqlite3_stmt *s;
        ~Reset()
        {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    } reset{st};
    bindArgs(st, args, [this] { d->fail(); });

    ResultSet rs;
    const ColumnTypes types = describeColumns(st, rs);
    const int ncol = int(types.decimal.size());
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            d->fail();
        Row row;
        row.reserve(size_t(ncol));
        for (int c = 0; c < ncol; ++c)
            row.push_back(readCell(st, c, types.decimal[size_t(c)], types.figure[size_t(c)], rs.columns[c]));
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
    d->passGate();
    struct Leave {
        Impl *d;
        ~Leave() { d->leaveGate(); }
    } leave{d.get()};
    d->beginning = true;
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

void SqliteConnection::interrupt()
{
    if (d->db)
        sqlite3_interrupt(d->db);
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

namespace {

// A bare handle for the copies, closed however the copy ends.
struct CopyHandle {
    sqlite3 *db = nullptr;
    CopyHandle(const QString &path, int flags)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
            const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
            sqlite3_close(db);
            db = nullptr;
            throw DbError(QStringLiteral("无法打开数据库 %1: %2").arg(path, msg));
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 15000);
    }
    ~CopyHandle() { sqlite3_close(db); }
    CopyHandle(const CopyHandle &) = delete;
    CopyHandle &operator=(const CopyHandle &) = delete;

    [[noreturn]] void fail(const QString &what) const
    {
        const int code = sqlite3_extended_errcode(db);
        throw DbError(what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db)), kindOf(code),
                      QString::number(code));
    }
    void exec(const char *sql, const QString &what) const
    {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(what);
    }
};

// Runs a backup from `from` into `to` a number of pages at a time; waits out a lock held by a
// posting (15 s at most). False when `progress` stopped it.
bool runBackup(const CopyHandle &from, const CopyHandle &to, int pagesPerStep, const CopyProgress &progress)
{
    sqlite3_backup *b = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!b)
        to.fail(QStringLiteral("无法开始复制"));
    const auto start = std::chrono::steady_clock::now();
    int rc = SQLITE_OK;
    bool stopped = false;
    while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        rc = sqlite3_backup_step(b, pagesPerStep);
        if (progress
            && !progress(sqlite3_backup_pagecount(b) - sqlite3_backup_remaining(b),
                         sqlite3_backup_pagecount(b))) {
            stopped = true;
            break;
        }
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(15))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    sqlite3_backup_finish(b);
    if (stopped)
        return false;
    if (rc != SQLITE_DONE)
        throw DbError(QStringLiteral("复制数据库失败: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))),
                      kindOf(rc), QString::number(rc));
    return true;
}

} // namespace

void copySqliteDatabase(const QString &source, const QString &dest, const CopyProgress &progress)
{
    const QByteArray d = dest.toLocal8Bit();
    const int fd = ::open(d.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        throw FileError(
            QStringLiteral("无法建立文件 %1: %2").arg(dest, QString::fromLocal8Bit(std::strerror(errno))));
    ::close(fd);
    try {
        const CopyHandle from(source, SQLITE_OPEN_READONLY);
        from.exec("begin; select count(*) from sqlite_master", QStringLiteral("无法读取 %1").arg(source));
        {
            const CopyHandle to(dest, SQLITE_OPEN_READWRITE);
            if (!runBackup(from, to, 256, progress))
                throw Refusal(QStringLiteral("备份已取消"));
            // The copy is one file to keep or carry away, not a database with a -wal beside it.
            to.exec("pragma journal_mode=DELETE", QStringLiteral("无法写入 %1").arg(dest));
        }
        from.exec("commit", source);
    } catch (...) {
        QFile::remove(dest);
        QFile::remove(dest + QStringLiteral("-journal"));
        throw;
    }
}

void replaceSqliteDatabase(const QString &source, const QString &dest)
{
    const CopyHandle from(source, SQLITE_OPEN_READONLY);
    const CopyHandle to(dest, SQLITE_OPEN_READWRITE);
    // Every page in one step: one write transaction on the destination.
    runBackup(from, to, -1, {});
}

} // namespace db
