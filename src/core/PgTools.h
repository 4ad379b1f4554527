#pragma once
// PostgreSQL's client programs (pg_dump, pg_restore) as the backup and the restore run them.
#include "db/Connection.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

namespace core {
using namespace db;

// The program's path; refuses (Refusal) in Chinese when the client is not installed.
QString pgTool(const QString &name);
// Server, port and user of `s` as options, and -w: never ask for a password on a terminal.
QStringList pgServerArgs(const PgSettings &s);
// Runs the program with an argument list (no shell); the password travels in the child's
// environment only, never on its command line, where every user could read it. `keepGoing` is
// asked between waits; false kills the program (Refusal "已取消"). A non-zero exit throws
// AppError with the program's own last words. Returns its standard output.
QByteArray runPgTool(const QString &name, const QStringList &args, const PgSettings &s,
                     const std::function<bool()> &keepGoing = {});
// Why pg_restore cannot use the dump (it cannot read it through, or it holds no shop); empty
// when it can.
QString dumpProblems(const QString &file);

} // namespace core
