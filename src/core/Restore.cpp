// The restore half of core/Backup.h.
#include "core/Backup.h"
#include "core/Clock.h"
#include "core/PgTools.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/Udm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace core {

namespace {

QString newestProgramVersion(const QString &kind)
{
    QString newest;
    for (const UpgradeStatement &s : bundledUpgradeStatements())
        if (s.kind == kind && compareVersions(s.version, newest) > 0)
            newest = s.version;
    return newest;
}

qint64 countOf(Connection &c, const QString &table)
{
    Query q(c, QStringLiteral("select count(*) as n from %1").arg(table));
    q.open();
    return q.integer(QStringLiteral("n"));
}

// What the checked copy holds; a database that is not one of this program's shops, or that a
// newer program has written, is refused.
void readContents(Connection &c, BackupContents &out)
{
    const QStringList tables = c.tableNames();
    for (const QString &t : {QStringLiteral("版本号"), QStringLiteral("商品列表"), QStringLiteral("零售会员"),
                             QStringLiteral("销售总表")})
        if (!tables.contains(t, Qt::CaseInsensitive))
            throw Refusal(
                QStringLiteral("这个文件不是本程序的数据备份（缺少表 %1），不能恢复。当前数据没有改动。")
                    .arg(t));
    Query v(c, QStringLiteral("select 版本号 from 版本号"));
    v.open();
    const QString version = v.eof() ? QString() : v.str(QStringLiteral("版本号"));
    const QString newest = newestProgramVersion(c.kind());
    if (compareVersions(version, newest) > 0)
        throw Refusal(
            QStringLiteral(
                "这个备份来自更新版本的程序（数据库版本 %1），本程序（%2）不能恢复它。当前数据没有改动。")
                .arg(version, newest));
    out.articles = countOf(c, QStringLiteral("商品列表"));
    out.members = countOf(c, QStringLiteral("零售会员"));
    Query last(
        c, QStringLiteral("select 销售单号, 日期时间 from 销售总表 order by 日期时间 desc, id desc limit 1"));
    last.open();
    if (!last.eof()) {
        out.lastSale = last.str(QStringLiteral("销售单号"));
        out.lastSaleTime = last.str(QStringLiteral("日期时间"));
    }
}

Refusal damaged(const QString &file, const QString &problems)
{
    return Refusal(QStringLiteral("备份文件 %1 已损坏或不是本程序的备份，不能恢复。当前数据没有改动。\n%2")
                       .arg(QDir::toNativeSeparators(file), problems));
}

// pg_restore's options for the server of `s` and the database `database`.
QStringList restoreArgs(const PgSettings &s, const QString &database)
{
    return pgServerArgs(s)
           + QStringList{QStringLiteral("--exit-on-error"), QStringLiteral("--no-owner"),
                         QStringLiteral("--no-privileges"), QStringLiteral("--dbname=") + database};
}

} // namespace

PreparedRestore::~PreparedRestore()
{
    if (!copy_.isEmpty())
        for (const char *tail : {"", "-wal", "-shm", "-journal", "-gate"})
            QFile::remove(copy_ + QString::fromLatin1(tail));
    if (!checkDatabase_.isEmpty()) {
        try {
            PgConnection admin(db_.pg);
            admin.execRaw(QStringLiteral("drop database if exists %1 with (force)").arg(checkDatabase_));
        } catch (const AppError &e) {
            qWarning("check database %s not dropped: %s", qUtf8Printable(checkDatabase_),
                     qUtf8Printable(e.text));
        }
    }
}

// Standalone: the backup is copied beside data.mdb and the copy is checked whole.
void PreparedRestore::intoCopy(const BackupProgress &progress)
{
    copy_ = db_.sqliteFile + QStringLiteral("-restore");
    for (const char *tail : {"", "-wal", "-shm", "-journal"})
        QFile::remove(copy_ + QString::fromLatin1(tail));
    if (progress)
        progress(-1);
    if (!QFile::copy(contents_.file, copy_))
        throw FileError(QStringLiteral("无法复制备份文件 %1").arg(QDir::toNativeSeparators(contents_.file)));
    QFile::setPermissions(copy_, QFile::ReadOwner | QFile::WriteOwner);
    const QString problems = sqliteFileProblems(copy_, nullptr, true);
    if (!problems.isEmpty())
        throw damaged(contents_.file, problems);
    try {
        SqliteConnection checked(copy_);
        readContents(checked, contents_);
    } catch (const DbError &e) {
        throw damaged(contents_.file, e.text);
    }
}

