// The schema upgrade of every start, on both engines, against hand-made upgrade tables.
#include "Query.h"
#include "Schema.h"
#include "TestSupport.h"

class TestUpgrade : public QObject {
    Q_OBJECT
public:
    explicit TestUpgrade(Engine e) : engine(e) {}

private:
    Engine engine;
    QTemporaryDir dir;
    std::unique_ptr<Connection> main;
    std::unique_ptr<SqliteConnection> buding;
    int budingNo = 0;

    // A fresh upgrade database holding the given rows: version, kind, statement.
    void makeBuding(const QList<QStringList> &rows)
    {
        buding =
            std::make_unique<SqliteConnection>(dir.filePath(QStringLiteral("buding%1.mdb").arg(++budingNo)));
        buding->execRaw(QStringLiteral(
            "create table 命令表 (id INTEGER PRIMARY KEY AUTOINCREMENT, 版本号 INTEGER, 数据库 TEXT, sql语句 TEXT)"));
        for (const QStringList &r : rows) {
            Query q(*buding,
                    QStringLiteral("insert into 命令表 (版本号, 数据库, sql语句) values (:v, :k, :s)"));
            q.bindInt(QStringLiteral("v"), versionWithoutDots(r[0]).toLongLong())
                .bindText(QStringLiteral("k"), r[1])
                .bindText(QStringLiteral("s"), r[2])
                .exec();
        }
    }

    void setCurrentVersion(const QString &v)
    {
        main->execRaw(QStringLiteral("delete from 版本号"));
        Query q(*main, QStringLiteral("insert into 版本号 (版本号) values (:v)"));
        q.bindText(QStringLiteral("v"), v).exec();
    }

    QStringList versionRows()
    {
        Query q(*main, QStringLiteral("select 版本号 from 版本号"));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.str(QStringLiteral("版本号"));
        return out;
    }

    QStringList marks()
    {
        Query q(*main, QStringLiteral("select 标记 from 升级记录 order by 标记"));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.str(QStringLiteral("标记"));
        return out;
    }

    QString kind() const
    {
        return engine == Engine::Sqlite ? QStringLiteral("access") : QStringLiteral("sql");
    }
    QString other() const
    {
        return engine == Engine::Sqlite ? QStringLiteral("sql") : QStringLiteral("access");
    }

private slots:
    void init()
    {
        main = ts::freshDatabase(engine, dir, QStringLiteral("main%1.mdb").arg(++budingNo));
        main->execRaw(QStringLiteral("create table 版本号 (版本号 text)"));
        main->execRaw(QStringLiteral("create table 升级记录 (标记 text)"));
    }

    void noStatementForTheKind()
    {
        makeBuding({{"2013.01.01.00.00", other(), "insert into 升级记录 values ('x')"}});
        setCurrentVersion(QStringLiteral("2012.09.17.00.00"));
        const UpgradeOutcome o = runSchemaUpgrade(*main, *buding);
        QVERIFY(o.ok);
        QCOMPARE(o.target, QString());
        QCOMPARE(o.applied, 0);
        QCOMPARE(marks(), QStringList());
        QCOMPARE(versionRows(), QStringList({QString()}));
    }

    void currentEqualsTarget()
    {
        makeBuding({{"2012.09.17.00.00", kind(), "insert into 升级记录 values ('old')"}});
        setCurrentVersion(QStringLiteral("2012.09.17.00.00"));
        const UpgradeOutcome o = runSchemaUpgrade(*main, *buding);
        QCOMPARE(o.applied, 0);
        QCOMPARE(marks(), QStringList());
        QCOMPARE(versionRows(), QStringList({"201209170000"}));
    }

    void newerStatementsRunInOrderAndVersionLosesItsDots()
    {
        makeBuding({{"2012.09.17.00.00", kind(), "insert into 升级记录 values ('old')"},
                    {"2012.09.17.00.02", kind(), "insert into 升级记录 values ('b')"},
                    {"2012.09.17.00.01", kind(), "insert into 升级记录 values ('a')"},
                    {"2012.09.17.00.03", other(), "insert into 升级记录 values ('other kind')"}});
        setCurrentVersion(QStringLiteral("2012.09.17.00.00"));
        const UpgradeOutcome o = runSchemaUpgrade(*main, *buding);
        QVERIFY(o.ok);
        QCOMPARE(o.applied, 2);
        QCOMPARE(marks(), QStringList({"a", "b"}));
        QCOMPARE(versionRows(), QStringList({"201209170002"}));
        // The next start finds nothing newer.
        QCOMPARE(runSchemaUpgrade(*main, *buding).applied, 0);
    }

    void failingStatementIsSkipped()
    {
        makeBuding({{"2013.01.01", kind(), "insert into 升级记录 values ('first')"},
                    {"2013.01.02", kind(), "insert into 没有这张表 values ('x')"},
                    {"2013.01.03", kind(), "insert into 升级记录 values ('third')"}});
        setCurrentVersion(QString());
        const UpgradeOutcome o = runSchemaUpgrade(*main, *buding);
        QVERIFY(o.ok);
        QCOMPARE(o.applied, 2);
        QCOMPARE(o.failures.size(), 1);
        QCOMPARE(marks(), QStringList({"first", "third"}));
        QCOMPARE(versionRows(), QStringList({"20130103"}));
    }

    void unreadableUpgradeTableLeavesTheVersionRow()
    {
        buding =
            std::make_unique<SqliteConnection>(dir.filePath(QStringLiteral("empty%1.mdb").arg(++budingNo)));
        setCurrentVersion(QStringLiteral("2012.09.17.00.00"));
        const UpgradeOutcome o = runSchemaUpgrade(*main, *buding);
        QVERIFY(!o.ok);
        QVERIFY(o.error.contains(QStringLiteral("命令表")));
        QCOMPARE(versionRows(), QStringList({"2012.09.17.00.00"}));
    }

    void bundledStatementsParse()
    {
        const auto all = bundledUpgradeStatements();
        int access = 0, sql = 0;
        for (const auto &s : all) {
            QVERIFY2(!s.sql.endsWith(QLatin1Char(';')), qPrintable(s.sql));
            (s.kind == QStringLiteral("access") ? access : sql)++;
        }
        QVERIFY(access > 40);
        QCOMPARE(sql, access + 1); // the network kind also creates its case-insensitive text type
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 parseUpgradeScript(QStringLiteral("-- version 1\ncreate table x (a text)"),
                                                    QStringLiteral("access")));
        QVERIFY_THROWS_EXCEPTION(DbError, parseUpgradeScript(QStringLiteral("create table x (a text);"),
                                                             QStringLiteral("access")));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestUpgrade>(e); });
}
#include "test_upgrade.moc"
