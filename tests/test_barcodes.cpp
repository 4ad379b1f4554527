// A barcode on every size and colour: check digits, what is kept and refused, two workstations
// drawing barcodes at once, the till scanning at a scanner's speed, the pickers and the stocktake
// taking a scan as one piece, and the article editor's barcode grid.
#include "TestSupport.h"
#include "checkout/Uxiaoshou_fukuan.h"
#include "core/Clock.h"
#include "core/GoodsBarcodes.h"
#include "core/OperatorContext.h"
#include "core/RetailPosting.h"
#include "core/ScratchDocument.h"
#include "core/TillSession.h"
#include "db/Query.h"
#include "goods/Ushangpin_list.h"
#include "shell/SizeColorGrid.h"
#include "stock/Uruku.h"
#include "stock/Uruku_add.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <thread>

using namespace db;
using namespace core;
using namespace ui;

class TestBarcodes : public QObject {
    Q_OBJECT
public:
    explicit TestBarcodes(Engine e) : fx(e) {}

private:
    ts::ScreenFixture fx;

    Connection &main() { return fx.dm->main(); }
    void run(const QString &sql) { Query(main(), sql).exec(); }
    QStringList rows(const QString &sql) { return ts::firstColumn(main(), sql); }
    QString one(const QString &sql) { return rows(sql).value(0); }
    qint64 codeOf(const QString &article)
    {
        return one(QStringLiteral("select id from 商品列表 where 货号='%1'").arg(article)).toLongLong();
    }
    QString barcode(const QString &article, const QString &size, const QString &color)
    {
        return barcodeOf(main(), codeOf(article), size, color);
    }
    // Any modal dialog that opens where none should (the till's size picker after a scan) is
    // closed and remembered, instead of hanging the test.
    QStringList unexpectedDialogs;
    void watchForDialogs(QTimer &t)
    {
        connect(&t, &QTimer::timeout, this, [this] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                unexpectedDialogs << w->objectName();
                static_cast<QDialog *>(w)->reject();
            }
        });
        t.start(20);
    }

