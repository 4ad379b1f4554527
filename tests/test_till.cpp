// The till driven with real keys on both engines: ringing up, the line adjustments, the member,
// each page of the payment prompt with what the posting writes, a failed posting, the devices.
#include "FakeDevices.h"
#include "TestSupport.h"
#include "checkout/Uchengpi_dazhe.h"
#include "checkout/Udanjia.h"
#include "checkout/Udazhe.h"
#include "checkout/Uhuiyuan.h"
#include "checkout/Ushangpin_xuanze.h"
#include "checkout/Ushoukuan_tishi.h"
#include "checkout/Ushuliang.h"
#include "checkout/Uxiaoshou_fukuan.h"
#include "core/Clock.h"
#include "core/OperatorContext.h"
#include "core/Receipt.h"
#include "core/RetailPosting.h"
#include "core/TillSession.h"
#include "db/Query.h"
#include "shell/QueryGrid.h"
#include "shell/SizeColorGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <unistd.h>

using namespace db;
using namespace core;
using namespace ui;

class TestTill : public QObject {
    Q_OBJECT
public:
    explicit TestTill(Engine e) : fx(e), engine(e) {}

private:
    ts::ScreenFixture fx;
    Engine engine;
    TDM *dm = nullptr;
    MessageRecorder *msg = nullptr;
    OperatorContext ctx;
    std::unique_ptr<TFxiaoshou_fukuan> till;
    FakeCustomerDisplay *display = nullptr;
    FakeCashDrawer *drawer = nullptr;

    void run(const QString &sql) { Query(dm->main(), sql).exec(); }
    QStringList rows(const QString &sql) { return ts::firstColumn(dm->main(), sql); }
    QString one(const QString &sql) { return rows(sql).value(0); }
    QStringList joined(const QString &sql) { return ts::joinedRows(dm->main(), sql); }
    // Goods total = sum of its warehouse rows; each warehouse row = sum of its size rows.
    void checkStock() { QCOMPARE(ts::unbalancedStock(dm->main()), QStringList()); }

    // What the rules said when they refused `work`; "" when they did not.
    static QString refusal(const std::function<void()> &work)
    {
        try {
            work();
        } catch (const Refusal &r) {
            return r.text;
        }
        return QString();
    }

    // The till's own widgets and dialogs, by name.
    template <class W = QWidget>
    W *named(const char *name) const
    {
        return ts::child<W>(till.get(), QString::fromUtf8(name));
    }
    QLineEdit *article() const { return ts::child<QLineEdit>(named("PanelTop"), QStringLiteral("Edit1")); }
    QLabel *total() const { return named<QLabel>("LabelTotal"); }
    QComboBox *guide() const { return named<QComboBox>("ComboBox1"); }
    QTableView *linesView() const { return named<QTableView>("DBGrid1"); }
    QLineEdit *memberBox(int i) const
    {
        return named<QLineEdit>(qPrintable(QStringLiteral("EditMember%1").arg(i + 1)));
    }
    TFshangpin_xuanze *picker() const { return named<TFshangpin_xuanze>("Fshangpin_xuanze"); }
    TFshoukuan_tishi *prompt() const { return named<TFshoukuan_tishi>("Fshoukuan_tishi"); }
    TillSession &sale() const { return till->session(); }

