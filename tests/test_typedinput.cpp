// What people type into the date boxes and the figure boxes, driven through the real boxes with
// keys on both engines. Every usual way of writing a date is taken and stored, anything else is
// refused with a message naming the box before anything is saved, and the calendar opens where
// the date is likely to be. A figure is taken up to the one bound the program keeps exactly and
// refused past it, naming the box; a grid cell asks before it takes an unusual count of pieces.
#include "FakeDevices.h"
#include "TestSupport.h"
#include "checkout/Uxiaoshou_chaxun.h"
#include "checkout/Uxiaoshou_fukuan.h"
#include "core/Clock.h"
#include "core/OperatorContext.h"
#include "core/RetailPosting.h"
#include "core/ScratchDocument.h"
#include "core/StockLedger.h"
#include "db/Query.h"
#include "goods/Ushangpin_list.h"
#include "members/Ukehu_add.h"
#include "members/Ukehu_list.h"
#include "shell/DateBox.h"
#include "shell/MessageBox.h"
#include "shell/PagedTableModel.h"
#include "shell/QueryGrid.h"
#include "shell/SizeColorGrid.h"
#include "stock/StockEntryDialog.h"
#include "stock/Ucaigou_jinhuo.h"
#include "stock/Uruku.h"
#include "stock/Ushangpin_pifa.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace db;
using namespace core;
using namespace ui;

class TestTypedInput : public QObject {
    Q_OBJECT
public:
    explicit TestTypedInput(Engine e) : fx(e) {}

private:
    ts::ScreenFixture fx;
    OperatorContext ctx;
    const QDate today{2026, 4, 9};

    TDM &dm() { return *fx.dm; }
    MessageRecorder &msg() { return *fx.msg; }

    // Replaces what a box holds by `text`, typed as a person types it.
    static void retype(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        ts::typeText(box, text);
    }

    // The calendar's grid of days, where its keys go.
    static QWidget *dayGrid(QCalendarWidget *calendar)
    {
        auto *view = calendar->findChild<QAbstractItemView *>();
        if (!view)
            throw std::logic_error("a calendar without its grid of days");
        return view;
    }

    // One retail sale of a piece at noon of `day`.
    void saleOn(const QDate &day)
    {
        setShopClock([day] { return QDateTime(day, QTime(12, 0)); });
        SaleLine l;
        l.goodsCode = 1;
        l.goodsName = QStringLiteral("连衣裙");
        l.size = QStringLiteral("S");
        l.color = QStringLiteral("红");
        l.listPrice = l.price = Money::fromInt(99);
        l.rate = Decimal::fromInt(100);
        l.quantity = Quantity::fromInt(1);
        l.amount = l.price;
        RetailSale s;
        s.lines = {l};
        s.warehouse = QStringLiteral("总仓");
        s.operatorName = QStringLiteral("收银员");
        s.due = l.amount;
        postRetailSale(fx.main(), s);
    }

    // The figure a box of each kind took from `typed`, read where it went (the till's line, the
    // stored row, the composed line); nothing when it took none.
    std::optional<QString> typeFigure(const QString &box, const QString &typed)
    {
        if (QStringList{"数量", "商品定价", "信用卡"}.contains(box))
            return typeIntoTill(box, typed);
        if (box == QStringLiteral("实付货款") || box == QStringLiteral("单价"))
            return typeIntoDocument(box, typed);
        if (box == QStringLiteral("零售价格")) {
            TFshangpin_list screen(dm());
            screen.show();
            ts::inOpenedDialog<QDialog>(
                this, [&] { ts::button(&screen, QStringLiteral("新增"))->click(); },
                [&](QDialog *e) {
                    ts::typeText(ts::child<QLineEdit>(e, QStringLiteral("Edit货号")), QStringLiteral("X1"));
                    ts::typeText(ts::child<QComboBox>(e, QStringLiteral("Combo颜色组"))->lineEdit(),
                                 QStringLiteral("基本"));
                    retype(ts::child<QLineEdit>(e, QStringLiteral("Edit零售价格")), typed);
                    ts::child<QPushButton>(e, QStringLiteral("Button1"))->click();
                });
            return stored(QStringLiteral("select 零售价格 from 商品列表 where 货号='X1'"));
        }
        Tkehu_list list(dm());
        list.show();
        if (box == QStringLiteral("充值金额")) {
            ts::inOpenedDialog<QDialog>(
                this, [&] { ts::child<QPushButton>(&list, QStringLiteral("Button账户充值"))->click(); },
                [&](QDialog *r) {
                    retype(ts::child<QLineEdit>(r, QStringLiteral("Edit充值")), typed);
                    ts::child<QPushButton>(r, QStringLiteral("Button1"))->click();
                });
            return stored(QStringLiteral("select 充值金额 from 充值记录"));
        }
        auto *e = ts::child<Tkehu_add>(&list, QStringLiteral("Tkehu_add"));
        ts::child<QPushButton>(&list, QStringLiteral("Button新建"))->click();
        ts::typeText(ts::child<QLineEdit>(e, QStringLiteral("Edit客户姓名")), QStringLiteral("会员"));
        retype(ts::child<QLineEdit>(e, QStringLiteral("Edit积分")), typed);
        ts::child<QPushButton>(e, QStringLiteral("Button1"))->click();
        return stored(QStringLiteral("select 积分 from 零售会员 where 客户姓名='会员'"));
    }