// Network mode: the dump is restored into a database of its own on the server, and read there.
void PreparedRestore::intoDatabase(const BackupProgress &progress)
{
    const QString problems = dumpProblems(contents_.file);
    if (!problems.isEmpty())
        throw damaged(contents_.file, problems);
    const QString name =
        QStringLiteral("lanyue_restore_check_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
    {
        PgConnection admin(db_.pg);
        admin.execRaw(QStringLiteral("create database %1 encoding 'UTF8' template template0").arg(name));
    }
    checkDatabase_ = name;
    try {
        runPgTool(QStringLiteral("pg_restore"), restoreArgs(db_.pg, name) << contents_.file, db_.pg,
                  [&progress] { return !progress || progress(-1); });
    } catch (const Refusal &) {
        throw;
    } catch (const AppError &e) {
        throw damaged(contents_.file, e.text);
    }
    PgSettings s = db_.pg;
    s.database = name;
    PgConnection checked(s);
    readContents(checked, contents_);
}

std::unique_ptr<PreparedRestore> prepareRestore(const ShopDatabase &db, const QString &file,
                                                const BackupProgress &progress)
{
    const QFileInfo info(file);
    if (!info.isFile())
        throw Refusal(QStringLiteral("没有找到备份文件 %1").arg(QDir::toNativeSeparators(file)));
    auto p = std::unique_ptr<PreparedRestore>(new PreparedRestore);
    p->db_ = db;
    p->contents_.file = info.absoluteFilePath();
    p->contents_.written = info.lastModified();
    p->contents_.bytes = info.size();
    if (db.network)
        p->intoDatabase(progress);
    else
        p->intoCopy(progress);
    return p;
}

QString completeRestore(const ShopDatabase &db, PreparedRestore &prepared, const QString &folder,
                        const BackupProgress &progress)
{
    const QString before = writeBackup(db, folder, BackupKind::BeforeRestore, progress);
    std::unique_ptr<Connection> c;
    if (db.network) {
        // One transaction drops the shop's tables and creates them again from the dump, which the
        // check has read through: another workstation sees the old tables or the new.
        runPgTool(QStringLiteral("pg_restore"),
                  restoreArgs(db.pg, db.pg.database)
                      << QStringLiteral("--clean") << QStringLiteral("--if-exists")
                      << QStringLiteral("--single-transaction") << prepared.contents().file,
                  db.pg, [&progress] { return !progress || progress(-1); });
        c = std::make_unique<PgConnection>(db.pg);
    } else {
        replaceSqliteDatabase(prepared.copy_, db.sqliteFile);
        c = std::make_unique<SqliteConnection>(db.sqliteFile);
    }
    // An older backup gets this program's schema (and the table of the restore mark) now.
    const UpgradeOutcome upgrade = TDM::upgradeMain(*c, nullptr);
    if (!upgrade.ok)
        throw DbError(upgrade.error);
    Transaction tx(*c);
    Insert(*c, QStringLiteral("数据恢复记录"))
        .set(QStringLiteral("标记"), QString::number(QRandomGenerator::global()->generate64(), 16))
        .set(QStringLiteral("恢复时间"), shopNow())
        .set(QStringLiteral("备份文件"), prepared.contents().file)
        .exec();
    tx.commit();
    return before;
}

namespace {

QString latestRestoreMark(Connection &c)
{
    Query q(c, QStringLiteral("select 标记 from 数据恢复记录 order by id desc limit 1"));
    q.open();
    return q.eof() ? QString() : q.str(QStringLiteral("标记"));
}

} // namespace

void noteRestoreMark(Connection &main)
{
    main.restoreMark = latestRestoreMark(main);
}

void refuseIfRestored(Connection &main)
{
    const QString latest = latestRestoreMark(main);
    if (!main.restoreMark) {
        main.restoreMark = latest;
        return;
    }
    if (*main.restoreMark != latest)
        throw Refusal(QStringLiteral("另一台工作站已经恢复了数据备份。请退出本程序并重新启动，"
                                     "再继续工作。这一单没有保存。"));
}

} // namespace core
