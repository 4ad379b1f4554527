// Backups and restores on both engines: a backup taken while another process posts restores to
// a shop whose books hold; a damaged backup is refused and changes nothing; the automatic
// backups keep exactly N and a failed one is reported at the next start; the screens behind
// "系统" → "数据备份" and "数据恢复".
#include "LoadSupport.h"
#include "TestSupport.h"
#include "core/Backup.h"
#include "core/Clock.h"
#include "core/OperatorContext.h"
#include "db/IniFile.h"
#include "shell/Ushujv_beifen.h"
#include "shell/Ushujv_huifu.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QSpinBox>
#include <QThread>

using namespace db;
using namespace core;
using namespace ui;

namespace {

// A shop of the load programs, on this engine, in a folder of the test or a database of the
// test server.
load::Target loadTarget(Engine e, const QTemporaryDir &dir, const QString &name)
{
    load::Target t;
    if (e == Engine::Postgres)
        t.pgDatabase =
            QStringLiteral("lanyue_backup_%1_%2").arg(name).arg(QCoreApplication::applicationPid());
    else
        t.sqliteFolder = dir.filePath(name);
    return t;
}

ShopDatabase shopOf(const load::Target &t)
{
    TDM dm(t.paths());
    dm.createUpgraded();
    return ShopDatabase::of(dm);
}

qint64 countIn(const load::Target &t, const QString &sql)
{
    TDM dm(t.paths());
    dm.create();
    return ts::firstColumn(dm.main(), sql).value(0).toLongLong();
}

QFile::Permissions ownerOnly()
{
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
public:
    explicit TestBackup(Engine e) : engine(e), fx(e) {}

private:
    Engine engine;
    ts::ScreenFixture fx;
    QStringList pgDatabases;

    ShopDatabase shop() const { return ShopDatabase::of(*fx.dm); }
    QString folder() const { return fx.dir->filePath(QStringLiteral("备份")); }
    QString szIni() const { return fx.dm->paths().config(QStringLiteral("sz.ini")); }

private slots:
    void init() { fx.start(); }
    void cleanup()
    {
        setShopClock({});
        fx.stop();
    }
    void cleanupTestCase()
    {
        if (pgDatabases.isEmpty())
            return;
        PgConnection admin(ts::pgSettings());
        for (const QString &db : std::as_const(pgDatabases))
            admin.execRaw(QStringLiteral("drop database if exists %1 with (force)").arg(db));
    }

    // A worker process posts retail sales the whole time; the backup is the shop at one moment
    // of that, and restored into a shop of its own every receipt is whole and every stock level
    // agrees with the opening stock and the sales.
    void backupWhileAnotherProcessPosts()
    {
        const QString stress = qEnvironmentVariable("LANYUE_STRESS_BIN");
        if (stress.isEmpty())
            QSKIP("LANYUE_STRESS_BIN not set");
        const load::Target busy = loadTarget(engine, *fx.dir, QStringLiteral("busy"));
        const load::Target back = loadTarget(engine, *fx.dir, QStringLiteral("back"));
        if (engine == Engine::Postgres)
            pgDatabases << busy.pgDatabase << back.pgDatabase;
        load::createShop(busy);
        load::createShop(back);

        QProcess worker;
        worker.setProcessChannelMode(QProcess::ForwardedChannels);
        QStringList args = {engine == Engine::Postgres ? QStringLiteral("--pg") : QStringLiteral("--sqlite"),
                            engine == Engine::Postgres ? busy.pgDatabase : busy.sqliteFolder,
                            QStringLiteral("--worker"),
                            QStringLiteral("0"),
                            QStringLiteral("--postings"),
                            QStringLiteral("400"),
                            QStringLiteral("--retail-only"),
                            QStringLiteral("--result"),
                            fx.dir->filePath(QStringLiteral("result"))};
        worker.start(stress, args);
        QVERIFY(worker.waitForStarted());
        const QString sales = QStringLiteral("select count(*) from 销售总表");
        for (int i = 0; i < 600 && countIn(busy, sales) < 20; ++i)
            QThread::msleep(50);
        QVERIFY2(worker.state() == QProcess::Running, "the worker ended before the backup");

        const QString file = writeBackup(shopOf(busy), folder(), BackupKind::Manual);
        const bool postingMeanwhile = worker.state() == QProcess::Running;
        QVERIFY(worker.waitForFinished(300000));
        QCOMPARE(worker.exitCode(), 0);
        QCOMPARE(countIn(busy, sales), 400);
        QCOMPARE(QFile::permissions(file) & ~(QFile::ExeOwner | QFile::ExeUser), ownerOnly());
        QCOMPARE(QFile::permissions(folder()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

        auto prepared = prepareRestore(shopOf(back), file);
        completeRestore(shopOf(back), *prepared, folder());
        const qint64 restored = countIn(back, sales);
        QVERIFY(restored >= 20);
        if (postingMeanwhile)
            QVERIFY2(restored < 400, "the backup holds sales posted after it was taken");
        QCOMPARE(prepared->contents().lastSale.isEmpty(), false);
        const load::Audit audit = load::audit(back, {});
        QVERIFY2(audit.problems.isEmpty(), qPrintable(audit.problems.join(QLatin1Char('\n'))));
        QCOMPARE(audit.retailSales, restored);
    }

    // Every way a file can be no usable backup; the check refuses it before the shop's data is
    // touched.
    void damagedBackupRefused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut in half") << "half";
        QTest::newRow("garbled in the middle") << "garble";
        QTest::newRow("empty") << "empty";
        QTest::newRow("a text file") << "text";
        QTest::newRow("another program's database") << "foreign";
    }
    void damagedBackupRefused()
    {
        QFETCH(QString, damage);
        fx.run(QStringLiteral("insert into 商品列表 (商品名称, 货号) values ('留下', 'KEEP1')"));
        const QString file = writeBackup(shop(), folder(), BackupKind::Manual);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        if (damage == QLatin1String("half")) {
            QVERIFY(f.resize(size / 2));
        } else if (damage == QLatin1String("garble")) {
            for (qint64 at = size / 3; at < size * 2 / 3; at += 97) {
                f.seek(at);
                f.write("\xde\xad\xbe\xef", 4);
            }
        } else if (damage == QLatin1String("empty")) {
            QVERIFY(f.resize(0));
        } else if (damage == QLatin1String("text")) {
            QVERIFY(f.resize(0));
            f.write("这不是备份\n");
        } else {
            f.close();
            QFile::remove(file);
            SqliteConnection other(file);
            other.execRaw(QStringLiteral("create table 别的表 (x)"));
        }
        f.close();
        fx.run(QStringLiteral("insert into 商品列表 (商品名称, 货号) values ('之后', 'AFTER1')"));
        const QStringList before = fx.rows(QStringLiteral("select 货号 from 商品列表 order by 货号"));

        QString refusal;
        try {
            auto prepared = prepareRestore(shop(), file);
        } catch (const Refusal &r) {
            refusal = r.text;
        }
        QVERIFY2(refusal.contains(QStringLiteral("不能恢复")), qPrintable(refusal));
        QCOMPARE(fx.rows(QStringLiteral("select 货号 from 商品列表 order by 货号")), before);
        QCOMPARE(QDir(fx.dir->path()).entryList({QStringLiteral("*-restore*")}, QDir::Files), QStringList());
    }

    // Five automatic backups with four kept: the four newest stay (two of them taken in one
    // second, whose names still sort in the order they were taken), and a manual backup is the
    // user's and stays too.
    void retentionKeepsExactlyN()
    {
        saveBackupSettings({QString(), 4}, szIni());
        const QString manual = writeBackup(shop(), folder(), BackupKind::Manual);
        const QDateTime start(QDate(2026, 12, 13), QTime(9, 0, 0));
        for (const int second : {0, 0, 2, 3, 4}) {
            const QDateTime at = start.addSecs(second);
            setShopClock([at] { return at; });
            QCOMPARE(automaticBackupDue(folder()), at == start && automaticBackups(folder()).isEmpty());
            automaticBackup(shop(), szIni());
        }
        QCOMPARE(takeBackupFailure(szIni()), QString());
        const QString suffix = engine == Engine::Postgres ? QStringLiteral(".dump") : QStringLiteral(".mdb");
        QStringList kept;
        for (const char *name : {"090000-2", "090002", "090003", "090004"})
            kept << QDir(folder()).filePath(QStringLiteral("自动备份-20261213-") + QString::fromLatin1(name)
                                            + suffix);
        QCOMPARE(automaticBackups(folder()), kept);
        QVERIFY(QFileInfo::exists(manual));
    }

    // A backup that cannot be written is not silent: the next start hears of it, once.
    void failedAutomaticBackupReportedOnce()
    {
        QFile blocker(fx.dir->filePath(QStringLiteral("挡住")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        saveBackupSettings({blocker.fileName() + QStringLiteral("/备份"), 30}, szIni());
        automaticBackup(shop(), szIni());
        const QString failure = takeBackupFailure(szIni());
        QVERIFY2(failure.contains(QStringLiteral("自动备份没有成功")), qPrintable(failure));
        QCOMPARE(takeBackupFailure(szIni()), QString());
    }

    // The restore puts the backup's data back whole, backs up what it replaces first, and a
    // workstation that started before it can post nothing more until it starts again.
    void restoreReplacesAndStopsOtherWorkstations()
    {
        fx.run(QStringLiteral("insert into 商品列表 (商品名称, 货号) values ('备份时有', 'A1')"));
        const QString file = writeBackup(shop(), folder(), BackupKind::Manual);
        fx.run(QStringLiteral("insert into 商品列表 (商品名称, 货号) values ('备份后才有', 'B1')"));
        auto other = ts::secondConnection(*fx.dm);
        noteRestoreMark(*other);
        refuseIfRestored(*other);

        auto prepared = prepareRestore(shop(), file);
        QCOMPARE(prepared->contents().articles, 1);
        const QString before = completeRestore(shop(), *prepared, folder());
        QCOMPARE(fx.rows(QStringLiteral("select 货号 from 商品列表")), QStringList{QStringLiteral("A1")});
        QVERIFY(QFileInfo(before).fileName().startsWith(QStringLiteral("恢复前备份-")));
        QCOMPARE(prepareRestore(shop(), before)->contents().articles, 2);

        QVERIFY(ts::refusalOf([&] { refuseIfRestored(*other); }).contains(QStringLiteral("重新启动")));
        auto fresh = ts::secondConnection(*fx.dm);
        noteRestoreMark(*fresh);
        refuseIfRestored(*fresh);
    }

    // The two menu items as a person uses them: a backup into the chosen folder, then the
    // restore of it after two confirmations.
    void screens()
    {
        TFshujv_beifen backup(*fx.dm);
        TFshujv_huifu restore(*fx.dm);
        fx.run(QStringLiteral("insert into 商品列表 (商品名称, 货号) values ('屏幕', 'S1')"));

        backup.show();
        const QString chosen = fx.dir->filePath(QStringLiteral("别处"));
        ts::child<QLineEdit>(&backup, QStringLiteral("EditFolder"))->setText(chosen);
        ts::child<QSpinBox>(&backup, QStringLiteral("SpinKeep"))->setValue(7);
        ts::child<QPushButton>(&backup, QStringLiteral("ButtonBackup"))->click();
        QVERIFY2(fx.msg->last().startsWith(QStringLiteral("备份完成并已检查")), qPrintable(fx.msg->last()));
        QCOMPARE(backupSettings(szIni()).keep, 7);
        QCOMPARE(QDir(chosen).entryList(QDir::Files).size(), 1);
        backup.hide();

        fx.run(QStringLiteral("delete from 商品列表"));
        restore.show();
        QCOMPARE(ts::child<QLineEdit>(&restore, QStringLiteral("EditFolder"))->text(),
                 QDir::toNativeSeparators(chosen));
        auto *list = ts::child<QListWidget>(&restore, QStringLiteral("BackupList"));
        QCOMPARE(list->count(), 1);
        auto *restoreButton = ts::child<QPushButton>(&restore, QStringLiteral("ButtonRestore"));
        QVERIFY(!restoreButton->isEnabled());
        ts::child<QPushButton>(&restore, QStringLiteral("ButtonCheck"))->click();
        const QString contents = ts::child<QLabel>(&restore, QStringLiteral("LabelContents"))->text();
        QVERIFY2(contents.contains(QStringLiteral("商品：1 种")), qPrintable(contents));
        QVERIFY(restoreButton->isEnabled());

        // The second question is where a person can still step back.
        fx.msg->answers = {true, false};
        restoreButton->click();
        QCOMPARE(fx.rows(QStringLiteral("select count(*) from 商品列表")), QStringList{QStringLiteral("0")});

        QSignalSpy restored(&restore, &TFshujv_huifu::restored);
        fx.msg->answers = {true, true};
        restoreButton->click();
        QCOMPARE(restored.count(), 1);
        QVERIFY2(fx.msg->last().contains(QStringLiteral("数据已经恢复")), qPrintable(fx.msg->last()));
        QCOMPARE(fx.rows(QStringLiteral("select 货号 from 商品列表")), QStringList{QStringLiteral("S1")});
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestBackup>(e); });
}
#include "test_backup.moc"
