#pragma once
// Copies of the shop's data and their return: a backup while the program runs (SQLite's online
// backup; pg_dump in custom format on the server), checked as soon as it is written; automatic
// backups at the first start of a day and at closing, of which the last N are kept; and a
// restore that first puts the backup into a temporary copy and checks it, then backs up the
// current data, then puts the backup in place whole, and leaves a mark that every other
// workstation sees at its next posting.
#include "db/Connection.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

namespace db {
class TDM;
}

namespace core {
using namespace db;

// Where the shop's data lives, as a value a background thread may keep.
struct ShopDatabase {
    bool network = false;
    QString sqliteFile; // standalone: data.mdb
    PgSettings pg;      // network mode
    QString dataDir;    // the workstation's data folder

    static ShopDatabase of(const TDM &dm);
};

// Part of the work done, 0 to 100, or -1 when the part cannot be told (a pg_dump running).
// Returning false stops the work: nothing is left of it.
using BackupProgress = std::function<bool(int percent)>;

enum class BackupKind { Manual, Automatic, BeforeRestore };

// The settings of sz.ini: the folder (empty: 备份 beside the data) and how many automatic
// backups are kept (section 自动备份保留份数, default 30).
struct BackupSettings {
    QString folder;
    int keep = 30;
};
BackupSettings backupSettings(const QString &szIniPath);
void saveBackupSettings(const BackupSettings &s, const QString &szIniPath);
QString backupFolder(const ShopDatabase &db, const BackupSettings &s);

// Writes a backup into `folder` (made when missing), readable by its owner only, named by its
// kind and the date and time ("备份-20261213-143005.mdb"; ".dump" on the server), checks it and
// returns its path. A backup that fails or does not pass the check leaves no file; the error
// says why. Without the PostgreSQL client programs it refuses (Refusal) and says so.
QString writeBackup(const ShopDatabase &db, const QString &folder, BackupKind kind,
                    const BackupProgress &progress = {});

// The automatic backups of `folder`, oldest first.
QStringList automaticBackups(const QString &folder);
// Removes the oldest automatic backups beyond `keep`; manual backups and those taken before a
// restore are the user's and stay.
void pruneAutomaticBackups(const QString &folder, int keep);
// Whether today has no automatic backup in `folder` yet.
bool automaticBackupDue(const QString &folder);
// An automatic backup followed by the pruning. A failure is never silent: it is kept in sz.ini
// and shown at the next start (takeBackupFailure). Never throws.
void automaticBackup(const ShopDatabase &db, const QString &szIniPath);
// The failure kept by the last automatic backup, cleared once read; empty when none.
QString takeBackupFailure(const QString &szIniPath);

// What a backup holds, read from its checked copy before anything is changed.
struct BackupContents {
    QString file;
    QDateTime written;
    qint64 bytes = 0;
    qint64 articles = 0;
    qint64 members = 0;
    QString lastSale; // the last retail or wholesale receipt's number; empty when none
    QString lastSaleTime;
};

// A backup put into a temporary copy (a file beside data.mdb, a database on the server) and
// checked; the copy goes when this does.
class PreparedRestore {
public:
    ~PreparedRestore();
    const BackupContents &contents() const { return contents_; }

private:
    friend std::unique_ptr<PreparedRestore> prepareRestore(const ShopDatabase &, const QString &,
                                                           const BackupProgress &);
    friend QString completeRestore(const ShopDatabase &, PreparedRestore &, const QString &,
                                   const BackupProgress &);
    PreparedRestore() = default;
    void intoCopy(const BackupProgress &progress);
    void intoDatabase(const BackupProgress &progress);
    ShopDatabase db_;
    QString copy_;          // standalone: the checked copy
    QString checkDatabase_; // network: the database the backup was restored into to check it
    BackupContents contents_;
};

// Puts the backup into a temporary copy and checks it. A damaged file, a file that is no backup
// of this program, or one of a newer program, is refused (Refusal) with the reason; nothing of
// the shop's data has been touched.
std::unique_ptr<PreparedRestore> prepareRestore(const ShopDatabase &db, const QString &file,
                                                const BackupProgress &progress = {});
// Backs up the current data into `folder` first (its path is returned), then puts the checked
// backup in place in one transaction (all of it or nothing), brings it to this program's schema
// and marks the database as restored.
QString completeRestore(const ShopDatabase &db, PreparedRestore &prepared, const QString &folder,
                        const BackupProgress &progress = {});

// The restore mark: a workstation notes the last restore when it connects, and a posting is
// refused once another workstation has restored the data since (the program must start again
// to see the restored data whole).
void noteRestoreMark(Connection &main);
void refuseIfRestored(Connection &main);

} // namespace core
