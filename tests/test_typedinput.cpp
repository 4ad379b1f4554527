// What people type into the date boxes, driven through the real boxes with keys on both engines:
// every usual way of writing a date is taken and stored, anything else is refused with a message
// naming the box before anything is saved, and the calendar opens where the date is likely to be.
#include "TestSupport.h"
#include "checkout/Uxiaoshou_chaxun.h"
#include "core/Clock.h"
#include "core/OperatorContext.h"
#include "core/RetailPosting.h"
#include "db/Query.h"
#include "members/Ukehu_add.h"
#include "members/Ukehu_list.h"
#include "shell/DateBox.h"
#include "shell/PagedTableModel.h"
#include "shell/QueryGrid.h"
#include "stock/Ucaigou_jinhuo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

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

private slots:
    void init()
    {
        fx.start();
        ctx = OperatorContext();
        ctx.operatorName = QStringLiteral("admin");
        ctx.department = QStringLiteral("总部");
        fx.run(QStringLiteral("insert into 库房名称 (库房名称, 所属分店) values ('总仓', '总部')"));
        fx.run(QStringLiteral("insert into 供货商 (供货商名称, 我方应付金额) values ('四季青', 0)"));
        fx.run(QStringLiteral("insert into 商品尺码 (尺码规则, 尺码) values ('女装', 'S'), ('女装', 'M')"));
        fx.run(QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('基本', '红'), ('基本', '黑')"));
        fx.run(
            QStringLiteral("insert into 商品列表 (商品名称, 货号, 尺码规则, 颜色组, 零售价格, 数量) values "
                           "('连衣裙', 'A100', '女装', '基本', 99, 0)"));
        setShopClock([this] { return QDateTime(today, QTime(10, 0)); });
    }
    void cleanup()
    {
        const QStringList unbalanced = ts::unbalancedStock(fx.main());
        setShopClock({});
        fx.stop();
        QCOMPARE(unbalanced, QStringList());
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
        const QStringList members = fx.rows(QStringLiteral("select count(*) from 零售会员"));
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
        Query q(fx.main(), QStringLiteral("select 生日, 生日月, 生日日 from 零售会员"));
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
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestTypedInput>(e); });
}
#include "test_typedinput.moc"
