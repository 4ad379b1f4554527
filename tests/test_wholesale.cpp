// The wholesale sale on both engines: its posting as a table of cases with the stock invariants
// after each, the checks and numbers, a failure half way, and the screen driven with keys:
// lines through the stock-out picker, prices typed into the grid, part paid, the query page.
#include "TestSupport.h"
#include "core/Clock.h"
#include "core/OperatorContext.h"
#include "core/StockLedger.h"
#include "core/WholesalePosting.h"
#include "db/Query.h"
#include "shell/DateBox.h"
#include "shell/QueryGrid.h"
#include "shell/ResultSetModel.h"
#include "shell/SizeColorGrid.h"
#include "stock/Uchuku.h"
#include "stock/Uchuku_add.h"
#include "stock/Ushangpin_pifa.h"

#include <QApplication>
#include <QCheckBox>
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

class TestWholesale : public QObject {
    Q_OBJECT
public:
    explicit TestWholesale(Engine e) : fx(e) {}

private:
    ts::ScreenFixture fx;
    OperatorContext ctx;

    Connection &db() { return fx.main(); }
    void run(const QString &sql) { fx.run(sql); }
    QStringList rows(const QString &sql) { return fx.rows(sql); }
    QString one(const QString &sql) { return fx.one(sql); }
    QStringList joined(const QString &sql) { return ts::joinedRows(db(), sql); }
    TDM &dm() { return *fx.dm; }
    MessageRecorder &msg() { return *fx.msg; }

    // The screen's widgets, by the names it gives them.
    template <class W = QWidget>
    static W *named(QWidget *w, const char *name)
    {
        return ts::child<W>(w, QString::fromLatin1(name));
    }
    static TFchuku *pickerOf(TFshangpin_pifa &screen) { return named<TFchuku>(&screen, "Fchuku"); }
    static QComboBox *warehouseBox(TFshangpin_pifa &screen) { return named<QComboBox>(&screen, "ComboBox1"); }
    static QComboBox *customerBox(TFshangpin_pifa &screen) { return named<QComboBox>(&screen, "ComboBox2"); }
    static QLineEdit *payableEdit(TFshangpin_pifa &screen) { return named<QLineEdit>(&screen, "Edit1"); }
    static QLineEdit *paidEdit(TFshangpin_pifa &screen) { return named<QLineEdit>(&screen, "Edit2"); }
    static QLineEdit *employeeEdit(TFshangpin_pifa &screen) { return named<QLineEdit>(&screen, "Edit3"); }
    static QTableView *linesView(TFshangpin_pifa &screen) { return named<QTableView>(&screen, "DBGrid1"); }
    static ResultSetModel *linesModel(TFshangpin_pifa &screen)
    {
        return qobject_cast<ResultSetModel *>(linesView(screen)->model());
    }
    static QueryGrid *grid(TFshangpin_pifa &screen, const QString &name)
    {
        return ts::child<QueryGrid>(&screen, name);
    }
    // What the footer under a query grid says: the count and the sums.
    static QString footerOf(TFshangpin_pifa &screen, const QString &name)
    {
        return grid(screen, name)->footer()->text();
    }
    // The query page's choice of view: 0 单据表, 1 明细表, 2 汇总表.
    static QRadioButton *choice(TFshangpin_pifa &screen, int i)
    {
        return ts::child<QRadioButton>(&screen, QStringLiteral("RadioButton%1").arg(i + 1));
    }
    static QCheckBox *nameCheck(TFshangpin_pifa &screen) { return named<QCheckBox>(&screen, "CheckBox1"); }

    // Goods total = sum of its warehouse rows; each warehouse row = sum of its size rows.
    void checkInvariants() { QCOMPARE(ts::unbalancedStock(db()), QStringList()); }

