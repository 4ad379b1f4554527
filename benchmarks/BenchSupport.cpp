#include "BenchSupport.h"

#include "db/Errors.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>

namespace bench {

bool opened(TDM &dm, const QString &label)
{
    try {
        dm.createUpgraded();
        return true;
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(label), qUtf8Printable(e.text));
        return false;
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

namespace {

// The network mode's kf.ini in a folder of its own, for the database the run script made.
QString networkFolder(const QString &database)
{
    const QString folder = QDir::temp().filePath(QStringLiteral("lanyue-bench-") + database);
    QDir().mkpath(folder);
    QFile kf(QDir(folder).filePath(QStringLiteral("kf.ini")));
    if (kf.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString server = qEnvironmentVariable("LANYUE_PG_HOST") + QLatin1Char(':')
                               + qEnvironmentVariable("LANYUE_PG_PORT", QStringLiteral("5432"));
        kf.write(
            QStringLiteral(
                "[运行模式]\n值=网络版\n[服务器]\n值=%1\n[用户名]\n值=%2\n[密码]\n值=\n[数据库名]\n值=%3\n")
                .arg(server, qEnvironmentVariable("LANYUE_PG_USER", QStringLiteral("postgres")), database)
                .toUtf8());
        kf.close();
    }
    return folder;
}

} // namespace

int runOnEngines(int &argc, char **argv, const char *usage, QHash<QString, qint64> &options,
                 const std::function<int(const QString &engine, const AppPaths &paths)> &run)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString sqliteDir, pgDatabase;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        const QString name = args[i].mid(2);
        if (args[i] == QLatin1String("--sqlite"))
            sqliteDir = args[++i];
        else if (args[i] == QLatin1String("--pg"))
            pgDatabase = args[++i];
        else if (args[i].startsWith(QLatin1String("--")) && options.contains(name))
            options[name] = args[++i].toLongLong();
    }
    if (sqliteDir.isEmpty() && pgDatabase.isEmpty()) {
        std::fprintf(stderr, "%s\n", usage);
        return 2;
    }
    int rc = 0;
    if (!sqliteDir.isEmpty()) {
        QDir().mkpath(sqliteDir);
        rc |= run(QStringLiteral("SQLite"), AppPaths::forFolder(sqliteDir));
    }
    if (!pgDatabase.isEmpty())
        rc |= run(QStringLiteral("PostgreSQL"), AppPaths::forFolder(networkFolder(pgDatabase)));
    return rc;
}

} // namespace bench
