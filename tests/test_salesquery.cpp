// The sales query on both engines: retail and wholesale sales around the edges of a day, each
// filter as a table of cases on both pages, the footer sums, the export to .xlsx read back with
// our own reader (text, numbers, dates), a failed or cancelled export, and the menu entries.
#include "TestSupport.h"
#include "app/Screens.h"
#include "checkout/Uxiaoshou_chaxun.h"
#include "core/Clock.h"
#include "core/OperatorContext.h"
#include "core/RetailPosting.h"
#include "core/SalesQuery.h"
#include "core/WholesalePosting.h"
#include "db/Query.h"
#include "shell/DateBox.h"
#include "shell/QueryGrid.h"
#include "shell/Umain.h"
#include "stock/Ushangpin_pifa.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace db;
using namespace core;
using namespace ui;
using namespace app;

class TestSalesQuery : public QObject {
    Q_OBJECT
public:
    explicit TestSalesQuery(Engine e) : fx(e) {}

private:
    ts::ScreenFixture fx;
    const QDate today{2026, 4, 9};

    Connection &db() { return fx.dm->main(); }
    void run(const QString &sql) { Query(db(), sql).exec(); }
    QString path(const QString &name) const { return QDir(fx.dir->path()).filePath(name); }

    void at(const QDateTime &t)
    {
        setShopClock([t] { return t; });
    }

    SaleLine line(const QString &size, const QString &color, int pieces, const QString &price)
    {
        SaleLine l;
        l.goodsCode = 1;
        l.goodsName = QStringLiteral("连衣裙");
        l.size = size;
        l.color = color;
        l.listPrice = l.price = Money::parse(price);
        l.rate = Decimal::fromInt(100);
        l.quantity = Quantity::fromInt(pieces);
        l.amount = l.price * l.quantity;
        return l;
    }

    void retail(const QDateTime &t, const QString &guide, const QString &card, const QList<SaleLine> &lines)
    {
        at(t);
        RetailSale s;
        s.lines = lines;
        s.warehouse = QStringLiteral("总仓");
        s.guide = guide;
        s.operatorName = QStringLiteral("收银员");
        s.memberCard = card;
        for (const SaleLine &l : lines)
            s.due += l.amount;
        postRetailSale(db(), s);
    }

    // The 销售单号 of every row a grid shows, in its order.
    // A widget of the sales query by the name the screen gives it.
    template <class W = QWidget>
    static W *named(TFxiaoshou_chaxun &screen, const char *name)
    {
        return ts::child<W>(&screen, QString::fromLatin1(name));
    }
    static QueryGrid *receiptsGrid(TFxiaoshou_chaxun &screen)
    {
        return named<QueryGrid>(screen, "ReceiptsGrid");
    }
    static QueryGrid *linesGrid(TFxiaoshou_chaxun &screen) { return named<QueryGrid>(screen, "LinesGrid"); }

    static QStringList numbers(QueryGrid *grid)
    {
        QStringList out;
        for (int i = 0; i < grid->model()->rowCount(); ++i)
            out << grid->model()->value(i, QStringLiteral("销售单号")).asString();
        return out;
    }

    static QPushButton *button(QWidget *w, const QString &caption)
    {
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }

    // "导出到excel" into `file`; returns the name the save dialog proposed.
    QString exportTo(TFxiaoshou_chaxun &screen, const QString &file)
    {
        QString proposed;
        ts::inOpenedDialog<QFileDialog>(
            this, [&] { button(&screen, QStringLiteral("导出到excel"))->click(); },
            [&](QFileDialog *d) {
                proposed = QFileInfo(d->selectedFiles().value(0)).fileName();
                d->selectFile(file);
                static_cast<QDialog *>(d)->accept();
            });
        return proposed;
    }

    struct Sheet {
        QList<QStringList> rows;
        QList<QList<XlsxReader::CellKind>> kinds;
    };
    static Sheet readSheet(const QString &file)
    {
        Sheet s;
        XlsxReader reader(file);
        int row = 0;
        QStringList cells;
        QList<XlsxReader::CellKind> kinds;
        while (reader.nextRow(&row, &cells, &kinds)) {
            s.rows << cells;
            s.kinds << kinds;
        }
        return s;
    }

