// Finding articles by part of their number or name, and lists that read a page at a time, on
// both engines with the indexes in place.
#include "TestSupport.h"
#include "core/GoodsSearch.h"
#include "core/StockOverview.h"
#include "db/PagedSource.h"
#include "db/Query.h"
#include "goods/Ushangpin_list.h"
#include "shell/MasterData.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace db;
using namespace core;
using namespace ui;

class TestSearch : public QObject {
    Q_OBJECT
public:
    explicit TestSearch(Engine e) : fx(e) {}

private:
    ts::ScreenFixture fx;

    void run(const QString &sql) { fx.run(sql); }

    // The goods codes whose number (and name, with `names`) contain `text`.
    QStringList found(const QString &text, bool names = false)
    {
        Params p;
        const GoodsMatch m =
            matchGoods(fx.dm->main().engine(), QStringLiteral("g"), text, names, QStringLiteral("t"), p);
        QString sql = QStringLiteral("select %1 as 商品编码 from %2商品列表 g")
                          .arg(m.goodsCode, m.from.isEmpty() ? QString() : m.from + QStringLiteral(", "));
        if (!m.condition.isEmpty())
            sql += QStringLiteral(" where ") + m.condition;
        sql += QStringLiteral(" order by 商品编码");
        ResultSet rs = fx.dm->main().run(sql, p);
        QStringList out;
        for (const Row &r : rs.rows)
            out << r[0].asString();
        return out;
    }

private slots:
    void init() { fx.start(); }
    void cleanup() { fx.stop(); }

