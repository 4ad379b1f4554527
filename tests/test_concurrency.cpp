// Several workstations at once, as real processes: balances changed together lose nothing,
// starts and upgrades at the same moment or killed half way leave one consistent database.
#include "TestSupport.h"
#include "core/RetailPosting.h"
#include "core/StockLedger.h"
#include "core/WholesalePosting.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>

using namespace db;
using namespace core;

namespace {

// A worker process: `--worker <sqlite file | pg database> <count> <relative|forupdate>` books
// one piece at a time on the stock row of goods 1 in 总仓, each in a transaction of its own.
int runWorker(const QStringList &args)
{
    const QString where = args.value(2);
    const int count = args.value(3).toInt();
    const bool forUpdate = args.value(4) == QLatin1String("forupdate");
    std::unique_ptr<Connection> c;
    if (where.endsWith(QLatin1String(".mdb")))
        c = std::make_unique<SqliteConnection>(where);
    else
        c = std::make_unique<PgConnection>(ts::pgSettings(where));
    const bool ledger = args.value(4) == QLatin1String("ledger");
    const bool retail = args.value(4) == QLatin1String("retail");
    if (retail) {
        // Tills selling at once: every sale gets a number of its own and all stock goes out.
        RetailSale s;
        SaleLine l;
        l.goodsCode = 7;
        l.goodsName = QStringLiteral("新款");
        l.size = QStringLiteral("M");
        l.color = QStringLiteral("红");
        l.quantity = Quantity::fromInt(1);
        l.listPrice = l.price = l.amount = Money::fromInt(10);
        l.rate = Decimal::fromInt(100);
        s.lines << l;
        s.warehouse = QStringLiteral("新仓");
        s.due = Money::fromInt(10);
        for (int i = 0; i < count; ++i)
            postRetailSale(*c, s);
        return 0;
    }
    if (args.value(4) == QLatin1String("wholesale")) {
        // Wholesale to one customer from several workstations: numbers of their own, every
        // piece out of stock, every sale owed.
        ComposedDocument doc;
        ComposedDocument::Line l;
        l.goodsCode = 7;
        l.goodsName = QStringLiteral("新款");
        l.key = QStringLiteral("1");
        l.quantity = Quantity::fromInt(1);
        l.price = Money::fromInt(10);
        doc.lines << l;
        doc.sizes << ComposedDocument::SizeRow{7, QStringLiteral("M"), QStringLiteral("红"), l.key,
                                               l.quantity};
        WholesaleSale s;
        s.date = QDate(2026, 4, 9);
        s.warehouse = QStringLiteral("新仓");
        s.customer = QStringLiteral("张记");
        for (int i = 0; i < count; ++i)
            postWholesaleSale(*c, doc, s);
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        Transaction tx(*c);
        if (ledger) {
            // A key no stock row has yet: every worker races to create it.
            BookGoodsStock(*c, 7, QStringLiteral("新仓"), Quantity::fromInt(1), QStringLiteral("新款"));
            BookSizeStock(*c, 7, QStringLiteral("M"), QStringLiteral("红"), QStringLiteral("新仓"),
                          Quantity::fromInt(1));
        } else if (forUpdate) {
            // A read that must come before its write locks the row it read.
            Query r(*c, QStringLiteral(
                            "select 数量 from 库存总表 where 商品编码=1 and 库房名称='总仓' for update"));
            r.open();
            Query w(*c,
                    QStringLiteral("update 库存总表 set 数量=:数量 where 商品编码=1 and 库房名称='总仓'"));
            w.bindQuantity(QStringLiteral("数量"), r.quantity(QStringLiteral("数量")) + Quantity::fromInt(1))
                .exec();
        } else {
            Query(*c,
                  QStringLiteral(
                      "insert into 库存总表 (商品编码, 库房名称, 数量) values (1, '总仓', 1) "
                      "on conflict (商品编码, 库房名称) do update set 数量 = 库存总表.数量 + excluded.数量"))
                .exec();
        }
        tx.commit();
    }
    return 0;
}

} // namespace

class TestConcurrency : public QObject {
    Q_OBJECT
public:
    explicit TestConcurrency(Engine e) : engine(e) {}

private:
    Engine engine;

    bool pg() const { return engine == Engine::Postgres; }

    // A folder ready for a first start: kf.ini for the server, nothing for SQLite.
    QString prepareFolder(const QTemporaryDir &dir)
    {
        return pg() ? ts::writeNetworkKfIni(dir.path()) : dir.filePath(QStringLiteral("data.mdb"));
    }

    static QString bin() { return qEnvironmentVariable("LANYUE_BIN"); }

