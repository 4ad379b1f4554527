// The purchase receipt, the purchase return and the customer return driven through their real
// windows with keys, on both engines: pickers, size-by-colour entry, posting and query pages.
#include "TestSupport.h"
#include "checkout/Uxiaoshou_tuihuo.h"
#include "core/Clock.h"
#include "core/OperatorContext.h"
#include "db/Query.h"
#include "shell/PagedTableModel.h"
#include "shell/QueryGrid.h"
#include "shell/ResultSetModel.h"
#include "shell/SizeColorGrid.h"
#include "stock/PurchaseScreen.h"
#include "stock/Ucaigou_jinhuo.h"
#include "stock/Ucaigou_tuihuo.h"
#include "stock/Uchuku.h"
#include "stock/Uchuku_add.h"
#include "stock/Uruku.h"
#include "stock/Uruku_add.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace db;
using namespace core;
using namespace ui;

class TestStockScreens : public QObject {
    Q_OBJECT
public:
    explicit TestStockScreens(Engine e) : fx(e) {}

private:
    ts::ScreenFixture fx;
    OperatorContext ctx;

    void run(const QString &sql) { fx.run(sql); }
    QStringList rows(const QString &sql) { return fx.rows(sql); }
    TDM &dm() { return *fx.dm; }
    MessageRecorder &msg() { return *fx.msg; }

    // The composed lines of a document screen and its query grids, found by name.
    static ResultSetModel *linesOf(QWidget *screen)
    {
        return qobject_cast<ResultSetModel *>(
            ts::child<QTableView>(screen, QStringLiteral("DBGrid1"))->model());
    }
    static QueryGrid *grid(QWidget *screen, const QString &name)
    {
        return ts::child<QueryGrid>(screen, name);
    }

    // A document screen's widgets by the names the screen gives them.
    template <class W = QWidget>
    static W *named(QWidget *screen, const char *name)
    {
        return ts::child<W>(screen, QString::fromLatin1(name));
    }
    static QComboBox *warehouseBox(QWidget *screen) { return named<QComboBox>(screen, "ComboBox1"); }
    static QComboBox *supplierBox(QWidget *screen) { return named<QComboBox>(screen, "ComboBox2"); }
    static QLineEdit *payableEdit(QWidget *screen) { return named<QLineEdit>(screen, "Edit1"); }
    static QLineEdit *paidEdit(QWidget *screen) { return named<QLineEdit>(screen, "Edit2"); }
    // A picker's search box, its entry dialog (named after the picker) and that dialog's grid.
    static QLineEdit *searchBox(QWidget *picker) { return named<QLineEdit>(picker, "EditSearch"); }
    static QDialog *entryOf(QWidget *picker)
    {
        return ts::child<QDialog>(picker, picker->objectName() + QStringLiteral("_add"));
    }
    static SizeColorGrid *gridOf(QWidget *entry) { return named<SizeColorGrid>(entry, "StringGrid1"); }