    void partsOfNumbersAndNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("names");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("one character") << "x" << false << QStringList{"3"};
        QTest::newRow("two characters, other case") << "a1" << false << QStringList{"1", "3", "4"};
        QTest::newRow("three characters, other case") << "A1X" << false << QStringList{"3"};
        QTest::newRow("inside the number") << "-20" << false << QStringList{"2"};
        QTest::newRow("a quote") << "O'N" << false << QStringList{"4"};
        QTest::newRow("a percent sign is a character") << "10%" << false << QStringList{"1"};
        QTest::newRow("an underscore is a character") << "_" << false << QStringList{"4"};
        QTest::newRow("no match") << "ZZZ" << false << QStringList{};
        QTest::newRow("a name") << "衬衫" << true << QStringList{"2"};
        QTest::newRow("a long name") << "真丝连衣裙" << true << QStringList{"1"};
        QTest::newRow("names only when asked") << "真丝连衣裙" << false << QStringList{};
        QTest::newRow("nothing typed") << "" << false << QStringList{"1", "2", "3", "4"};
    }
    void partsOfNumbersAndNames()
    {
        QFETCH(QString, text);
        QFETCH(bool, names);
        QFETCH(QStringList, codes);
        run(QStringLiteral(
            "insert into 商品列表 (商品名称, 货号) values ('真丝连衣裙', 'A10%'), ('衬衫', 'B-200'), "
            "('短裤', 'a1x'), ('风衣', 'O''NA1_')"));
        QCOMPARE(found(text, names), codes);
    }

    void editsAreFoundAtOnce()
    {
        run(QStringLiteral("insert into 品牌 (品牌) values ('澜岳')"));
        TFshangpin_list list(*fx.dm);
        list.show();
        MasterListPanel *p = ts::panel(&list);
        QTimer::singleShot(0, this, [] {
            auto *e = qobject_cast<MasterEditor *>(QApplication::activeModalWidget());
            QVERIFY(e);
            qobject_cast<QLineEdit *>(e->field(QStringLiteral("货号")))->setText(QStringLiteral("QW-7781"));
            qobject_cast<QLineEdit *>(e->field(QStringLiteral("商品名称")))
                ->setText(QStringLiteral("新款风衣"));
            // The editor's first button confirms, whatever its caption.
            ts::child<QPushButton>(e, QStringLiteral("Button1"))->click();
        });
        // The editor needs a colour group with colours.
        run(QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('', '黑')"));
        ts::child<QPushButton>(p, QStringLiteral("ButtonAdd"))->click();
        QCOMPARE(found(QStringLiteral("w-77")), QStringList({"1"}));
        QCOMPARE(found(QStringLiteral("新款风"), true), QStringList({"1"}));

        // Renamed in the grid: the new number is found, the old one no more.
        p->records()->setValue(QStringLiteral("货号"), Value::text(QStringLiteral("ZX-9")));
        p->records()->post();
        QCOMPARE(found(QStringLiteral("w-77")), QStringList());
        QCOMPARE(found(QStringLiteral("zx-9")), QStringList({"1"}));

        fx.msg->answers = {true};
        ts::child<QPushButton>(p, QStringLiteral("ButtonDelete"))->click();
        QCOMPARE(found(QStringLiteral("zx-9")), QStringList());
    }

    void longListsComePageByPage()
    {
        // 450 articles with stock: more than two pages.
        run(QStringLiteral("insert into 库房名称 (库房名称, 所属分店) values ('总仓', '总部')"));
        Transaction tx(fx.dm->main());
        Query g(fx.dm->main(),
                QStringLiteral("insert into 商品列表 (商品名称, 货号, 数量) values (:n, :h, :q)"));
        Query k(fx.dm->main(),
                QStringLiteral("insert into 库存总表 (商品编码, 库房名称, 数量) values (:c, '总仓', :q)"));
        for (int i = 1; i <= 450; ++i) {
            g.bindText(QStringLiteral("n"), QStringLiteral("商品%1").arg(i))
                .bindText(QStringLiteral("h"), QStringLiteral("H%1").arg(i, 4, 10, QLatin1Char('0')))
                .bindInt(QStringLiteral("q"), i)
                .exec();
            k.bindInt(QStringLiteral("c"), i).bindInt(QStringLiteral("q"), i).exec();
        }
        tx.commit();

        for (const QString &warehouse : {QStringLiteral("所有仓库"), QStringLiteral("总仓")}) {
            PagedSource s(fx.dm->main(), &fx.dm->reader());
            s.setQuery(stockListQuery(fx.dm->main().engine(), warehouse, QString()));
            ts::settle(*fx.dm);
            QVERIFY(s.countKnown());
            QCOMPARE(s.rowCount(), 450);
            // The last page is read from the end and still comes in the list's order.
            for (int i : {449, 300, 250, 0}) {
                if (!s.row(i)) {
                    ts::settle(*fx.dm);
                    QVERIFY(s.row(i));
                }
                QCOMPARE((*s.row(i))[0].asInt(), qint64(i + 1));
            }
            // Narrowed: one page, counted by its own rows.
            s.setQuery(stockListQuery(fx.dm->main().engine(), warehouse, QStringLiteral("h04")));
            ts::settle(*fx.dm);
            QCOMPARE(s.rowCount(), 51); // H0400 to H0450
        }

        // A list screen over a whole table shows its count and reaches its last row.
        TFshangpin_list list(*fx.dm);
        list.show();
        MasterListPanel *p = ts::panel(&list);
        QCOMPARE(p->records()->count(), 450);
        p->grid()->setFocus();
        QTest::keyClick(p->grid(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(p->records()->current(), 449);
        QCOMPARE(p->records()->value(QStringLiteral("货号")).asString(), QStringLiteral("H0450"));
        // Sorted by the database, not in memory.
        p->records()->sortBy(QStringLiteral("数量 DESC"));
        QCOMPARE(p->records()->valueAt(0, QStringLiteral("货号")).asString(), QStringLiteral("H0450"));
        QCOMPARE(p->records()->sum(QStringLiteral("数量")), Decimal::fromInt(450 * 451 / 2));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestSearch>(e); });
}
#include "test_search.moc"