    // Lines as "code|price|size|color|pieces[|size|color|pieces...]", composed and priced in the
    // scratch tables as the screen does it.
    ComposedDocument compose(const QStringList &lines)
    {
        Connection &temp = dm().ADOtemp();
        clearScratch(temp, ScratchSide::Out);
        for (const QString &line : lines) {
            const QStringList f = line.split(QLatin1Char('|'));
            const qint64 code = f[0].toLongLong();
            SizeColorMatrix m({"S", "M", "L"}, {"红", "蓝"});
            for (int i = 2; i + 2 < f.size(); i += 3)
                m.set(f[i], f[i + 1], Quantity::parse(f[i + 2]));
            const QString key = addScratchLine(
                temp, ScratchSide::Out,
                {code, one(QStringLiteral("select 商品名称 from 商品列表 where id=%1").arg(code)),
                 one(QStringLiteral("select 货号 from 商品列表 where id=%1").arg(code))},
                m);
            priceScratchLine(temp, key, Money::parse(f[1]));
        }
        return readScratch(temp, ScratchSide::Out);
    }

    WholesaleSale sale(const QString &paid = QStringLiteral("0"))
    {
        WholesaleSale s;
        s.date = QDate(2026, 4, 9);
        s.warehouse = QStringLiteral("总仓");
        s.customer = QStringLiteral("张记");
        s.employee = QStringLiteral("小王");
        s.operatorName = QStringLiteral("admin");
        s.paid = Money::parse(paid);
        return s;
    }

    // "添加产品", then each article by its number with its cells, then "确定".
    void addThroughPicker(TFshangpin_pifa &screen, const QList<QPair<QString, QStringList>> &articles)
    {
        TFchuku *picker = pickerOf(screen);
        QLineEdit *search = named<QLineEdit>(picker, "EditSearch");
        QWidget *entry = named(picker, "Fchuku_add");
        ts::inModal(this, picker, [=, this](QWidget *) {
            QCOMPARE(picker->windowTitle(), QStringLiteral("商品批发"));
            for (const auto &[article, cells] : articles) {
                search->clear();
                ts::typeText(search, article);
                ts::settle(dm());
                ts::inModal(this, entry, [=, this](QWidget *e) {
                    ts::typeCells(named<SizeColorGrid>(e, "StringGrid1"), cells);
                    ts::button(e, QStringLiteral("确定"))->click();
                });
                QTest::keyClick(search, Qt::Key_Return);
            }
            ts::button(picker, QStringLiteral("确定"))->click();
        });
        ts::button(&screen, QStringLiteral("添加产品"))->click();
    }

