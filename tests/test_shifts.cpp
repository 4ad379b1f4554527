// Shifts at the till on both engines: the figures a handover records to the fen, every receipt in
// exactly one shift (also while another connection posts), a shift found again after a crash,
// one operator on two workstations, the day's close, the report and the export, and the till's
// keys from the opening float to the handover.
#include "TestSupport.h"
#include "checkout/ReceiptPrinting.h"
#include "checkout/Ujiaoban.h"
#include "checkout/Uxiaoshou_fukuan.h"
#include "core/Clock.h"
#include "core/Members.h"
#include "core/OperatorContext.h"
#include "core/ReceiptRenderer.h"
#include "core/ShiftReport.h"
#include "core/Shifts.h"
#include "core/TillSession.h"
#include "core/XlsxReader.h"
#include "db/Query.h"
#include "db/Udm.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <thread>

using namespace db;
using namespace core;
using namespace ui;

namespace {
const SaleGoods kDress{1, QStringLiteral("连衣裙"), QStringLiteral("裙装"), Money::fromInt(99)};
} // namespace

class TestShifts : public QObject {
    Q_OBJECT
public:
    explicit TestShifts(Engine e) : fx(e) {}

private:
    ts::ScreenFixture fx;
    OperatorContext ctx;

    Connection &main() { return fx.main(); }
    QString one(const QString &sql) { return fx.one(sql); }

    OperatorContext at(const QString &workstation, const QString &op = QStringLiteral("小李"))
    {
        OperatorContext c = ctx;
        c.workstation = workstation;
        c.operatorName = op;
        return c;
    }

    // A sale of `pieces` dresses at `price` each on the context's till, paid as `page` says:
    // cash, or `stored` from VIP05 and the rest in cash.
    PostedRetailSale sell(const OperatorContext &c, int pieces, const QString &price, const QString &stored = QString())
    {
        TillSession s(main(), fx.dm->ADOtemp(), c);
        s.deleteAll();
        s.setWarehouse(QStringLiteral("总仓"));
        if (!stored.isEmpty())
            s.takeMember(memberByCard(main(), QStringLiteral("VIP05")));
        s.add(kDress, QStringLiteral("S"), QStringLiteral("红"));
        s.setQuantity(0, Quantity::fromInt(pieces));
        s.setPrice(0, Money::parse(price));
        RetailPayment p;
        if (stored.isEmpty()) {
            p.tendered = s.total();
        } else {
            p.page = RetailPayment::Page::Combined;
            p.stored = Money::parse(stored);
            p.cash = s.total() - p.stored;
        }
        return s.settle(p);
    }

    void recharge(const OperatorContext &c, const QString &amount)
    {
        Recharge r;
        r.memberId = fx.one(QStringLiteral("select id from 零售会员")).toLongLong();
        r.name = QStringLiteral("王五");
        r.amount = Money::parse(amount);
        r.at = shopNow();
        r.operatorName = c.operatorName;
        r.workstation = c.workstation;
        r.branch = c.department;
        postRecharge(main(), r);
    }

    // Returns back 1 dress of the receipt at the context's till.
    void takeOneBack(const OperatorContext &c, const QString &number)
    {
        TillSession s(main(), fx.dm->ADOtemp(), c);
        s.deleteAll();
        s.setWarehouse(QStringLiteral("总仓"));
        const ReturnableReceipt r = readReturnableReceipt(main(), number);
        s.takeBack(r, {{r.lines[0], Quantity::fromInt(1)}});
        s.settle(RetailPayment());
    }

