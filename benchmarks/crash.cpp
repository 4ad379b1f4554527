// The crash program: a worker process posts the mix of a shop's day and is killed with SIGKILL at
// a random moment, again and again (default 500 times); after every kill the books are audited
// (on SQLite first "pragma integrity_check"): every document whole or absent, the three stock
// levels in agreement with each other and with the documents, every balance equal to its
// opening plus its movements. Exits non-zero at the first failed check.
//
//   lanyue_crash --sqlite FOLDER [--kills 500] [--seed 1]
//   lanyue_crash --pg DATABASE [--kills 500] [--seed 1]
#include "LoadSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

using namespace load;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (const int rc = missingServer(args); rc >= 0)
        return rc;
    Target t;
    QString error;
    if (!parseTarget(args, &t, &error)) {
        std::fprintf(stderr,
                     "%s\nusage: lanyue_crash --pg DATABASE | --sqlite FOLDER [--kills N] [--seed S]\n",
                     qUtf8Printable(error));
        return 2;
    }
    WorkerOptions o;
    o.seed = quint64(option(args, QStringLiteral("seed"), 1));
    o.customerReturns = false;
    o.postings = 1000000;
    try {
        if (args.contains(QStringLiteral("--worker"))) {
            o.index = int(option(args, QStringLiteral("worker"), 0));
            return runWorker(t, o, args.value(int(args.indexOf(QStringLiteral("--result"))) + 1));
        }
        const int kills = int(option(args, QStringLiteral("kills"), 500));
        createShop(t);
        QTemporaryDir results;
        QRandomGenerator rng(o.seed);
        QElapsedTimer clock;
        clock.start();
        qint64 posted = 0;
        for (int k = 1; k <= kills; ++k) {
            const QString result = results.filePath(QString::number(k));
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedChannels);
            p.start(QCoreApplication::applicationFilePath(),
                    {t.postgres() ? QStringLiteral("--pg") : QStringLiteral("--sqlite"),
                     t.postgres() ? t.pgDatabase : t.sqliteFolder, QStringLiteral("--worker"),
                     QString::number(k), QStringLiteral("--seed"), QString::number(o.seed + quint64(k)),
                     QStringLiteral("--result"), result});
            // Killed once it is posting: after its first document, at a random moment of the next.
            QElapsedTimer wait;
            wait.start();
            while (QFileInfo(result).size() == 0 && p.state() != QProcess::NotRunning
                   && wait.elapsed() < 30000)
                QThread::usleep(500);
            QThread::usleep(rng.bounded(1000u, 40000u));
            p.kill();
            p.waitForFinished(-1);
            const WorkerResult r = readResult(result);
            posted += qint64(r.latencyMs[int(Kind::Retail)].size());
            if (!r.errors.isEmpty()) {
                std::printf("kill %d: an error reached the caller: %s\n", k,
                            qUtf8Printable(r.errors.first()));
                return 1;
            }
            const Audit a = audit(t, {});
            if (!a.problems.isEmpty()) {
                std::printf("kill %d: CHECK FAILED\n", k);
                for (const QString &pr : a.problems)
                    std::printf("  %s\n", qUtf8Printable(pr));
                return 1;
            }
            if (k % 50 == 0 || k == kills)
                std::printf("%s: %d kills, %lld retail sales in the books, every check held (%.0f s)\n",
                            qUtf8Printable(t.name()), k, static_cast<long long>(a.retailSales),
                            double(clock.elapsed()) / 1000.0);
            std::fflush(stdout);
        }
        std::printf("%d kills on %s: every check held after each\n", kills, qUtf8Printable(t.name()));
        return 0;
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.text));
        return 1;
    }
}
