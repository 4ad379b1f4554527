#pragma once
// What every benchmark program shares: the median of its runs, and a main() that reads the
// common arguments and runs the benchmark on SQLite, on PostgreSQL or on both.
#include "db/Udm.h"

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

using namespace db;

namespace bench {

double median(std::vector<double> v);

// Opens and upgrades the shop of `dm`; says why on stderr and returns false when it cannot.
bool opened(TDM &dm, const QString &label);

// Starts the application (offscreen without a display), reads `--sqlite FOLDER`, `--pg DATABASE`
// and the numeric `options` (`--name VALUE`, defaults as given), then runs `run` for each
// engine asked for. --pg uses the server named by LANYUE_PG_HOST, LANYUE_PG_PORT and
// LANYUE_PG_USER, through a kf.ini of its own. Without an engine prints `usage` and returns 2.
int runOnEngines(int &argc, char **argv, const char *usage, QHash<QString, qint64> &options,
                 const std::function<int(const QString &engine, const AppPaths &paths)> &run);

} // namespace bench