    // Picks an article in a picker by searching for it, then fills its entry dialog.
    void pick(QWidget *picker, const QString &search, const QStringList &cells)
    {
        QDialog *entry = entryOf(picker);
        ts::typeText(searchBox(picker), search);
        ts::settle(dm());
        ts::inModal(this, entry, [=](QWidget *) {
            ts::typeCells(gridOf(entry), cells);
            ts::button(entry, QStringLiteral("确定"))->click();
        });
        QTest::keyClick(searchBox(picker), Qt::Key_Return); // one article found: straight to its grid
    }

private slots:
    void init()
    {
        fx.start();
        ctx = OperatorContext();
        ctx.operatorName = QStringLiteral("admin");
        ctx.department = QStringLiteral("总部");
        run(QStringLiteral(
            "insert into 库房名称 (库房名称, 所属分店) values ('总仓', '总部'), ('东门仓', '东门店')"));
        run(QStringLiteral(
            "insert into 供货商 (供货商名称, 我方应付金额) values ('四季青', 0), ('白马', 0)"));
        run(QStringLiteral(
            "insert into 商品尺码 (尺码规则, 尺码) values ('女装', 'S'), ('女装', 'M'), ('女装', 'L')"));
        run(QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('基本', '红'), ('基本', '黑')"));
        run(QStringLiteral("insert into 商品列表 (商品名称, 货号, 尺码规则, 颜色组, 数量) values "
                           "('连衣裙', 'A100', '女装', '基本', 0), ('衬衫', 'B200', '女装', '基本', 0)"));
        setShopClock([] { return QDateTime(QDate(2026, 4, 9), QTime(10, 0)); });
    }
    void cleanup()
    {
        // Whatever a case posted or refused, the three levels of stock still agree.
        QCOMPARE(fx.stopAfterStockCheck(), QStringList());
    }

    void receiveReturnAndQuery()
    {
        TFcaigou_jinhuo receipt(dm(), ctx);
        receipt.show();
        QCOMPARE(warehouseBox(&receipt)->currentText(), QStringLiteral("总仓"));
        QCOMPARE(warehouseBox(&receipt)->count(), 1); // only the branch's warehouses
        QCOMPARE(supplierBox(&receipt)->currentIndex(), -1);
        auto *picker = ts::child<TFruku>(&receipt, QStringLiteral("Fruku"));

        // Two articles, several sizes and colours, typed as on a delivery note.
        ts::inModal(this, picker, [&](QWidget *) {
            QCOMPARE(picker->windowTitle(), QStringLiteral("商品入库"));
            pick(picker, QStringLiteral("a100"), {"3", "2", "", "", "1", ""});
            searchBox(picker)->clear();
            pick(picker, QStringLiteral("衬衫"), {"4"});
            QCOMPARE(named<QTableView>(picker, "LinesGrid")->model()->rowCount(), 2);
            ts::button(picker, QStringLiteral("确定"))->click();
        });
        ts::button(&receipt, QStringLiteral("添加产品"))->click();
        QCOMPARE(linesOf(&receipt)->rowCount(), 2);
        QCOMPARE(linesOf(&receipt)->value(0, QStringLiteral("数量")).asString(), QStringLiteral("6"));

        // The checks first, then the amounts read as money.
        ts::button(&receipt, QStringLiteral("保存"))->click();
        QCOMPARE(msg().last(), QStringLiteral("请选择供货商名称"));
        supplierBox(&receipt)->setCurrentIndex(0);
        payableEdit(&receipt)->setText(QStringLiteral("1000"));
        paidEdit(&receipt)->setText(QStringLiteral("六百"));
        ts::button(&receipt, QStringLiteral("保存"))->click();
        QVERIFY2(msg().last().startsWith(QStringLiteral("实付货款")), qPrintable(msg().last()));
        QCOMPARE(rows(QStringLiteral("select count(*) from 出库入库总表")), QStringList({"0"}));
        paidEdit(&receipt)->setText(QStringLiteral("600"));
        ts::button(&receipt, QStringLiteral("保存"))->click();
        QCOMPARE(msg().last(), QStringLiteral("入库完毕"));
        QVERIFY(!receipt.isVisible());
        QCOMPARE(rows(QStringLiteral("select 我方应付金额 from 供货商 where 供货商名称='四季青'")),
                 QStringList({"400"}));
        for (const auto &[size, color, qty] :
             {std::tuple{"S", "红", "3"}, {"M", "红", "2"}, {"M", "黑", "1"}})
            QCOMPARE(rows(QStringLiteral(
                              "select 数量 from 库存尺码表 where 商品编码=1 and 商品尺码='%1' and 颜色='%2'")
                              .arg(QString::fromUtf8(size), QString::fromUtf8(color))),
                     QStringList({QString::fromLatin1(qty)}));
        QCOMPARE(rows(QStringLiteral("select count(*) from 库存尺码表 where 商品编码=1")),
                 QStringList({"3"}));
        QCOMPARE(rows(QStringLiteral("select 数量 from 商品列表 order by id")), QStringList({"6", "4"}));

        // Part of it goes back to the supplier: the stock-out grid shows the warehouse's stock.
        TFcaigou_tuihuo ret(dm(), ctx);
        ret.show();
        supplierBox(&ret)->setCurrentIndex(0);
        auto *out = ts::child<TFchuku>(&ret, QStringLiteral("Fchuku"));
        ts::inModal(this, out, [&](QWidget *) {
            QCOMPARE(out->windowTitle(), QStringLiteral("采购退货"));
            QTest::keyClicks(searchBox(out), QStringLiteral("A100"));
            ts::settle(dm());
            QCOMPARE(named<QueryGrid>(out, "GoodsGrid")->model()->rowCount(), 1);
            ts::inModal(this, entryOf(out), [&](QWidget *e) {
                QCOMPARE(named<SizeColorGrid>(e, "StringGrid2")
                             ->cellText(QStringLiteral("M"), QStringLiteral("红")),
                         QStringLiteral("2"));
                ts::typeCells(gridOf(e), {"", "2"});
                ts::button(e, QStringLiteral("确定"))->click();
            });
            QTest::keyClick(searchBox(out), Qt::Key_Return);
            ts::button(out, QStringLiteral("确定"))->click();
        });
        ts::button(&ret, QStringLiteral("添加产品"))->click();
        payableEdit(&ret)->setText(QStringLiteral("300"));
        paidEdit(&ret)->setText(QStringLiteral("100"));
        ts::button(&ret, QStringLiteral("保存"))->click();
        QCOMPARE(msg().last(), QStringLiteral("出库完毕"));
        QCOMPARE(rows(QStringLiteral("select 我方应付金额 from 供货商 where 供货商名称='四季青'")),
                 QStringList({"200"}));
        QCOMPARE(rows(QStringLiteral(
                     "select 数量 from 库存尺码表 where 商品编码=1 and 商品尺码='M' and 颜色='红'")),
                 QStringList({"0"}));
        QCOMPARE(rows(QStringLiteral("select 单据编号 from 出库入库总表 order by id")),
                 QStringList({"JH2026040901", "TH2026040901"}));

        // The query page: the receipt with its footer, its lines, the summary.
        receipt.show();
        named<QTabWidget>(&receipt, "PageControl1")->setCurrentIndex(1);
        ts::button(&receipt, QStringLiteral("查询"))->click();
        ts::settle(dm());
        QCOMPARE(grid(&receipt, QStringLiteral("DocumentsGrid"))->model()->rowCount(), 1);
        QVERIFY2(grid(&receipt, QStringLiteral("DocumentsGrid"))
                     ->footer()
                     ->text()
                     .contains(QStringLiteral("应付货款：1000")),
                 qPrintable(grid(&receipt, QStringLiteral("DocumentsGrid"))->footer()->text()));
        QCOMPARE(grid(&receipt, QStringLiteral("DocumentLinesGrid"))->model()->rowCount(), 2);
        named<QRadioButton>(&receipt, "RadioButton3")->click(); // 汇总表
        ts::button(&receipt, QStringLiteral("查询"))->click();
        ts::settle(dm());
        QCOMPARE(grid(&receipt, QStringLiteral("SummaryGrid"))->model()->rowCount(), 2);
        QVERIFY2(grid(&receipt, QStringLiteral("SummaryGrid"))
                     ->footer()
                     ->text()
                     .contains(QStringLiteral("数量：10")),
                 qPrintable(grid(&receipt, QStringLiteral("SummaryGrid"))->footer()->text()));
        QVERIFY(msg().messages.filter(QStringLiteral("错误")).isEmpty());
    }

    void aBadCellWritesNothing()
    {
        TFruku picker(dm());
        picker.show();
        bool checked = false;
        ts::inModal(this, entryOf(&picker), [&](QWidget *w) {
            ts::typeCells(gridOf(w), {"2", "x1"});
            ts::button(w, QStringLiteral("确定"))->click();
            QVERIFY2(msg().last().contains(QStringLiteral("红"))
                         && msg().last().contains(QStringLiteral("M")),
                     qPrintable(msg().last()));
            QVERIFY(w->isVisible());
            QCOMPARE(ts::firstColumn(dm().ADOtemp(), QStringLiteral("select count(*) from 入库尺码临时表")),
                     QStringList({"0"}));
            checked = true;
            ts::button(w, QStringLiteral("取消"))->click();
        });
        QTest::keyClicks(searchBox(&picker), QStringLiteral("A100"));
        ts::settle(dm());
        QTest::keyClick(searchBox(&picker), Qt::Key_Return);
        QVERIFY(checked);
        QCOMPARE(ts::firstColumn(dm().ADOtemp(), QStringLiteral("select count(*) from 入库临时表")),
                 QStringList({"0"}));
    }

    void theCellBeingTypedCounts()
    {
        TFruku picker(dm());
        picker.show();
        ts::inModal(this, entryOf(&picker), [&](QWidget *w) {
            ts::typeCells(gridOf(w), {"2"});
            QTest::keyClicks(gridOf(w), QStringLiteral("7")); // still in its editor
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(!w->isVisible());
        });
        QTest::keyClicks(searchBox(&picker), QStringLiteral("A100"));
        ts::settle(dm());
        QTest::keyClick(searchBox(&picker), Qt::Key_Return);
        QCOMPARE(ts::firstColumn(dm().ADOtemp(), QStringLiteral("select 数量 from 入库临时表")),
                 QStringList({"9"}));
        // The search box is ready for the next article.
        QCOMPARE(picker.focusWidget(), searchBox(&picker));
    }

    void aFailedReceiptStaysOpenWithItsLines()
    {
        TFcaigou_jinhuo receipt(dm(), ctx);
        receipt.show();
        addScratchLine(dm().ADOtemp(), ScratchSide::In, {1, QStringLiteral("连衣裙"), QStringLiteral("A100")},
                       [] {
                           SizeColorMatrix m({"S"}, {"红"});
                           m.set(QStringLiteral("S"), QStringLiteral("红"), Quantity::fromInt(3));
                           return m;
                       }());
        supplierBox(&receipt)->setCurrentIndex(1);
        run(QStringLiteral("alter table 库存尺码表 rename to 库存尺码表_暂停"));
        ts::button(&receipt, QStringLiteral("保存"))->click();
        QVERIFY2(msg().last().startsWith(QStringLiteral("入库失败，没有保存任何内容。\n数据库的说明：")),
                 qPrintable(msg().last()));
        QVERIFY2(msg().last().contains(QStringLiteral("库存尺码表")), qPrintable(msg().last()));
        QVERIFY(receipt.isVisible());
        QCOMPARE(ts::firstColumn(dm().ADOtemp(), QStringLiteral("select count(*) from 入库临时表")),
                 QStringList({"1"}));
        QCOMPARE(rows(QStringLiteral("select count(*) from 出库入库总表")), QStringList({"0"}));
        QCOMPARE(rows(QStringLiteral("select 数量 from 商品列表 where id=1")), QStringList({"0"}));
        run(QStringLiteral("alter table 库存尺码表_暂停 rename to 库存尺码表"));
    }

    void customerReturn()
    {
        TFxiaoshou_tuihuo returns(dm(), ctx);
        returns.show();
        QCOMPARE(returns.windowTitle(), QStringLiteral("销售退货"));
        auto *picker = ts::child<TFruku>(&returns, QStringLiteral("Fruku"));
        ts::inModal(this, picker, [&](QWidget *w) {
            pick(picker, QStringLiteral("B200"), {"", "", "", "1", "1"});
            ts::button(w, QStringLiteral("确定"))->click();
        });
        ts::button(&returns, QStringLiteral("添加产品"))->click();
        QCOMPARE(linesOf(&returns)->rowCount(), 1);
        ts::button(&returns, QStringLiteral("保存"))->click();
        QCOMPARE(msg().last(), QStringLiteral("顾客退货完毕"));
        QCOMPARE(rows(QStringLiteral("select 商品名称 from 库存总表 where 商品编码=2")),
                 QStringList({"衬衫"}));
        QCOMPARE(rows(QStringLiteral("select 数量 from 商品列表 where id=2")), QStringList({"2"}));
        QCOMPARE(rows(QStringLiteral("select count(*) from 出库入库总表")), QStringList({"0"}));
        // An empty return books nothing and says so as usual.
        returns.show();
        ts::button(&returns, QStringLiteral("保存"))->click();
        QCOMPARE(msg().last(), QStringLiteral("顾客退货完毕"));
        QCOMPARE(rows(QStringLiteral("select 数量 from 商品列表 where id=2")), QStringList({"2"}));

        // A return that the database refuses says so, and its lines stay for another try.
        returns.show();
        ts::inModal(this, picker, [&](QWidget *w) {
            pick(picker, QStringLiteral("B200"), {"", "", "", "1", "1"});
            ts::button(w, QStringLiteral("确定"))->click();
        });
        ts::button(&returns, QStringLiteral("添加产品"))->click();
        run(QStringLiteral("alter table 库存尺码表 rename to 库存尺码表_暂停"));
        ts::button(&returns, QStringLiteral("保存"))->click();
        run(QStringLiteral("alter table 库存尺码表_暂停 rename to 库存尺码表"));
        QVERIFY2(msg().last().startsWith(QStringLiteral("顾客退货失败，没有保存任何内容。\n数据库的说明：")),
                 qPrintable(msg().last()));
        QCOMPARE(linesOf(&returns)->rowCount(), 1);
        QCOMPARE(rows(QStringLiteral("select 数量 from 商品列表 where id=2")), QStringList({"2"}));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestStockScreens>(e); });
}
#include "test_stockscreens.moc"
