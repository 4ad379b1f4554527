#pragma once
// The schema of the three databases: the upgrade statements the program was built with, the
// upgrade run at every start, the copy of those statements in buding.mdb, and the scratch
// tables of temp.mdb.
#include "db/Connection.h"

namespace db {

struct UpgradeStatement {
    QString version; // as written, with dots
    QString kind;    // "access" or "sql"
    QString sql;
};

// Digits of a version number with every dot removed: "2012.09.17.00.00" -> "201209170000".
QString versionWithoutDots(const QString &version);
// Compares two versions as numbers once their dots are removed (an empty version is lowest).
int compareVersions(const QString &a, const QString &b);

// The statements the program carries, read from its bundled SQL text.
QList<UpgradeStatement> bundledUpgradeStatements();
QList<UpgradeStatement> parseUpgradeScript(const QString &text, const QString &kind);

// Keeps 命令表 of the upgrade database a copy of the bundled statements, for those who read it.
// The copy is compared statement by statement and written again when it differs; the upgrade
// never runs what it holds.
void writeUpgradeDatabase(Connection &buding);

struct UpgradeOutcome {
    bool ok = true; // false: the upgrade could not run (error set)
    QString error;
    QString current;      // the version found, without dots
    QString target;       // the version the program brings the database to
    bool newer = false;   // the database belongs to a newer program: nothing was changed
    int applied = 0;      // statements run
    QStringList failures; // statements that failed and were skipped, with the engine's text
};

// Brings the main database to the newest version of its kind among the bundled statements.
// Processes and workstations that start at once take turns (BEGIN IMMEDIATE on SQLite, an
// advisory lock on PostgreSQL); each version's statements are applied together with the
// version row in one transaction, so a crash or a second start never applies one twice.
UpgradeOutcome runSchemaUpgrade(Connection &main,
                                const QList<UpgradeStatement> &statements = bundledUpgradeStatements());

// Creates the scratch tables of temp.mdb; a temp.mdb of an older layout is built anew.
void createScratchTables(Connection &temp);

// The main database's tables, for checks that a database is complete.
QStringList expectedMainTables();
QStringList expectedScratchTables();

} // namespace db