    // The widget of the till that has the focus (keys go to the till, not to a closed dialog).
    QWidget *focus()
    {
        QWidget *w = QApplication::focusWidget();
        return w && w->window() == till.get() ? w : article();
    }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), Qt::Key(k), m); }

    // Types an article number and Enter, then picks a cell of the size/colour picker with arrows.
    void ring(const QString &articleNumber, int right = 0, int down = 0)
    {
        ts::typeText(article(), articleNumber);
        ts::settle(*dm);
        ts::inModal(this, picker(), [this, right, down](QWidget *) {
            for (int i = 0; i < right; ++i)
                QTest::keyClick(ts::child(picker(), QStringLiteral("StringGrid1")), Qt::Key_Right);
            for (int i = 0; i < down; ++i)
                QTest::keyClick(ts::child(picker(), QStringLiteral("StringGrid1")), Qt::Key_Down);
            QTest::keyClick(ts::child(picker(), QStringLiteral("StringGrid1")), Qt::Key_Return);
        });
        QTest::keyClick(article(), Qt::Key_Return);
    }

    // F5, then `steps` in the payment prompt.
    void payWith(const std::function<void(TFshoukuan_tishi *)> &steps)
    {
        ts::inModal(this, prompt(), [this, steps](QWidget *) { steps(prompt()); });
        QTest::keyClick(article(), Qt::Key_F5);
    }

    static void setBox(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // A dialog's box by the name the dialog gives it ("Edit1" ...).
    static QLineEdit *edit(const QWidget *dialog, const char *name)
    {
        return ts::child<QLineEdit>(dialog, QString::fromLatin1(name));
    }
    // The payment prompt's boxes the cases come back to most.
    static QLineEdit *tendered(const QWidget *prompt) { return edit(prompt, "Edit1"); }
    static QLineEdit *cash(const QWidget *prompt) { return edit(prompt, "Edit4"); }
    static QLineEdit *stored(const QWidget *prompt) { return edit(prompt, "Edit6"); }

private slots:
    void init()
    {
        fx.start();
        dm = fx.dm.get();
        msg = fx.msg.get();
        run(QStringLiteral("insert into 库房名称 (库房名称, 所属分店) values ('总仓', '总部')"));
        run(QStringLiteral("insert into 导购员 (姓名) values ('小王')"));
        run(QStringLiteral("insert into 商品尺码 (尺码规则, 尺码) values ('女装', 'S'), ('女装', 'M')"));
        run(QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('基本', '红'), ('基本', '黑')"));
        run(QStringLiteral(
            "insert into 商品列表 (商品名称, 商品类别, 货号, 尺码规则, 颜色组, 零售价格, 预设进价, 数量) values "
            "('连衣裙', '裙装', 'A100', '女装', '基本', 99, 40, 0), "
            "('衬衫', '上衣', 'B200', '女装', '基本', 200, 80.5, 0)"));
        run(QStringLiteral("insert into 客户类型 (客户类型, 折扣率) values ('金卡', 8.5)"));
        run(QStringLiteral("insert into 零售会员 (客户姓名, 手工编码, 客户类型, 帐户余额, 积分) values "
                           "('张三', 'VIP01', '金卡', 500, 10), ('李四', 'VIP011', '没有的类型', 0, 0)"));
        ctx = OperatorContext();
        ctx.operatorName = QStringLiteral("admin");
        ctx.department = QStringLiteral("总部");
        ctx.shopTitle = QStringLiteral("澜岳女装");
        ctx.pointsRate = Money::fromInt(1);
        ctx.pointsRounding = QStringLiteral("是");
        setShopClock([] { return QDateTime(QDate(2026, 4, 9), QTime(15, 30)); });
        till = std::make_unique<TFxiaoshou_fukuan>(*dm, ctx, nullptr);
        auto d = std::make_unique<FakeCustomerDisplay>();
        auto k = std::make_unique<FakeCashDrawer>();
        display = d.get();
        drawer = k.get();
        till->setDevices(std::move(d), std::move(k));
        till->show();
        QApplication::setActiveWindow(till.get());
        article()->setFocus();
    }
    void cleanup()
    {
        till.reset();
        setShopClock({});
        fx.stop();
    }

    void ringingUp()
    {
        QCOMPARE(named<QComboBox>("ComboBox2")->currentText(), QStringLiteral("总仓"));
        ring(QStringLiteral("A100"));
        ring(QStringLiteral("a100"));
        ring(QStringLiteral("A1"), 0, 1); // another colour: another line
        QCOMPARE(sale().count(), 2);
        QCOMPARE(sale().lines()[0].quantity, Quantity::fromInt(2));
        QCOMPARE(sale().lines()[0].amount, Money::fromInt(198));
        QCOMPARE(sale().lines()[1].color, QStringLiteral("黑"));
        QCOMPARE(total()->text(), QStringLiteral("297"));
        QCOMPARE(display->totals, QStringList({"99", "198", "297"}));
        QCOMPARE(article()->text(), QString());
        // Space opens the drawer and is never typed.
        key(Qt::Key_Space);
        QCOMPARE(drawer->opened, 1);
        QCOMPARE(article()->text(), QString());
        // Delete takes the current line; End all of them, without telling the display.
        key(Qt::Key_Delete);
        QCOMPARE(sale().count(), 1);
        key(Qt::Key_End);
        QCOMPARE(sale().count(), 0);
        QCOMPARE(total()->text(), QStringLiteral("0"));
        QCOMPARE(display->totals.size(), 3);
        // Enter on a text whose list has not come yet acts on that whole text, not a shorter one.
        ts::typeText(article(), QStringLiteral("B2"));
        ts::inModal(this, picker(), [this](QWidget *) {
            QTest::keyClick(ts::child(picker(), QStringLiteral("StringGrid1")), Qt::Key_Return);
        });
        QTest::keyClick(article(), Qt::Key_Return);
        QCOMPARE(sale().lines().value(0).goodsName, QStringLiteral("衬衫"));
        QVERIFY(msg->messages.isEmpty());
        // A number that matches nothing adds nothing: a beep, no box, and the text stays
        // selected so that the next scan replaces it.
        ts::typeText(article(), QStringLiteral("ZZ999"));
        ts::settle(*dm);
        QTest::keyClick(article(), Qt::Key_Return);
        QCOMPARE(sale().count(), 1);
        QCOMPARE(msg->beeps, 1);
        QVERIFY(msg->messages.isEmpty());
        QCOMPARE(article()->selectedText(), QStringLiteral("ZZ999"));
        QTest::keyClicks(article(), QStringLiteral("B200"));
        QCOMPARE(article()->text(), QStringLiteral("B200"));
    }

    void adjustments_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("99 at 88 %") << "rate";
        QTest::newRow("200 less 30") << "amount";
        QTest::newRow("cancel goes back to 100 %") << "cancel";
        QTest::newRow("batch 90 over a single discount") << "batch";
        QTest::newRow("batch cancelled, then 0 changes nothing") << "batchCancel";
        QTest::newRow("quantity 2.5") << "quantity";
        QTest::newRow("price 75 keeps list price and rate") << "price";
    }
    void adjustments()
    {
        QFETCH(QString, which);
        ring(QStringLiteral("A100"));
        ring(QStringLiteral("B200"));
        const auto line = [this](int i) { return sale().lines()[i]; };
        auto dazhe = named<TFdazhe>("Fdazhe");
        // Its boxes: the rate, the amount taken off, what is due.
        QLineEdit *rateBox = edit(dazhe, "Edit1"), *offBox = edit(dazhe, "Edit2"),
                  *dueBox = edit(dazhe, "Edit3");
        if (which == QLatin1String("rate")) {
            linesView()->setCurrentIndex(linesView()->model()->index(0, 0));
            ts::inModal(this, dazhe, [&](QWidget *) {
                QTest::keyClicks(rateBox, QStringLiteral("88"));
                QTest::keyClick(rateBox, Qt::Key_Return);
                QCOMPARE(offBox->text(), QStringLiteral("11.88"));
                QCOMPARE(dueBox->text(), QStringLiteral("87.12"));
                QTest::keyClick(offBox, Qt::Key_Return);
                QTest::keyClick(dueBox, Qt::Key_Return);
            });
            key(Qt::Key_F6);
            QCOMPARE(line(0).price, Money::parse(u"87.12"));
            QCOMPARE(line(0).rate, Decimal::fromInt(88));
        } else if (which == QLatin1String("amount")) {
            ts::inModal(this, dazhe, [&](QWidget *) {
                QTest::keyClick(rateBox, Qt::Key_Return);
                QTest::keyClicks(offBox, QStringLiteral("30"));
                QTest::keyClick(offBox, Qt::Key_Return);
                QCOMPARE(rateBox->text(), QStringLiteral("85"));
                QCOMPARE(dueBox->text(), QStringLiteral("170"));
                QTest::keyClick(dueBox, Qt::Key_Return);
            });
            key(Qt::Key_Slash, Qt::KeypadModifier);
            QCOMPARE(line(1).price, Money::fromInt(170));
        } else if (which == QLatin1String("cancel")) {
            sale().discountLine(1, Decimal::fromInt(80));
            ts::inModal(this, dazhe, [&](QWidget *) { dazhe->Button2Click(); });
            key(Qt::Key_F6);
            QCOMPARE(line(1).rate, Decimal::fromInt(100));
            QCOMPARE(line(1).price, Money::fromInt(200));
        } else if (which == QLatin1String("batch")) {
            sale().discountLine(0, Decimal::fromInt(50));
            ts::inModal(this, named<TFchengpi_dazhe>("Fchengpi_dazhe"), [&](QWidget *) {
                // Typed as a cashier does, straight over the "100" the box opens with.
                QTest::keyClicks(edit(named("Fchengpi_dazhe"), "Edit1"), QStringLiteral("90"));
                QTest::keyClick(edit(named("Fchengpi_dazhe"), "Edit1"), Qt::Key_Return);
            });
            key(Qt::Key_F7);
            QCOMPARE(line(0).rate, Decimal::fromInt(90));
            QCOMPARE(line(1).price, Money::fromInt(180));
            QCOMPARE(total()->text(), QStringLiteral("269.1"));
        } else if (which == QLatin1String("batchCancel")) {
            ts::inModal(this, named<TFchengpi_dazhe>("Fchengpi_dazhe"), [&](QWidget *) {
                named<TFchengpi_dazhe>("Fchengpi_dazhe")->findChildren<QPushButton *>().value(1)->click();
            });
            key(Qt::Key_F7);
            ts::inModal(this, named<TFchengpi_dazhe>("Fchengpi_dazhe"), [&](QWidget *) {
                QCOMPARE(edit(named("Fchengpi_dazhe"), "Edit1")->text(), QStringLiteral("0"));
                QTest::keyClick(edit(named("Fchengpi_dazhe"), "Edit1"), Qt::Key_Return);
            });
            key(Qt::Key_F7);
            QCOMPARE(line(0).rate, Decimal::fromInt(100));
            QCOMPARE(total()->text(), QStringLiteral("299"));
        } else if (which == QLatin1String("quantity")) {
            sale().setPrice(0, Money::fromInt(40));
            linesView()->setCurrentIndex(linesView()->model()->index(0, 0));
            ts::inModal(this, named<TFshuliang>("Fshuliang"), [&](QWidget *) {
                setBox(edit(named("Fshuliang"), "Edit1"), QStringLiteral("-1"));
                QTest::keyClick(edit(named("Fshuliang"), "Edit1"), Qt::Key_Return);
                QCOMPARE(msg->last(), QStringLiteral("退货数量不能小于等于0"));
                setBox(edit(named("Fshuliang"), "Edit1"), QStringLiteral("2.5"));
                QTest::keyClick(edit(named("Fshuliang"), "Edit1"), Qt::Key_Return);
            });
            key(Qt::Key_F8);
            QCOMPARE(line(0).amount, Money::fromInt(100));
            // Esc leaves the quantity as it was.
            ts::inModal(this, named<TFshuliang>("Fshuliang"), [&](QWidget *) {
                QTest::keyClick(edit(named("Fshuliang"), "Edit1"), Qt::Key_Escape);
            });
            key(Qt::Key_Asterisk, Qt::KeypadModifier);
            QCOMPARE(line(0).quantity, Quantity::parse(u"2.5"));
        } else if (which == QLatin1String("price")) {
            sale().discountLine(1, Decimal::fromInt(90));
            ts::inModal(this, named<Tfdanjia>("fdanjia"), [&](QWidget *) {
                QCOMPARE(edit(named("fdanjia"), "Edit1")->selectedText(), QStringLiteral("180"));
                QTest::keyClicks(edit(named("fdanjia"), "Edit1"), QStringLiteral("75"));
                QTest::keyClick(edit(named("fdanjia"), "Edit1"), Qt::Key_Return);
            });
            key(Qt::Key_F2);
            QCOMPARE(line(1).price, Money::fromInt(75));
            QCOMPARE(line(1).listPrice, Money::fromInt(200));
            QCOMPARE(line(1).rate, Decimal::fromInt(90));
        }
        // What the scratch table holds is what the screen shows.
        const QList<SaleLine> shown = sale().lines();
        sale().reload();
        for (int i = 0; i < shown.size(); ++i) {
            QCOMPARE(sale().lines()[i].amount, shown[i].amount);
            QCOMPARE(sale().lines()[i].price, shown[i].price);
            QCOMPARE(sale().lines()[i].amount, shown[i].price * shown[i].quantity);
        }
    }

    void member()
    {
        ring(QStringLiteral("B200"));
        auto *dlg = named<TFhuiyuan>("Fhuiyuan");
        auto *search = ts::child<QLineEdit>(dlg, QStringLiteral("Edit1"));
        auto *found = ts::child<QTableView>(dlg, QStringLiteral("DBGrid1"));
        ts::inModal(this, dlg, [&](QWidget *) {
            QTest::keyClicks(search, QStringLiteral("VIP01"));
            QTest::keyClick(search, Qt::Key_Return);
            QCOMPARE(found->model()->rowCount(), 2);
            QTest::keyClick(found, Qt::Key_Return);
        });
        key(Qt::Key_Insert);
        QCOMPARE(memberBox(0)->text(), QStringLiteral("VIP01"));
        QCOMPARE(memberBox(4)->text(), QStringLiteral("500"));
        QCOMPARE(sale().lines()[0].rate, Decimal::fromInt(85));
        QCOMPARE(sale().lines()[0].price, Money::fromInt(170));
        // A member whose type is unknown keeps full price.
        ts::inModal(this, dlg, [&](QWidget *) {
            QTest::keyClicks(search, QStringLiteral("VIP011"));
            QTest::keyClick(search, Qt::Key_Return);
            QTest::keyClick(found, Qt::Key_Return);
        });
        key(Qt::Key_F10);
        QCOMPARE(sale().lines()[0].price, Money::fromInt(200));
        // Cancelled: no member any more, the prices stay.
        ts::inModal(this, dlg, [&](QWidget *) { QTest::keyClick(search, Qt::Key_Escape); });
        key(Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(memberBox(0)->text(), QString());
        QCOMPARE(sale().lines()[0].price, Money::fromInt(200));
    }

    void payments_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>(
            "receipt"); // 现金收入/账户支付/代金卷/信用卡收取/收款方式/签单人/折后金额/会员卡号/获取积分
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("points");
        QTest::newRow("cash 87.12 from 100") << "cash"
                                             << "87.12/0/0/0///87.12//0"
                                             << "500"
                                             << "10";
        QTest::newRow("combined with stored value") << "combined"
                                                    << "100/150/50/0///300/VIP01/300"
                                                    << "350"
                                                    << "310";
        QTest::newRow("combined overpaid in cash") << "overpaid"
                                                   << "300/0/0/0///300/VIP01/300"
                                                   << "500"
                                                   << "310";
        QTest::newRow("signed credit") << "signed"
                                       << "0/0/0/0/签单/王经理/300//0"
                                       << "500"
                                       << "10";
        QTest::newRow("stored value typed, then paid in cash") << "switched"
                                                               << "300/0/0/0///300/VIP01/300"
                                                               << "500"
                                                               << "310";
    }
    void payments()
    {
        QFETCH(QString, how);
        QFETCH(QString, receipt);
        QFETCH(QString, balance);
        QFETCH(QString, points);
        if (how == QLatin1String("cash")) {
            ring(QStringLiteral("A100"));
            sale().setPrice(0, Money::parse(u"87.12"));
            payWith([&](TFshoukuan_tishi *p) {
                setBox(tendered(p), QStringLiteral("100"));
                QCOMPARE(edit(p, "Edit2")->text(), QStringLiteral("12.88")); // the change
                QTest::keyClick(tendered(p), Qt::Key_Return);
            });
        } else {
            ring(QStringLiteral("B200"));
            ring(QStringLiteral("B200"), 1);
            // The member as the lookup gives it, at full price; then one line's price by hand.
            if (how != QLatin1String("signed"))
                sale().takeMember({QStringLiteral("VIP01"), QStringLiteral("张三"), QStringLiteral("金卡"),
                                   Decimal::fromInt(10), Money::fromInt(500), Decimal::fromInt(100)});
            sale().setPrice(1, Money::fromInt(100));
            payWith([&](TFshoukuan_tishi *p) {
                if (how == QLatin1String("signed")) {
                    QTest::keyClick(tendered(p), Qt::Key_F2);
                    ts::typeText(edit(p, "Edit3"), QStringLiteral("王经理")); // who signs
                    QTest::keyClick(edit(p, "Edit3"), Qt::Key_Return);
                    return;
                }
                QTest::keyClick(tendered(p), Qt::Key_F3);
                if (how == QLatin1String("combined")) {
                    // Short first: the prompt says so and stays open.
                    setBox(cash(p), QStringLiteral("100"));
                    QTest::keyClick(cash(p), Qt::Key_Return);
                    QCOMPARE(msg->last(), QStringLiteral("联合结账总金额小于应付金额"));
                    // More stored value than the card holds.
                    setBox(stored(p), QStringLiteral("600"));
                    QTest::keyClick(stored(p), Qt::Key_Return);
                    QCOMPARE(msg->last(), QStringLiteral("该会员卡账户余额为：500，不能使用储值消费"));
                    // The voucher box refuses the letter as it is typed.
                    setBox(edit(p, "Edit5"), QStringLiteral("5x0"));
                    QCOMPARE(edit(p, "Edit5")->text(), QStringLiteral("50"));
                    setBox(stored(p), QStringLiteral("150"));
                    QCOMPARE(ts::child<QLabel>(p, QStringLiteral("Label1"))->text(),
                             QStringLiteral("找 零 ：0元"));
                    QTest::keyClick(stored(p), Qt::Key_Return);
                } else if (how == QLatin1String("overpaid")) {
                    setBox(cash(p), QStringLiteral("400"));
                    QCOMPARE(ts::child<QLabel>(p, QStringLiteral("Label1"))->text(),
                             QStringLiteral("找 零 ：100元"));
                    QTest::keyClick(cash(p), Qt::Key_Return);
                } else { // stored value typed, then back to the cash page
                    setBox(stored(p), QStringLiteral("150"));
                    QTest::keyClick(stored(p), Qt::Key_F1);
                    QTest::keyClick(tendered(p), Qt::Key_Return);
                }
            });
        }
        QVERIFY2(!msg->last().startsWith(QStringLiteral("销售失败")), qPrintable(msg->last()));
        QCOMPARE(
            joined(QStringLiteral(
                "select 现金收入, 账户支付, 代金卷, 信用卡收取, 收款方式, 签单人, 折后金额, 会员卡号, 获取积分 "
                "from 销售总表")),
            QStringList({receipt}));
        QCOMPARE(joined(QStringLiteral(
                     "select 销售单号, 销售辅助单号, 销售类型, 交班完毕, 导购员, 日期时间 from 销售总表")),
                 QStringList({"LS202604090001/202604090001/零售/否//2026-04-09 15:30:00"}));
        QCOMPARE(one(QStringLiteral("select 帐户余额 from 零售会员 where 手工编码='VIP01'")), balance);
        QCOMPARE(one(QStringLiteral("select 积分 from 零售会员 where 手工编码='VIP01'")), points);
        // Every line with its profit; the stock out of the warehouse at all three levels.
        if (how == QLatin1String("cash")) {
            QCOMPARE(joined(QStringLiteral(
                         "select 品名, 销售单号, 数量, 可退数量, 金额合计, 打折, 利润, 计量单位, 尺码, 颜色 "
                         "from 销售明细表")),
                     QStringList({"连衣裙/202604090001/1/1/87.12/100/47.12/套/S/红"}));
            QCOMPARE(one(QStringLiteral("select 数量 from 库存尺码表 where 商品编码=1")),
                     QStringLiteral("-1"));
        } else {
            QCOMPARE(rows(QStringLiteral("select 利润 from 销售明细表 order by 编号")),
                     QStringList({"119.5", "19.5"}));
            QCOMPARE(one(QStringLiteral("select 数量 from 库存总表 where 商品编码=2")), QStringLiteral("-2"));
            QCOMPARE(one(QStringLiteral("select 数量 from 商品列表 where id=2")), QStringLiteral("-2"));
        }
        checkStock();
        // The till is ready for the next customer.
        QCOMPARE(sale().count(), 0);
        QCOMPARE(total()->text(), QStringLiteral("0"));
        QCOMPARE(memberBox(0)->text(), QString());
        QCOMPARE(guide()->currentText(), QString());
    }

    // A whole sale without a window: lines merged and adjusted, the member with stored value and
    // points, each page of the payment, and what the rules refuse, with nothing written then.
    void session_data()
    {
        QTest::addColumn<QString>("card"); // the member taken by card; "" without
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("paid"); // tendered, cash, voucher, stored value, card
        QTest::addColumn<QString>("refused");  // what the rules say; "" when posted
        // 现金收入/账户支付/代金卷/信用卡收取/收款方式/签单人/折后金额/会员卡号/获取积分
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<QString>("member");      // VIP01's 帐户余额/积分 afterwards
        QTest::addColumn<QStringList>("printed"); // receipt variables
        const int cash = int(RetailPayment::Page::Cash), signedCredit = int(RetailPayment::Page::Signed),
                  combined = int(RetailPayment::Page::Combined);
        QTest::newRow("cash") << "" << cash << QStringList{"400", "0", "0", "0", "0"} << ""
                              << "378/0/0/0///378//0"
                              << "500/10" << QStringList{"付款=400", "找零=22", "合计数量=3", "会员姓名=[]"};
        QTest::newRow("member, stored value and points")
            << "VIP01" << combined << QStringList{"0", "148.3", "50", "150", "0"} << ""
            << "148.3/150/50/0///348.3/VIP01/348.3"
            << "350/358"
            << QStringList{"付款=148.3", "储值卡支付=150", "会员姓名=[张三]", "本次积分=348.3",
                           "累计积分=358"};
        QTest::newRow("signed credit") << "" << signedCredit << QStringList{"0", "0", "0", "0", "0"} << ""
                                       << "0/0/0/0/签单/王经理/378//0"
                                       << "500/10" << QStringList{"付款=0", "找零=0", "合计金额=378"};
        QTest::newRow("combined short")
            << "VIP01" << combined << QStringList{"0", "100", "0", "0", "0"} << "联合结账总金额小于应付金额"
            << ""
            << "500/10" << QStringList();
        QTest::newRow("stored value without a member")
            << "" << combined << QStringList{"0", "300", "0", "78", "0"}
            << "该会员卡账户余额为：0，不能使用储值消费"
            << ""
            << "500/10" << QStringList();
        QTest::newRow("negative cash")
            << "" << cash << QStringList{"-1", "0", "0", "0", "0"} << "付款金额不能为负数"
            << ""
            << "500/10" << QStringList();
        QTest::newRow("card of no member")
            << "VIP0" << cash << QStringList{"378", "0", "0", "0", "0"} << "没有找到相似的会员卡号"
            << ""
            << "500/10" << QStringList();
    }
    void session()
    {
        QFETCH(QString, card);
        QFETCH(int, page);
        QFETCH(QStringList, paid);
        QFETCH(QString, refused);
        QFETCH(QString, receipt);
        QFETCH(QString, member);
        QFETCH(QStringList, printed);
        till.reset(); // the session alone
        TillSession s(dm->main(), dm->ADOtemp(), ctx);
        s.deleteAll();
        s.setWarehouse(QStringLiteral("总仓"));
        QCOMPARE(refusal([&] { s.checkReady(); }), QStringLiteral("无购买商品记录！！"));
        const SaleGoods dress{1, QStringLiteral("连衣裙"), QStringLiteral("裙装"), Money::fromInt(99)};
        const SaleGoods shirt{2, QStringLiteral("衬衫"), QStringLiteral("上衣"), Money::fromInt(200)};
        QCOMPARE(s.add(dress, QStringLiteral("S"), QStringLiteral("红")), 0);
        QCOMPARE(s.add(shirt, QStringLiteral("M"), QStringLiteral("黑")), 1);
        QCOMPARE(s.add(dress, QStringLiteral("S"), QStringLiteral("红")), 0); // one more piece
        const QString notFound = refusal([&] { s.takeMember(memberByCard(dm->main(), card)); });
        if (!card.isEmpty() && notFound.isEmpty())
            QCOMPARE(s.member().balance, std::optional<Money>(Money::fromInt(500)));
        s.discountLine(1, Decimal::fromInt(90));
        QCOMPARE(s.lines()[1].price, Money::fromInt(180));
        RetailPayment p;
        p.page = RetailPayment::Page(page);
        Money *parts[] = {&p.tendered, &p.cash, &p.voucher, &p.stored, &p.card};
        for (int i = 0; i < 5; ++i)
            *parts[i] = Money::parse(paid[i]);
        p.change = p.tendered - s.total();
        p.signer = p.page == RetailPayment::Page::Signed ? QStringLiteral("王经理") : QString();
        const QString said = notFound.isEmpty() ? refusal([&] {
            s.checkReady();
            const PostedRetailSale posted = s.settle(p);
            const ReceiptSale r = receiptFor(posted, ctx.shopTitle);
            for (const QString &e : printed)
                QCOMPARE(r.variable(e.section(QLatin1Char('='), 0, 0), QDateTime()),
                         e.section(QLatin1Char('='), 1));
        })
                                                : notFound;
        QCOMPARE(said, refused);
        checkStock();
        QCOMPARE(joined(QStringLiteral("select 帐户余额, 积分 from 零售会员 where 手工编码='VIP01'")),
                 QStringList{member});
        s.reload(); // what the scratch table holds
        if (!refused.isEmpty()) {
            QCOMPARE(one(QStringLiteral("select count(*) from 销售总表")), QStringLiteral("0"));
            QCOMPARE(s.count(), 2);
            return;
        }
        QCOMPARE(
            joined(QStringLiteral(
                "select 现金收入, 账户支付, 代金卷, 信用卡收取, 收款方式, 签单人, 折后金额, 会员卡号, 获取积分 "
                "from 销售总表")),
            QStringList{receipt});
        QCOMPARE(rows(QStringLiteral("select 数量 from 销售明细表 order by 编号")), QStringList({"2", "1"}));
        // Each line names its article, for a return against the receipt.
        QCOMPARE(rows(QStringLiteral("select 商品编码 from 销售明细表 order by 编号")),
                 QStringList({"1", "2"}));
        QCOMPARE(s.count(), 0);
        QVERIFY(!s.hasMember());
    }

    void aFailedPostingLeavesNothing()
    {
        ring(QStringLiteral("A100"));
        run(QStringLiteral("drop table 库存尺码表"));
        payWith([&](TFshoukuan_tishi *p) { QTest::keyClick(tendered(p), Qt::Key_Return); });
        QVERIFY2(msg->last().startsWith(QStringLiteral("销售失败，没有保存任何内容。\n数据库的说明：")),
                 qPrintable(msg->last()));
        QVERIFY2(msg->last().contains(QStringLiteral("库存尺码表")), qPrintable(msg->last()));
        QCOMPARE(one(QStringLiteral("select count(*) from 销售总表")), QStringLiteral("0"));
        QCOMPARE(one(QStringLiteral("select count(*) from 销售明细表")), QStringLiteral("0"));
        QCOMPARE(one(QStringLiteral("select 数量 from 商品列表 where id=1")), QStringLiteral("0"));
        QCOMPARE(sale().count(), 1);
        QCOMPARE(total()->text(), QStringLiteral("99"));
        // Nothing to sell: said, and no prompt.
        key(Qt::Key_End);
        key(Qt::Key_F5);
        QCOMPARE(msg->last(), QStringLiteral("无购买商品记录！！"));
    }

    void aCardSpentElsewhereIsNotOverdrawn()
    {
        // The prompt saw 500 on the card; another till spends 400 before this sale posts.
        RetailSale s;
        SaleLine l;
        l.goodsCode = 1;
        l.goodsName = QStringLiteral("连衣裙");
        l.size = QStringLiteral("S");
        l.color = QStringLiteral("红");
        l.quantity = Quantity::fromInt(1);
        l.listPrice = l.price = l.amount = Money::fromInt(300);
        l.rate = Decimal::fromInt(100);
        s.lines << l;
        s.warehouse = QStringLiteral("总仓");
        s.memberCard = QStringLiteral("VIP01");
        s.due = Money::fromInt(300);
        s.payment.page = RetailPayment::Page::Combined;
        s.payment.stored = Money::fromInt(300);
        s.pointsRate = Money::fromInt(1);
        QCOMPARE(refusal([&] { checkCombinedPayment(dm->main(), s.memberCard, s.due, s.payment); }),
                 QString());
        run(QStringLiteral("update 零售会员 set 帐户余额=帐户余额-400 where 手工编码='VIP01'"));
        QVERIFY_THROWS_EXCEPTION(BalanceRefused, postRetailSale(dm->main(), s));
        checkStock();
        QCOMPARE(one(QStringLiteral("select 帐户余额 from 零售会员 where 手工编码='VIP01'")),
                 QStringLiteral("100"));
        QCOMPARE(one(QStringLiteral("select count(*) from 销售总表")), QStringLiteral("0"));
        // A card that is part of a longer card is still its own card.
        QCOMPARE(refusal([&] { checkSaleMember(dm->main(), QStringLiteral("VIP01")); }), QString());
        QCOMPARE(refusal([&] { checkSaleMember(dm->main(), QStringLiteral("VIP0")); }),
                 QStringLiteral("没有找到相似的会员卡号"));
        // Points: truncated unless rounding is "否"; no rate, no points.
        QCOMPARE(pointsFor(Money::parse(u"95.5"), Money::fromInt(1), false), Decimal::fromInt(95));
        QCOMPARE(pointsFor(Money::parse(u"95.5"), Money::fromInt(1), true), Decimal::parse(u"95.5"));
        QCOMPARE(pointsFor(Money::parse(u"95.5"), Money(), false), Decimal());
    }

    void devicesGetTheirBytes()
    {
        QString port;
        const int master = ts::openPty(&port);
        QVERIFY(master >= 0);
        ctx.drawerPort = port;
        ctx.displayPort = port;
        TFxiaoshou_fukuan real(*dm, ctx);
        real.show();
        QApplication::setActiveWindow(&real);
        QLineEdit *box =
            ts::child<QLineEdit>(ts::child(&real, QStringLiteral("PanelTop")), QStringLiteral("Edit1"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(ts::readAvailable(master), QByteArray("\x1b\x70\x00\x3c\xff", 5));
        real.session().add({1, QStringLiteral("连衣裙"), QString(), Money::parse(u"87.12")},
                           QStringLiteral("S"), QStringLiteral("红"));
        // The next saved line sends the total.
        auto *quantity = ts::child<TFshuliang>(&real, QStringLiteral("Fshuliang"));
        ts::inModal(this, quantity, [&](QWidget *) {
            setBox(edit(quantity, "Edit1"), QStringLiteral("2"));
            QTest::keyClick(edit(quantity, "Edit1"), Qt::Key_Return);
        });
        QTest::keyClick(box, Qt::Key_F8);
        QCOMPARE(ts::readAvailable(master), QByteArray("\x1bQA174.24\r\x1bs2"));
        ::close(master);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestTill>(e); });
}
#include "test_till.moc"
