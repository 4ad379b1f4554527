#include "core/Backup.h"

#include "core/Clock.h"
#include "core/PgTools.h"
#include "core/ShopSettings.h"
#include "db/IniFile.h"
#include "db/Udm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

ShopDatabase ShopDatabase::of(const TDM &dm)
{
    ShopDatabase db;
    db.network = dm.networkMode();
    db.dataDir = dm.paths().dataDir;
    if (db.network)
        db.pg = dm.settings().pgSettings();
    else
        db.sqliteFile = dm.paths().data(QStringLiteral("data.mdb"));
    return db;
}

namespace {

const QString kFolderSection = QStringLiteral("备份文件夹");
const QString kKeepSection = QStringLiteral("自动备份保留份数");
const QString kFailureSection = QStringLiteral("自动备份失败");

QString prefixOf(BackupKind k)
{
    switch (k) {
    case BackupKind::Manual: return QStringLiteral("备份");
    case BackupKind::Automatic: return QStringLiteral("自动备份");
    case BackupKind::BeforeRestore: return QStringLiteral("恢复前备份");
    }
    return QString();
}

QString suffixOf(const ShopDatabase &db)
{
    return db.network ? QStringLiteral(".dump") : QStringLiteral(".mdb");
}

// A new file's name in the folder: the kind, the date and the time, and a count when two
// backups fall into one second.
QString freshName(const QString &folder, BackupKind kind, const QString &suffix)
{
    const QString base =
        prefixOf(kind) + QLatin1Char('-') + shopNow().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base + suffix;
    for (int n = 2; QFileInfo::exists(QDir(folder).filePath(name)); ++n)
        name = base + QStringLiteral("-%1").arg(n) + suffix;
    return QDir(folder).filePath(name);
}

// A new backup folder is its owner's alone, as the data folder is.
void makeFolder(const QString &folder)
{
    if (!QFileInfo(folder).isDir()) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        ::mkdir(QFile::encodeName(folder).constData(), 0700);
    }
    if (!QFileInfo(folder).isDir())
        throw FileError(QStringLiteral("无法建立备份文件夹 %1").arg(QDir::toNativeSeparators(folder)));
}

// --- writing --------------------------------------------------------------------------------

// An empty file readable by its owner only, for a program that writes into what it finds.
void createPrivateFile(const QString &path)
{
    const QByteArray p = QFile::encodeName(path);
    const int fd = ::open(p.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        throw FileError(QStringLiteral("无法建立文件 %1").arg(QDir::toNativeSeparators(path)));
    ::close(fd);
}

void writeDump(const ShopDatabase &db, const QString &file, const BackupProgress &progress)
{
    pgTool(QStringLiteral("pg_dump"));
    createPrivateFile(file);
    try {
        runPgTool(QStringLiteral("pg_dump"),
                  pgServerArgs(db.pg)
                      + QStringList{QStringLiteral("--format=custom"), QStringLiteral("--file=") + file,
                                    QStringLiteral("--dbname=") + db.pg.database},
                  db.pg, [&progress] { return !progress || progress(-1); });
    } catch (...) {
        QFile::remove(file);
        throw;
    }
}

void writeCopy(const ShopDatabase &db, const QString &file, const BackupProgress &progress)
{
    CopyProgress pages;
    if (progress)
        pages = [&progress](qint64 done, qint64 total) {
            return progress(total > 0 ? int(done * 100 / total) : -1);
        };
    copySqliteDatabase(db.sqliteFile, file, pages);
}

QString fileProblems(const ShopDatabase &db, const QString &file)
{
    return db.network ? dumpProblems(file) : sqliteFileProblems(file, nullptr, true);
}

} // namespace

BackupSettings backupSettings(const QString &szIniPath)
{
    BackupSettings s;
    s.folder = readShopSetting(szIniPath, kFolderSection, QString());
    bool ok = false;
    const int keep = readShopSetting(szIniPath, kKeepSection, QStringLiteral("30")).toInt(&ok);
    s.keep = ok && keep > 0 ? keep : 30;
    return s;
}

void saveBackupSettings(const BackupSettings &s, const QString &szIniPath)
{
    if (s.keep < 1 || s.keep > 10000)
        throw Refusal(QStringLiteral("自动备份保留份数应在 1 到 10000 之间"));
    IniFile ini(szIniPath);
    const QString failure = QStringLiteral("无法保存备份设置：");
    writeSetting(ini, kFolderSection, QStringLiteral("类型"), s.folder, failure);
    writeSetting(ini, kKeepSection, QStringLiteral("类型"), QString::number(s.keep), failure);
}

QString backupFolder(const ShopDatabase &db, const BackupSettings &s)
{
    return s.folder.isEmpty() ? QDir(db.dataDir).filePath(QStringLiteral("备份")) : s.folder;
}

QString writeBackup(const ShopDatabase &db, const QString &folder, BackupKind kind,
                    const BackupProgress &progress)
{
    makeFolder(folder);
    const QString file = freshName(folder, kind, suffixOf(db));
    if (db.network)
        writeDump(db, file, progress);
    else
        writeCopy(db, file, progress);
    const QString problems = fileProblems(db, file);
    if (!problems.isEmpty()) {
        QFile::remove(file);
        throw AppError(QStringLiteral("备份写好后的检查没有通过，备份文件已删除：%1").arg(problems));
    }
    return file;
}

QStringList automaticBackups(const QString &folder)
{
    QFileInfoList files =
        QDir(folder).entryInfoList({prefixOf(BackupKind::Automatic) + QStringLiteral("-*")}, QDir::Files);
    // By the name without its ending: "…-090000" before "…-090000-2" before "…-090001".
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.completeBaseName() < b.completeBaseName();
    });
    QStringList out;
    for (const QFileInfo &f : files)
        out << f.absoluteFilePath();
    return out;
}

void pruneAutomaticBackups(const QString &folder, int keep)
{
    QStringList files = automaticBackups(folder);
    while (files.size() > keep)
        QFile::remove(files.takeFirst());
}

bool automaticBackupDue(const QString &folder)
{
    const QString today =
        prefixOf(BackupKind::Automatic) + QLatin1Char('-') + shopToday().toString(QStringLiteral("yyyyMMdd"));
    for (const QString &f : automaticBackups(folder))
        if (QFileInfo(f).fileName().startsWith(today))
            return false;
    return true;
}

void automaticBackup(const ShopDatabase &db, const QString &szIniPath)
{
    try {
        const BackupSettings s = backupSettings(szIniPath);
        const QString folder = backupFolder(db, s);
        writeBackup(db, folder, BackupKind::Automatic);
        pruneAutomaticBackups(folder, s.keep);
    } catch (const AppError &e) {
        try {
            IniFile ini(szIniPath);
            writeSetting(ini, kFailureSection, QStringLiteral("类型"),
                         shopNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + e.text);
        } catch (const AppError &again) {
            // Nowhere left to keep it: standard error is all there is.
            qWarning("automatic backup failed: %s (%s)", qUtf8Printable(e.text), qUtf8Printable(again.text));
        }
    }
}

QString takeBackupFailure(const QString &szIniPath)
{
    IniFile ini(szIniPath);
    const QString failure = ini.read(kFailureSection, QStringLiteral("类型"), QString());
    if (failure.isEmpty())
        return QString();
    writeSetting(ini, kFailureSection, QStringLiteral("类型"), QString());
    return QStringLiteral("上一次自动备份没有成功：\n%1").arg(failure);
}

} // namespace core
