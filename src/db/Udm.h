#pragma once
// The data module: owner of the program's three connections and of start-up's database work.
#include "db/BackgroundReader.h"
#include "db/Connection.h"
#include "db/Schema.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace db {

// Where the configuration files and the databases live: the folder of --dir; without it, where
// a kf.ini beside the executable says (the configuration files there, the databases in the
// current folder); otherwise the user's data folder.
struct AppPaths {
    QString configDir;
    QString dataDir;

    static AppPaths forFolder(const QString &dir);
    static AppPaths standard();
    // $XDG_DATA_HOME/lanyue (~/.local/share/lanyue), made readable by its owner only when new.
    static QString userDataFolder();
    QString config(const QString &fileName) const;
    QString data(const QString &fileName) const;
};

// kf.ini as start-up reads it.
struct ConnectionSettings {
    QString runMode; // "网络版" selects network mode
    bool network = false;
    QString server, user, encodedPassword, database;

    static ConnectionSettings read(const QString &kfIniPath);
    // The server text is a host name, an address ("::1", "[::1]:5432"), or a socket folder,
    // optionally followed by ":port".
    PgSettings pgSettings() const;
};

class TDM {
public:
    explicit TDM(const AppPaths &paths);
    ~TDM();

    // The creation step: reads kf.ini, opens the main connection of the configured mode and
    // runs the schema upgrade. Throws OpenFailed when the database cannot be opened (its text is
    // the one to show); an upgrade that could not run is left in lastUpgrade() for start-up to
    // report before it goes on.
    void create();
    // As create(), for tools without a window (--init, benchmarks, tests): a database whose
    // upgrade did not run is refused too (DbError with the upgrade's text).
    void createUpgraded();

    std::unique_ptr<Connection> ADOConnection1;
    // Opened on first use; temp.mdb gets its scratch tables whenever they are missing.
    Connection &ADOtemp();
    Connection &ADObuding();

    Connection &main() { return *ADOConnection1; }
    // The lists' background reader, with a connection of its own to the main database.
    BackgroundReader &reader();
    const AppPaths &paths() const { return paths_; }
    const ConnectionSettings &settings() const { return settings_; }
    bool networkMode() const { return settings_.network; }
    const UpgradeOutcome &lastUpgrade() const { return upgrade_; }

    // Opens the main database of the given settings without the upgrade (settings program).
    static std::unique_ptr<Connection> openMain(const AppPaths &paths, const ConnectionSettings &s);
    // Keeps buding.mdb's copy of the statements (when given) and runs the upgrade.
    static UpgradeOutcome upgradeMain(Connection &main, Connection *buding);

    // The whole check of the standalone database file: every page read on a connection of its
    // own, while the program is used. What is wrong with the file, or nothing.
    QString wholeFileProblems(const std::atomic<bool> *stop = nullptr) const;
    // Runs that check in the background; when it finds damage the main connection stops writing
    // and `onDamage` gets the message, in the application's thread. Nothing in network mode.
    void startWholeFileCheck(std::function<void(const QString &)> onDamage);
    // The main connection only reads from now on (a damaged file is never written to).
    void refuseWrites();

private:
    std::thread check_;
    std::atomic<bool> stopCheck_{false};
    AppPaths paths_;
    ConnectionSettings settings_;
    UpgradeOutcome upgrade_;
    std::unique_ptr<Connection> temp_, buding_;
    std::unique_ptr<BackgroundReader> reader_;
};

} // namespace db
