// The stress program: N processes (default 8) each posting K (default 1,000) documents of a
// shop's busy day at once against one database, through the program's own posting functions,
// then an audit of the books. Prints the rate, the latencies, the errors that reached a caller
// and every failed check; exits non-zero when any check failed or any error reached a caller.
//
//   lanyue_stress --pg DATABASE [--procs 8] [--postings 1000] [--seed 1]
//   lanyue_stress --sqlite FOLDER [--procs 4] ...
// --retail-only posts five-line retail sales alone: the rate of the tills.
// (a worker is the same program with --worker INDEX --result FILE)
#include "LoadSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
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
                     "%s\nusage: lanyue_stress --pg DATABASE | --sqlite FOLDER [--procs N] [--postings K] "
                     "[--seed S] [--retail-only]\n",
                     qUtf8Printable(error));
        return 2;
    }
    WorkerOptions o;
    o.postings = option(args, QStringLiteral("postings"), 1000);
    o.seed = quint64(option(args, QStringLiteral("seed"), 1));
    o.retailOnly = args.contains(QStringLiteral("--retail-only"));
    const int procs = int(option(args, QStringLiteral("procs"), t.postgres() ? 8 : 4));
    try {
        if (args.contains(QStringLiteral("--worker"))) {
            o.index = int(option(args, QStringLiteral("worker"), 0));
            o.startAtMs = option(args, QStringLiteral("start"), 0);
            return runWorker(t, o, args.value(int(args.indexOf(QStringLiteral("--result"))) + 1));
        }

        createShop(t);
        const qint64 deadlocksBefore = deadlocks(t);
        QTemporaryDir results;
        const qint64 start = QDateTime::currentMSecsSinceEpoch() + 1000 + 150 * procs;
        std::vector<std::unique_ptr<QProcess>> workers;
        for (int i = 0; i < procs; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            QStringList a = {t.postgres() ? QStringLiteral("--pg") : QStringLiteral("--sqlite"),
                             t.postgres() ? t.pgDatabase : t.sqliteFolder,
                             QStringLiteral("--worker"),
                             QString::number(i),
                             QStringLiteral("--postings"),
                             QString::number(o.postings),
                             QStringLiteral("--seed"),
                             QString::number(o.seed),
                             QStringLiteral("--start"),
                             QString::number(start),
                             QStringLiteral("--result"),
                             results.filePath(QString::number(i))};
            if (o.retailOnly)
                a << QStringLiteral("--retail-only");
            p->start(QCoreApplication::applicationFilePath(), a);
            workers.push_back(std::move(p));
        }
        int failedWorkers = 0;
        for (auto &p : workers) {
            p->waitForFinished(-1);
            if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
                ++failedWorkers;
        }
        const double seconds = double(QDateTime::currentMSecsSinceEpoch() - start) / 1000.0;

        WorkerResult all;
        QHash<qint64, qint64> returned;
        for (int i = 0; i < procs; ++i) {
            const WorkerResult r = readResult(results.filePath(QString::number(i)));
            for (int k = 0; k < int(Kind::Count); ++k)
                all.latencyMs[k].insert(all.latencyMs[k].end(), r.latencyMs[k].begin(), r.latencyMs[k].end());
            all.errors << r.errors;
            all.refusedReturns += r.refusedReturns;
            for (auto it = r.returnedPieces.begin(); it != r.returnedPieces.end(); ++it)
                returned[it.key()] += it.value();
        }
        const Audit a = audit(t, returned);
        const qint64 newDeadlocks = deadlocks(t) - deadlocksBefore;

        std::printf("== stress on %s: %d processes x %lld postings, %.1f s ==\n", qUtf8Printable(t.name()),
                    procs, static_cast<long long>(o.postings), seconds);
        std::vector<double> every;
        for (int k = 0; k < int(Kind::Count); ++k) {
            const auto &v = all.latencyMs[k];
            every.insert(every.end(), v.begin(), v.end());
            if (!v.empty())
                std::printf("%-17s %6zu  %7.1f/s  p50 %6.1f ms  p99 %6.1f ms  max %7.1f ms\n",
                            kindName(Kind(k)), v.size(), double(v.size()) / seconds, percentile(v, 0.5),
                            percentile(v, 0.99), percentile(v, 1.0));
        }
        std::printf("%-17s %6zu  %7.1f/s  p50 %6.1f ms  p99 %6.1f ms  max %7.1f ms\n", "all postings",
                    every.size(), double(every.size()) / seconds, percentile(every, 0.5),
                    percentile(every, 0.99), percentile(every, 1.0));
        std::printf("documents in the books: %lld retail, %lld purchase, %lld transfers, %lld wholesale, "
                    "%lld recharges\n",
                    static_cast<long long>(a.retailSales), static_cast<long long>(a.stockDocuments),
                    static_cast<long long>(a.transfers), static_cast<long long>(a.wholesaleSales),
                    static_cast<long long>(a.recharges));
        if (t.postgres())
            std::printf("deadlocks on the server: %lld\n", static_cast<long long>(newDeadlocks));
        std::printf("refused as expected (nothing left to take back, shift already handed over): %lld; "
                    "returns in the books: %lld; shifts handed over: %lld\n",
                    static_cast<long long>(all.refusedReturns), static_cast<long long>(a.receiptReturns),
                    static_cast<long long>(a.handovers));
        std::printf("errors that reached a caller: %lld\n", static_cast<long long>(all.errors.size()));
        for (const QString &e : all.errors.mid(0, 10))
            std::printf("  %s\n", qUtf8Printable(e));
        for (const QString &p : a.problems)
            std::printf("CHECK FAILED: %s\n", qUtf8Printable(p));
        const qint64 expectedRetail = qint64(all.latencyMs[int(Kind::Retail)].size());
        bool ok = a.problems.isEmpty() && all.errors.isEmpty() && failedWorkers == 0 && newDeadlocks == 0
                  && a.retailSales == expectedRetail;
        if (a.retailSales != expectedRetail)
            std::printf("CHECK FAILED: %lld retail sales posted, %lld in the books\n",
                        static_cast<long long>(expectedRetail), static_cast<long long>(a.retailSales));
        if (failedWorkers)
            std::printf("CHECK FAILED: %d workers did not finish\n", failedWorkers);
        std::printf("%s\n", ok ? "every check held" : "SOME CHECKS FAILED");
        return ok ? 0 : 1;
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.text));
        return 1;
    }
}