    static QStringList names(const QList<SalesColumn> &columns)
    {
        QStringList out;
        for (const SalesColumn &c : columns)
            out << c.name;
        return out;
    }

private slots:
    void init()
    {
        fx.start();
        run(QStringLiteral("insert into 导购员 (姓名) values ('小张'), ('小李'), ('小王')"));
        run(QStringLiteral("insert into 批发客户资料 (客户名称, 我方应收金额) values ('张记', 0)"));
        run(QStringLiteral(
            "insert into 零售会员 (客户姓名, 手工编码, 帐户余额, 积分) values ('王女士', '8001', 0, 0)"));
        run(QStringLiteral(
            "insert into 商品列表 (商品名称, 货号, 预设进价, 数量) values ('连衣裙', 'A100', 40, 0)"));
        // A: the last second of yesterday. B: the first second of today, a member's, with a
        // piece brought back. C: a wholesale sale of today. D: the first second of tomorrow.
        retail(QDateTime(today.addDays(-1), QTime(23, 59, 59)), QStringLiteral("小张"), QString(),
               {line(QStringLiteral("M"), QStringLiteral("红"), 1, QStringLiteral("100"))});
        retail(QDateTime(today, QTime(0, 0)), QStringLiteral("小李"), QStringLiteral("8001"),
               {line(QStringLiteral("M"), QStringLiteral("红"), 2, QStringLiteral("100")),
                line(QStringLiteral("L"), QStringLiteral("蓝"), -1, QStringLiteral("100"))});
        at(QDateTime(today, QTime(10, 0)));
        clearScratch(fx.dm->ADOtemp(), ScratchSide::Out);
        SizeColorMatrix m({"M", "L"}, {"红", "蓝"});
        m.set(QStringLiteral("M"), QStringLiteral("红"), Quantity::fromInt(2));
        m.set(QStringLiteral("L"), QStringLiteral("蓝"), Quantity::fromInt(1));
        priceScratchLine(fx.dm->ADOtemp(),
                         addScratchLine(fx.dm->ADOtemp(), ScratchSide::Out,
                                        {1, QStringLiteral("连衣裙"), QStringLiteral("A100")}, m),
                         Money::fromInt(100));
        WholesaleSale w;
        w.date = today;
        w.warehouse = QStringLiteral("总仓");
        w.customer = QStringLiteral("张记");
        w.employee = QStringLiteral("小王");
        w.operatorName = QStringLiteral("admin");
        w.paid = Money::fromInt(250);
        postWholesaleSale(db(), readScratch(fx.dm->ADOtemp(), ScratchSide::Out), w);
        retail(QDateTime(today.addDays(1), QTime(0, 0)), QStringLiteral("小李"), QString(),
               {line(QStringLiteral("S"), QStringLiteral("红"), 1, QStringLiteral("88.5"))});
        at(QDateTime(today, QTime(18, 0)));
    }
    void cleanup()
    {
        setShopClock({});
        fx.stop();
    }

