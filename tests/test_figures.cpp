// Money, quantities and the other figures on the real schema of both engines: what is bound how,
// what SQL may do with them, what reads back, and errors that say what kind they are.
#include "TestSupport.h"
#include "db/Query.h"
#include "db/RecordSet.h"
#include "db/Retry.h"

#include <thread>

using namespace db;

class TestFigures : public QObject {
    Q_OBJECT
public:
    explicit TestFigures(Engine e) : engine(e) {}

private:
    Engine engine;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TDM> dm;

    Connection &db() { return dm->main(); }
    QString one(const QString &sql) { return ts::firstColumn(db(), sql).value(0); }
    void exec(const QString &sql) { Query(db(), sql).exec(); }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        dm = ts::startIn(engine, *dir);
    }
    void cleanup()
    {
        dm.reset();
        dir.reset();
    }

    // A figure bound one way reads back the same on both engines, whatever the column.
    void bindingAndReading_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("column"); // the parameter is named after the column it fills
        QTest::addColumn<QString>("kind");   // how it is bound: money, quantity, number, text
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a number into a points column")
            << "insert into 零售会员 (客户姓名, 积分) values ('甲', 0)"
            << "update 零售会员 set 积分=积分+:积分"
            << "积分"
            << "number" << QStringList{"95.5"} << "select 积分 from 零售会员"
            << "95.5";
        QTest::newRow("a box's text into a balance, twice")
            << "insert into 供货商 (供货商名称, 我方应付金额) values ('乙', 0)"
            << "update 供货商 set 我方应付金额=我方应付金额+:我方应付金额"
            << "我方应付金额"
            << "text" << QStringList{"400", "0.5"} << "select 我方应付金额 from 供货商"
            << "400.5";
        QTest::newRow("fractions of stock, ten sales of 0.1")
            << "insert into 库存总表 (商品编码, 库房名称, 数量) values (1, '总仓', 10)"
            << "update 库存总表 set 数量=数量-:数量"
            << "数量"
            << "quantity"
            << QStringList{"2.5", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1"}
            << "select 数量 from 库存总表 where 数量 = 6.5"
            << "6.5";
        QTest::newRow("a whole quantity reads plain")
            << "insert into 库存尺码表 (商品编码, 商品尺码, 颜色, 库房名称, 数量) values (1, 'M', '红', '总仓', 3)"
            << "update 库存尺码表 set 数量=数量+:数量"
            << "数量"
            << "quantity" << QStringList{"0.5", "0.5"} << "select 数量 from 库存尺码表"
            << "4";
        QTest::newRow("a balance that returns to zero is zero")
            << "insert into 零售会员 (客户姓名, 帐户余额) values ('丙', 0)"
            << "update 零售会员 set 帐户余额=帐户余额+:帐户余额"
            << "帐户余额"
            << "money" << QStringList{"0.1", "0.2", "-0.3"}
            << "select count(*) from 零售会员 where 帐户余额 = 0"
            << "1";
        QTest::newRow("a sum of money without a hint")
            << "insert into 销售明细表 (销售单号, 金额合计) values ('LS1', 80.1)"
            << "insert into 销售明细表 (销售单号, 金额合计) values ('LS1', :金额合计)"
            << "金额合计"
            << "money" << QStringList{"7.02"} << "select sum(金额合计) as cc from 销售明细表"
            << "87.12";
        QTest::newRow("a difference of money columns")
            << "insert into 销售总表 (销售单号, 折后金额, 现金收入) values ('LS9', 100, 0)"
            << "update 销售总表 set 现金收入=:现金收入"
            << "现金收入"
            << "money" << QStringList{"12.34"} << "select 折后金额-现金收入 as 欠款 from 销售总表"
            << "87.66";
        QTest::newRow("price times quantity")
            << "insert into 销售明细表 (销售单号, 销售价, 数量) values ('LS2', 12.5, 0)"
            << "update 销售明细表 set 数量=:数量"
            << "数量"
            << "quantity" << QStringList{"2"} << "select 销售价*数量 as 金额 from 销售明细表"
            << "25";
        QTest::newRow("many small amounts sum exactly")
            << "insert into 销售总表 (销售单号, 现金收入) values ('LS0', 0)"
            << "insert into 销售总表 (销售单号, 现金收入) values (:n, :现金收入)"
            << "现金收入"
            << "money"
            << QStringList{"0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.0001"}
            << "select sum(现金收入) from 销售总表"
            << "1.0001";
    }
    void bindingAndReading()
    {
        QFETCH(QString, setup);
        QFETCH(QString, statement);
        QFETCH(QString, column);
        QFETCH(QString, kind);
        QFETCH(QStringList, values);
        QFETCH(QString, read);
        QFETCH(QString, expected);
        exec(setup);
        int n = 0;
        for (const QString &v : values) {
            Query q(db(), statement);
            if (statement.contains(QLatin1String(":n")))
                q.bindText(QStringLiteral("n"), QStringLiteral("LSX%1").arg(++n));
            if (kind == QLatin1String("money"))
                q.bindMoney(column, Money::parse(v));
            else if (kind == QLatin1String("quantity"))
                q.bindQuantity(column, Quantity::parse(v));
            else if (kind == QLatin1String("number"))
                q.bindDecimal(column, Decimal::parse(v));
            else
                q.bindText(column, v);
            q.exec();
        }
        QCOMPARE(one(read), expected);
    }

    // Every figure column of both databases is declared with its kind, and a declared name is a
    // figure wherever it occurs: the standalone schema's MONEY columns are exactly the money.
    void everyFigureColumnIsDeclared()
    {
        QSet<QString> seen;
        for (Connection *c : {&db(), &dm->ADOtemp()}) {
            const bool sqlite = c->engine() == Engine::Sqlite;
            Query q(*c, sqlite ? QStringLiteral(
                            "select m.name as 表, p.name as 列, p.type as 类型 from sqlite_master m "
                            "join pragma_table_info(m.name) p where m.type = 'table'")
                               : QStringLiteral(
                                   "select table_name as 表, column_name as 列, data_type as 类型 "
                                   "from information_schema.columns where table_schema = current_schema()"));
            for (q.open(); !q.eof(); q.next()) {
                const QString column = q.str(QStringLiteral("列")),
                              type = q.str(QStringLiteral("类型")).toUpper();
                const QString where =
                    q.str(QStringLiteral("表")) + QLatin1Char('.') + column + QLatin1Char(' ') + type;
                const bool figure =
                    type.contains(QLatin1String("MONEY")) || type.contains(QLatin1String("DECIMAL"))
                    || type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("NUMERIC"))
                    || type.contains(QLatin1String("DOUBLE"));
                const std::optional<FigureKind> declared = declaredKind(column);
                QVERIFY2(figure == declared.has_value(), qPrintable(where));
                if (sqlite && declared)
                    QVERIFY2((*declared == FigureKind::Money) == type.contains(QLatin1String("MONEY")),
                             qPrintable(where));
                if (figure)
                    seen << column;
            }
        }
        for (const FigureColumn &f : figureColumns())
            QVERIFY2(seen.contains(QString::fromUtf16(f.name)), qPrintable(QString::fromUtf16(f.name)));
        // The standalone database keeps the balances that "x = x + :n" moves on four decimals by a
        // trigger named after the table and the column: each of them is a declared figure.
        if (engine == Engine::Sqlite)
            for (const QString &trigger : ts::firstColumn(
                     db(),
                     QStringLiteral(
                         "select name from sqlite_master where type='trigger' and name like '%四位小数'")))
                QVERIFY2(declaredKind(trigger.section(QLatin1Char('_'), 1, 1)), qPrintable(trigger));
    }

    // A figure read or bound as another kind than its column's, or under a name that declares
    // none, is refused with the name, wherever it enters the data layer; nothing is written.
    void aFigureOfTheWrongKindIsRefused()
    {
        exec(QStringLiteral("insert into 销售明细表 (销售单号, 数量, 金额合计) values ('LS1', 2, 25)"));
        exec(QStringLiteral("insert into 零售会员 (客户姓名, 帐户余额, 积分) values ('甲', 100, 5)"));
        const auto rows = [this] {
            return ts::joinedRows(db(), QStringLiteral("select 销售单号, 数量, 金额合计 from 销售明细表"))
                   + ts::joinedRows(db(), QStringLiteral("select 客户姓名, 帐户余额, 积分 from 零售会员"));
        };
        const QStringList before = rows();
        const auto opened = [this](const char *sql) {
            auto q = std::make_unique<Query>(db(), QString::fromUtf8(sql));
            q->open();
            return q;
        };
        const auto text = [](const char *s) { return QString::fromUtf8(s); };
        const struct {
            const char *what;
            const char *name;
            std::function<void()> run;
        } cases[] = {
            {"an amount read as pieces", "金额合计",
             [&] { opened("select 金额合计 from 销售明细表")->quantity(text("金额合计")); }},
            {"pieces read as money", "数量",
             [&] { opened("select 数量 from 销售明细表")->money(text("数量")); }},
            {"points read as money", "积分",
             [&] { opened("select 积分 from 零售会员")->money(text("积分")); }},
            {"a sum under a name of its own", "合计",
             [&] { opened("select sum(金额合计) as 合计 from 销售明细表")->money(text("合计")); }},
            {"money bound into points", "积分",
             [&] {
                 Query(db(), text("update 零售会员 set 积分=积分+:积分"))
                     .bindMoney(text("积分"), Money::fromInt(1))
                     .exec();
             }},
            {"pieces bound under a name of no column", "n",
             [&] {
                 Query(db(), text("update 销售明细表 set 数量=数量+:n"))
                     .bindQuantity(text("n"), Quantity::fromInt(1))
                     .exec();
             }},
            {"a number bound as a value into a balance", "帐户余额",
             [&] {
                 Query(db(), text("update 零售会员 set 帐户余额=:帐户余额"))
                     .bind(text("帐户余额"), Value::decimal(Decimal::fromInt(1)))
                     .exec();
             }},
            {"an insert of money into pieces", "数量",
             [&] {
                 Insert(db(), text("销售明细表"))
                     .set(text("销售单号"), text("LS2"))
                     .set(text("数量"), Money::fromInt(1))
                     .exec();
             }},
            {"rows of pieces into an amount", "金额合计",
             [&] {
                 insertRows(db(), text("销售明细表"), {text("销售单号"), text("金额合计")},
                            {{Value::text(text("LS3")), Value::quantity(Quantity::fromInt(1))}});
             }},
            {"pieces read back into an amount", "金额合计",
             [&] {
                 const auto read = opened("select 销售单号, 数量 from 销售明细表");
                 insertRows(db(), text("销售明细表"), {text("销售单号"), text("金额合计")},
                            {{read->value(text("销售单号")), read->value(text("数量"))}});
             }},
            {"an editor's points into a balance", "帐户余额",
             [&] {
                 RecordSet rs(db(), text("零售会员"));
                 rs.open();
                 rs.setValue(text("帐户余额"), Value::decimal(Decimal::fromInt(1)));
                 rs.post();
             }},
        };
        for (const auto &c : cases) {
            try {
                c.run();
                QFAIL(c.what);
            } catch (const DbError &e) {
                QVERIFY2(e.text.contains(text(c.name)),
                         qPrintable(text(c.what) + QStringLiteral(": ") + e.text));
            }
        }
        QCOMPARE(rows(), before);
        // A figure made as one kind, or read from a column of one kind, does not read back as
        // another, even without a name.
        QVERIFY_THROWS_EXCEPTION(DbError, Value::money(Money::fromInt(1)).asQuantity());
        QCOMPARE(Value::money(Money::fromInt(1)).asMoney(), Money::fromInt(1));
        const auto line = opened("select 金额合计, 积分 from 销售明细表, 零售会员");
        QVERIFY_THROWS_EXCEPTION(DbError, line->value(text("金额合计")).asQuantity());
        QVERIFY_THROWS_EXCEPTION(DbError, line->value(text("积分")).asMoney());
        QCOMPARE(line->value(text("金额合计")).asMoney(), Money::fromInt(25));
    }

    void aFigureThatCannotBeReadIsAnErrorNotACrash()
    {
        QString sql;
        if (engine == Engine::Sqlite) {
            exec(QStringLiteral("insert into 商品列表 (商品名称, 零售价格) values ('坏', 9e999)"));
            sql = QStringLiteral("select 零售价格 from 商品列表");
        } else {
            sql = QStringLiteral("select 'Infinity'::numeric as 零售价格");
        }
        try {
            Query(db(), sql).open();
            QFAIL("no error");
        } catch (const AppError &e) {
            QVERIFY2(e.text.contains(QStringLiteral("零售价格")), qPrintable(e.text));
        }
    }

    void recordSetWritesOnlyWhatChanged()
    {
        exec(QStringLiteral("insert into 零售会员 (客户姓名, 联系电话, 帐户余额) values ('丁', '123', 100)"));
        RecordSet rs(db(), QStringLiteral("零售会员"));
        rs.open();
        // The till of another workstation spends from the card while the register is open.
        auto till = ts::secondConnection(*dm);
        Query(*till, QStringLiteral("update 零售会员 set 帐户余额=帐户余额-30")).exec();
        rs.setValue(QStringLiteral("联系电话"), Value::text(QStringLiteral("13800000000")));
        rs.post();
        QCOMPARE(one(QStringLiteral("select 帐户余额 from 零售会员")), QStringLiteral("70"));
        QCOMPARE(one(QStringLiteral("select 联系电话 from 零售会员")), QStringLiteral("13800000000"));
        // Setting a value back to what it was writes nothing either.
        rs.setValue(QStringLiteral("帐户余额"), rs.value(QStringLiteral("帐户余额")));
        Query(*till, QStringLiteral("update 零售会员 set 帐户余额=帐户余额-20")).exec();
        rs.post();
        QCOMPARE(one(QStringLiteral("select 帐户余额 from 零售会员")), QStringLiteral("50"));

        // A new row leaves the columns it did not set to the database.
        exec(engine == Engine::Sqlite ? QStringLiteral("alter table 品牌 add column 备注 TEXT default '无'")
                                      : QStringLiteral("alter table 品牌 add column 备注 text default '无'"));
        RecordSet brands(db(), QStringLiteral("品牌"));
        brands.open();
        brands.append();
        brands.setValue(QStringLiteral("品牌"), Value::text(QStringLiteral("澜岳")));
        brands.post();
        QCOMPARE(one(QStringLiteral("select 备注 from 品牌")), QStringLiteral("无"));
    }

    void errorsSayWhatKindTheyAre()
    {
        exec(QStringLiteral("insert into 销售总表 (销售单号) values ('LS202604090001')"));
        try {
            exec(QStringLiteral("insert into 销售总表 (销售单号) values ('LS202604090001')"));
            QFAIL("no error");
        } catch (const DbError &e) {
            QCOMPARE(e.kind, DbErrorKind::UniqueViolation);
            QCOMPARE(e.code, engine == Engine::Sqlite ? QStringLiteral("2067") : QStringLiteral("23505"));
            QVERIFY(e.transient());
        }
        try {
            exec(QStringLiteral("select * from 没有这张表"));
            QFAIL("no error");
        } catch (const DbError &e) {
            QCOMPARE(e.kind, DbErrorKind::Other);
            QVERIFY(!e.transient());
        }
        // The retry reruns the whole work on a conflict, but not on any other error.
        int attempts = 0;
        QCOMPARE(withRetry([&] {
                     if (++attempts < 3)
                         throw DbError(QStringLiteral("冲突"), DbErrorKind::Deadlock);
                     return 7;
                 }),
                 7);
        QCOMPARE(attempts, 3);
        attempts = 0;
        QVERIFY_THROWS_EXCEPTION(DbError, withRetry([&] {
                                     ++attempts;
                                     throw DbError(QStringLiteral("别的错误"));
                                 }));
        QCOMPARE(attempts, 1);
    }

    // Two workstations draw the next sale number at the same moment: the unique key refuses the
    // second, and its posting runs again with the next number.
    void aClashOnTheNumberIsRetried()
    {
        auto nextNumber = [](Connection &c) {
            Query q(c, QStringLiteral(
                           "select max(销售单号) as m from 销售总表 where 销售单号 like 'LS20260409%'"));
            q.open();
            const QString m = q.str(QStringLiteral("m"));
            return QStringLiteral("LS20260409%1")
                .arg((m.isEmpty() ? 0 : m.right(4).toInt()) + 1, 4, 10, QLatin1Char('0'));
        };
        auto post = [&](Connection &c, const QString &number) {
            Query(c, QStringLiteral("insert into 销售总表 (销售单号) values ('%1')").arg(number)).exec();
        };
        auto other = ts::secondConnection(*dm);
        Transaction first(db());
        post(db(), nextNumber(db()));
        QString second;
        int attempts = 0;
        std::thread t([&] {
            second = withRetry([&] {
                ++attempts;
                Transaction tx(*other);
                const QString n = nextNumber(*other);
                post(*other, n); // waits for the first workstation on both engines
                tx.commit();
                return n;
            });
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        first.commit();
        t.join();
        QCOMPARE(second, QStringLiteral("LS202604090002"));
        QCOMPARE(ts::firstColumn(db(), QStringLiteral("select 销售单号 from 销售总表 order by 销售单号")),
                 QStringList({"LS202604090001", "LS202604090002"}));
        // The server lets both read the same maximum; SQLite's write lock makes the second wait.
        QCOMPARE(attempts, engine == Engine::Postgres ? 2 : 1);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestFigures>(e); });
}
#include "test_figures.moc"
