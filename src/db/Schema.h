#pragma once
// The schema of the three databases: the upgrade statements that live in buding.mdb, the
// upgrade run at every start, and the scratch tables of temp.mdb.
#include "Connection.h"

#include <functional>

struct UpgradeStatement {
    QString version; // as written, with dots
    QString kind;    // "access" or "sql"
    QString sql;
};

// Digits of a version number with every dot removed: "2012.09.17.00.00" -> "201209170000".
QString versionWithoutDots(const QString &version);

// The statements the program carries, read from its bundled SQL text.
QList<UpgradeStatement> bundledUpgradeStatements();
QList<UpgradeStatement> parseUpgradeScript(const QString &text, const QString &kind);

// Writes the bundled statements into 命令表 of an upgrade database. An upgrade database
// that already holds exactly these statements is left alone.
void writeUpgradeDatabase(Connection &buding);

// A main database without a single table is new: it gets the version table, so that the
// upgrade below can bring it to the newest version.
void prepareNewMainDatabase(Connection &main);

struct UpgradeOutcome {
    bool ok = true; // false: the upgrade could not read its tables (error set)
    QString error;
    QString target; // the version written into 版本号
    int applied = 0;
    QStringList failures; // statements that failed and were skipped, with the engine's text
};

// Brings the main database to the newest version of its kind held by 命令表.
UpgradeOutcome runSchemaUpgrade(Connection &main, Connection &buding);

// Creates the scratch tables of temp.mdb that are missing.
void createScratchTables(Connection &temp);

// The main database's tables, for checks that a database is complete.
QStringList expectedMainTables();
QStringList expectedScratchTables();