    // The first value a select returns; nothing when it returns no row.
    std::optional<QString> stored(const QString &sql, Connection *c = nullptr)
    {
        const QStringList values = ts::firstColumn(c ? *c : fx.main(), sql);
        return values.isEmpty() ? std::nullopt : std::optional<QString>(values.first());
    }

    // The till's quantity (F8), price (F2) and the credit card of a combined payment (F5, F3).
    std::optional<QString> typeIntoTill(const QString &box, const QString &typed)
    {
        TFxiaoshou_fukuan till(dm(), ctx);
        QLineEdit *article = ts::openTill(till);
        // At one yuan the line's amount is its quantity: the largest quantity makes an amount the
        // program keeps exactly.
        till.session().add({1, QStringLiteral("连衣裙"), QString(), Money::fromInt(1)}, QStringLiteral("S"),
                           QStringLiteral("红"));
        const Qt::Key key = box == QStringLiteral("数量")       ? Qt::Key_F8
                            : box == QStringLiteral("商品定价") ? Qt::Key_F2
                                                                : Qt::Key_F5;
        ts::inOpenedDialog<QDialog>(
            this, [&] { QTest::keyClick(article, key); },
            [&](QDialog *d) {
                if (key != Qt::Key_F5) {
                    retype(ts::child<QLineEdit>(d, QStringLiteral("Edit1")), typed);
                    QTest::keyClick(ts::child<QLineEdit>(d, QStringLiteral("Edit1")), Qt::Key_Return);
                    return;
                }
                QTest::keyClick(ts::child<QLineEdit>(d, QStringLiteral("Edit1")), Qt::Key_F3);
                retype(ts::child<QLineEdit>(d, QStringLiteral("Edit7")), typed);
                ts::button(d, QStringLiteral("确定"))->click();
            });
        if (key == Qt::Key_F5)
            return stored(QStringLiteral("select 信用卡收取 from 销售总表"));
        const SaleLine &l = till.session().lines().first();
        if (key == Qt::Key_F8)
            return l.quantity == Quantity::fromInt(1) ? std::nullopt
                                                      : std::optional<QString>(l.quantity.toString());
        return l.price == Money::fromInt(1) ? std::nullopt : std::optional<QString>(l.price.toString());
    }