    // Types a price into a line's 单价 cell as a person does: keys on the line, Enter.
    static void typePrice(TFshangpin_pifa &screen, int row, const QString &text)
    {
        QApplication::setActiveWindow(&screen);
        QTableView *view = linesView(screen);
        int column = -1;
        for (int c = 0; c < linesModel(screen)->columnCount(); ++c)
            if (linesModel(screen)->headerData(c, Qt::Horizontal, Qt::DisplayRole) == QStringLiteral("单价"))
                column = c;
        view->setFocus();
        view->setCurrentIndex(linesModel(screen)->index(row, column));
        ts::typeText(view, text.left(1));
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != view);
        ts::typeText(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // The cell hands its text over as the editor closes, and the screen takes it after that.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Types key by key into whatever has the focus, as a person does without looking, then Enter.
    static void typeAtFocus(const QString &text)
    {
        for (const QChar c : text) {
            QWidget *w = QApplication::focusWidget();
            QVERIFY(w);
            QTest::keyClicks(w, QString(c));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QString lineValue(TFshangpin_pifa &screen, int row, const QString &column)
    {
        return linesModel(screen)->value(row, column).asString();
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
            "insert into 批发客户资料 (客户名称, 我方应收金额) values ('张记', 100), ('李记', 0)"));
        run(QStringLiteral(
            "insert into 商品尺码 (尺码规则, 尺码) values ('女装', 'S'), ('女装', 'M'), ('女装', 'L')"));
        run(QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('基本', '红'), ('基本', '蓝')"));
        // The dress has a preset cost; the shirt none.
        run(QStringLiteral(
            "insert into 商品列表 (商品名称, 货号, 尺码规则, 颜色组, 预设进价, 数量) values "
            "('连衣裙', 'A100', '女装', '基本', 40, 0), ('衬衫', 'B200', '女装', '基本', 0, 0)"));
        Transaction tx(db());
        for (const auto &[code, size, color] : {std::tuple{1, "M", "红"}, {1, "L", "蓝"}, {2, "S", "红"}}) {
            BookGoodsStock(db(), code, QStringLiteral("总仓"), Quantity::fromInt(5));
            BookSizeStock(db(), code, QString::fromUtf8(size), QString::fromUtf8(color),
                          QStringLiteral("总仓"), Quantity::fromInt(5));
        }
        tx.commit();
        setShopClock([] { return QDateTime(QDate(2026, 4, 9), QTime(10, 0)); });
    }
    void cleanup()
    {
        // Whatever a case posted or refused, the three levels of stock still agree.
        QCOMPARE(fx.stopAfterStockCheck(), QStringList());
    }

    void posting_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("header");         // 折后金额/现金收入
        QTest::addColumn<QString>("receivable");     // 张记 after the sale
        QTest::addColumn<QStringList>("goodsLines"); // 批发明细表: 商品名称/数量/金额
        QTest::addColumn<QStringList>("saleLines"); // 销售明细表: 尺码/颜色/数量/销售价/金额合计/利润
        QTest::addColumn<QStringList>("sizeStock"); // 库存尺码表 of 总仓: 商品编码/商品尺码/颜色/数量
        QTest::newRow("two lines, 400 due, 250 paid: 150 more owed")
            << QStringList{"1|100|M|红|3", "2|50|S|红|2"} << "250"
            << "400/250"
            << "250" << QStringList{"连衣裙/3/300", "衬衫/2/100"}
            << QStringList{"M/红/3/100/300/180", "S/红/2/50/100/100"}
            << QStringList{"1/M/红/2", "1/L/蓝/5", "2/S/红/3"};
        QTest::newRow("a line of 3 split 2 + 1: one goods line, two sales lines")
            << QStringList{"1|100|M|红|2|L|蓝|1"} << "0"
            << "300/0"
            << "400" << QStringList{"连衣裙/3/300"} << QStringList{"M/红/2/100/200/120", "L/蓝/1/100/100/60"}
            << QStringList{"1/M/红/3", "1/L/蓝/4", "2/S/红/5"};
        QTest::newRow("price 0: nothing owed, no profit without a cost")
            << QStringList{"2|0|S|红|1"} << "0"
            << "0/0"
            << "100" << QStringList{"衬衫/1/0"} << QStringList{"S/红/1/0/0/0"}
            << QStringList{"1/M/红/5", "1/L/蓝/5", "2/S/红/4"};
        QTest::newRow("more than the warehouse holds goes negative, a new size row too")
            << QStringList{"1|12.5|M|红|8|S|蓝|1"} << "112.5"
            << "112.5/112.5"
            << "100" << QStringList{"连衣裙/9/112.5"}
            << QStringList{"S/蓝/1/12.5/12.5/-27.5", "M/红/8/12.5/100/-220"}
            << QStringList{"1/M/红/-3", "1/L/蓝/5", "2/S/红/5", "1/S/蓝/-1"};
    }
    void posting()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, paid);
        QFETCH(QString, header);
        QFETCH(QString, receivable);
        QFETCH(QStringList, goodsLines);
        QFETCH(QStringList, saleLines);
        QFETCH(QStringList, sizeStock);
        const ComposedDocument doc = compose(lines);
        QCOMPARE(ts::refusalOf([&] { checkWholesaleSale(db(), QStringLiteral("张记"), doc); }), QString());
        const PostedWholesaleSale posted = postWholesaleSale(db(), doc, sale(paid));
        QCOMPARE(posted.number, QStringLiteral("PF202604090001"));
        QCOMPARE(joined(QStringLiteral("select 折后金额, 现金收入 from 销售总表")), QStringList{header});
        QCOMPARE(joined(QStringLiteral(
                     "select 销售辅助单号, 销售单号, 销售类型, 导购员, 操作员, 交班完毕, 日期时间 "
                     "from 销售总表")),
                 QStringList{"202604090001/PF202604090001/批发/小王/admin/否/2026-04-09 10:00:00"});
        QCOMPARE(one(QStringLiteral("select 我方应收金额 from 批发客户资料 where 客户名称='张记'")),
                 receivable);
        QCOMPARE(one(QStringLiteral("select 我方应收金额 from 批发客户资料 where 客户名称='李记'")),
                 QStringLiteral("0"));
        QCOMPARE(joined(QStringLiteral("select 商品名称, 数量, 金额 from 批发明细表 order by id")),
                 goodsLines);
        QCOMPARE(
            joined(QStringLiteral("select distinct 单据编号, 单据类型, 库房名称, 经手员工, 填表日期, 进价 "
                                  "from 批发明细表")),
            QStringList{"PF202604090001/批发/总仓/小王/2026-04-09/0"});
        QCOMPARE(joined(QStringLiteral(
                     "select 尺码, 颜色, 数量, 销售价, 金额合计, 利润 from 销售明细表 order by 编号")),
                 saleLines);
        QCOMPARE(joined(QStringLiteral("select distinct 销售单号, 销售类型, 计量单位, 打折, 可退数量 - 数量 "
                                       "from 销售明细表")),
                 QStringList{"PF202604090001/批发/套/10/0"});
        QCOMPARE(joined(QStringLiteral(
                     "select 商品编码, 商品尺码, 颜色, 数量 from 库存尺码表 where 库房名称='总仓' "
                     "order by id")),
                 sizeStock);
        checkInvariants();
    }

    void checksAndNumbers()
    {
        const ComposedDocument doc = compose({QStringLiteral("1|100|M|红|1")});
        QCOMPARE(ts::refusalOf([&] { checkWholesaleSale(db(), QStringLiteral("  "), doc); }),
                 QStringLiteral("请选择客户名称"));
        QCOMPARE(ts::refusalOf([&] { checkWholesaleSale(db(), QStringLiteral("王记"), doc); }),
                 QStringLiteral("客户名称不正确"));
        QCOMPARE(ts::refusalOf([&] { checkWholesaleSale(db(), QStringLiteral("张记"), ComposedDocument()); }),
                 QStringLiteral("请选择批发的商品"));
        QCOMPARE(postWholesaleSale(db(), doc, sale()).number, QStringLiteral("PF202604090001"));
        QCOMPARE(postWholesaleSale(db(), doc, sale()).number, QStringLiteral("PF202604090002"));
        // Retail sales count apart; past 9999 a day the sequence grows instead of repeating.
        run(QStringLiteral(
            "insert into 销售总表 (销售单号, 销售辅助单号, 销售类型) values "
            "('LS202604100007', '202604100007', '零售'), ('PF202604109999', '202604109999', '批发')"));
        setShopClock([] { return QDateTime(QDate(2026, 4, 10), QTime(8, 0)); });
        QCOMPARE(postWholesaleSale(db(), doc, sale()).number, QStringLiteral("PF2026041010000"));
        setShopClock([] { return QDateTime(QDate(2026, 4, 11), QTime(8, 0)); });
        QCOMPARE(postWholesaleSale(db(), doc, sale()).number, QStringLiteral("PF202604110001"));
        QCOMPARE(one(QStringLiteral("select 我方应收金额 from 批发客户资料 where 客户名称='张记'")),
                 QStringLiteral("500"));
        checkInvariants();
    }

    void aFailureHalfWayLeavesNothing_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("repair"); // puts back what the breakage took, once checked
        QTest::newRow("the size stock cannot be booked")
            << "alter table 库存尺码表 rename to 库存尺码表_暂停"
            << "库存尺码表"
            << "alter table 库存尺码表_暂停 rename to 库存尺码表";
        QTest::newRow("the customer went away after the check")
            << "delete from 批发客户资料 where 客户名称='张记'"
            << "客户名称不正确"
            << "";
    }
    void aFailureHalfWayLeavesNothing()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, message);
        const ComposedDocument doc = compose({QStringLiteral("1|100|M|红|2|L|蓝|1")});
        run(breakage);
        const QString stock = QStringLiteral("select 商品编码, 库房名称, 数量 from 库存总表 order by id");
        const QString goods = QStringLiteral("select id, 数量 from 商品列表 order by id");
        const QString balances =
            QStringLiteral("select 客户名称, 我方应收金额 from 批发客户资料 order by id");
        const QStringList stockBefore = joined(stock), goodsBefore = joined(goods),
                          balancesBefore = joined(balances);
        try {
            postWholesaleSale(db(), doc, sale(QStringLiteral("100")));
            QFAIL("no error");
        } catch (const AppError &e) {
            QVERIFY2(e.text.contains(message), qPrintable(e.text));
        }
        for (const char *table : {"销售总表", "销售明细表", "批发明细表"})
            QCOMPARE(one(QStringLiteral("select count(*) from %1").arg(QString::fromUtf8(table))),
                     QStringLiteral("0"));
        QCOMPARE(joined(stock), stockBefore);
        QCOMPARE(joined(goods), goodsBefore);
        QCOMPARE(joined(balances), balancesBefore);
        // The composed sale is still there to be posted again.
        QCOMPARE(readScratch(dm().ADOtemp(), ScratchSide::Out).lines.size(), 1);
        QFETCH(QString, repair);
        if (!repair.isEmpty())
            run(repair);
    }

    void sellThroughTheScreen()
    {
        TFshangpin_pifa screen(dm(), ctx);
        screen.show();
        QCOMPARE(screen.windowTitle(), QStringLiteral("商品批发销售"));
        QCOMPARE(warehouseBox(screen)->currentText(), QStringLiteral("总仓"));
        QCOMPARE(warehouseBox(screen)->count(), 1); // the branch's warehouses only
        QCOMPARE(customerBox(screen)->currentIndex(), -1);
        QVERIFY(payableEdit(screen)->isReadOnly());
        ts::button(&screen, QStringLiteral("保存"))->click();
        QCOMPARE(msg().last(), QStringLiteral("请选择客户名称"));

        // The dress in two sizes and colours, the shirt, and a second shirt line that goes again.
        addThroughPicker(screen, {{QStringLiteral("A100"), {"", "2", "", "", "", "1"}},
                                  {QStringLiteral("B200"), {"2"}},
                                  {QStringLiteral("衬衫"), {"1"}}});
        QCOMPARE(linesModel(screen)->rowCount(), 3);
        QCOMPARE(lineValue(screen, 0, QStringLiteral("数量")), QStringLiteral("3"));
        QCOMPARE(payableEdit(screen)->text(), QStringLiteral("0"));
        QCOMPARE(screen.focusWidget(), linesView(screen)); // ready for the prices
        linesView(screen)->setCurrentIndex(linesModel(screen)->index(2, 0));
        ts::button(&screen, QStringLiteral("删除产品"))->click();
        QCOMPARE(linesModel(screen)->rowCount(), 2);
        QCOMPARE(ts::firstColumn(dm().ADOtemp(), QStringLiteral("select count(*) from 出库尺码临时表")),
                 QStringList({"3"}));

        // Prices typed into the grid; something that is no amount is refused with a message.
        typePrice(screen, 0, QStringLiteral("100"));
        QCOMPARE(lineValue(screen, 0, QStringLiteral("金额")), QStringLiteral("300"));
        QCOMPARE(payableEdit(screen)->text(), QStringLiteral("300"));
        typePrice(screen, 1, QStringLiteral("5O"));
        QCOMPARE(msg().last(), QStringLiteral("单价：“5O”不是有效的金额"));
        QCOMPARE(lineValue(screen, 1, QStringLiteral("单价")), QStringLiteral("0"));
        typePrice(screen, 1, QStringLiteral("50"));
        QCOMPARE(payableEdit(screen)->text(), QStringLiteral("400"));
        QCOMPARE(paidEdit(screen)->text(), QStringLiteral("400"));

        // Part paid; an unreadable figure posts nothing.
        customerBox(screen)->setCurrentIndex(0);
        paidEdit(screen)->setText(QStringLiteral("二百五"));
        ts::button(&screen, QStringLiteral("保存"))->click();
        QVERIFY2(msg().last().startsWith(QStringLiteral("实付货款")), qPrintable(msg().last()));
        QCOMPARE(one(QStringLiteral("select count(*) from 销售总表")), QStringLiteral("0"));
        paidEdit(screen)->setText(QStringLiteral("250"));
        ts::typeText(employeeEdit(screen), QStringLiteral("小王"));
        ts::button(&screen, QStringLiteral("保存"))->click();
        QCOMPARE(msg().last(), QStringLiteral("录入完毕"));
        QVERIFY(screen.isVisible());
        QCOMPARE(one(QStringLiteral("select 我方应收金额 from 批发客户资料 where 客户名称='张记'")),
                 QStringLiteral("250"));
        QCOMPARE(joined(QStringLiteral("select 销售单号, 折后金额, 现金收入, 导购员 from 销售总表")),
                 QStringList{"PF202604090001/400/250/小王"});
        QCOMPARE(rows(QStringLiteral("select 数量 from 库存尺码表 where 库房名称='总仓' order by id")),
                 QStringList({"3", "4", "3"}));
        checkInvariants();
        // Ready for the next sale: no lines, 0 due, nothing paid, the rest as it was.
        QCOMPARE(linesModel(screen)->rowCount(), 0);
        QCOMPARE(payableEdit(screen)->text(), QStringLiteral("0"));
        QCOMPARE(paidEdit(screen)->text(), QString());
        QCOMPARE(customerBox(screen)->currentText(), QStringLiteral("张记"));
        QCOMPARE(employeeEdit(screen)->text(), QStringLiteral("小王"));
        QCOMPARE(ts::firstColumn(dm().ADOtemp(), QStringLiteral("select count(*) from 出库尺码临时表")),
                 QStringList({"0"}));
        ts::button(&screen, QStringLiteral("保存"))->click();
        QCOMPARE(msg().last(), QStringLiteral("请选择批发的商品"));
        QCOMPARE(one(QStringLiteral("select count(*) from 销售总表")), QStringLiteral("1"));
    }

    // Only keys: the cursor waits on the last line's price; Enter takes it, Up goes to the line
    // above, and typing there prices that line.
    void pricesTypedLineAfterLine()
    {
        TFshangpin_pifa screen(dm(), ctx);
        screen.show();
        addThroughPicker(screen, {{QStringLiteral("A100"), {"", "2"}}, {QStringLiteral("B200"), {"1"}}});
        QApplication::setActiveWindow(&screen);
        QCOMPARE(QApplication::focusWidget(), linesView(screen));
        typeAtFocus(QStringLiteral("60"));
        QCOMPARE(lineValue(screen, 1, QStringLiteral("单价")), QStringLiteral("60"));
        QCOMPARE(QApplication::focusWidget(), linesView(screen));
        QTest::keyClick(linesView(screen), Qt::Key_Up);
        typeAtFocus(QStringLiteral("80"));
        QCOMPARE(lineValue(screen, 0, QStringLiteral("单价")), QStringLiteral("80"));
        QCOMPARE(payableEdit(screen)->text(), QStringLiteral("220"));
    }

    // "删除产品" pressed with Enter takes the line under the cursor; the cursor goes back to the
    // prices at once, on the line that moved into its place (the new last line when the last
    // went), so the next figure is typed straight in. With no line left, "添加产品" is next.
    void deletingALineGoesBackToThePrices_data()
    {
        QTest::addColumn<int>("deleted"); // of the three lines: 连衣裙, 衬衫, 衬衫
        QTest::addColumn<int>("priced");  // the line the next figure prices, counted after
        QTest::addColumn<int>("taken");   // the line it was before the delete
        QTest::newRow("the first: the one after it") << 0 << 0 << 1;
        QTest::newRow("one in the middle: the one after it") << 1 << 1 << 2;
        QTest::newRow("the last: the new last one") << 2 << 1 << 1;
        QTest::newRow("each line in turn: 添加产品") << -1 << -1 << -1;
    }
    void deletingALineGoesBackToThePrices()
    {
        QFETCH(int, deleted);
        QFETCH(int, priced);
        QFETCH(int, taken);
        TFshangpin_pifa screen(dm(), ctx);
        screen.show();
        addThroughPicker(screen, {{QStringLiteral("A100"), {"", "2"}},
                                  {QStringLiteral("B200"), {"1"}},
                                  {QStringLiteral("衬衫"), {"1"}}});
        QApplication::setActiveWindow(&screen);
        QTableView *view = linesView(screen);
        QStringList keys;
        for (int row = 0; row < 3; ++row)
            keys << lineValue(screen, row, QStringLiteral("临时码"));
        auto *remove = ts::child<QPushButton>(&screen, QStringLiteral("ButtonDelete"));
        const auto pressDelete = [&] {
            remove->setFocus();
            QTest::keyClick(remove, Qt::Key_Return);
        };
        if (deleted < 0) {
            // Every line goes, each time with the cursor where the last delete left it.
            for (int left = 3; left > 0; --left) {
                QCOMPARE(linesModel(screen)->rowCount(), left);
                pressDelete();
            }
            QCOMPARE(linesModel(screen)->rowCount(), 0);
            QCOMPARE(QApplication::focusWidget(),
                     ts::child<QPushButton>(&screen, QStringLiteral("ButtonAdd")));
            return;
        }
        // The cursor waits on the last line; Up brings it to the line to delete.
        QCOMPARE(QApplication::focusWidget(), view);
        for (int row = 2; row > deleted; --row)
            QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(view->currentIndex().row(), deleted);
        pressDelete();
        QCOMPARE(linesModel(screen)->rowCount(), 2);
        QCOMPARE(QApplication::focusWidget(), view);
        QCOMPARE(view->currentIndex().row(), priced);
        QCOMPARE(linesModel(screen)
                     ->headerData(view->currentIndex().column(), Qt::Horizontal, Qt::DisplayRole)
                     .toString(),
                 QStringLiteral("单价"));
        typeAtFocus(QStringLiteral("70"));
        QCOMPARE(lineValue(screen, priced, QStringLiteral("临时码")), keys[taken]);
        QCOMPARE(lineValue(screen, priced, QStringLiteral("单价")), QStringLiteral("70"));
        QCOMPARE(
            ts::firstColumn(dm().ADOtemp(), QStringLiteral("select 单价 from 出库临时表 where 单价 <> 0")),
            QStringList{QStringLiteral("70")});
        QVERIFY(msg().messages.isEmpty());
    }

    void aPriceStillBeingTypedIsPosted()
    {
        TFshangpin_pifa screen(dm(), ctx);
        screen.show();
        addThroughPicker(screen, {{QStringLiteral("A100"), {"", "2"}}});
        customerBox(screen)->setCurrentIndex(1);
        QApplication::setActiveWindow(&screen);
        QTableView *view = linesView(screen);
        view->setFocus();
        ts::typeText(view, QStringLiteral("3"));
        ts::typeText(QApplication::focusWidget(), QStringLiteral("5"));
        ts::button(&screen, QStringLiteral("保存"))->click(); // the cell's editor is still open
        QCOMPARE(msg().last(), QStringLiteral("录入完毕"));
        // The typed price counts the totals again, as any price does: 70 due and paid.
        QCOMPARE(joined(QStringLiteral("select 折后金额, 现金收入 from 销售总表")), QStringList{"70/70"});
        QCOMPARE(one(QStringLiteral("select 我方应收金额 from 批发客户资料 where 客户名称='李记'")),
                 QStringLiteral("0"));
    }

    void aFailedPostingKeepsItsLines()
    {
        TFshangpin_pifa screen(dm(), ctx);
        screen.show();
        addThroughPicker(screen, {{QStringLiteral("A100"), {"", "2"}}});
        typePrice(screen, 0, QStringLiteral("99.9"));
        customerBox(screen)->setCurrentIndex(0);
        run(QStringLiteral("alter table 库存尺码表 rename to 库存尺码表_暂停"));
        ts::button(&screen, QStringLiteral("保存"))->click();
        QVERIFY2(
            msg().last().startsWith(QStringLiteral("批发单录入失败，没有保存任何内容。\n数据库的说明：")),
            qPrintable(msg().last()));
        QVERIFY(screen.isVisible());
        QCOMPARE(linesModel(screen)->rowCount(), 1);
        QCOMPARE(payableEdit(screen)->text(), QStringLiteral("199.8"));
        QCOMPARE(ts::firstColumn(dm().ADOtemp(), QStringLiteral("select 金额 from 出库临时表")),
                 QStringList({"199.8"}));
        QCOMPARE(ts::firstColumn(dm().ADOtemp(), QStringLiteral("select count(*) from 出库尺码临时表")),
                 QStringList({"1"}));
        QCOMPARE(one(QStringLiteral("select count(*) from 销售总表")), QStringLiteral("0"));
        QCOMPARE(one(QStringLiteral("select 我方应收金额 from 批发客户资料 where 客户名称='张记'")),
                 QStringLiteral("100"));
        run(QStringLiteral("alter table 库存尺码表_暂停 rename to 库存尺码表"));
    }

    void queryPage()
    {
        // Two sales: one today with a document date of yesterday, one tomorrow just after midnight.
        WholesaleSale s = sale(QStringLiteral("50"));
        s.date = QDate(2026, 4, 8);
        postWholesaleSale(db(), compose({QStringLiteral("1|100|M|红|2"), QStringLiteral("2|30|S|红|1")}), s);
        setShopClock([] { return QDateTime(QDate(2026, 4, 10), QTime(0, 0)); });
        s.date = QDate(2026, 4, 10);
        postWholesaleSale(db(), compose({QStringLiteral("1|80|L|蓝|1")}), s);
        setShopClock([] { return QDateTime(QDate(2026, 4, 9), QTime(10, 0)); });

        TFshangpin_pifa screen(dm(), ctx);
        screen.show();
        named<QTabWidget>(&screen, "PageControl1")->setCurrentIndex(1);
        QCOMPARE(ts::child<DateBox>(&screen, QStringLiteral("DateTimePicker2"))->date(), QDate(2026, 4, 9));
        QVERIFY(!nameCheck(screen)->isVisible());
        // The documents posted during the period, up to midnight after its last day.
        ts::button(&screen, QStringLiteral("查询"))->click();
        ts::settle(dm());
        QCOMPARE(grid(screen, QStringLiteral("DocumentsGrid"))->model()->rowCount(), 1);
        QCOMPARE(grid(screen, QStringLiteral("DocumentsGrid"))
                     ->currentValue(QStringLiteral("销售单号"))
                     .asString(),
                 QStringLiteral("PF202604090001"));
        const QString footer = footerOf(screen, QStringLiteral("DocumentsGrid"));
        QVERIFY2(footer.contains(QStringLiteral("应付货款：230"))
                     && footer.contains(QStringLiteral("实付货款：50")),
                 qPrintable(footer));
        QCOMPARE(grid(screen, QStringLiteral("DocumentLinesGrid"))->model()->rowCount(), 2);
        QVERIFY(footerOf(screen, QStringLiteral("DocumentLinesGrid")).contains(QStringLiteral("金额：230")));

        // The lines and the summary go by the document date.
        choice(screen, 1)->click();
        QVERIFY(nameCheck(screen)->isVisible());
        ts::child<DateBox>(&screen, QStringLiteral("DateTimePicker2"))->setDate(QDate(2026, 4, 8));
        ts::child<DateBox>(&screen, QStringLiteral("DateTimePicker3"))->setDate(QDate(2026, 4, 10));
        nameCheck(screen)->setChecked(true);
        ts::typeText(named<QLineEdit>(&screen, "EditName"), QStringLiteral("连衣裙"));
        ts::button(&screen, QStringLiteral("查询"))->click();
        ts::settle(dm());
        QCOMPARE(grid(screen, QStringLiteral("DetailGrid"))->model()->rowCount(), 2);
        QVERIFY(footerOf(screen, QStringLiteral("DetailGrid")).contains(QStringLiteral("金额：280")));
        choice(screen, 2)->click();
        nameCheck(screen)->setChecked(false);
        ts::button(&screen, QStringLiteral("查询"))->click();
        ts::settle(dm());
        QCOMPARE(grid(screen, QStringLiteral("SummaryGrid"))->model()->rowCount(), 2);
        QVERIFY2(footerOf(screen, QStringLiteral("SummaryGrid")).contains(QStringLiteral("数量：4")),
                 qPrintable(footerOf(screen, QStringLiteral("SummaryGrid"))));
        choice(screen, 0)->click();
        QVERIFY(!nameCheck(screen)->isChecked());
        QVERIFY(msg().messages.isEmpty());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestWholesale>(e); });
}
#include "test_wholesale.moc"