    // Every receipt of a closed shift is marked, every other one is not, and what the shift
    // recorded is what its receipts add up to.
    void checkShiftsWhole()
    {
        QCOMPARE(one(QStringLiteral("select count(*) from 销售总表 h where (h.交班完毕 = '是') <> exists (select 1 "
                                    "from 交班记录 s where s.id = h.班次编号 and s.状态 = '已交班')")),
                 QStringLiteral("0"));
        QCOMPARE(one(QStringLiteral(
                     "select count(*) from 交班记录 s where s.状态 = '已交班' and (s.现金收入 <> (select "
                     "coalesce(sum(现金收入), 0) from 销售总表 h where h.班次编号 = s.id) or s.单数 + s.退货单数 <> "
                     "(select count(*) from 销售总表 h where h.班次编号 = s.id))")),
                 QStringLiteral("0"));
    }

private slots:
    void init()
    {
        fx.start();
        fx.run(QStringLiteral("insert into 库房名称 (库房名称, 所属分店) values ('总仓', '总部')"));
        fx.run(QStringLiteral("insert into 商品尺码 (尺码规则, 尺码) values ('女装', 'S')"));
        fx.run(QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('基本', '红')"));
        fx.run(QStringLiteral("insert into 商品列表 (商品名称, 商品类别, 货号, 尺码规则, 颜色组, 零售价格, 预设进价, 数量) "
                              "values ('连衣裙', '裙装', 'A100', '女装', '基本', 99, 40, 0)"));
        fx.run(QStringLiteral("insert into 零售会员 (客户姓名, 手工编码, 客户类型, 帐户余额, 积分) values "
                              "('王五', 'VIP05', '', 1000, 0)"));
        ctx = OperatorContext();
        ctx.operatorName = QStringLiteral("小李");
        ctx.department = QStringLiteral("总部");
        ctx.shopTitle = QStringLiteral("澜岳女装");
        ctx.pointsRate = Money::fromInt(1);
        ctx.pointsRounding = QStringLiteral("是");
        setShopClock([] { return QDateTime(QDate(2026, 12, 13), QTime(9, 30)); });
    }
    void cleanup()
    {
        setShopClock({});
        fx.stop();
    }

    void aHandoverCountsItsShiftToTheFen_data()
    {
        QTest::addColumn<QString>("openingFloat");
        QTest::addColumn<bool>("business"); // sales, a return, a recharge
        QTest::addColumn<QString>("counted");
        QTest::addColumn<QString>("expected"); // 应有现金
        QTest::addColumn<QString>("overShort");
        QTest::newRow("a shift with no sale") << "200" << false << "200" << "200" << "0";
        // 100 + cash 0.3 × 3 + 10.3 + 0.1 − 0.1 (back) + 200 recharged.
        QTest::newRow("sales, a return and a recharge, short by a fen")
            << "100" << true << "311.19" << "311.2" << "短 0.01";
        QTest::newRow("over") << "0.1" << true << "300" << "211.3" << "长 88.7";
    }
    void aHandoverCountsItsShiftToTheFen()
    {
        QFETCH(QString, openingFloat);
        QFETCH(bool, business);
        QFETCH(QString, counted);
        QFETCH(QString, expected);
        QFETCH(QString, overShort);
        const OperatorContext till = at(QStringLiteral("台1"));
        const Shift opened = startShift(main(), till.operatorName, till.workstation, till.department,
                                        Money::parse(openingFloat));
        // Another workstation's sale belongs to its own shift.
        sell(at(QStringLiteral("台2")), 1, QStringLiteral("99"));
        if (business) {
            for (int i = 0; i < 3; ++i)
                sell(till, 1, QStringLiteral("0.3"));
            const QString withStored = sell(till, 1, QStringLiteral("60.3"), QStringLiteral("50")).number;
            takeOneBack(till, sell(till, 1, QStringLiteral("0.1")).number);
            recharge(till, QStringLiteral("200"));
            QVERIFY(!withStored.isEmpty());
        }
        const Shift closed = handOver(main(), opened.id, Money::parse(counted), QStringLiteral("100×3"));
        QCOMPARE(closed.figures.expectedCash().toString(), expected);
        QCOMPARE(overShortText(closed.overShort), overShort);
        QCOMPARE(closed.state, kShiftClosed);
        if (business) {
            QCOMPARE(closed.figures.receipts, 5);
            QCOMPARE(closed.figures.returns, 1);
            QCOMPARE(closed.figures.taken.stored, Money::fromInt(50));
            QCOMPARE(closed.figures.returned, Money::parse(u"0.1"));
            QCOMPARE(closed.figures.rechargeCash, Money::fromInt(200));
        }
        checkShiftsWhole();
        // The other workstation's shift is still open, its receipt not handed over.
        QCOMPARE(one(QStringLiteral("select count(*) from 销售总表 where 交班完毕='否'")), QStringLiteral("1"));
        QVERIFY(openShiftOf(main(), till.operatorName, QStringLiteral("台2")).has_value());
        // Closed is closed: a second handover is refused, a correction is a note.
        QCOMPARE(ts::refusalOf([&] { handOver(main(), opened.id, Money(), QString()); }),
                 QStringLiteral("这一班已经交班，不能再交"));
        addShiftNote(main(), opened.id, QStringLiteral("少点了一张一元"));
        addShiftNote(main(), opened.id, QStringLiteral("已找到"));
        QVERIFY(one(QStringLiteral("select 备注 from 交班记录 where id=%1").arg(opened.id)).contains(QStringLiteral("；")));
        QCOMPARE(one(QStringLiteral("select 实点现金 from 交班记录 where id=%1").arg(opened.id)), counted);
    }

    void whatIsRefused()
    {
        const OperatorContext till = at(QStringLiteral("台1"));
        QCOMPARE(ts::refusalOf([&] { startShift(main(), till.operatorName, till.workstation, till.department, Money::fromInt(-1)); }),
                 QStringLiteral("备用金不能为负数"));
        startShift(main(), till.operatorName, till.workstation, till.department, Money());
        QCOMPARE(ts::refusalOf([&] { startShift(main(), till.operatorName, till.workstation, till.department, Money()); }),
                 QStringLiteral("小李（工作站 台1）已在当班，不能重复开班"));
        QCOMPARE(ts::refusalOf([&] { handOver(main(), openShiftOf(main(), till.operatorName, till.workstation)->id, Money::fromInt(-5), QString()); }),
                 QStringLiteral("实点现金不能为负数"));
    }

    // A sale without an open shift opens one with no float; a crash loses no shift: the next
    // start finds it open with what it took.
    void aShiftOutlivesACrash()
    {
        const OperatorContext till = at(QStringLiteral("台1"));
        sell(till, 2, QStringLiteral("10"));
        std::optional<Shift> open = openShiftOf(main(), till.operatorName, till.workstation);
        QVERIFY(open.has_value());
        QCOMPARE(open->figures.openingFloat, Money());
        fx.dm.reset(); // the program gone without a word; started again on the same data
        fx.dm = std::make_unique<TDM>(AppPaths::forFolder(fx.dir->path()));
        fx.dm->createUpgraded();
        open = openShiftOf(main(), till.operatorName, till.workstation);
        QVERIFY(open.has_value());
        QCOMPARE(open->figures.taken.cash, Money::fromInt(20));
        QCOMPARE(open->figures.receipts, 1);
    }

    // One operator logged in on two workstations has two shifts, each handed over alone.
    void oneOperatorOnTwoWorkstations()
    {
        const OperatorContext a = at(QStringLiteral("台1")), b = at(QStringLiteral("台2"));
        sell(a, 1, QStringLiteral("10"));
        sell(b, 1, QStringLiteral("20"));
        const Shift closedA = handOver(main(), openShiftOf(main(), a.operatorName, a.workstation)->id,
                                       Money::fromInt(10), QString());
        QCOMPARE(closedA.figures.taken.cash, Money::fromInt(10));
        QCOMPARE(openShiftOf(main(), b.operatorName, b.workstation)->figures.taken.cash, Money::fromInt(20));
        checkShiftsWhole();
    }

    // Another connection posts while the shift is handed over: each of its receipts lands in the
    // closed shift and is marked, or in the next one, never in both or neither.
    void aHandoverWhileAnotherTillPosts()
    {
        const OperatorContext till = at(QStringLiteral("台1"));
        startShift(main(), till.operatorName, till.workstation, till.department, Money());
        std::unique_ptr<Connection> other = ts::secondConnection(*fx.dm);
        std::atomic<int> posted{0};
        std::atomic<bool> failed{false};
        std::thread poster([&] {
            for (int i = 0; i < 40; ++i) {
                RetailSale s;
                s.warehouse = QStringLiteral("总仓");
                s.operatorName = till.operatorName;
                s.workstation = till.workstation;
                s.branch = till.department;
                SaleLine l;
                l.goodsCode = 1;
                l.goodsName = QStringLiteral("连衣裙");
                l.size = QStringLiteral("S");
                l.color = QStringLiteral("红");
                l.price = l.listPrice = Money::fromInt(1);
                l.rate = Decimal::fromInt(100);
                l.quantity = Quantity::fromInt(1);
                l.amount = l.price;
                s.lines = {l};
                s.due = l.amount;
                s.payment.tendered = s.due;
                try {
                    postRetailSale(*other, s);
                    ++posted;
                } catch (const AppError &) {
                    failed = true;
                }
            }
        });
        while (posted < 10 && !failed)
            QThread::msleep(1);
        const Shift closed = handOver(main(), openShiftOf(main(), till.operatorName, till.workstation)->id,
                                      Money(), QString());
        poster.join();
        QVERIFY(!failed);
        const std::optional<Shift> next = openShiftOf(main(), till.operatorName, till.workstation);
        const qint64 later = next ? next->figures.receipts : 0;
        QCOMPARE(closed.figures.receipts + later, 40);
        QCOMPARE(closed.figures.taken.cash, Money::fromInt(int(closed.figures.receipts)));
        checkShiftsWhole();
    }

    void theDayCloseAddsUpTheBranch()
    {
        const OperatorContext li = at(QStringLiteral("台1")), wang = at(QStringLiteral("台2"), QStringLiteral("小王"));
        startShift(main(), li.operatorName, li.workstation, li.department, Money::fromInt(100));
        sell(li, 2, QStringLiteral("10.5"));
        sell(wang, 1, QStringLiteral("7"));
        handOver(main(), openShiftOf(main(), li.operatorName, li.workstation)->id, Money::fromInt(120), QString());
        DayClose d = dayClose(main(), QDate(2026, 12, 13), QStringLiteral("总部"));
        QVERIFY(d.anyOpen); // 小王 has not handed over
        QCOMPARE(d.shifts.size(), 2);
        QCOMPARE(d.total.taken.cash, Money::fromInt(28));
        QCOMPARE(d.total.openingFloat, Money::fromInt(100));
        QCOMPARE(d.overShort, Money::fromInt(-1));
        QCOMPARE(d.operators.size(), 2);
        QCOMPARE(d.categories.size(), 1);
        QCOMPARE(d.categories[0].pieces, Quantity::fromInt(3));
        QCOMPARE(d.categories[0].amount, Money::fromInt(28));
        QVERIFY(dayClose(main(), QDate(2026, 12, 14), QString()).shifts.isEmpty());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("日结.xlsx"));
        exportDayClose(d, path);
        XlsxReader r(path);
        int row = 0;
        QStringList cells, all;
        while (r.nextRow(&row, &cells))
            all << cells.join(QLatin1Char('|'));
        QVERIFY2(all.join(QLatin1Char('\n')).contains(QStringLiteral("合计|2|0|28|0|28|")), qPrintable(all.join('\n')));
        exportShifts(shiftsBetween(main(), QDate(2026, 12, 13), QDate(2026, 12, 13), QString()), path);
        XlsxReader again(path);
        int rows = 0;
        while (again.nextRow(&row, &cells))
            ++rows;
        QCOMPARE(rows, 3);
    }

