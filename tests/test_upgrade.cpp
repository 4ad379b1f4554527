// The schema upgrade of every start, on both engines, with hand-made statement lists.
#include "TestSupport.h"
#include "db/Query.h"
#include "db/Schema.h"

using namespace db;

class TestUpgrade : public QObject {
    Q_OBJECT
public:
    explicit TestUpgrade(Engine e) : engine(e) {}

private:
    Engine engine;
    QTemporaryDir dir;
    std::unique_ptr<Connection> main;
    int fileNo = 0;

    // Statements as (version, kind, text).
    QList<UpgradeStatement> statements(const QList<QStringList> &rows)
    {
        QList<UpgradeStatement> out;
        for (const QStringList &r : rows)
            out.append({r[0], r[1], r[2]});
        return out;
    }

    void setCurrentVersion(const QString &v)
    {
        main->execRaw(QStringLiteral("delete from 版本号"));
        Query q(*main, QStringLiteral("insert into 版本号 (版本号) values (:v)"));
        q.bindText(QStringLiteral("v"), v).exec();
    }

    QStringList versionRows() { return ts::firstColumn(*main, QStringLiteral("select 版本号 from 版本号")); }
    QStringList marks()
    {
        return ts::firstColumn(*main, QStringLiteral("select 标记 from 升级记录 order by 标记"));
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
        main = ts::freshDatabase(engine, dir, QStringLiteral("main%1.mdb").arg(++fileNo));
        main->execRaw(QStringLiteral("create table 版本号 (版本号 text)"));
        main->execRaw(QStringLiteral("create table 升级记录 (标记 text)"));
    }

    void noStatementForTheKind()
    {
        setCurrentVersion(QStringLiteral("2012.09.17.00.00"));
        const UpgradeOutcome o = runSchemaUpgrade(
            *main, statements({{"2013.01.01.00.00", other(), "insert into 升级记录 values ('x')"}}));
        QVERIFY(o.ok);
        QCOMPARE(o.target, QString());
        QCOMPARE(o.applied, 0);
        QCOMPARE(marks(), QStringList());
        QCOMPARE(versionRows(), QStringList({QString()}));
    }

    void currentEqualsTarget()
    {
        setCurrentVersion(QStringLiteral("2012.09.17.00.00"));
        const UpgradeOutcome o = runSchemaUpgrade(
            *main, statements({{"2012.09.17.00.00", kind(), "insert into 升级记录 values ('old')"}}));
        QCOMPARE(o.applied, 0);
        QCOMPARE(marks(), QStringList());
        QCOMPARE(versionRows(), QStringList({"201209170000"}));
    }

    void newerStatementsRunInOrderAndVersionLosesItsDots()
    {
        const auto list =
            statements({{"2012.09.17.00.00", kind(), "insert into 升级记录 values ('old')"},
                        {"2012.09.17.00.02", kind(), "insert into 升级记录 values ('b')"},
                        {"2012.09.17.00.01", kind(), "insert into 升级记录 values ('a')"},
                        {"2012.09.17.00.03", other(), "insert into 升级记录 values ('other kind')"}});
        setCurrentVersion(QStringLiteral("2012.09.17.00.00"));
        const UpgradeOutcome o = runSchemaUpgrade(*main, list);
        QVERIFY(o.ok);
        QCOMPARE(o.applied, 2);
        QCOMPARE(marks(), QStringList({"a", "b"}));
        QCOMPARE(versionRows(), QStringList({"201209170002"}));
        // The next start finds nothing newer.
        QCOMPARE(runSchemaUpgrade(*main, list).applied, 0);
    }

    void failingStatementIsSkipped()
    {
        setCurrentVersion(QString());
        const UpgradeOutcome o = runSchemaUpgrade(
            *main, statements({{"2013.01.01", kind(), "insert into 升级记录 values ('first')"},
                               {"2013.01.02", kind(), "insert into 没有这张表 values ('x')"},
                               {"2013.01.02", kind(), "insert into 升级记录 values ('same version')"},
                               {"2013.01.03", kind(), "insert into 升级记录 values ('third')"}}));
        QVERIFY(o.ok);
        QCOMPARE(o.applied, 3);
        QCOMPARE(o.failures.size(), 1);
        QCOMPARE(marks(), QStringList({"first", "same version", "third"}));
        QCOMPARE(versionRows(), QStringList({"20130103"}));
    }

    void newerDatabaseIsLeftAlone()
    {
        setCurrentVersion(QStringLiteral("2030.01.01.00.00"));
        const UpgradeOutcome o = runSchemaUpgrade(
            *main, statements({{"2012.09.17.00.01", kind(), "insert into 升级记录 values ('a')"}}));
        QVERIFY(!o.ok);
        QVERIFY(o.newer);
        QVERIFY2(o.error.contains(QStringLiteral("203001010000")), qPrintable(o.error));
        QCOMPARE(versionRows(), QStringList({"2030.01.01.00.00"}));
        QCOMPARE(marks(), QStringList());
    }

    void versionsCompareAsNumbers()
    {
        QVERIFY(compareVersions(QStringLiteral("2026.12.13.00.01"), QStringLiteral("2012.09.17.00.00")) > 0);
        QVERIFY(compareVersions(QStringLiteral("99"), QStringLiteral("100")) < 0);
        QVERIFY(compareVersions(QStringLiteral("0100"), QStringLiteral("1.00")) == 0);
        QVERIFY(compareVersions(QString(), QStringLiteral("0")) < 0);
    }

    void bundledStatementsParse()
    {
        const auto all = bundledUpgradeStatements();
        int access = 0, sql = 0, triggers = 0;
        for (const auto &s : all) {
            if (s.sql.startsWith(QLatin1String("create trigger"))
                && s.sql.contains(QLatin1String("\nbegin"))) {
                ++triggers;
                QVERIFY2(s.sql.endsWith(QLatin1String("end;")), qPrintable(s.sql));
            } else if (s.sql.startsWith(QLatin1String("create or replace function"))) {
                // The server's function keeps its body whole, semicolons and all.
                QVERIFY2(s.sql.endsWith(QLatin1String("$$")) && s.sql.count(QLatin1String("$$")) == 2,
                         qPrintable(s.sql));
            } else {
                QVERIFY2(!s.sql.endsWith(QLatin1Char(';')), qPrintable(s.sql));
            }
            (s.kind == QStringLiteral("access") ? access : sql)++;
        }
        QVERIFY(access > 40 && sql > 40);
        QVERIFY(triggers >= 7);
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