    void filters_data()
    {
        QTest::addColumn<bool>("period");
        QTest::addColumn<int>("from"); // days from today
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("returns");
        QTest::addColumn<QString>("guide"); // "": not filtered
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("receipts");
        QTest::addColumn<QStringList>("lines");
        const QString A = QStringLiteral("202604080001"), B = QStringLiteral("202604090001"),
                      C = QStringLiteral("PF202604090001"), D = QStringLiteral("202604100001");
        const QString LA = QStringLiteral("LS") + A, LB = QStringLiteral("LS") + B,
                      LD = QStringLiteral("LS") + D;
        QTest::newRow("everything, newest first")
            << false << 0 << 0 << false << ""
            << "" << QStringList{LD, C, LB, LA} << QStringList{D, C, C, B, B, A};
        QTest::newRow("start and end today: from midnight to midnight")
            << true << 0 << 0 << false << ""
            << "" << QStringList{C, LB} << QStringList{C, C, B, B};
        QTest::newRow("end before start") << true << 0 << -1 << false << ""
                                          << "" << QStringList{} << QStringList{};
        QTest::newRow("returns are lines") << false << 0 << 0 << true << ""
                                           << "" << QStringList{LD, C, LB, LA} << QStringList{B};
        QTest::newRow("a guide: the receipts and their lines")
            << false << 0 << 0 << false << "小李"
            << "" << QStringList{LD, LB} << QStringList{D, B, B};
        QTest::newRow("the wholesale employee: no retail line of the same serial")
            << false << 0 << 0 << false << "小王"
            << "" << QStringList{C} << QStringList{C, C};
        QTest::newRow("a member card today") << true << 0 << 0 << false << ""
                                             << "8001" << QStringList{LB} << QStringList{B, B};
        QTest::newRow("a card nobody has") << false << 0 << 0 << false << ""
                                           << "9999" << QStringList{} << QStringList{};
    }
    void filters()
    {
        QFETCH(bool, period);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, returns);
        QFETCH(QString, guide);
        QFETCH(QString, card);
        QFETCH(QStringList, receipts);
        QFETCH(QStringList, lines);
        TFxiaoshou_chaxun screen(*fx.dm);
        screen.show();
        auto *fromDate = named<DateBox>(screen, "DateTimePicker1");
        auto *guides = named<QComboBox>(screen, "ComboBox1");
        QCOMPARE(named<QTabWidget>(screen, "PageControl1")->currentWidget(), named(screen, "LinesPage"));
        QCOMPARE(fromDate->date(), today);
        QCOMPARE(guides->count(), 3);
        QCOMPARE(linesGrid(screen)->model()->rowCount(), 0); // nothing until asked
        named<QCheckBox>(screen, "CheckBox1")->setChecked(period);
        fromDate->setDate(today.addDays(from));
        named<DateBox>(screen, "DateTimePicker2")->setDate(today.addDays(to));
        named<QCheckBox>(screen, "CheckBox2")->setChecked(returns);
        named<QCheckBox>(screen, "CheckBox3")->setChecked(!guide.isEmpty());
        guides->setCurrentIndex(guides->findText(guide));
        named<QCheckBox>(screen, "CheckBox4")->setChecked(!card.isEmpty());
        ts::typeText(named<QLineEdit>(screen, "Edit1"), card);
        button(&screen, QStringLiteral("查询"))->click();
        ts::settle(*fx.dm);
        QCOMPARE(numbers(receiptsGrid(screen)), receipts);
        QCOMPARE(numbers(linesGrid(screen)), lines);
        QVERIFY2(fx.msg->messages.isEmpty(), qPrintable(fx.msg->last()));
    }

    void sumsAndExport()
    {
        // A line with a barcode of leading zeros, at midnight.
        run(QStringLiteral(
            "insert into 销售明细表 (销售单号, 品名, 条形码, 计量单位, 数量, 可退数量, 销售价, 金额合计, 利润, "
            "日期时间, 销售类型) values ('202604090001', '围巾', '0069012345678', '条', 1, 1, 87.12, "
            "87.12, 87.12, '2026-04-09 00:00:00', '零售')"));
        TFxiaoshou_chaxun screen(*fx.dm);
        QString opened;
        screen.setFileOpener([&](const QString &p) {
            opened = p;
            return true;
        });
        screen.show();
        QVERIFY(screen.windowState() & Qt::WindowMaximized);
        button(&screen, QStringLiteral("导出到excel"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("请先查询，再导出查询的结果"));
        QVERIFY(named<QCheckBox>(screen, "CheckBox1")->isChecked()); // today's sales
        button(&screen, QStringLiteral("查询"))->click();
        ts::settle(*fx.dm);
        QString footer = linesGrid(screen)->footer()->text();
        QVERIFY2(footer.contains(QStringLiteral("销售额：487.12"))
                     && footer.contains(QStringLiteral("利润：327.12")),
                 qPrintable(footer));
        footer = receiptsGrid(screen)->footer()->text();
        QVERIFY2(footer.contains(QStringLiteral("现金收入：350")), qPrintable(footer));

        // The lines page: the query's columns, the grid's order, each value as what it is.
        const QString linesFile = path(QStringLiteral("lines.xlsx"));
        QCOMPARE(exportTo(screen, linesFile), QStringLiteral("商品销售明细表.xlsx"));
        QCOMPARE(fx.msg->last(), QStringLiteral("导出完毕，共导出 5 行到“%1”。\n现在打开这个文件吗？")
                                     .arg(QDir::toNativeSeparators(linesFile)));
        QCOMPARE(opened, linesFile);
        Sheet sheet = readSheet(linesFile);
        QCOMPARE(sheet.rows.size(), 6);
        QCOMPARE(sheet.rows[0], names(salesLineColumns()));
        const auto col = [](const QString &name) { return int(names(salesLineColumns()).indexOf(name)); };
        QStringList order;
        for (int r = 1; r < sheet.rows.size(); ++r)
            order << sheet.rows[r].value(col(QStringLiteral("销售单号")));
        // Newest first by the time of sale: the scarf entered last was sold at midnight.
        QCOMPARE(order, numbers(linesGrid(screen)));
        QCOMPARE(order, QStringList({"PF202604090001", "PF202604090001", "202604090001", "202604090001",
                                     "202604090001"}));
        using K = XlsxReader::CellKind;
        const QList<std::tuple<int, QString, QString, K>> cells = {
            {1, "销售单号", "PF202604090001", K::Text},
            {1, "日期时间", "2026-04-09 10:00:00", K::Date},
            {1, "打折", "10", K::Number},
            {1, "利润", "60", K::Number},
            {3, "销售单号", "202604090001", K::Text},
            {3, "条形码", "0069012345678", K::Text},
            {3, "销售价", "87.12", K::Number},
            {3, "日期时间", "2026-04-09", K::Date},
            {3, "品名", "围巾", K::Text},
            {4, "金额合计", "-100", K::Number},
            {4, "数量", "-1", K::Number},
        };
        for (const auto &[row, name, text, kind] : cells) {
            QCOMPARE(sheet.rows[row].value(col(name)), text);
            QCOMPARE(sheet.kinds[row].value(col(name)), kind);
        }

        // The receipts page, and the answer "no" to opening the file.
        opened.clear();
        fx.msg->answers = {false};
        named<QTabWidget>(screen, "PageControl1")->setCurrentWidget(named(screen, "ReceiptsPage"));
        const QString receiptsFile = path(QStringLiteral("receipts.xlsx"));
        QCOMPARE(exportTo(screen, receiptsFile), QStringLiteral("订单明细表.xlsx"));
        QVERIFY(opened.isEmpty());
        sheet = readSheet(receiptsFile);
        QCOMPARE(sheet.rows.size(), 3);
        QCOMPARE(sheet.rows[0], names(salesReceiptColumns()));
        QCOMPARE(sheet.rows[1].mid(0, 2), QStringList({"PF202604090001", "250"}));
        QCOMPARE(sheet.kinds[1].value(1), K::Number);
        QCOMPARE(sheet.rows[2].mid(0, 2), QStringList({"LS202604090001", "100"}));

        // An empty result: the header alone.
        named<DateBox>(screen, "DateTimePicker2")->setDate(today.addDays(-1));
        button(&screen, QStringLiteral("查询"))->click();
        ts::settle(*fx.dm);
        const QString emptyFile = path(QStringLiteral("empty.xlsx"));
        fx.msg->answers = {false};
        exportTo(screen, emptyFile);
        QVERIFY2(fx.msg->last().startsWith(QStringLiteral("导出完毕，共导出 0 行")),
                 qPrintable(fx.msg->last()));
        sheet = readSheet(emptyFile);
        QCOMPARE(sheet.rows, QList<QStringList>{names(salesReceiptColumns())});
    }

    void aFailedOrCancelledExportLeavesNoFile()
    {
        SalesFilter f;
        const ListQuery q = salesLinesQuery(f);
        // A folder that cannot take the file: a message that names it, and nothing written.
        const QString missing = path(QStringLiteral("无此文件夹/x.xlsx"));
        try {
            exportSales(db(), q, salesLineColumns(), missing, QStringLiteral("商品销售明细表"));
            QFAIL("no error");
        } catch (const AppError &e) {
            QVERIFY2(e.text.contains(QStringLiteral("无此文件夹")), qPrintable(e.text));
        }
        QVERIFY(!QFileInfo::exists(missing));
        // Cancelled half way: the older file of that name stays as it was, and no part of the new one.
        const QString file = path(QStringLiteral("old.xlsx"));
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older");
        old.close();
        int calls = 0;
        const SalesExportOutcome out = exportSales(
            db(), q, salesLineColumns(), file, QStringLiteral("商品销售明细表"), [&](qint64, qint64 total) {
                [&] { QCOMPARE(total, qint64(6)); }();
                return ++calls < 2;
            });
        QVERIFY(out.cancelled);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("older"));
        QCOMPARE(QDir(fx.dir->path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    void exportReadsInChunksWithoutLosingARow()
    {
        // More lines than one chunk holds, many sold in the same second, some without a time.
        {
            Transaction tx(db());
            Query ins(db(), QStringLiteral("insert into 销售明细表 (销售单号, 品名, 数量, 日期时间) "
                                           "values (:n, :n, 1, :t)"));
            for (int i = 0; i < 4500; ++i)
                ins.bindText(QStringLiteral("n"), QStringLiteral("n%1").arg(i))
                    .bind(QStringLiteral("t"),
                          i % 50 == 0 ? Value() : Value::dateTime(QDateTime(today, QTime(9, i % 7))))
                    .exec();
            tx.commit();
        }
        const ListQuery q = salesLinesQuery(SalesFilter());
        const QString file = path(QStringLiteral("all.xlsx"));
        QCOMPARE(exportSales(db(), q, salesLineColumns(), file, QStringLiteral("商品销售明细表")).rows,
                 qint64(4506));
        QStringList expected;
        for (const Row &r : db().run(q.select + PagedSource::orderClause(q.order), q.params).rows)
            expected << r[0].asString();
        QStringList written;
        const Sheet sheet = readSheet(file);
        for (int i = 1; i < sheet.rows.size(); ++i)
            written << sheet.rows[i].value(0);
        QCOMPARE(written.size(), expected.size());
        QCOMPARE(written, expected);
        // Lines without a time come last, the first one entered at the very end.
        QCOMPARE(written.last(), QStringLiteral("n0"));
    }

    void menuAndToolbarUnderTheirRights()
    {
        OperatorContext ctx;
        ctx.operatorName = QStringLiteral("admin");
        ctx.department = QStringLiteral("总部");
        ctx.right4 = QStringLiteral("111");
        TFmain main;
        main.attach(fx.dm.get(), &ctx);
        installScreens(main, *fx.dm, ctx);
        main.applyRights();
        QVERIFY(ts::menuItem(&main, QStringLiteral("日常销售"), QStringLiteral("商品批发"))->isEnabled());
        QVERIFY(ts::menuItem(&main, QStringLiteral("日常销售"), QStringLiteral("销售查询"))->isEnabled());
        ts::inOpenedDialog<TFshangpin_pifa>(
            this, [&] { ts::toolButton(&main, QStringLiteral("商品批发"))->trigger(); },
            [&](TFshangpin_pifa *w) {
                QCOMPARE(w->windowTitle(), QStringLiteral("商品批发销售"));
                button(w, QStringLiteral("关闭"))->click();
            });
        ts::inOpenedDialog<TFxiaoshou_chaxun>(
            this, [&] { ts::toolButton(&main, QStringLiteral("销售查询"))->trigger(); },
            [&](TFxiaoshou_chaxun *w) {
                QCOMPARE(w->windowTitle(), QStringLiteral("销售查询"));
                QVERIFY(w->windowState() & Qt::WindowMaximized);
            });
        ts::inOpenedDialog<TFxiaoshou_chaxun>(
            this,
            [&] { ts::menuItem(&main, QStringLiteral("日常销售"), QStringLiteral("销售查询"))->trigger(); },
            [&](TFxiaoshou_chaxun *) {});
        ctx.right4 = QStringLiteral("101");
        main.applyRights();
        QVERIFY(!ts::menuItem(&main, QStringLiteral("日常销售"), QStringLiteral("销售查询"))->isEnabled());
        QVERIFY(!ts::toolButton(&main, QStringLiteral("销售查询"))->isEnabled());
        QVERIFY(ts::toolButton(&main, QStringLiteral("商品批发"))->isEnabled());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestSalesQuery>(e); });
}
#include "test_salesquery.moc"
