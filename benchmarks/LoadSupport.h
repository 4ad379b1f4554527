#pragma once
// What the stress and the crash programs share: a shop made for the load (busy articles, three
// members that every till charges, one supplier, one wholesale customer, a second warehouse that
// only transfers fill), the worker that posts
// a mix of documents through the program's own posting functions, and the checks that a shop's
// books must pass afterwards whatever happened to the workers.
#include "db/Udm.h"

#include <QStringList>
#include <vector>

using namespace db;

namespace load {

// Where the load runs: a SQLite folder, or a PostgreSQL database on the server named by
// LANYUE_PG_HOST, LANYUE_PG_PORT and LANYUE_PG_USER.
struct Target {
    QString sqliteFolder;
    QString pgDatabase;
    bool postgres() const { return !pgDatabase.isEmpty(); }
    QString name() const { return postgres() ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"); }
    // The folder the program itself would start in (for PostgreSQL: a kf.ini for the server).
    AppPaths paths() const;
};

// Reads --sqlite FOLDER / --pg DATABASE and numeric options (--name VALUE) from the arguments.
// The database name must be a plain identifier: it goes into "create database".
bool parseTarget(const QStringList &args, Target *t, QString *error);
qint64 option(const QStringList &args, const QString &name, qint64 fallback);
// --pg without a server named: 77 (a skip for the test suite) unless LANYUE_REQUIRE_PG is set,
// then 2; -1 when there is nothing missing.
int missingServer(const QStringList &args);

// A new database with the shop of the load: any earlier one of that name or folder is removed.
void createShop(const Target &t);

// The kinds of posting in the mix.
enum class Kind {
    Retail,
    Purchase,
    PurchaseReturn,
    Wholesale,
    CustomerReturn,
    Recharge,
    ReceiptReturn,
    Handover,
    Transfer,
    Count
};
const char *kindName(Kind k);

struct WorkerOptions {
    int index = 0;
    qint64 postings = 1000;
    quint64 seed = 1;
    bool customerReturns = true; // they leave no document: only the stress program journals them
    bool retailOnly = false;     // the till's rate alone: every posting a five-line retail sale
    qint64 startAtMs = 0;        // epoch milliseconds at which every worker begins
};

// Runs one worker until `postings` are done, writing what it saw to `resultFile`: one line per
// posting ("kind microseconds"), "R code pieces" per customer return, "F" per return against a
// receipt that the rules refused (another till took the pieces back first) or handover of a shift
// that its other till had just handed over, "E message" per error. Workers 2k and 2k+1 are one
// cashier on one workstation: their sales share a shift, which either of them hands over.
int runWorker(const Target &t, const WorkerOptions &o, const QString &resultFile);

struct WorkerResult {
    std::vector<double> latencyMs[int(Kind::Count)];
    QHash<qint64, qint64> returnedPieces; // goods code -> pieces taken back by customer returns
    QStringList errors;
    qint64 refusedReturns = 0;
};
WorkerResult readResult(const QString &resultFile);

// The books after the load. Every line of `problems` is a check that failed.
struct Audit {
    QStringList problems;
    qint64 retailSales = 0, stockDocuments = 0, wholesaleSales = 0, recharges = 0, receiptReturns = 0,
           handovers = 0, transfers = 0;
};
// `returned`: pieces that customer returns booked (they leave no document).
Audit audit(const Target &t, const QHash<qint64, qint64> &returned);

// On PostgreSQL the server's count of deadlocks in the database so far; 0 on SQLite.
qint64 deadlocks(const Target &t);

double percentile(std::vector<double> v, double p);

} // namespace load
