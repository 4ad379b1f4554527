// The till driven with real keys on both engines: ringing up, the line adjustments, the member,
// each page of the payment prompt with what the posting writes, a failed posting, the devices.
#include "core/Clock.h"
#include "FakeDevices.h"
#include "core/OperatorContext.h"
#include "db/Query.h"
#include "shell/QueryGrid.h"
#include "core/RetailPosting.h"
#include "shell/SizeColorGrid.h"
#include "TestSupport.h"
#include "checkout/Uchengpi_dazhe.h"
#include "checkout/Udanjia.h"
#include "checkout/Udazhe.h"
#include "checkout/Uhuiyuan.h"
#include "checkout/Ushangpin_xuanze.h"
#include "checkout/Ushoukuan_tishi.h"
#include "checkout/Ushuliang.h"
#include "checkout/Uxiaoshou_fukuan.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <unistd.h>

class TestTill : public QObject {
    Q_OBJECT
public:
    explicit TestTill(Engine e) : engine(e) {}

private:
    Engine engine;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<MessageRecorder> msg;
    OperatorContext ctx;
    std::unique_ptr<TFxiaoshou_fukuan> till;
    FakeCustomerDisplay *display = nullptr;
    FakeCashDrawer *drawer = nullptr;

    void run(const QString &sql) { Query(dm->main(), sql).exec(); }
    QStringList rows(const QString &sql) { return ts::firstColumn(dm->main(), sql); }
    QString one(const QString &sql) { return rows(sql).value(0); }
    QStringList joined(const QString &sql) { return ts::joinedRows(dm->main(), sql); }

    void inModal(QWidget *expected, const std::function<void()> &steps)
    {
        QTimer::singleShot(0, this, [this, expected, steps] {
            if (QApplication::activeModalWidget() != expected) {
                inModal(expected, steps);
                return;
            }
            QApplication::setActiveWindow(expected);
            steps();
        });
    }