    void checkComplete(const QTemporaryDir &dir)
    {
        TDM dm(AppPaths::forFolder(dir.path()));
        QVERIFY_THROWS_NO_EXCEPTION(dm.createUpgraded());
        QCOMPARE(dm.lastUpgrade().applied, 0);
        QCOMPARE(ts::firstColumn(dm.main(), QStringLiteral("select count(*) from 登陆")), QStringList({"1"}));
        QCOMPARE(ts::firstColumn(dm.main(), QStringLiteral("select count(*) from 版本号")),
                 QStringList({"1"}));
        const QStringList tables = dm.main().tableNames();
        for (const QString &t : expectedMainTables())
            QVERIFY2(tables.contains(t), qPrintable(t));
        if (!pg())
            QCOMPARE(ts::firstColumn(dm.main(), QStringLiteral("pragma integrity_check")),
                     QStringList({"ok"}));
    }

private slots:
    void balancesChangedTogetherLoseNothing_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("relative upsert") << "relative";
        QTest::newRow("read for update, then write") << "forupdate";
        QTest::newRow("the ledger on a new key") << "ledger";
        QTest::newRow("retail sales at once") << "retail";
        QTest::newRow("wholesale sales at once") << "wholesale";
    }
    void balancesChangedTogetherLoseNothing()
    {
        QFETCH(QString, mode);
        QTemporaryDir dir;
        auto dm = ts::startIn(engine, dir);
        Query(dm->main(),
              QStringLiteral("insert into 库存总表 (商品编码, 库房名称, 数量) values (1, '总仓', 0)"))
            .exec();
        Query(dm->main(), QStringLiteral("insert into 商品列表 (id, 商品名称, 数量) values (7, '新款', 0)"))
            .exec();
        const QString where = pg() ? dm->settings().database : dir.filePath(QStringLiteral("data.mdb"));
        Query(dm->main(),
              QStringLiteral("insert into 批发客户资料 (客户名称, 我方应收金额) values ('张记', 0)"))
            .exec();
        const bool sales = mode == QLatin1String("retail") || mode == QLatin1String("wholesale");
        const int workers = 4, each = sales ? 40 : 150;
        QList<QProcess *> procs;
        for (int i = 0; i < workers; ++i) {
            auto *p = new QProcess(this);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--worker"), where, QString::number(each), mode});
            procs << p;
        }
        for (QProcess *p : procs) {
            QVERIFY(p->waitForFinished(120000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            delete p;
        }
        const QString total = QString::number(workers * each);
        if (sales) {
            QCOMPARE(
                ts::firstColumn(dm->main(), QStringLiteral("select count(distinct 销售单号) from 销售总表")),
                QStringList({total}));
            QCOMPARE(ts::firstColumn(dm->main(), QStringLiteral("select 数量 from 库存尺码表")),
                     QStringList({"-" + total}));
            QCOMPARE(ts::firstColumn(dm->main(), QStringLiteral("select 数量 from 商品列表")),
                     QStringList({"-" + total}));
            if (mode == QLatin1String("wholesale"))
                QCOMPARE(ts::firstColumn(dm->main(), QStringLiteral("select 我方应收金额 from 批发客户资料")),
                         QStringList({QString::number(workers * each * 10)}));
        } else if (mode == QLatin1String("ledger")) {
            QCOMPARE(
                ts::firstColumn(dm->main(), QStringLiteral("select 数量 from 库存总表 where 商品编码=7")),
                QStringList({total}));
            QCOMPARE(ts::firstColumn(dm->main(), QStringLiteral("select 数量 from 库存尺码表")),
                     QStringList({total}));
            QCOMPARE(ts::firstColumn(dm->main(), QStringLiteral("select 数量 from 商品列表")),
                     QStringList({total}));
        } else {
            QCOMPARE(ts::firstColumn(dm->main(), QStringLiteral("select 数量 from 库存总表")),
                     QStringList({total}));
        }
    }

    void startsAtTheSameMoment()
    {
        if (bin().isEmpty())
            QSKIP("LANYUE_BIN not set");
        for (int round = 0; round < 2; ++round) {
            QTemporaryDir dir;
            prepareFolder(dir);
            QList<QProcess *> procs;
            for (int i = 0; i < 4; ++i) {
                auto *p = new QProcess(this);
                p->start(bin(), {QStringLiteral("--dir"), dir.path(), QStringLiteral("--init")});
                procs << p;
            }
            for (QProcess *p : procs) {
                QVERIFY(p->waitForFinished(120000));
                QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
                delete p;
            }
            checkComplete(dir);
        }
    }

    void anUpgradeKilledHalfWay()
    {
        if (bin().isEmpty())
            QSKIP("LANYUE_BIN not set");
        for (int delayMs : {5, 12, 25, 45, 90}) {
            QTemporaryDir dir;
            prepareFolder(dir);
            QProcess p;
            p.start(bin(), {QStringLiteral("--dir"), dir.path(), QStringLiteral("--init")});
            QVERIFY(p.waitForStarted());
            QThread::msleep(ulong(delayMs));
            ::kill(pid_t(p.processId()), SIGKILL);
            p.waitForFinished();
            QProcess again;
            again.start(bin(), {QStringLiteral("--dir"), dir.path(), QStringLiteral("--init")});
            QVERIFY(again.waitForFinished(120000));
            QVERIFY2(again.exitCode() == 0, again.readAllStandardError().constData());
            checkComplete(dir);
        }
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String("--worker"))
        return runWorker(app.arguments());
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestConcurrency>(e); });
}
#include "test_concurrency.moc"