    void theReportPrintsTheShift()
    {
        const OperatorContext till = at(QStringLiteral("台1"));
        startShift(main(), till.operatorName, till.workstation, till.department, Money::fromInt(100));
        sell(till, 1, QStringLiteral("58.5"));
        const Shift closed = handOver(main(), openShiftOf(main(), till.operatorName, till.workstation)->id,
                                      Money::fromInt(150), QStringLiteral("100×1，50×1"));
        const ReceiptSale r = shiftReport(closed, ctx.shopTitle);
        const QDateTime now;
        QCOMPARE(r.variable(QStringLiteral("应有现金"), now), QStringLiteral("158.5"));
        QCOMPARE(r.variable(QStringLiteral("长短款"), now), QStringLiteral("短 8.5"));
        QCOMPARE(r.variable(QStringLiteral("工作站"), now), QStringLiteral("台1"));
        const ReceiptTemplate t = defaultReceiptTemplate(kShiftReportTemplate);
        for (const QString &v : shiftReportVariableNames())
            QVERIFY2(!receiptItemText(QStringLiteral("[%1]").arg(v), r, QDateTime::currentDateTime()).startsWith('['),
                     qPrintable(v));
        QVERIFY(!receiptImage(t, r, 8, now).isNull());
        // Printed through Qt into a PDF whose text reads back.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("交班.pdf"));
        QVERIFY(printReceipt(r, t, 1, ReceiptTarget::pdf(pdf)).ok);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(20000));
        const QString said = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(said.contains(QStringLiteral("交班报表")) && said.contains(QStringLiteral("短 8.5")), qPrintable(said));
        if (qEnvironmentVariableIsSet("LANYUE_KEEP_REPORT"))
            QFile::copy(pdf, qEnvironmentVariable("LANYUE_KEEP_REPORT"));
    }

    // A drawer counted as one sum, without notes, from "日常销售" → "交班".
    void aCountTypedAsOneSum()
    {
        ctx.workstation = QStringLiteral("台1");
        sell(ctx, 1, QStringLiteral("99"));
        TFjiaoban handover(*fx.dm, ctx);
        QVERIFY(handover.prepare());
        handover.show();
        auto *total = ts::child<QLineEdit>(&handover, QStringLiteral("EditCounted"));
        QTest::keyClicks(total, QStringLiteral("98.5"));
        QTest::keyClick(total, Qt::Key_Return);
        auto *figures = ts::child<QLabel>(&handover, QStringLiteral("LabelFigures"));
        QVERIFY2(figures->text().contains(QStringLiteral("实点现金</td><td align=right><b>98.5")), qPrintable(figures->text()));
        QVERIFY2(figures->text().contains(QStringLiteral("短 0.5")), qPrintable(figures->text()));
        // Letters among the notes are said, and nothing moves on.
        ts::child<QPushButton>(&handover, QStringLiteral("ButtonRecount"))->click();
        QTest::keyClicks(ts::child<QLineEdit>(&handover, QStringLiteral("EditNote2")), QStringLiteral("x"));
        handover.countDone();
        QCOMPARE(fx.msg->last(), QStringLiteral("张数“x”不是整数"));
        // A count no drawer holds is said too, and nothing moves on.
        auto *fifties = ts::child<QLineEdit>(&handover, QStringLiteral("EditNote2"));
        fifties->selectAll();
        QTest::keyClicks(fifties, QStringLiteral("999999999999999999"));
        const int said = int(fx.msg->messages.size());
        handover.countDone();
        QCOMPARE(int(fx.msg->messages.size()), said + 1);
        QVERIFY(!figures->isVisible());
    }

    // The till by keys: the float asked at the first showing, a sale, F11, a count by notes
    // that is corrected once, then F5 to see the figures and F5 to hand over.
    void theTillFromFloatToHandover()
    {
        ctx.workstation = QStringLiteral("台1");
        TFxiaoshou_fukuan till(*fx.dm, ctx);
        // The float is asked for once the till is on screen.
        bool asked = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *d = qobject_cast<TFkaiban *>(QApplication::activeModalWidget());
            if (!d)
                return;
            poll.stop();
            asked = true;
            auto *box = ts::child<QLineEdit>(d, QStringLiteral("EditFloat"));
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("200"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        poll.start(10);
        till.show();
        QApplication::setActiveWindow(&till);
        QTRY_VERIFY(asked);
        QCOMPARE(openShiftOf(main(), ctx.operatorName, ctx.workstation)->figures.openingFloat, Money::fromInt(200));
        sell(ctx, 1, QStringLiteral("99"));
        auto *handover = ts::child<TFjiaoban>(&till, QStringLiteral("Fjiaoban"));
        ts::inModal(this, handover, [&](QWidget *) {
            auto *hundreds = ts::child<QLineEdit>(handover, QStringLiteral("EditNote1"));
            QTest::keyClicks(hundreds, QStringLiteral("3"));
            QTest::keyClick(hundreds, Qt::Key_F5);
            auto *figures = ts::child<QLabel>(handover, QStringLiteral("LabelFigures"));
            QVERIFY2(figures->text().contains(QStringLiteral("299")), qPrintable(figures->text()));
            ts::child<QPushButton>(handover, QStringLiteral("ButtonRecount"))->click();
            hundreds->selectAll();
            QTest::keyClicks(hundreds, QStringLiteral("2"));
            auto *ones = ts::child<QLineEdit>(handover, QStringLiteral("EditNote6"));
            QTest::keyClicks(ones, QStringLiteral("99"));
            QTest::keyClick(ones, Qt::Key_F5);
            QVERIFY2(figures->text().contains(QStringLiteral("实点现金</td><td align=right><b>299")),
                     qPrintable(figures->text()));
            QTest::keyClick(figures, Qt::Key_F5);
        });
        QTest::keyClick(ts::child<QLineEdit>(ts::child(&till, QStringLiteral("PanelTop")), QStringLiteral("Edit1")),
                        Qt::Key_F11);
        QCOMPARE(one(QStringLiteral("select 长短款 from 交班记录")), QStringLiteral("0"));
        QCOMPARE(one(QStringLiteral("select 点钞明细 from 交班记录")), QStringLiteral("100×2，1×99"));
        QVERIFY(fx.msg->last().startsWith(QStringLiteral("交班完毕")));
        QVERIFY(!till.isVisible());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestShifts>(e); });
}

#include "test_shifts.moc"
