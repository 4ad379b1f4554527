#include "db/Schema.h"

#include "db/Query.h"

#include <QFile>
#include <QRegularExpression>

// Q_INIT_RESOURCE declares a function where it stands, which must be at file level.
static void initSchemaResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace db {

QString versionWithoutDots(const QString &version)
{
    return QString(version).remove(QLatin1Char('.')).trimmed();
}

int compareVersions(const QString &a, const QString &b)
{
    auto digits = [](const QString &v) {
        QString d = versionWithoutDots(v);
        while (d.size() > 1 && d.startsWith(QLatin1Char('0')))
            d.remove(0, 1);
        return d;
    };
    const QString x = digits(a), y = digits(b);
    if (x.isEmpty() || y.isEmpty())
        return int(!x.isEmpty()) - int(!y.isEmpty());
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

// The SQL text is compiled into this library; a static library must register it itself.
static void ensureResources()
{
    static const bool done = [] {
        ::initSchemaResources();
        return true;
    }();
    Q_UNUSED(done);
}

static QString resourceText(const QString &path)
{
    ensureResources();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("缺少程序文件 %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

namespace {

struct ScriptStatement {
    QString marker; // the last "-- version X" or "-- layout X" seen
    QString sql;
};

// Splits SQL text into statements: each ends with a semicolon at the end of a line, except a
// trigger with a body (SQLite's), whose body holds semicolons of its own and ends with a line
// "end;", and a function, whose body between "$$" marks does the same.
QList<ScriptStatement> splitScript(const QString &text, const QString &markerWord)
{
    const QRegularExpression markerLine(QStringLiteral(R"(^--\s*%1\s+([0-9.]+)\s*$)").arg(markerWord));
    QList<ScriptStatement> out;
    QString marker, current;
    bool triggerBody = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("--"))) {
            auto m = markerLine.match(line);
            if (m.hasMatch())
                marker = m.captured(1);
            continue;
        }
        if (line.isEmpty())
            continue;
        current += raw + QLatin1Char('\n');
        if (line.compare(QLatin1String("begin"), Qt::CaseInsensitive) == 0
            && current.trimmed().startsWith(QLatin1String("create trigger"), Qt::CaseInsensitive))
            triggerBody = true;
        const bool inFunction = current.count(QLatin1String("$$")) % 2 == 1;
        const bool ends = triggerBody  ? line.compare(QLatin1String("end;"), Qt::CaseInsensitive) == 0
                          : inFunction ? false
                                       : line.endsWith(QLatin1Char(';'));
        if (ends) {
            QString sql = current.trimmed();
            if (!triggerBody)
                sql.chop(1);
            out.append({marker, sql.trimmed()});
            current.clear();
            triggerBody = false;
        }
    }
    if (!current.trimmed().isEmpty())
        throw DbError(QStringLiteral("升级语句没有以分号结束: %1").arg(current.trimmed().left(60)));
    return out;
}

} // namespace

QList<UpgradeStatement> parseUpgradeScript(const QString &text, const QString &kind)
{
    QList<UpgradeStatement> out;
    for (const ScriptStatement &s : splitScript(text, QStringLiteral("version"))) {
        if (s.marker.isEmpty())
            throw DbError(QStringLiteral("升级语句缺少版本号: %1").arg(s.sql.left(60)));
        out.append({s.marker, kind, s.sql});
    }
    return out;
}

QList<UpgradeStatement> bundledUpgradeStatements()
{
    static const QList<UpgradeStatement> all = [] {
        QList<UpgradeStatement> a =
            parseUpgradeScript(resourceText(QStringLiteral(":/sql/access.sql")), QStringLiteral("access"));
        a += parseUpgradeScript(resourceText(QStringLiteral(":/sql/sql.sql")), QStringLiteral("sql"));
        return a;
    }();
    return all;
}

void writeUpgradeDatabase(Connection &buding)
{
    const QList<UpgradeStatement> all = bundledUpgradeStatements();
    buding.execRaw(QStringLiteral("create table if not exists 命令表 (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                  "版本号 INTEGER, 数据库 TEXT COLLATE NOCASE, sql语句 TEXT)"));
    Query q(buding, QStringLiteral("select 版本号, 数据库, sql语句 from 命令表 order by id"));
    q.open();
    bool same = q.rowCount() == all.size();
    for (int i = 0; same && i < all.size(); ++i, q.next())
        same = q.str(QStringLiteral("版本号")) == versionWithoutDots(all[i].version)
               && q.str(QStringLiteral("数据库")) == all[i].kind
               && q.str(QStringLiteral("sql语句")) == all[i].sql;
    if (same)
        return;

    Transaction tx(buding);
    buding.execRaw(QStringLiteral("delete from 命令表"));
    Query ins(
        buding,
        QStringLiteral("insert into 命令表 (版本号, 数据库, sql语句) values (:版本号, :数据库, :sql语句)"));
    for (const auto &s : all)
        ins.bindInt(QStringLiteral("版本号"), versionWithoutDots(s.version).toLongLong())
            .bindText(QStringLiteral("数据库"), s.kind)
            .bindText(QStringLiteral("sql语句"), s.sql)
            .exec();
    tx.commit();
}

namespace {

// Any number will do, so long as every workstation uses the same one.
constexpr qint64 kUpgradeLockKey = 2012091700;

void createVersionTable(Connection &main)
{
    main.execRaw(
        main.engine() == Engine::Sqlite
            ? QStringLiteral("create table if not exists 版本号 (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                             "版本号 TEXT)")
            : QStringLiteral("create table if not exists 版本号 (id integer generated by default as "
                             "identity primary key, 版本号 text)"));
}

// The version row's text as stored, or a null string when the row is missing.
QString readVersion(Connection &main)
{
    Query q(main, QStringLiteral("select * from 版本号"));
    q.open();
    return q.eof() ? QString() : q.str(QStringLiteral("版本号")).trimmed();
}

void writeVersion(Connection &main, const QString &version)
{
    Query w(main, QStringLiteral("delete from 版本号"));
    w.exec();
    w.setSql(QStringLiteral("insert into 版本号 (版本号) values (:版本号)"));
    w.bindText(QStringLiteral("版本号"), version).exec();
}

} // namespace

UpgradeOutcome runSchemaUpgrade(Connection &main, const QList<UpgradeStatement> &statements)
{
    UpgradeOutcome out;
    const QString kind = main.kind();
    // Versions of this kind in ascending order, each with its statements in the order written.
    QList<QPair<QString, QStringList>> groups;
    for (const UpgradeStatement &s : statements) {
        if (s.kind != kind)
            continue;
        const QString v = versionWithoutDots(s.version);
        int at = 0;
        while (at < groups.size() && compareVersions(groups[at].first, v) < 0)
            ++at;
        if (at < groups.size() && compareVersions(groups[at].first, v) == 0)
            groups[at].second << s.sql;
        else
            groups.insert(at, {v, {s.sql}});
    }
    out.target = groups.isEmpty() ? QString() : groups.last().first;

    try {
        for (bool first = true;; first = false) {
            Transaction tx(main);
            if (main.engine() == Engine::Postgres) {
                Query lock(main, QStringLiteral("select pg_advisory_xact_lock(:k)"));
                lock.bindInt(QStringLiteral("k"), kUpgradeLockKey).open();
            }
            createVersionTable(main);
            const QString stored = readVersion(main);
            const QString current = stored.isNull() ? QString() : versionWithoutDots(stored);
            if (first)
                out.current = current;
            if (!out.target.isEmpty() && compareVersions(current, out.target) > 0) {
                // Left as it is: an older program must not pretend to own a newer database.
                out.newer = true;
                out.ok = false;
                out.error = QStringLiteral("数据库的版本（%1）比本程序新（%2），请使用新版本的程序。")
                                .arg(current, out.target);
                return out;
            }
            int next = 0;
            while (next < groups.size() && compareVersions(groups[next].first, current) <= 0)
                ++next;
            if (next == groups.size()) {
                // The row is kept without dots; a row that already says so is left alone.
                if (stored.isNull() || stored != out.target)
                    writeVersion(main, out.target);
                tx.commit();
                break;
            }
            for (const QString &sql : std::as_const(groups[next].second)) {
                // A statement that fails is skipped; its savepoint keeps the rest of the version.
                main.execRaw(QStringLiteral("savepoint 升级语句"));
                try {
                    main.execRaw(sql);
                    main.execRaw(QStringLiteral("release savepoint 升级语句"));
                    ++out.applied;
                } catch (const DbError &e) {
                    main.execRaw(QStringLiteral("rollback to savepoint 升级语句"));
                    main.execRaw(QStringLiteral("release savepoint 升级语句"));
                    out.failures << sql.left(80).simplified() + QStringLiteral(" -> ") + e.text;
                }
            }
            writeVersion(main, groups[next].first);
            tx.commit();
        }
    } catch (const DbError &e) {
        out.ok = false;
        out.error = e.text;
    }
    return out;
}

void createScratchTables(Connection &temp)
{
    const QList<ScriptStatement> script =
        splitScript(resourceText(QStringLiteral(":/sql/temp.sql")), QStringLiteral("layout"));
    const qint64 layout = script.isEmpty() ? 0 : script.last().marker.toLongLong();
    Query q(temp, QStringLiteral("pragma user_version"));
    q.open();
    const qint64 have = q.integer(QStringLiteral("user_version"));
    Transaction tx(temp);
    if (have != layout) {
        // Scratch rows live only while a document is composed: an older layout is dropped.
        for (const QString &t : expectedScratchTables())
            temp.execRaw(QStringLiteral("drop table if exists %1").arg(t));
    }
    for (const ScriptStatement &s : script)
        temp.execRaw(s.sql);
    temp.execRaw(QStringLiteral("pragma user_version = %1").arg(layout));
    tx.commit();
}

QStringList expectedMainTables()
{
    return {QStringLiteral("版本号"),     QStringLiteral("登陆"),         QStringLiteral("分店"),
            QStringLiteral("库房名称"),   QStringLiteral("商品类型"),     QStringLiteral("品牌"),
            QStringLiteral("尺码规则"),   QStringLiteral("商品尺码"),     QStringLiteral("颜色组"),
            QStringLiteral("颜色列表"),   QStringLiteral("商品列表"),     QStringLiteral("零售会员"),
            QStringLiteral("客户类型"),   QStringLiteral("区域"),         QStringLiteral("导购员"),
            QStringLiteral("供货商"),     QStringLiteral("批发客户资料"), QStringLiteral("库存总表"),
            QStringLiteral("库存尺码表"), QStringLiteral("出库入库总表"), QStringLiteral("出库入库明细表"),
            QStringLiteral("批发明细表"), QStringLiteral("销售总表"),     QStringLiteral("销售明细表"),
            QStringLiteral("充值记录"),   QStringLiteral("积分兑换记录"), QStringLiteral("盘点单"),
            QStringLiteral("盘点明细"),   QStringLiteral("盘点录入"),     QStringLiteral("交班记录"),
            QStringLiteral("销售日汇总"), QStringLiteral("销售商品汇总"), QStringLiteral("销售尺码汇总"),
            QStringLiteral("出库入库尺码明细"), QStringLiteral("销售待汇总"),
            QStringLiteral("商品条码")};
}

QStringList expectedScratchTables()
{
    return {QStringLiteral("销售临时表"), QStringLiteral("入库临时表"), QStringLiteral("入库尺码临时表"),
            QStringLiteral("出库临时表"), QStringLiteral("出库尺码临时表")};
}

} // namespace db