    // The widget of the till that has the focus (keys go to the till, not to a closed dialog).
    QWidget *focus()
    {
        QWidget *w = QApplication::focusWidget();
        return w && w->window() == till.get() ? w : till->articleBox();
    }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), Qt::Key(k), m); }

    // Types an article number and Enter, then picks a cell of the size/colour picker with arrows.
    void ring(const QString &article, int right = 0, int down = 0)
    {
        ts::typeText(till->articleBox(), article);
        ts::settle(*dm);
        inModal(till->picker(), [this, right, down] {
            for (int i = 0; i < right; ++i)
                QTest::keyClick(till->picker()->grid(), Qt::Key_Right);
            for (int i = 0; i < down; ++i)
                QTest::keyClick(till->picker()->grid(), Qt::Key_Down);
            QTest::keyClick(till->picker()->grid(), Qt::Key_Return);
        });
        QTest::keyClick(till->articleBox(), Qt::Key_Return);
    }

    // F5, then `steps` in the payment prompt.
    void payWith(const std::function<void(TFshoukuan_tishi *)> &steps)
    {
        inModal(till->paymentDialog(), [this, steps] { steps(till->paymentDialog()); });
        QTest::keyClick(till->articleBox(), Qt::Key_F5);
    }

    static void setBox(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        dm = ts::startIn(engine, *dir);
        msg = std::make_unique<MessageRecorder>();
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
        till->articleBox()->setFocus();
    }
    void cleanup()
    {
        till.reset();
        setShopClock({});
        msg.reset();
        dm.reset();
        dir.reset();
    }

    void ringingUp()
    {
        QCOMPARE(till->warehouseBox()->currentText(), QStringLiteral("总仓"));
        ring(QStringLiteral("A100"));
        ring(QStringLiteral("a100"));
        ring(QStringLiteral("A1"), 0, 1); // another colour: another line
        QCOMPARE(till->sale().count(), 2);
        QCOMPARE(till->sale().lines()[0].quantity, Quantity::fromInt(2));
        QCOMPARE(till->sale().lines()[0].amount, Money::fromInt(198));
        QCOMPARE(till->sale().lines()[1].color, QStringLiteral("黑"));
        QCOMPARE(till->totalLabel()->text(), QStringLiteral("297"));
        QCOMPARE(display->totals, QStringList({"99", "198", "297"}));
        QCOMPARE(till->articleBox()->text(), QString());
        // Space opens the drawer and is never typed.
        key(Qt::Key_Space);
        QCOMPARE(drawer->opened, 1);
        QCOMPARE(till->articleBox()->text(), QString());
        // Delete takes the current line; End all of them, without telling the display.
        key(Qt::Key_Delete);
        QCOMPARE(till->sale().count(), 1);
        key(Qt::Key_End);
        QCOMPARE(till->sale().count(), 0);
        QCOMPARE(till->totalLabel()->text(), QStringLiteral("0"));
        QCOMPARE(display->totals.size(), 3);
        // Enter on a text whose list has not come yet acts on that whole text, not a shorter one.
        ts::typeText(till->articleBox(), QStringLiteral("B2"));
        inModal(till->picker(), [this] { QTest::keyClick(till->picker()->grid(), Qt::Key_Return); });
        QTest::keyClick(till->articleBox(), Qt::Key_Return);
        QCOMPARE(till->sale().lines().value(0).goodsName, QStringLiteral("衬衫"));
        QVERIFY(msg->messages.isEmpty());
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
        const auto line = [this](int i) { return till->sale().lines()[i]; };
        auto dazhe = till->discountDialog();
        if (which == QLatin1String("rate")) {
            till->linesView()->setCurrentIndex(till->linesView()->model()->index(0, 0));
            inModal(dazhe, [&] {
                QTest::keyClicks(dazhe->rateBox(), QStringLiteral("88"));
                QTest::keyClick(dazhe->rateBox(), Qt::Key_Return);
                QCOMPARE(dazhe->discountBox()->text(), QStringLiteral("11.88"));
                QCOMPARE(dazhe->receivableBox()->text(), QStringLiteral("87.12"));
                QTest::keyClick(dazhe->discountBox(), Qt::Key_Return);
                QTest::keyClick(dazhe->receivableBox(), Qt::Key_Return);
            });
            key(Qt::Key_F6);
            QCOMPARE(line(0).price, Money::parse(u"87.12"));
            QCOMPARE(line(0).rate, Decimal::fromInt(88));
        } else if (which == QLatin1String("amount")) {
            inModal(dazhe, [&] {
                QTest::keyClick(dazhe->rateBox(), Qt::Key_Return);
                QTest::keyClicks(dazhe->discountBox(), QStringLiteral("30"));
                QTest::keyClick(dazhe->discountBox(), Qt::Key_Return);
                QCOMPARE(dazhe->rateBox()->text(), QStringLiteral("85"));
                QCOMPARE(dazhe->receivableBox()->text(), QStringLiteral("170"));
                QTest::keyClick(dazhe->receivableBox(), Qt::Key_Return);
            });
            key(Qt::Key_Slash, Qt::KeypadModifier);
            QCOMPARE(line(1).price, Money::fromInt(170));
        } else if (which == QLatin1String("cancel")) {
            till->sale().setRate(1, Decimal::fromInt(80));
            inModal(dazhe, [&] { dazhe->Button2Click(); });
            key(Qt::Key_F6);
            QCOMPARE(line(1).rate, Decimal::fromInt(100));
            QCOMPARE(line(1).price, Money::fromInt(200));
        } else if (which == QLatin1String("batch")) {
            till->sale().setRate(0, Decimal::fromInt(50));
            inModal(till->batchDialog(), [&] {
                setBox(till->batchDialog()->rateBox(), QStringLiteral("90"));
                QTest::keyClick(till->batchDialog()->rateBox(), Qt::Key_Return);
            });
            key(Qt::Key_F7);
            QCOMPARE(line(0).rate, Decimal::fromInt(90));
            QCOMPARE(line(1).price, Money::fromInt(180));
            QCOMPARE(till->totalLabel()->text(), QStringLiteral("269.1"));
        } else if (which == QLatin1String("batchCancel")) {
            inModal(till->batchDialog(),
                    [&] { till->batchDialog()->findChildren<QPushButton *>().value(1)->click(); });
            key(Qt::Key_F7);
            inModal(till->batchDialog(), [&] {
                QCOMPARE(till->batchDialog()->rateBox()->text(), QStringLiteral("0"));
                QTest::keyClick(till->batchDialog()->rateBox(), Qt::Key_Return);
            });
            key(Qt::Key_F7);
            QCOMPARE(line(0).rate, Decimal::fromInt(100));
            QCOMPARE(till->totalLabel()->text(), QStringLiteral("299"));
        } else if (which == QLatin1String("quantity")) {
            till->sale().setPrice(0, Money::fromInt(40));
            till->linesView()->setCurrentIndex(till->linesView()->model()->index(0, 0));
            inModal(till->quantityDialog(), [&] {
                setBox(till->quantityDialog()->box(), QStringLiteral("-1"));
                QTest::keyClick(till->quantityDialog()->box(), Qt::Key_Return);
                QCOMPARE(msg->last(), QStringLiteral("退货数量不能小于等于0"));
                setBox(till->quantityDialog()->box(), QStringLiteral("2.5"));
                QTest::keyClick(till->quantityDialog()->box(), Qt::Key_Return);
            });
            key(Qt::Key_F8);
            QCOMPARE(line(0).amount, Money::fromInt(100));
            // Esc leaves the quantity as it was.
            inModal(till->quantityDialog(),
                    [&] { QTest::keyClick(till->quantityDialog()->box(), Qt::Key_Escape); });
            key(Qt::Key_Asterisk, Qt::KeypadModifier);
            QCOMPARE(line(0).quantity, Quantity::parse(u"2.5"));
        } else if (which == QLatin1String("price")) {
            till->sale().setRate(1, Decimal::fromInt(90));
            inModal(till->priceDialog(), [&] {
                QCOMPARE(till->priceDialog()->box()->selectedText(), QStringLiteral("180"));
                QTest::keyClicks(till->priceDialog()->box(), QStringLiteral("75"));
                QTest::keyClick(till->priceDialog()->box(), Qt::Key_Return);
            });
            key(Qt::Key_F2);
            QCOMPARE(line(1).price, Money::fromInt(75));
            QCOMPARE(line(1).listPrice, Money::fromInt(200));
            QCOMPARE(line(1).rate, Decimal::fromInt(90));
        }
        // What the scratch table holds is what the screen shows.
        const QList<SaleLine> shown = till->sale().lines();
        till->sale().reload();
        for (int i = 0; i < shown.size(); ++i) {
            QCOMPARE(till->sale().lines()[i].amount, shown[i].amount);
            QCOMPARE(till->sale().lines()[i].price, shown[i].price);
            QCOMPARE(till->sale().lines()[i].amount, shown[i].price * shown[i].quantity);
        }
    }

    void member()
    {
        ring(QStringLiteral("B200"));
        auto *dlg = till->memberDialog();
        inModal(dlg, [&] {
            QTest::keyClicks(dlg->searchBox(), QStringLiteral("VIP01"));
            QTest::keyClick(dlg->searchBox(), Qt::Key_Return);
            QCOMPARE(dlg->model()->rowCount(), 2);
            QTest::keyClick(dlg->grid(), Qt::Key_Return);
        });
        key(Qt::Key_Insert);
        QCOMPARE(till->memberBox(0)->text(), QStringLiteral("VIP01"));
        QCOMPARE(till->memberBox(4)->text(), QStringLiteral("500"));
        QCOMPARE(till->sale().lines()[0].rate, Decimal::fromInt(85));
        QCOMPARE(till->sale().lines()[0].price, Money::fromInt(170));
        // A member whose type is unknown keeps full price.
        inModal(dlg, [&] {
            QTest::keyClicks(dlg->searchBox(), QStringLiteral("VIP011"));
            QTest::keyClick(dlg->searchBox(), Qt::Key_Return);
            QTest::keyClick(dlg->grid(), Qt::Key_Return);
        });
        key(Qt::Key_F10);
        QCOMPARE(till->sale().lines()[0].price, Money::fromInt(200));
        // Cancelled: no member any more, the prices stay.
        inModal(dlg, [&] { QTest::keyClick(dlg->searchBox(), Qt::Key_Escape); });
        key(Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(till->memberBox(0)->text(), QString());
        QCOMPARE(till->sale().lines()[0].price, Money::fromInt(200));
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
            till->sale().setPrice(0, Money::parse(u"87.12"));
            payWith([&](TFshoukuan_tishi *p) {
                setBox(p->tenderedBox(), QStringLiteral("100"));
                QCOMPARE(p->changeBox()->text(), QStringLiteral("12.88"));
                QTest::keyClick(p->tenderedBox(), Qt::Key_Return);
            });
        } else {
            ring(QStringLiteral("B200"));
            ring(QStringLiteral("B200"), 1);
            till->sale().setPrice(1, Money::fromInt(100));
            if (how != QLatin1String("signed"))
                for (int i = 0; i < 5; ++i)
                    till->memberBox(i)->setText(QStringList({"VIP01", "张三", "10", "金卡", "500"})[i]);
            payWith([&](TFshoukuan_tishi *p) {
                if (how == QLatin1String("signed")) {
                    QTest::keyClick(p->tenderedBox(), Qt::Key_F2);
                    ts::typeText(p->signerBox(), QStringLiteral("王经理"));
                    QTest::keyClick(p->signerBox(), Qt::Key_Return);
                    return;
                }
                QTest::keyClick(p->tenderedBox(), Qt::Key_F3);
                if (how == QLatin1String("combined")) {
                    // Short first: the prompt says so and stays open.
                    setBox(p->cashBox(), QStringLiteral("100"));
                    QTest::keyClick(p->cashBox(), Qt::Key_Return);
                    QCOMPARE(msg->last(), QStringLiteral("联合结账总金额小于应付金额"));
                    // More stored value than the card holds.
                    setBox(p->storedBox(), QStringLiteral("600"));
                    QTest::keyClick(p->storedBox(), Qt::Key_Return);
                    QCOMPARE(msg->last(), QStringLiteral("该会员卡账户余额为：500，不能使用储值消费"));
                    setBox(p->voucherBox(), QStringLiteral("5x0")); // the letter is refused as typed
                    QCOMPARE(p->voucherBox()->text(), QStringLiteral("50"));
                    setBox(p->storedBox(), QStringLiteral("150"));
                    QCOMPARE(p->combinedChange()->text(), QStringLiteral("找 零 ：0元"));
                    QTest::keyClick(p->storedBox(), Qt::Key_Return);
                } else if (how == QLatin1String("overpaid")) {
                    setBox(p->cashBox(), QStringLiteral("400"));
                    QCOMPARE(p->combinedChange()->text(), QStringLiteral("找 零 ：100元"));
                    QTest::keyClick(p->cashBox(), Qt::Key_Return);
                } else { // stored value typed, then back to the cash page
                    setBox(p->storedBox(), QStringLiteral("150"));
                    QTest::keyClick(p->storedBox(), Qt::Key_F1);
                    QTest::keyClick(p->tenderedBox(), Qt::Key_Return);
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
        // The till is ready for the next customer.
        QCOMPARE(till->sale().count(), 0);
        QCOMPARE(till->totalLabel()->text(), QStringLiteral("0"));
        QCOMPARE(till->memberBox(0)->text(), QString());
        QCOMPARE(till->guideBox()->currentText(), QString());
    }

    void aFailedPostingLeavesNothing()
    {
        ring(QStringLiteral("A100"));
        run(QStringLiteral("drop table 库存尺码表"));
        payWith([&](TFshoukuan_tishi *p) { QTest::keyClick(p->tenderedBox(), Qt::Key_Return); });
        QVERIFY2(msg->last().startsWith(QStringLiteral("销售失败，错误提示：")), qPrintable(msg->last()));
        QCOMPARE(one(QStringLiteral("select count(*) from 销售总表")), QStringLiteral("0"));
        QCOMPARE(one(QStringLiteral("select count(*) from 销售明细表")), QStringLiteral("0"));
        QCOMPARE(one(QStringLiteral("select 数量 from 商品列表 where id=1")), QStringLiteral("0"));
        QCOMPARE(till->sale().count(), 1);
        QCOMPARE(till->totalLabel()->text(), QStringLiteral("99"));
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
        QCOMPARE(checkCombinedPayment(dm->main(), s.memberCard, s.due, s.payment), QString());
        run(QStringLiteral("update 零售会员 set 帐户余额=帐户余额-400 where 手工编码='VIP01'"));
        QVERIFY_THROWS_EXCEPTION(BalanceRefused, postRetailSale(dm->main(), s));
        QCOMPARE(one(QStringLiteral("select 帐户余额 from 零售会员 where 手工编码='VIP01'")),
                 QStringLiteral("100"));
        QCOMPARE(one(QStringLiteral("select count(*) from 销售总表")), QStringLiteral("0"));
        // A card that is part of a longer card is still its own card.
        QCOMPARE(checkSaleMember(dm->main(), QStringLiteral("VIP01")), QString());
        QCOMPARE(checkSaleMember(dm->main(), QStringLiteral("VIP0")),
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
        real.articleBox()->setFocus();
        QTest::keyClick(real.articleBox(), Qt::Key_Space);
        QCOMPARE(ts::readAvailable(master), QByteArray("\x1b\x70\x00\x3c\xff", 5));
        real.sale().add({1, QStringLiteral("连衣裙"), QString(), Money::parse(u"87.12")}, QStringLiteral("S"),
                        QStringLiteral("红"));
        // The next saved line sends the total.
        inModal(real.quantityDialog(), [&] {
            setBox(real.quantityDialog()->box(), QStringLiteral("2"));
            QTest::keyClick(real.quantityDialog()->box(), Qt::Key_Return);
        });
        QTest::keyClick(real.articleBox(), Qt::Key_F8);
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
