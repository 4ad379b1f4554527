// A first start in an empty folder, on both engines, and the command line's --init.
#include "TestSupport.h"
#include "datashezhi/Udatashezhi.h"
#include "db/IniFile.h"
#include "db/PasswordCodec.h"
#include "db/Query.h"
#include "db/Schema.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <QFile>
#include <QProcess>
#include <csignal>

using namespace db;
using namespace ui;

class TestStartup : public QObject {
    Q_OBJECT
public:
    explicit TestStartup(Engine e) : engine(e) {}

private:
    Engine engine;

    std::unique_ptr<TDM> start(const QTemporaryDir &dir)
    {
        auto dm = std::make_unique<TDM>(AppPaths::forFolder(dir.path()));
        try {
            dm->create();
        } catch (const AppError &e) {
            qWarning("start failed: %s", qPrintable(e.text));
            return nullptr;
        }
        if (!dm->lastUpgrade().ok)
            qWarning("start failed: %s", qPrintable(dm->lastUpgrade().error));
        return dm;
    }

    // What the start of the data module refused with, if it did.
    static std::optional<OpenFailed> openFailure(TDM &dm)
    {
        try {
            dm.create();
        } catch (const OpenFailed &e) {
            return e;
        }
        return std::nullopt;
    }

    void prepareFolder(const QTemporaryDir &dir)
    {
        if (engine == Engine::Postgres)
            ts::writeNetworkKfIni(dir.path());
    }

private slots:
    void firstStartCreatesEveryTable()
    {
        QTemporaryDir dir;
        prepareFolder(dir);
        auto dm = start(dir);
        QVERIFY(dm);
        QVERIFY(dm->lastUpgrade().ok);
        QVERIFY2(dm->lastUpgrade().failures.isEmpty(), qPrintable(dm->lastUpgrade().failures.join('\n')));
        QCOMPARE(dm->networkMode(), engine == Engine::Postgres);

        const QStringList tables = dm->main().tableNames();
        for (const QString &t : expectedMainTables())
            QVERIFY2(tables.contains(t), qPrintable(t));
        const QStringList scratch = dm->ADOtemp().tableNames();
        for (const QString &t : expectedScratchTables())
            QVERIFY2(scratch.contains(t), qPrintable(t));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("buding.mdb"))));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("temp.mdb"))));

        Query v(dm->main(), QStringLiteral("select * from 版本号"));
        v.open();
        QCOMPARE(v.rowCount(), 1);
        QCOMPARE(v.str(QStringLiteral("版本号")), dm->lastUpgrade().target);
        QVERIFY(dm->lastUpgrade().target.startsWith(QLatin1String("20")));

        Query op(dm->main(), QStringLiteral("select * from 登陆"));
        op.open();
        QCOMPARE(op.rowCount(), 1);
        QCOMPARE(op.str(QStringLiteral("用户")), QStringLiteral("admin"));
        QCOMPARE(op.str(QStringLiteral("密码")), QString());
        for (int i = 1; i <= 9; ++i)
            QCOMPARE(op.str(QStringLiteral("right%1").arg(i)), QString(20, QLatin1Char('1')));

        // A second start changes nothing.
        dm.reset();
        auto again = start(dir);
        QVERIFY(again);
        QCOMPARE(again->lastUpgrade().applied, 0);
        Query op2(again->main(), QStringLiteral("select count(*) as n from 登陆"));
        op2.open();
        QCOMPARE(op2.integer(QStringLiteral("n")), qint64(1));
    }

    void repeatedStartsApplyNothingTwice()
    {
        QTemporaryDir dir;
        prepareFolder(dir);
        auto dm = start(dir);
        QVERIFY(dm);
        const QString target = dm->lastUpgrade().target;
        Query(dm->main(), QStringLiteral("insert into 商品列表 (商品名称, 零售价格) values ('裙', 87.12)"))
            .exec();

        // The version row lost: every version runs again, but no data statement does twice.
        Query(dm->main(), QStringLiteral("delete from 版本号")).exec();
        dm.reset();
        dm = start(dir);
        QVERIFY(dm);
        QCOMPARE(ts::firstColumn(dm->main(), QStringLiteral("select count(*) from 登陆")),
                 QStringList({"1"}));
        QCOMPARE(ts::firstColumn(dm->main(), QStringLiteral("select 零售价格 from 商品列表")),
                 QStringList({"87.12"}));
        QCOMPARE(ts::firstColumn(dm->main(), QStringLiteral("select 版本号 from 版本号")),
                 QStringList({target}));

        // A hand-edited buding.mdb is only a copy: its statements are not run, and it is restored.
        {
            SqliteConnection buding(dir.filePath(QStringLiteral("buding.mdb")));
            Query(buding, QStringLiteral("insert into 命令表 (版本号, 数据库, sql语句) values "
                                         "(999912310000, 'access', 'delete from 商品列表')"))
                .exec();
            Query(buding, QStringLiteral("insert into 命令表 (版本号, 数据库, sql语句) values "
                                         "(999912310000, 'sql', 'delete from 商品列表')"))
                .exec();
        }
        dm.reset();
        dm = start(dir);
        QVERIFY(dm);
        QCOMPARE(ts::firstColumn(dm->main(), QStringLiteral("select count(*) from 商品列表")),
                 QStringList({"1"}));
        QCOMPARE(ts::firstColumn(dm->ADObuding(),
                                 QStringLiteral("select count(*) from 命令表 where 版本号 = 999912310000")),
                 QStringList({"0"}));

        // A database of a newer program is left as it is, and the start says why.
        Query(dm->main(), QStringLiteral("update 版本号 set 版本号 = '203001010000'")).exec();
        dm.reset();
        TDM newer(AppPaths::forFolder(dir.path()));
        QVERIFY_THROWS_NO_EXCEPTION(newer.create());
        QVERIFY(newer.lastUpgrade().newer);
        const QString error = newer.lastUpgrade().error;
        QVERIFY2(error.contains(QStringLiteral("新")), qPrintable(error));
        QCOMPARE(ts::firstColumn(newer.main(), QStringLiteral("select 版本号 from 版本号")),
                 QStringList({"203001010000"}));
    }

    void olderDatabaseIsConverted()
    {
        // A database as the first version of the program left it: money in ten-thousandths,
        // whole quantities.
        QTemporaryDir dir;
        std::unique_ptr<Connection> c;
        if (engine == Engine::Postgres) {
            ts::writeNetworkKfIni(dir.path());
            c = TDM::openMain(AppPaths::forFolder(dir.path()),
                              ConnectionSettings::read(dir.filePath(QStringLiteral("kf.ini"))));
        } else {
            c = std::make_unique<SqliteConnection>(dir.filePath(QStringLiteral("data.mdb")));
        }
        QList<UpgradeStatement> first;
        for (const UpgradeStatement &s : bundledUpgradeStatements())
            if (s.kind == c->kind() && versionWithoutDots(s.version) == QLatin1String("201209170000"))
                first << s;
        QVERIFY(runSchemaUpgrade(*c, first).ok);
        const bool sqlite = engine == Engine::Sqlite;
        Query(*c, sqlite
                      ? QStringLiteral(
                          "insert into 商品列表 (id, 商品名称, 零售价格, 数量) values (5, '裙', 871200, 7)")
                      : QStringLiteral(
                          "insert into 商品列表 (id, 商品名称, 零售价格, 数量) values (5, '裙', 87.12, 7)"))
            .exec();
        Query(*c, sqlite ? QStringLiteral(
                      "insert into 零售会员 (客户姓名, 帐户余额, 积分) values ('甲', 1005000, 12.5)")
                         : QStringLiteral(
                             "insert into 零售会员 (客户姓名, 帐户余额, 积分) values ('甲', 100.5, 12.5)"))
            .exec();
        Query(*c, QStringLiteral("insert into 库存总表 (商品编码, 库房名称, 数量) values (5, '总仓', 7)"))
            .exec();
        if (sqlite) {
            // The highest goods code was deleted once: it must not be handed out again.
            Query(*c, QStringLiteral("insert into 商品列表 (id, 商品名称) values (9, '已删')")).exec();
            Query(*c, QStringLiteral("delete from 商品列表 where id = 9")).exec();
        }
        c.reset();

        auto dm = start(dir);
        QVERIFY(dm);
        QVERIFY2(dm->lastUpgrade().failures.isEmpty(), qPrintable(dm->lastUpgrade().failures.join('\n')));
        Connection &m = dm->main();
        QCOMPARE(ts::firstColumn(m, QStringLiteral("select 零售价格 from 商品列表")), QStringList({"87.12"}));
        QCOMPARE(ts::firstColumn(m, QStringLiteral("select 帐户余额 from 零售会员")), QStringList({"100.5"}));
        QCOMPARE(ts::firstColumn(m, QStringLiteral("select 积分 from 零售会员")), QStringList({"12.5"}));
        Query(m, QStringLiteral("update 库存总表 set 数量 = 数量 - 2.5")).exec();
        QCOMPARE(ts::firstColumn(m, QStringLiteral("select 数量 from 库存总表")), QStringList({"4.5"}));
        if (sqlite) {
            Query(m, QStringLiteral("insert into 商品列表 (商品名称) values ('新')")).exec();
            QCOMPARE(ts::firstColumn(m, QStringLiteral("select max(id) from 商品列表")), QStringList({"10"}));
        }
        QCOMPARE(ts::firstColumn(m, QStringLiteral("select count(*) from 登陆")), QStringList({"1"}));
    }

    void damagedFileIsNotWrittenTo()
    {
        if (engine != Engine::Sqlite)
            QSKIP("the server keeps its own files");
        QTemporaryDir dir;
        {
            auto dm = start(dir);
            QVERIFY(dm);
            // Enough rows for the file to reach past the damaged pages.
            Query ins(dm->main(), QStringLiteral("insert into 商品列表 (商品名称, 备注) values (:n, :r)"));
            for (int i = 0; i < 400; ++i)
                ins.bindText(QStringLiteral("n"), QStringLiteral("商品%1").arg(i))
                    .bindText(QStringLiteral("r"), QString(200, QLatin1Char('x')))
                    .exec();
            dm->ADOtemp();
            // Every file of the shop is for its owner only.
            for (const char *f : {"data.mdb", "temp.mdb", "buding.mdb"})
                QCOMPARE(QFile::permissions(dir.filePath(QString::fromLatin1(f))),
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                             | QFileDevice::WriteUser);
        }
        const QString path = dir.filePath(QStringLiteral("data.mdb"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.size() > 40000);
        f.seek(20480);
        QByteArray noise(4096, '\0');
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 7919 + 13) & 0xff);
        f.write(noise);
        f.close();
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();

        {
            // Start-up reads only what is cheap at any size, so it opens; the whole check after
            // the login finds the damage and from then on nothing is written.
            TDM dm(AppPaths::forFolder(dir.path()));
            QVERIFY_THROWS_NO_EXCEPTION(dm.create());
            QString found;
            dm.startWholeFileCheck([&](const QString &problems) { found = problems; });
            QTRY_VERIFY_WITH_TIMEOUT(!found.isEmpty(), 20000);
            QVERIFY2(found.contains(path) && found.contains(QStringLiteral("损坏")), qPrintable(found));
            QVERIFY_THROWS_EXCEPTION(
                DbError, Query(dm.main(), QStringLiteral("insert into 登陆 (用户) values ('x')")).exec());
        }
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
        after.close();

        // A file whose header is not SQLite's is refused at start, before anything is written.
        QFile header(path);
        QVERIFY(header.open(QIODevice::ReadWrite));
        header.write(QByteArray(16, 'x'));
        header.close();
        TDM refused(AppPaths::forFolder(dir.path()));
        const auto failure = openFailure(refused);
        QVERIFY(failure && !failure->network);
        const QString error = failure->text;
        QVERIFY2(error.contains(path) && error.contains(QStringLiteral("损坏")), qPrintable(error));
    }

    void bothEnginesHaveTheSameColumns()
    {
        if (engine != Engine::Postgres)
            QSKIP("compared once, from the network run");
        QTemporaryDir a, b;
        ts::writeNetworkKfIni(b.path());
        auto local = start(a), net = start(b);
        QVERIFY(local && net);
        // PostgreSQL folds unquoted names to lower case (QQ -> qq); columns are found by name
        // without regard to case, so only the spelling may differ.
        for (const QString &t : expectedMainTables())
            QCOMPARE(ts::columnsOf(net->main(), t).join(',').toLower(),
                     ts::columnsOf(local->main(), t).join(',').toLower());
    }

    void moneyColumnsReadAlikeOnBothEngines()
    {
        QTemporaryDir dir;
        prepareFolder(dir);
        auto dm = start(dir);
        QVERIFY(dm);
        Query ins(
            dm->main(),
            QStringLiteral(
                "insert into 零售会员 (客户姓名, 手工编码, 帐户余额, 积分) values (:客户姓名, :手工编码, :帐户余额, :积分)"));
        ins.bindText(QStringLiteral("客户姓名"), QStringLiteral("张三"))
            .bindText(QStringLiteral("手工编码"), QStringLiteral("VIP001"))
            .bindMoney(QStringLiteral("帐户余额"), Money::parse(u"100"))
            .bindDecimal(QStringLiteral("积分"), Decimal::parse(u"12.5"))
            .exec();
        Query pay(dm->main(),
                  QStringLiteral("update 零售会员 set 帐户余额=帐户余额-:使用 where 手工编码=:卡号"));
        pay.bindMoney(QStringLiteral("使用"), Money::parse(u"12.8801"))
            .bindText(QStringLiteral("卡号"), QStringLiteral("vip001"))
            .exec();
        Query q(dm->main(), QStringLiteral("select * from 零售会员 where 手工编码=:卡号"));
        q.bindText(QStringLiteral("卡号"), QStringLiteral("VIP001")).open();
        QCOMPARE(q.str(QStringLiteral("帐户余额")), QStringLiteral("87.1199"));
        QCOMPARE(q.str(QStringLiteral("积分")), QStringLiteral("12.5"));
        QCOMPARE(q.str(QStringLiteral("生日")), QString());
        QCOMPARE(q.integer(QStringLiteral("购物次数")), qint64(0));
        Query sum(dm->main(),
                  QStringLiteral("select sum(帐户余额) as 帐户余额, count(*) as n from 零售会员"));
        sum.open();
        QCOMPARE(sum.money(QStringLiteral("帐户余额")), Money::parse(u"87.1199"));
        QCOMPARE(sum.str(QStringLiteral("n")), QStringLiteral("1"));
    }

    void failedStarts()
    {
        QTemporaryDir dir;
        if (engine == Engine::Postgres) {
            QFile f(dir.filePath(QStringLiteral("kf.ini")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("[运行模式]\n值=网络版\n[服务器]\n值=%1:1\n[数据库名]\n值=nothing\n")
                        .arg(dir.path())
                        .toUtf8());
            f.close();
            TDM dm(AppPaths::forFolder(dir.path()));
            const auto failure = openFailure(dm);
            QVERIFY(failure && failure->network);
            QCOMPARE(failure->text, QStringLiteral("连接失败，请您先进行数据库设置！！"));
        } else {
            QFile f(dir.filePath(QStringLiteral("data.mdb")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
            f.close();
            TDM dm(AppPaths::forFolder(dir.path()));
            const auto failure = openFailure(dm);
            QVERIFY(failure && !failure->network);
            QVERIFY(!failure->text.isEmpty());
        }
    }

    void settingsProgramWritesAndCreates()
    {
        if (engine != Engine::Postgres)
            QSKIP("the settings program serves the network mode");
        QTemporaryDir dir;
        const QString db = ts::createPgDatabase();
        const PgSettings pg = ts::pgSettings(db);
        TFdatashezhi dlg(AppPaths::forFolder(dir.path()));
        dlg.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setCurrentIndex(1);
        dlg.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(pg.host + QLatin1Char(':') + pg.port);
        dlg.findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(pg.user);
        dlg.findChild<QLineEdit *>(QStringLiteral("Edit3"))->setText(QStringLiteral("秘密pw"));
        dlg.findChild<QLineEdit *>(QStringLiteral("Edit4"))->setText(db);
        QVERIFY2(dlg.testConnection(true).startsWith(QStringLiteral("数据库结构已是最新版本")),
                 qPrintable(dlg.testConnection(true)));
        QVERIFY_THROWS_NO_EXCEPTION(dlg.save());
        QCOMPARE(QFile::permissions(dir.filePath(QStringLiteral("kf.ini"))),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                     | QFileDevice::WriteUser);
        // The password is never stored in the clear, and start-up decodes what was written.
        IniFile ini(dir.filePath(QStringLiteral("kf.ini")));
        const QString stored = ini.read(QStringLiteral("密码"), QStringLiteral("值"));
        QVERIFY(!stored.contains(QStringLiteral("秘密")));
        QCOMPARE(QString::fromUtf8(decodeStoredPassword(stored.toUtf8())), QStringLiteral("秘密pw"));
        TDM dm(AppPaths::forFolder(dir.path()));
        QVERIFY_THROWS_NO_EXCEPTION(dm.create()); // the test server trusts local sockets
        QVERIFY(dm.main().tableNames().contains(QStringLiteral("商品列表")));
        QCOMPARE(dm.lastUpgrade().applied, 0);
    }

    // The program asked to end by the session (SIGTERM, SIGHUP) leaves through its event loop:
    // status 0, and under the sanitizers no access to a data module already torn down.
    void leavesCleanlyOnTerminate_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM at the login") << int(SIGTERM);
        QTest::newRow("SIGHUP at the login") << int(SIGHUP);
    }

    void leavesCleanlyOnTerminate()
    {
        QFETCH(int, signal);
        const QString bin = qEnvironmentVariable("LANYUE_BIN");
        if (bin.isEmpty())
            QSKIP("LANYUE_BIN not set");
        QTemporaryDir dir;
        prepareFolder(dir);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(bin, {QStringLiteral("--dir"), dir.path()});
        QVERIFY(p.waitForStarted(10000));
        // Whenever the signal comes, it is acted on once an event loop runs: the login's.
        QTest::qWait(1500);
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), signal);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    }

    void initOption()
    {
        const QString bin = qEnvironmentVariable("LANYUE_BIN");
        if (bin.isEmpty())
            QSKIP("LANYUE_BIN not set");
        QTemporaryDir dir;
        prepareFolder(dir);
        const QString folder = dir.filePath(QStringLiteral("新店"));
        if (engine == Engine::Postgres) {
            QDir().mkpath(folder);
            QFile::rename(dir.filePath(QStringLiteral("kf.ini")),
                          QDir(folder).filePath(QStringLiteral("kf.ini")));
        }
        QProcess p;
        p.start(bin, {QStringLiteral("--dir"), folder, QStringLiteral("--init")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("temp.mdb"))));
        if (engine == Engine::Sqlite) {
            QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("data.mdb"))));
            QFile f(QDir(folder).filePath(QStringLiteral("data.mdb")));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, 'x'));
            f.close();
            QFile::remove(QDir(folder).filePath(QStringLiteral("data.mdb-wal")));
            QFile::remove(QDir(folder).filePath(QStringLiteral("data.mdb-shm")));
            p.start(bin, {QStringLiteral("--dir"), folder, QStringLiteral("--init")});
            QVERIFY(p.waitForFinished(60000));
            QVERIFY(p.exitCode() != 0);
            QVERIFY(!p.readAllStandardError().trimmed().isEmpty());
        }
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestStartup>(e); });
}
#include "test_startup.moc"
