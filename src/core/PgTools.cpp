#include "core/PgTools.h"

#include <QProcess>
#include <QStandardPaths>

namespace core {

QString pgTool(const QString &name)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        throw Refusal(QStringLiteral("没有找到程序 %1。网络版的备份和恢复需要 PostgreSQL 的客户端程序"
                                     "（Debian 的 postgresql-client 包），请先安装它。")
                          .arg(name));
    return path;
}

QStringList pgServerArgs(const PgSettings &s)
{
    // -w: never ask for a password on a terminal nobody watches.
    QStringList a = {QStringLiteral("-w")};
    if (!s.host.isEmpty())
        a << QStringLiteral("--host=") + s.host;
    if (!s.port.isEmpty())
        a << QStringLiteral("--port=") + s.port;
    if (!s.user.isEmpty())
        a << QStringLiteral("--username=") + s.user;
    return a;
}

QByteArray runPgTool(const QString &name, const QStringList &args, const PgSettings &s,
                     const std::function<bool()> &keepGoing)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    if (!s.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), QString::fromUtf8(s.password));
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QString::number(s.connectTimeoutSeconds));
    p.setProcessEnvironment(env);
    p.start(pgTool(name), args);
    if (!p.waitForStarted())
        throw AppError(QStringLiteral("无法启动 %1: %2").arg(name, p.errorString()));
    while (p.state() != QProcess::NotRunning && !p.waitForFinished(100)) {
        if (keepGoing && !keepGoing()) {
            p.kill();
            p.waitForFinished();
            throw Refusal(QStringLiteral("已取消"));
        }
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString err = QString::fromUtf8(p.readAllStandardError()).trimmed();
        throw AppError(QStringLiteral("%1 没有成功：%2").arg(name, err.right(600)));
    }
    return p.readAllStandardOutput();
}

QString dumpProblems(const QString &file)
{
    try {
        const QString list = QString::fromUtf8(
            runPgTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file}, PgSettings()));
        if (!list.contains(QStringLiteral("TABLE DATA")) || !list.contains(QStringLiteral("商品列表")))
            return QStringLiteral("文件里没有本程序的数据");
        return QString();
    } catch (const Refusal &) {
        throw;
    } catch (const AppError &e) {
        return e.text;
    }
}

} // namespace core
