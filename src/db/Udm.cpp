#include "db/Udm.h"

#include "db/IniFile.h"
#include "db/PasswordCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>
#include <sys/stat.h>

namespace db {

AppPaths AppPaths::forFolder(const QString &dir)
{
    const QString abs = QDir(dir).absolutePath();
    return {abs, abs};
}

AppPaths AppPaths::standard()
{
    // A kf.ini beside the executable keeps a shop's folder where it has always been (the
    // configuration there, the databases in the current folder). An installed program has none:
    // its data goes into the user's own data folder.
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(QDir(exeDir).filePath(QStringLiteral("kf.ini"))))
        return {exeDir, QDir::currentPath()};
    return forFolder(userDataFolder());
}

QString AppPaths::userDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString dir = QDir(base).filePath(QStringLiteral("lanyue"));
    if (!QFileInfo::exists(dir)) {
        QDir().mkpath(base);
        // The shop's books: nobody else on the machine reads them.
        ::mkdir(QFile::encodeName(dir).constData(), 0700);
    }
    return dir;
}

QString AppPaths::config(const QString &fileName) const
{
    return QDir(configDir).filePath(fileName);
}
QString AppPaths::data(const QString &fileName) const
{
    return QDir(dataDir).filePath(fileName);
}

ConnectionSettings ConnectionSettings::read(const QString &kfIniPath)
{
    IniFile ini(kfIniPath);
    ConnectionSettings s;
    const QString value = QStringLiteral("值");
    s.runMode = ini.read(QStringLiteral("运行模式"), value);
    if (s.runMode.isEmpty())
        s.runMode = QStringLiteral("单机版");
    s.network = s.runMode == QStringLiteral("网络版");
    if (s.network) {
        s.server = ini.read(QStringLiteral("服务器"), value);
        s.user = ini.read(QStringLiteral("用户名"), value);
        s.encodedPassword = ini.read(QStringLiteral("密码"), value);
        s.database = ini.read(QStringLiteral("数据库名"), value);
    }
    return s;
}

PgSettings ConnectionSettings::pgSettings() const
{
    PgSettings p;
    QString host = server.trimmed();
    if (host.startsWith(QLatin1Char('['))) {
        // An IPv6 address in brackets, optionally followed by ":port".
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        if (close > 0) {
            const QString rest = host.mid(close + 1);
            if (rest.startsWith(QLatin1Char(':')))
                p.port = rest.mid(1);
            host = host.mid(1, close - 1);
        }
    } else if (host.count(QLatin1Char(':')) == 1) {
        // "host:port" (an IPv6 address has more than one colon and no port unless bracketed).
        const qsizetype colon = host.indexOf(QLatin1Char(':'));
        bool ok = false;
        host.mid(colon + 1).toInt(&ok);
        if (ok && colon > 0) {
            p.port = host.mid(colon + 1);
            host = host.left(colon);
        }
    }
    p.host = host;
    p.user = user;
    p.password = decodeStoredPassword(encodedPassword.toUtf8());
    p.database = database;
    return p;
}

TDM::TDM(const AppPaths &paths) : paths_(paths) {}
TDM::~TDM()
{
    stopCheck_ = true;
    if (check_.joinable())
        check_.join();
}

QString TDM::wholeFileProblems(const std::atomic<bool> *stop) const
{
    if (settings_.network)
        return QString();
    const QString path = paths_.data(QStringLiteral("data.mdb"));
    const QString problems = sqliteFileProblems(path, stop);
    if (problems.isEmpty())
        return QString();
    return QStringLiteral("数据库文件 %1 已损坏，程序不再写入它。请用备份恢复。\n%2").arg(path, problems);
}

void TDM::refuseWrites()
{
    if (auto *sqlite = dynamic_cast<SqliteConnection *>(ADOConnection1.get()))
        sqlite->refuseWrites();
}

void TDM::startWholeFileCheck(std::function<void(const QString &)> onDamage)
{
    if (settings_.network || check_.joinable() || !QCoreApplication::instance())
        return;
    check_ = std::thread([this, onDamage = std::move(onDamage)] {
        const QString problems = wholeFileProblems(&stopCheck_);
        if (problems.isEmpty() || stopCheck_)
            return;
        // The application outlives the data module, whose destructor waits for this thread;
        // the event runs only while the event loop does, when the data module still exists.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, problems, onDamage] {
                refuseWrites();
                onDamage(problems);
            },
            Qt::QueuedConnection);
    });
}

std::unique_ptr<Connection> TDM::openMain(const AppPaths &paths, const ConnectionSettings &s)
{
    if (s.network)
        return std::make_unique<PgConnection>(s.pgSettings());
    // The whole file is checked after the login, where it costs nobody time: at start only what
    // is cheap at any size.
    return std::make_unique<SqliteConnection>(paths.data(QStringLiteral("data.mdb")), FileCheck::Header);
}

UpgradeOutcome TDM::upgradeMain(Connection &main, Connection *buding)
{
    if (buding) {
        // buding.mdb is only a copy for readers: failing to write it does not stop the upgrade.
        try {
            writeUpgradeDatabase(*buding);
        } catch (const DbError &e) {
            qWarning("buding.mdb not written: %s", qUtf8Printable(e.text));
        }
    }
    UpgradeOutcome o = runSchemaUpgrade(main);
    for (const QString &f : std::as_const(o.failures))
        qWarning("upgrade statement skipped: %s", qUtf8Printable(f));
    return o;
}

void TDM::create()
{
    settings_ = ConnectionSettings::read(paths_.config(QStringLiteral("kf.ini")));
    try {
        ADOConnection1 = openMain(paths_, settings_);
    } catch (const DbError &e) {
        if (!settings_.network)
            throw OpenFailed(e.text, false);
        qWarning("network connection failed: %s", qUtf8Printable(e.text));
        throw OpenFailed(QStringLiteral("连接失败，请您先进行数据库设置！！"), true);
    }
    Connection *buding = nullptr;
    try {
        buding = &ADObuding();
    } catch (const DbError &e) {
        qWarning("%s", qUtf8Printable(e.text));
    }
    upgrade_ = upgradeMain(*ADOConnection1, buding);
}

void TDM::createUpgraded()
{
    create();
    if (!upgrade_.ok)
        throw DbError(upgrade_.error);
}

Connection &TDM::ADOtemp()
{
    if (!temp_) {
        temp_ = std::make_unique<SqliteConnection>(paths_.data(QStringLiteral("temp.mdb")), FileCheck::Whole);
        createScratchTables(*temp_);
    }
    return *temp_;
}

BackgroundReader &TDM::reader()
{
    if (!reader_) {
        const AppPaths paths = paths_;
        const ConnectionSettings settings = settings_;
        reader_ = std::make_unique<BackgroundReader>([paths, settings]() -> std::unique_ptr<Connection> {
            if (settings.network)
                return std::make_unique<PgConnection>(settings.pgSettings());
            return std::make_unique<SqliteConnection>(paths.data(QStringLiteral("data.mdb")));
        });
    }
    return *reader_;
}

Connection &TDM::ADObuding()
{
    if (!buding_)
        buding_ =
            std::make_unique<SqliteConnection>(paths_.data(QStringLiteral("buding.mdb")), FileCheck::Whole);
    return *buding_;
}

} // namespace db