    // The amount paid on a purchase receipt, and a wholesale line's price typed into its cell.
    std::optional<QString> typeIntoDocument(const QString &box, const QString &typed)
    {
        SizeColorMatrix piece({QStringLiteral("S")}, {QStringLiteral("红")});
        piece.set(QStringLiteral("S"), QStringLiteral("红"), Quantity::fromInt(1));
        std::unique_ptr<QDialog> screen;
        if (box == QStringLiteral("实付货款"))
            screen = std::make_unique<TFcaigou_jinhuo>(dm(), ctx);
        else
            screen = std::make_unique<TFshangpin_pifa>(dm(), ctx);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        addScratchLine(dm().ADOtemp(), box == QStringLiteral("实付货款") ? ScratchSide::In : ScratchSide::Out,
                       {1, QStringLiteral("连衣裙"), QStringLiteral("A100")}, piece);
        // The picker closed at once shows the composed line.
        ts::inOpenedDialog<QDialog>(
            this, [&] { ts::button(screen.get(), QStringLiteral("添加产品"))->click(); },
            [](QDialog *p) { ts::button(p, QStringLiteral("确定"))->click(); });
        ts::child<QComboBox>(screen.get(), QStringLiteral("ComboBox2"))->setCurrentIndex(0);
        QWidget *entryPage = ts::child<QTabWidget>(screen.get(), QStringLiteral("PageControl1"))->widget(0);
        if (box == QStringLiteral("实付货款")) {
            retype(ts::child<QLineEdit>(entryPage, QStringLiteral("Edit2")), typed);
            ts::button(screen.get(), QStringLiteral("保存"))->click();
            return stored(QStringLiteral("select 实付货款 from 出库入库总表"));
        }
        auto *lines = ts::child<QTableView>(entryPage, QStringLiteral("DBGrid1"));
        lines->setFocus();
        lines->setCurrentIndex(lines->model()->index(0, 4));
        QTest::keyClick(lines, Qt::Key_F2);
        auto *cell = qobject_cast<QLineEdit *>(lines->indexWidget(lines->currentIndex()));
        if (!cell)
            throw std::logic_error("no price cell editor opened");
        retype(cell, typed);
        QTest::keyClick(cell, Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const std::optional<QString> price =
            stored(QStringLiteral("select 单价 from 出库临时表"), &dm().ADOtemp());
        return price == QStringLiteral("0") ? std::nullopt : price;
    }

    // Types a count into the first cell of the receipt's entry grid and leaves it by Enter, or
    // straight by "确定"; then checks what the grid did with it.
    void typeCell(TFcaigou_jinhuo &receipt, const QString &typed, const QString &leave, bool taken)
    {
        auto *picker = ts::child<TFruku>(&receipt, QStringLiteral("Fruku"));
        auto *entry = picker->findChild<StockEntryDialog *>();
        QVERIFY(entry);
        ts::inModal(this, picker, [&](QWidget *) {
            auto *search = ts::child<QLineEdit>(picker, QStringLiteral("EditSearch"));
            ts::typeText(search, QStringLiteral("A100"));
            ts::settle(dm());
            ts::inModal(this, entry, [&](QWidget *) {
                auto *grid = ts::child<SizeColorGrid>(entry, QStringLiteral("StringGrid1"));
                grid->setFocus();
                grid->focusFirstCell();
                const QModelIndex first = grid->currentIndex();
                // The first key opens the cell's editor, which takes the rest.
                QTest::keyClicks(grid, typed.left(1));
                QWidget *editor = grid->indexWidget(first);
                QVERIFY(editor);
                QTest::keyClicks(editor, typed.mid(1));
                if (leave == QStringLiteral("enter"))
                    QTest::keyClick(editor, Qt::Key_Return);
                else
                    ts::button(entry, QStringLiteral("确定"))->click();
                QCoreApplication::processEvents();
                if (taken) {
                    QCOMPARE(grid->cellText(QStringLiteral("S"), QStringLiteral("红")), typed);
                    if (entry->isVisible())
                        ts::button(entry, QStringLiteral("确定"))->click();
                    QVERIFY(!entry->isVisible());
                    return;
                }
                // Not taken: the cell keeps nothing, the cursor stays in it with the text typed.
                QVERIFY(entry->isVisible());
                QCOMPARE(grid->cellText(QStringLiteral("S"), QStringLiteral("红")), QString());
                QCOMPARE(grid->currentIndex(), first);
                auto *still = qobject_cast<QLineEdit *>(grid->indexWidget(first));
                QVERIFY(still);
                QCOMPARE(still->text(), typed);
                QTest::keyClick(still, Qt::Key_Escape);
                ts::button(entry, QStringLiteral("取消"))->click();
            });
            QTest::keyClick(search, Qt::Key_Return);
            ts::button(picker, QStringLiteral("确定"))->click();
        });
        ts::button(&receipt, QStringLiteral("添加产品"))->click();
    }

private slots:
    void init()
    {
        fx.start();
        ctx = OperatorContext();
        ctx.operatorName = QStringLiteral("admin");
        ctx.department = QStringLiteral("总部");
        ctx.shopTitle = QStringLiteral("澜岳女装");
        ctx.pointsRate = Money::fromInt(1);
        fx.run(QStringLiteral("insert into 库房名称 (库房名称, 所属分店) values ('总仓', '总部')"));
        fx.run(QStringLiteral("insert into 供货商 (供货商名称, 我方应付金额) values ('四季青', 0)"));
        fx.run(QStringLiteral("insert into 批发客户资料 (客户名称, 我方应收金额) values ('张记', 0)"));
        fx.run(QStringLiteral("insert into 客户类型 (客户类型, 折扣率) values ('金卡', 9)"));
        fx.run(QStringLiteral("insert into 零售会员 (客户姓名, 手工编码, 客户类型, 帐户余额, 积分) values "
                              "('张三', 'VIP01', '金卡', 0, 0)"));
        fx.run(QStringLiteral("insert into 尺码规则 (尺码规则) values ('女装')"));
        fx.run(QStringLiteral("insert into 颜色组 (颜色组) values ('基本')"));
        fx.run(QStringLiteral("insert into 商品尺码 (尺码规则, 尺码) values ('女装', 'S'), ('女装', 'M')"));
        fx.run(QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('基本', '红'), ('基本', '黑')"));
        fx.run(
            QStringLiteral("insert into 商品列表 (商品名称, 货号, 尺码规则, 颜色组, 零售价格, 数量) values "
                           "('连衣裙', 'A100', '女装', '基本', 99, 0)"));
        setShopClock([this] { return QDateTime(today, QTime(10, 0)); });
    }
    void cleanup()
    {
        // Whatever a case posted or refused, the three levels of stock still agree.
        QCOMPARE(fx.stopAfterStockCheck(), QStringList());
    }

    // The birthday of a new member, typed and left by Tab, by Enter or straight by "确定".
    void birthday_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leave");  // "tab", "enter" or "" (确定 at once)
        QTest::addColumn<QString>("stored"); // the birthday stored, "" for none, "!" refused
        // clang-format off
        QTest::newRow("dashes, Tab") << "1990-12-13" << "tab" << "1990-12-13";
        QTest::newRow("eight digits, Enter") << "19901213" << "enter" << "1990-12-13";
        QTest::newRow("slashes, 确定") << "1990/12/13" << "" << "1990-12-13";
        QTest::newRow("dots") << "2026.12.13" << "tab" << "2026-12-13";
        QTest::newRow("one-digit month and day") << "1990-1-5" << "enter" << "1990-01-05";
        QTest::newRow("slashes, one digit") << "1990/1/5" << "" << "1990-01-05";
        QTest::newRow("in Chinese") << "1990年1月5日" << "tab" << "1990-01-05";
        QTest::newRow("full-width digits") << "１９９０－１２－１３" << "" << "1990-12-13";
        QTest::newRow("empty: no birthday") << "" << "tab" << "";
        QTest::newRow("no such day") << "1990-02-30" << "tab" << "!";
        QTest::newRow("month 13") << "1990-13-01" << "enter" << "!";
        QTest::newRow("seven digits") << "9901213" << "" << "!";
        QTest::newRow("the last digits lost") << "990/12/13" << "tab" << "!";
        QTest::newRow("letters") << "生日" << "" << "!";
        // clang-format on
    }
    void birthday()
    {
        QFETCH(QString, typed);
        QFETCH(QString, leave);
        QFETCH(QString, stored);
        Tkehu_list list(dm());
        list.show();
        auto *e = ts::child<Tkehu_add>(&list, QStringLiteral("Tkehu_add"));
        ts::child<QPushButton>(&list, QStringLiteral("Button新建"))->click();
        QApplication::setActiveWindow(e);
        ts::typeText(ts::child<QLineEdit>(e, QStringLiteral("Edit客户姓名")), QStringLiteral("会员"));
        auto *box = ts::child<DateBox>(e, QStringLiteral("DateTimePicker1"));
        QCOMPARE(box->text(), QString());
        box->setFocus();
        ts::typeText(box, typed);
        QCOMPARE(box->text(), typed); // every key arrived
        if (!leave.isEmpty()) {
            QTest::keyClick(box, leave == QStringLiteral("tab") ? Qt::Key_Tab : Qt::Key_Return);
            if (leave == QStringLiteral("tab"))
                QVERIFY(e->focusWidget() != box);
            // A date is shown in the box's own form once the box is left.
            QCOMPARE(box->text(), stored == QStringLiteral("!") ? typed : stored);
        }
        ts::child<QPushButton>(e, QStringLiteral("Button1"))->click();
        const QStringList members =
            fx.rows(QStringLiteral("select count(*) from 零售会员 where 客户姓名='会员'"));
        if (stored == QStringLiteral("!")) {
            QCOMPARE(msg().last(),
                     QStringLiteral("生日“%1”不是有效的日期（例如 2026-12-13）").arg(typed.trimmed()));
            QCOMPARE(members, QStringList({"0"}));
            QVERIFY(e->isVisible());
            QCOMPARE(e->focusWidget(), box);
            QCOMPARE(box->text(), typed); // nothing typed is dropped
            return;
        }
        QCOMPARE(msg().last(), QStringLiteral("保存成功"));
        Query q(fx.main(), QStringLiteral("select 生日, 生日月, 生日日 from 零售会员 where 客户姓名='会员'"));
        q.open();
        QCOMPARE(q.rowCount(), 1);
        const QDate d = QDate::fromString(stored, Qt::ISODate);
        QCOMPARE(q.value(QStringLiteral("生日")).asString(), stored);
        QCOMPARE(q.value(QStringLiteral("生日")).isNull(), stored.isEmpty());
        QCOMPARE(q.integer(QStringLiteral("生日月")), qint64(d.isValid() ? d.month() : 0));
        QCOMPARE(q.integer(QStringLiteral("生日日")), qint64(d.isValid() ? d.day() : 0));
    }

    // A birthday's calendar opens thirty years back, a period's at today; a day picked there is
    // the box's date.
    void calendarOpensWhereTheDateIsLikely()
    {
        Tkehu_list list(dm());
        list.show();
        auto *e = ts::child<Tkehu_add>(&list, QStringLiteral("Tkehu_add"));
        ts::child<QPushButton>(&list, QStringLiteral("Button新建"))->click();
        auto *birthday = ts::child<DateBox>(e, QStringLiteral("DateTimePicker1"));
        QTest::keyClick(birthday, Qt::Key_F4);
        auto *calendar = ts::child<QCalendarWidget>(birthday, QStringLiteral("calendar"));
        QVERIFY(calendar->isVisible());
        QCOMPARE(calendar->yearShown(), 1996);
        QCOMPARE(calendar->monthShown(), 4);
        QTest::keyClick(dayGrid(calendar), Qt::Key_Return);
        QVERIFY(!calendar->isVisible());
        QCOMPARE(birthday->date(), QDate(1996, 4, 9));
        QCOMPARE(birthday->text(), QStringLiteral("1996-04-09"));

        TFxiaoshou_chaxun query(dm());
        query.show();
        auto *from = ts::child<DateBox>(&query, QStringLiteral("DateTimePicker1"));
        QCOMPARE(from->date(), today);
        retype(from, QString());
        QTest::keyClick(from, Qt::Key_Down, Qt::AltModifier);
        calendar = ts::child<QCalendarWidget>(from, QStringLiteral("calendar"));
        QVERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), today);
        QTest::keyClick(dayGrid(calendar), Qt::Key_Left); // the day before
        QTest::keyClick(dayGrid(calendar), Qt::Key_Return);
        QCOMPARE(from->date(), today.addDays(-1));
    }

    // The period of the sales query, typed in any form; a period that does not read is refused
    // before anything is queried.
    void salesPeriod_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("lines"); // -1: refused
        QTest::addColumn<QString>("said");
        // clang-format off
        QTest::newRow("one day, two forms") << "2026/4/8" << "20260408" << 1 << "";
        QTest::newRow("three days") << "2026.04.07" << "2026-4-9" << 3 << "";
        QTest::newRow("no such start")
            << "2026-02-30" << "2026-04-09" << -1 << "开始日期“2026-02-30”不是有效的日期（例如 2026-12-13）";
        QTest::newRow("no end") << "2026-04-07" << "" << -1 << "请填写结束日期";
        // clang-format on
    }
    void salesPeriod()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, lines);
        QFETCH(QString, said);
        for (int day = 7; day <= 9; ++day)
            saleOn(QDate(2026, 4, day));
        TFxiaoshou_chaxun query(dm());
        query.show();
        QVERIFY(ts::child<QCheckBox>(&query, QStringLiteral("CheckBox1"))->isChecked());
        retype(ts::child<DateBox>(&query, QStringLiteral("DateTimePicker1")), from);
        retype(ts::child<DateBox>(&query, QStringLiteral("DateTimePicker2")), to);
        const int before = int(msg().messages.size());
        ts::button(&query, QStringLiteral("查询"))->click();
        ts::settle(dm());
        auto *grid = ts::child<QueryGrid>(&query, QStringLiteral("LinesGrid"));
        if (lines < 0) {
            QCOMPARE(msg().last(), said);
            QCOMPARE(grid->model()->rowCount(), 0);
            return;
        }
        QCOMPARE(int(msg().messages.size()), before);
        QCOMPARE(grid->model()->rowCount(), lines);
    }

    // The query page of the stock documents holds its period to the same rule.
    void documentQueryPeriod()
    {
        TFcaigou_jinhuo receipt(dm(), ctx);
        receipt.show();
        ts::child<QTabWidget>(&receipt, QStringLiteral("PageControl1"))->setCurrentIndex(1);
        auto *from = ts::child<DateBox>(&receipt, QStringLiteral("DateTimePicker2"));
        retype(from, QStringLiteral("2026-4-31"));
        ts::button(&receipt, QStringLiteral("查询"))->click();
        QCOMPARE(msg().last(), QStringLiteral("开始日期“2026-4-31”不是有效的日期（例如 2026-12-13）"));
        QCOMPARE(receipt.focusWidget(), from);
        const int before = int(msg().messages.size());
        retype(from, QStringLiteral("20260401"));
        ts::button(&receipt, QStringLiteral("查询"))->click();
        QCOMPARE(int(msg().messages.size()), before);
        QCOMPARE(from->date(), QDate(2026, 4, 1));
    }

    // Every kind of figure box takes a figure up to the bound and refuses one past it, naming
    // the box, before anything reaches the database: a barcode scanned into it is refused too.
    void figureBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        const struct {
            const char *name, *typed;
            bool taken;
        } values[] = {{"limit - 1", "99999999998", true},
                      {"limit", "99999999999.9999", true},
                      {"limit + 1", "100000000000", false},
                      {"a barcode scanned", "6901234567892", false}};
        for (const char *box :
             {"数量", "商品定价", "信用卡", "充值金额", "零售价格", "可用积分", "实付货款", "单价"})
            for (const auto &v : values)
                QTest::newRow(
                    qPrintable(QString::fromUtf8(box) + QStringLiteral(" <- ") + QString::fromUtf8(v.name)))
                    << QString::fromUtf8(box) << QString::fromUtf8(v.typed) << v.taken;
    }
    void figureBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        const std::optional<QString> took = typeFigure(box, typed);
        if (taken) {
            QCOMPARE(took, std::optional<QString>(typed));
            return;
        }
        QCOMPARE(took, std::nullopt);
        // The till's dialogs name their box before the figure, as they do for a figure that does
        // not read.
        const QString named =
            QStringList{"数量", "商品定价", "信用卡"}.contains(box) ? box + QStringLiteral("：") : box;
        QCOMPARE(msg().last(), named + QStringLiteral("“%1”超出范围，数值的大小必须小于一千亿").arg(typed));
    }

    // A cell of the stock entry grid: past the bound it is refused at once; above 99,999 pieces
    // it asks, and "否" leaves the count out of the grid with the cursor in its cell.
    void cells_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leave"); // "enter", or "ok" for 确定 while still typing
        QTest::addColumn<int>("answer");    // -1: no question
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("said");
        const QString asked =
            QStringLiteral("颜色“红”、尺码“S”的数量是 %1 件，超过了 99999 件。确实有这么多吗？");
        const QString past = QStringLiteral("颜色“红”、尺码“S”的数量“%1”超出范围，数值的大小必须小于一千亿");
        // clang-format off
        QTest::newRow("99,999: no question") << "99999" << "enter" << -1 << true << "";
        QTest::newRow("100,000 confirmed") << "100000" << "enter" << 1 << true << asked.arg("100000");
        QTest::newRow("100,000 not confirmed") << "100000" << "enter" << 0 << false << asked.arg("100000");
        QTest::newRow("100,000 by 确定, not confirmed") << "100000" << "ok" << 0 << false << asked.arg("100000");
        QTest::newRow("limit - 1") << "99999999998" << "enter" << 1 << true << asked.arg("99999999998");
        QTest::newRow("limit") << "99999999999" << "ok" << 1 << true << asked.arg("99999999999");
        QTest::newRow("limit + 1") << "100000000000" << "enter" << -1 << false << past.arg("100000000000");
        QTest::newRow("limit + 1 by 确定") << "100000000000" << "ok" << -1 << false << past.arg("100000000000");
        QTest::newRow("a barcode scanned") << "6901234567892" << "enter" << -1 << false << past.arg("6901234567892");
        // clang-format on
    }
    void cells()
    {
        QFETCH(QString, typed);
        QFETCH(QString, leave);
        QFETCH(int, answer);
        QFETCH(bool, taken);
        QFETCH(QString, said);
        if (answer >= 0)
            msg().answers = {answer == 1};
        TFcaigou_jinhuo receipt(dm(), ctx);
        receipt.show();
        typeCell(receipt, typed, leave, taken);
        // Asked or refused once, whichever way the cell was left.
        QCOMPARE(msg().messages, said.isEmpty() ? QStringList() : QStringList{said});
        const QStringList composed =
            ts::firstColumn(dm().ADOtemp(), QStringLiteral("select 数量 from 入库临时表"));
        QCOMPARE(composed, taken ? QStringList{typed} : QStringList());
    }

    // Two receipts of the largest count a cell takes leave the exact sum at the article's total,
    // its warehouse row and its size row, readable as a figure; a fraction taken from it after
    // stays exact as well.
    void twoReceiptsNearTheBound()
    {
        for (int i = 0; i < 2; ++i) {
            TFcaigou_jinhuo receipt(dm(), ctx);
            receipt.show();
            msg().answers = {true};
            typeCell(receipt, QStringLiteral("99999999999"), QStringLiteral("enter"), true);
            ts::child<QComboBox>(&receipt, QStringLiteral("ComboBox2"))->setCurrentIndex(0);
            retype(ts::child<DateBox>(&receipt, QStringLiteral("DateTimePicker1")),
                   QStringLiteral("2026.4.8"));
            ts::button(&receipt, QStringLiteral("保存"))->click();
            QCOMPARE(msg().last(), QStringLiteral("入库完毕"));
        }
        QCOMPARE(fx.rows(QStringLiteral("select 填表日期 from 出库入库总表")),
                 QStringList({"2026-04-08", "2026-04-08"}));
        QCOMPARE(fx.rows(QStringLiteral("select 数量 from 出库入库明细表 order by id")),
                 QStringList({"99999999999", "99999999999"}));
        const auto levels = [&] {
            QStringList out;
            for (const QString &sql :
                 {QStringLiteral("select 数量 from 商品列表 where id=1"),
                  QStringLiteral("select 数量 from 库存总表 where 商品编码=1 and 库房名称='总仓'"),
                  QStringLiteral(
                      "select 数量 from 库存尺码表 where 商品编码=1 and 商品尺码='S' and 颜色='红'")}) {
                Query q(fx.main(), sql);
                q.open();
                out << q.quantity(QStringLiteral("数量")).toString();
            }
            return out;
        };
        QCOMPARE(levels(), QStringList(3, QStringLiteral("199999999998")));
        Transaction tx(fx.main());
        const Quantity hair = Quantity::parse(u"-0.0001");
        BookGoodsStock(fx.main(), 1, QStringLiteral("总仓"), hair);
        BookSizeStock(fx.main(), 1, QStringLiteral("S"), QStringLiteral("红"), QStringLiteral("总仓"), hair);
        tx.commit();
        QCOMPARE(levels(), QStringList(3, QStringLiteral("199999999997.9999")));
    }

    // The question about a count is asked in Chinese, Yes or No, and a stray Enter answers No.
    void askingIsYesOrNo()
    {
        Msg::installChineseTranslations();
        fx.msg.reset(); // a person answers now
        bool shown = false;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = true;
            QVERIFY2(box->button(QMessageBox::Yes)->text().startsWith(QStringLiteral("是")),
                     qPrintable(box->button(QMessageBox::Yes)->text()));
            QVERIFY2(box->button(QMessageBox::No)->text().startsWith(QStringLiteral("否")),
                     qPrintable(box->button(QMessageBox::No)->text()));
            QTest::keyClick(box, Qt::Key_Return);
        });
        const bool yes = Msg::ask(nullptr, QStringLiteral("确实有这么多吗？"));
        fx.msg = std::make_unique<MessageRecorder>();
        QVERIFY(shown);
        QVERIFY(!yes);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestTypedInput>(e); });
}
#include "test_typedinput.moc"