private slots:
    void init()
    {
        fx.start();
        run(QStringLiteral("insert into 库房名称 (库房名称, 所属分店) values ('总仓', '总部')"));
        run(QStringLiteral("insert into 商品尺码 (尺码规则, 尺码) values ('女装', 'S'), ('女装', 'M')"));
        run(QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('基本', '红'), ('基本', '黑')"));
        // 货号 2000 begins every in-store barcode: a scan must never find it by that beginning.
        run(QStringLiteral(
            "insert into 商品列表 (商品名称, 商品类别, 货号, 尺码规则, 颜色组, 零售价格, 预设进价, 数量) values "
            "('连衣裙', '裙装', 'A100', '女装', '基本', 99, 40, 0), "
            "('衬衫', '上衣', 'B200', '女装', '基本', 200, 80.5, 0), "
            "('围巾', '配饰', '2000', '女装', '基本', 30, 10, 0)"));
    }
    void cleanup() { fx.stop(); }

    void checkDigits_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("digit");
        QTest::newRow("EAN-13") << "400638133393" << 1;
        QTest::newRow("EAN-13 book") << "978020137962" << 4;
        QTest::newRow("EAN-13 in-store") << "200000000001" << 5;
        QTest::newRow("EAN-13 odd places weigh three") << "290000000000" << 1;
        QTest::newRow("EAN-8") << "9638507" << 4;
        QTest::newRow("UPC-A") << "03600029145" << 2;
    }
    void checkDigits()
    {
        QFETCH(QString, body);
        QFETCH(int, digit);
        QCOMPARE(eanCheckDigit(body), digit);
        QVERIFY(hasValidCheckDigit(body + QString::number(digit)));
        QVERIFY(!hasValidCheckDigit(body + QString::number((digit + 1) % 10)));
    }

    // What a barcode typed into the grid may be: refused with its cell named, or kept in capitals.
    void typedBarcodes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refused"); // a part of the message; empty: kept
        QTest::newRow("supplier EAN") << " 4006381333931 " << "";
        QTest::newRow("code 128, small letters") << "ab-1234" << "";
        QTest::newRow("wrong check digit") << "4006381333932" << "校验位不对（最后一位应是 1）";
        QTest::newRow("blank inside") << "AB 12" << "含有空格";
        QTest::newRow("too long") << QString(33, QLatin1Char('7')) << "太长";
    }
    void typedBarcodes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refused);
        const QString said = ts::refusalOf(
            [&] { saveBarcodeGrid(main(), codeOf("A100"), {{0, "S", "红", typed, false}}); });
        if (refused.isEmpty()) {
            QCOMPARE(said, QString());
            QCOMPARE(barcode("A100", "S", "红"), typed.trimmed().toUpper());
            QCOMPARE(one("select 来源 from 商品条码"), QStringLiteral("供货商"));
        } else {
            QVERIFY2(said.contains(refused) && said.contains(QStringLiteral("颜色“红”、尺码“S”")), qPrintable(said));
            QCOMPARE(one("select count(*) from 商品条码"), QStringLiteral("0"));
        }
    }

    void generatedOncePerPiece()
    {
        QCOMPARE(generateBarcodes(main(), "20", {codeOf("A100")}), 4);
        QCOMPARE(generateBarcodes(main(), "20", {}), 8); // the other two articles
        QCOMPARE(generateBarcodes(main(), "20", {}), 0);
        const QStringList all = rows("select 条形码 from 商品条码 order by 条形码");
        QCOMPARE(all.size(), 12);
        QCOMPARE(all.first(), QStringLiteral("2000000000015"));
        for (const QString &c : all)
            QVERIFY2(c.size() == 13 && c.startsWith("20") && hasValidCheckDigit(c), qPrintable(c));
        // A size added to the rule gets its barcodes the next time, after the last one drawn.
        run("insert into 商品尺码 (尺码规则, 尺码) values ('女装', 'L')");
        QCOMPARE(generateBarcodes(main(), "21", {codeOf("B200")}), 2);
        QVERIFY(barcode("B200", "L", "黑").startsWith("21000000000"));
        QVERIFY(ts::refusalOf([&] { inStorePrefix(fx.dir->filePath("none.ini")); }).isEmpty());
    }

    // Two workstations generate for the same articles at the same moment: every piece gets one
    // barcode, no barcode is drawn twice, and neither fails.
    void twoWorkstationsAtOnce()
    {
        QStringList values;
        for (int i = 0; i < 150; ++i)
            values << QStringLiteral("('款%1', '裙装', 'K%1', '女装', '基本', 50, 20, 0)").arg(i);
        run("insert into 商品列表 (商品名称, 商品类别, 货号, 尺码规则, 颜色组, 零售价格, 预设进价, 数量) values "
            + values.join(','));
        const auto a = ts::secondConnection(*fx.dm), b = ts::secondConnection(*fx.dm);
        int madeA = 0, madeB = 0;
        QString failure;
        std::thread other([&] {
            try {
                madeB = generateBarcodes(*b, "20");
            } catch (const AppError &e) {
                failure = e.text;
            }
        });
        madeA = generateBarcodes(*a, "20");
        other.join();
        QCOMPARE(failure, QString());
        QCOMPARE(madeA + madeB, 153 * 4);
        QCOMPARE(one("select count(distinct 条形码) from 商品条码"), QString::number(153 * 4));
        QCOMPARE(one("select count(*) from (select distinct 商品编码, 尺码, 颜色 from 商品条码) x"),
                 QString::number(153 * 4));
    }

    void gridKeepsOneBarcodePerPiece()
    {
        generateBarcodes(main(), "20");
        const QString a100s = barcode("A100", "S", "红"), a100m = barcode("A100", "M", "红");
        const QString b200 = barcode("B200", "S", "红");
        // Another article's barcode is refused, naming who has it.
        const QString said =
            ts::refusalOf([&] { saveBarcodeGrid(main(), codeOf("A100"), {{0, "S", "红", b200, false}}); });
        QVERIFY2(said.contains(b200) && said.contains(QStringLiteral("衬衫（货号 B200）红 S")), qPrintable(said));
        QCOMPARE(barcode("A100", "S", "红"), a100s);
        // Two cells of one grid swap theirs.
        saveBarcodeGrid(main(), codeOf("A100"), {{0, "S", "红", a100m, false}, {0, "M", "红", a100s, false}});
        QCOMPARE(barcode("A100", "S", "红"), a100m);
        QCOMPARE(barcode("A100", "M", "红"), a100s);
        // The same barcode twice in one grid.
        QVERIFY(ts::refusalOf([&] {
                    saveBarcodeGrid(main(), codeOf("A100"), {{0, "S", "黑", "12345", false}, {0, "M", "黑", "12345", false}});
                }).contains(QStringLiteral("重复")));
        // An emptied cell loses its barcode; a deleted article's barcode is free again.
        saveBarcodeGrid(main(), codeOf("A100"), {{0, "S", "红", QString(), false}});
        QCOMPARE(barcode("A100", "S", "红"), QString());
        run("delete from 商品列表 where 货号='B200'");
        QVERIFY(!pieceOfBarcode(main(), b200));
        saveBarcodeGrid(main(), codeOf("A100"), {{0, "S", "红", b200, false}});
        QCOMPARE(pieceOfBarcode(main(), b200)->article, QStringLiteral("A100"));
    }

    // A scan finds exactly its piece: never by a part of it, never another article's number.
    void scanFindsExactlyOnePiece()
    {
        generateBarcodes(main(), "20");
        const QString code = barcode("B200", "M", "黑");
        const auto p = pieceOfBarcode(main(), code);
        QVERIFY(p);
        QCOMPARE(p->article, QStringLiteral("B200"));
        QCOMPARE(p->size, QStringLiteral("M"));
        QCOMPARE(p->color, QStringLiteral("黑"));
        QCOMPARE(p->listPrice, Money::fromInt(200));
        QVERIFY(!pieceOfBarcode(main(), code.left(12)));
        QVERIFY(!pieceOfBarcode(main(), "2000"));
        saveBarcodeGrid(main(), codeOf("A100"), {{0, "S", "红", "ab-1234", false}});
        QCOMPARE(pieceOfBarcode(main(), " AB-1234")->article, QStringLiteral("A100"));
    }

    // The till, keys at a scanner's pace (8 ms a key, then Enter): each scan is one piece of
    // exactly its size and colour with no grid, a second scan raises its line, and the barcode
    // goes into the sales line; an article number still opens the grid.
    void tillScansAtScannerSpeed()
    {
        generateBarcodes(main(), "20");
        OperatorContext ctx;
        ctx.operatorName = QStringLiteral("admin");
        ctx.department = QStringLiteral("总部");
        ctx.pointsRate = Money::fromInt(1);
        TFxiaoshou_fukuan till(*fx.dm, ctx, nullptr);
        till.show();
        QApplication::setActiveWindow(&till);
        auto *box = ts::child<QLineEdit>(&till, QStringLiteral("Edit1"));
        box->setFocus();
        QTimer guard;
        watchForDialogs(guard);
        const QStringList scans = {barcode("A100", "S", "红"), barcode("B200", "M", "黑"),
                                   barcode("A100", "S", "红"), barcode("2000", "M", "红")};
        for (const QString &scan : scans) {
            QTest::keyClicks(box, scan, Qt::NoModifier, 8);
            QTest::keyClick(box, Qt::Key_Return);
        }
        ts::settle(*fx.dm);
        QCOMPARE(unexpectedDialogs, QStringList());
        TillSession &s = till.session();
        QCOMPARE(s.count(), 3);
        QCOMPARE(s.lines()[0].goodsName, QStringLiteral("连衣裙"));
        QCOMPARE(s.lines()[0].quantity, Quantity::fromInt(2));
        QCOMPARE(s.lines()[1].size + s.lines()[1].color, QStringLiteral("M黑"));
        QCOMPARE(s.lines()[2].goodsName, QStringLiteral("围巾"));
        QCOMPARE(s.lines()[0].barcode, scans[0]);
        QCOMPARE(box->text(), QString());
        guard.stop();

        // Posted, each line keeps its barcode.
        RetailPayment cash;
        cash.tendered = s.total();
        s.settle(cash);
        QCOMPARE(rows("select 条形码 from 销售明细表 order by 编号"), QStringList({scans[0], scans[1], scans[3]}));
    }

    // A scan in a stock document's picker opens the article's grid with that piece in it; more
    // scans of the same article add to their cells, another article's barcode is refused there.
    void pickerTakesScans()
    {
        generateBarcodes(main(), "20");
        TFruku picker(*fx.dm);
        picker.show();
        auto *add = ts::child<TFruku_add>(&picker, QStringLiteral("Fruku_add"));
        ts::inModal(this, add, [&](QWidget *) {
            auto *grid = ts::child<SizeColorGrid>(add, QStringLiteral("StringGrid1"));
            QCOMPARE(grid->cellText("M", "黑"), QStringLiteral("1"));
            auto *scan = ts::child<QLineEdit>(add, QStringLiteral("EditScan"));
            QCOMPARE(QApplication::focusWidget(), scan);
            for (const QString &c : {barcode("A100", "M", "黑"), barcode("A100", "S", "红"), barcode("B200", "S", "红")}) {
                QTest::keyClicks(scan, c, Qt::NoModifier, 8);
                QTest::keyClick(scan, Qt::Key_Return);
            }
            QCOMPARE(grid->cellText("M", "黑"), QStringLiteral("2"));
            QCOMPARE(grid->cellText("S", "红"), QStringLiteral("1"));
            QVERIFY(ts::child<QLabel>(add, QStringLiteral("LabelScan"))->text().contains(QStringLiteral("不是本商品")));
            QTest::keyClick(scan, Qt::Key_Return, Qt::ControlModifier);
        });
        auto *search = ts::child<QLineEdit>(&picker, QStringLiteral("EditSearch"));
        QTest::keyClicks(search, barcode("A100", "M", "黑"), Qt::NoModifier, 8);
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(!add->isVisible());
        const ResultSet lines = scratchLines(fx.dm->ADOtemp(), ScratchSide::In);
        QCOMPARE(int(lines.rows.size()), 1);
        QCOMPARE(lines.rows[0][size_t(lines.columnIndex("数量"))].asQuantity(), Quantity::fromInt(3));
    }

    // The article editor: a new article gets the shop's barcodes when saved; a supplier's
    // barcode typed into a cell replaces the shop's, and another article's is refused before
    // anything is written.
    void editorGridByKeys()
    {
        TFshangpin_list list(*fx.dm);
        list.show();
        MasterListPanel *p = ts::panel(&list);
        p->records()->setCurrent(0);
        ts::inOpenedDialog<MasterEditor>(
            this, [&] { ts::child<QPushButton>(p, QStringLiteral("ButtonEdit"))->click(); },
            [&](MasterEditor *e) {
                auto *grid = ts::child<SizeColorGrid>(e, QStringLiteral("GridBarcodes"));
                QCOMPARE(grid->sizes(), QStringList({"S", "M"}));
                QCOMPARE(grid->colors(), QStringList({"红", "黑"}));
                grid->setFocus();
                grid->setCurrentIndex(grid->model()->index(1, 2)); // 红, M
                // The first key opens the cell's editor, which takes the rest.
                QTest::keyClick(grid, Qt::Key_4);
                auto *cell = grid->findChild<QLineEdit *>();
                QVERIFY(cell);
                QTest::keyClicks(cell, "006381333931");
                QTest::keyClick(cell, Qt::Key_Return);
                ts::child<QPushButton>(e, QStringLiteral("Button1"))->click();
                QVERIFY2(!e->isVisible(), qPrintable(fx.msg->last()));
            });
        QCOMPARE(barcode("A100", "M", "红"), QStringLiteral("4006381333931"));
        QCOMPARE(one("select count(*) from 商品条码 where 商品编码=" + QString::number(codeOf("A100"))),
                 QStringLiteral("4"));
        QCOMPARE(one("select count(*) from 商品条码 where 来源='店内'"), QStringLiteral("3"));
        p->records()->setCurrent(1);
        ts::inOpenedDialog<MasterEditor>(
            this, [&] { ts::child<QPushButton>(p, QStringLiteral("ButtonEdit"))->click(); },
            [&](MasterEditor *e) {
                auto *grid = ts::child<SizeColorGrid>(e, QStringLiteral("GridBarcodes"));
                grid->setCellText("S", "红", "4006381333931");
                ts::child<QPushButton>(e, QStringLiteral("Button1"))->click();
                QVERIFY(e->isVisible());
                QVERIFY2(fx.msg->last().contains(QStringLiteral("连衣裙（货号 A100）红 M")), qPrintable(fx.msg->last()));
            });
        QCOMPARE(one("select count(*) from 商品条码 where 商品编码=" + QString::number(codeOf("B200"))),
                 QStringLiteral("0"));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestBarcodes>(e); });
}
#include "test_barcodes.moc"
