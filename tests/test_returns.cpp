// Goods taken back against their receipt, on both engines: the refund the way the money came,
// the points taken back, 可退数量 that never goes below nothing, exchanges in one sale, the
// receipts that cannot be returned, the day's takings, the receipt's barcode and the till's keys.
#include "TestSupport.h"
#include "checkout/Uxiaopiao_tuihuo.h"
#include "checkout/Uxiaoshou_fukuan.h"
#include "core/Clock.h"
#include "core/DataReset.h"
#include "core/OperatorContext.h"
#include "core/Receipt.h"
#include "core/ReceiptRenderer.h"
#include "core/ReceiptReturn.h"
#include "core/StockOverview.h"
#include "core/TillSession.h"
#include "core/ReceiptTemplate.h"
#include "core/Rights.h"
#include "db/Query.h"
#include "db/Schema.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>

using namespace db;
using namespace core;
using namespace ui;

namespace {
const SaleGoods kDress{1, QStringLiteral("连衣裙"), QStringLiteral("裙装"), Money::fromInt(99)};
const SaleGoods kShirt{2, QStringLiteral("衬衫"), QStringLiteral("上衣"), Money::fromInt(200)};
} // namespace

class TestReturns : public QObject {
    Q_OBJECT
public:
    explicit TestReturns(Engine e) : fx(e) {}

private:
    ts::ScreenFixture fx;
    OperatorContext ctx;

    Connection &main() { return fx.main(); }
    QString one(const QString &sql) { return fx.one(sql); }
    QStringList joined(const QString &sql) { return ts::joinedRows(main(), sql); }

    // A till's sale of `quantity` dresses (S, red) from 分仓, paid as `paid` says: "cash",
    // "stored" (all of it), "mixed" (100 stored, the rest cash), "signed", "card" (150 by card,
    // the rest as a voucher). Returns the receipt's number.
    QString sellDresses(const QString &card, const QString &quantity, const QString &paid)
    {
        TillSession s(main(), fx.dm->ADOtemp(), ctx);
        s.deleteAll();
        s.setWarehouse(QStringLiteral("分仓"));
        if (!card.isEmpty())
            s.takeMember(memberByCard(main(), card));
        s.add(kDress, QStringLiteral("S"), QStringLiteral("红"));
        s.setQuantity(0, Quantity::parse(quantity));
        RetailPayment p;
        const Money due = s.total();
        if (paid == QStringLiteral("cash")) {
            p.tendered = due;
        } else if (paid == QStringLiteral("signed")) {
            p.page = RetailPayment::Page::Signed;
            p.signer = QStringLiteral("王经理");
        } else {
            p.page = RetailPayment::Page::Combined;
            if (paid == QStringLiteral("stored")) {
                p.stored = due;
            } else if (paid == QStringLiteral("mixed")) {
                p.stored = Money::fromInt(100);
                p.cash = due - p.stored;
            } else {
                p.card = Money::fromInt(150);
                p.voucher = due - p.card;
            }
        }
        return s.settle(p).number;
    }

    // Takes back `quantity` of the receipt's first line at the till (warehouse 总仓) and
    // settles; the refund as "stored/signed/card/cash/voucher".
    QString takeBack(const QString &number, const QString &quantity)
    {
        TillSession s(main(), fx.dm->ADOtemp(), ctx);
        s.deleteAll();
        s.setWarehouse(QStringLiteral("总仓"));
        const ReturnableReceipt r = readReturnableReceipt(main(), number);
        s.takeBack(r, {{r.lines[0], Quantity::parse(quantity)}});
        const RefundPreview preview = s.refundPreview();
        const PostedRetailSale posted = s.settle(RetailPayment());
        // The cashier saw what the posting did.
        if (!(posted.refund == preview.split))
            return QStringLiteral("preview differs");
        const Tenders &t = posted.refund;
        return QStringList{t.stored.toString(), t.signedCredit.toString(), t.card.toString(), t.cash.toString(),
                           t.voucher.toString()}
            .join(QLatin1Char('/'));
    }

    void checkStock() { QCOMPARE(ts::unbalancedStock(main()), QStringList()); }

private slots:
    void init()
    {
        fx.start();
        fx.run(QStringLiteral("insert into 分店 (分店) values ('东门店')"));
        fx.run(QStringLiteral("insert into 库房名称 (库房名称, 所属分店) values ('总仓', '总部'), ('分仓', '东门店')"));
        fx.run(QStringLiteral("insert into 商品尺码 (尺码规则, 尺码) values ('女装', 'S'), ('女装', 'M')"));
        fx.run(QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('基本', '红'), ('基本', '黑')"));
        fx.run(QStringLiteral(
            "insert into 商品列表 (商品名称, 商品类别, 货号, 尺码规则, 颜色组, 零售价格, 预设进价, 数量) values "
            "('连衣裙', '裙装', 'A100', '女装', '基本', 99, 40, 0), "
            "('衬衫', '上衣', 'B200', '女装', '基本', 200, 80.5, 0)"));
        fx.run(QStringLiteral("insert into 零售会员 (客户姓名, 手工编码, 客户类型, 帐户余额, 积分) values "
                              "('王五', 'VIP05', '', 300, 10)"));
        ctx = OperatorContext();
        ctx.operatorName = QStringLiteral("admin");
        ctx.department = QStringLiteral("总部");
        ctx.shopTitle = QStringLiteral("澜岳女装");
        ctx.pointsRate = Money::fromInt(1);
        ctx.pointsRounding = QStringLiteral("是");
        setShopClock([] { return QDateTime(QDate(2026, 12, 13), QTime(15, 30)); });
    }
    void cleanup()
    {
        setShopClock({});
        fx.stop();
    }

    void refunds_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("meanwhile"); // what happens between the sale and the returns
        QTest::addColumn<QStringList>("returns");
        // Each return's refund (stored/signed/card/cash/voucher), or what refused it.
        QTest::addColumn<QStringList>("refunds");
        QTest::addColumn<QString>("member"); // VIP05's 帐户余额/积分 at the end
        QTest::newRow("cash, all of it") << "" << "2" << "cash" << "" << QStringList{"2"}
                                         << QStringList{"0/0/0/198/0"} << "300/10";
        QTest::newRow("all by stored value, in two returns")
            << "VIP05" << "2" << "stored" << "" << QStringList{"1", "1"}
            << QStringList{"99/0/0/0/0", "99/0/0/0/0"} << "300/10";
        QTest::newRow("stored value first, then cash")
            << "VIP05" << "2" << "mixed" << "" << QStringList{"1", "1"}
            << QStringList{"99/0/0/0/0", "1/0/0/98/0"} << "300/10";
        QTest::newRow("signed credit") << "" << "2" << "signed" << "" << QStringList{"1"}
                                       << QStringList{"0/99/0/0/0"} << "300/10";
        QTest::newRow("card, then the voucher last")
            << "" << "2" << "card" << "" << QStringList{"1", "1"} << QStringList{"0/0/99/0/0", "0/0/51/0/48"}
            << "300/10";
        QTest::newRow("points spent since stop at nothing")
            << "VIP05" << "2" << "cash" << "update 零售会员 set 积分=5" << QStringList{"2"}
            << QStringList{"0/0/0/198/0"} << "300/0";
        QTest::newRow("member deleted since: cash")
            << "VIP05" << "2" << "stored" << "delete from 零售会员" << QStringList{"1"}
            << QStringList{"0/0/0/99/0"} << "";
        QTest::newRow("2.5 pieces") << "" << "2.5" << "cash" << "" << QStringList{"2.5"}
                                    << QStringList{"0/0/0/247.5/0"} << "300/10";
        QTest::newRow("price changed since: the paid price counts")
            << "" << "2" << "cash" << "update 商品列表 set 零售价格=10" << QStringList{"1"}
            << QStringList{"0/0/0/99/0"} << "300/10";
        QTest::newRow("more than is left") << "" << "2" << "cash" << "" << QStringList{"1", "2"}
                                           << QStringList{"0/0/0/99/0", "连衣裙（S 红）最多可退 1 件"} << "300/10";
        QTest::newRow("already all returned") << "" << "2" << "cash" << "" << QStringList{"2", "1"}
                                              << QStringList{"0/0/0/198/0", "已全部退货"} << "300/10";
    }
    void refunds()
    {
        QFETCH(QString, card);
        QFETCH(QString, quantity);
        QFETCH(QString, paid);
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, returns);
        QFETCH(QStringList, refunds);
        QFETCH(QString, member);
        const QString number = sellDresses(card, quantity, paid);
        if (!meanwhile.isEmpty())
            fx.run(meanwhile);
        Quantity back;
        for (int i = 0; i < returns.size(); ++i) {
            QString said;
            const QString refund = ts::refusalOf([&] { said = takeBack(number, returns[i]); });
            if (refund.isEmpty()) {
                QCOMPARE(said, refunds[i]);
                back += Quantity::parse(returns[i]);
            } else {
                QVERIFY2(refund.contains(refunds[i]), qPrintable(refund));
            }
        }
        checkStock();
        // Sold from 分仓, taken back into the till's 总仓.
        QCOMPARE(one(QStringLiteral("select 数量 from 库存尺码表 where 库房名称='总仓'")), back.toString());
        QCOMPARE(one(QStringLiteral("select 可退数量 from 销售明细表 where 销售单号='%1'").arg(number.mid(2))),
                 (Quantity::parse(quantity) - back).toString());
        // Every return names the receipt, counts as negative figures and has its own number.
        const QStringList docs =
            joined(QStringLiteral("select 销售单号, 销售类型, 原销售单号 from 销售总表 where 销售单号 like 'XT%'"));
        for (const QString &d : docs) {
            QVERIFY2(d.startsWith(QStringLiteral("XT20261213")), qPrintable(d));
            QVERIFY2(d.endsWith(QStringLiteral("/退货/") + number), qPrintable(d));
        }
        QCOMPARE(one(QStringLiteral("select sum(折后金额) from 销售总表")),
                 (Money::parse(u"99") * (Quantity::parse(quantity) - back)).toString());
        QCOMPARE(one(QStringLiteral("select count(*) from 销售明细表 where 原明细编号 is not null")),
                 QString::number(docs.size()));
        QCOMPARE(joined(QStringLiteral("select 帐户余额, 积分 from 零售会员 where 手工编码='VIP05'")).value(0), member);
    }

    void anExchangePaysOrRefundsTheDifference_data()
    {
        QTest::addColumn<QString>("returned"); // the dress back (99) ...
        QTest::addColumn<QString>("taken");    // ... and shirts taken (200 each)
        QTest::addColumn<QString>("row");      // 销售单号 prefix/类型/折后金额/现金收入
        QTest::newRow("the customer pays") << "1" << "1" << "LS/换货/101/101";
        QTest::newRow("the shop pays back") << "2" << "0.5" << "XT/换货/-98/-98";
    }
    void anExchangePaysOrRefundsTheDifference()
    {
        QFETCH(QString, returned);
        QFETCH(QString, taken);
        QFETCH(QString, row);
        const QString number = sellDresses(QString(), QStringLiteral("2"), QStringLiteral("cash"));
        TillSession s(main(), fx.dm->ADOtemp(), ctx);
        s.deleteAll();
        s.setWarehouse(QStringLiteral("总仓"));
        const ReturnableReceipt r = readReturnableReceipt(main(), number.mid(2)); // typed without "LS"
        s.takeBack(r, {{r.lines[0], Quantity::parse(returned)}});
        s.add(kShirt, QStringLiteral("M"), QStringLiteral("黑"));
        s.setQuantity(1, Quantity::parse(taken));
        // The returned line keeps the receipt's price and pieces.
        QVERIFY(!ts::refusalOf([&] { s.discountLine(0, Decimal::fromInt(50)); }).isEmpty());
        s.discountAll(Decimal::fromInt(100));
        RetailPayment p;
        p.tendered = std::max(Money(), s.total());
        const PostedRetailSale posted = s.settle(p);
        QCOMPARE(joined(QStringLiteral("select substr(销售单号, 1, 2), 销售类型, 折后金额, 现金收入 from 销售总表 "
                                       "where 原销售单号 is not null")),
                 QStringList{row});
        // One receipt shows both ways.
        const ReceiptSale printed = receiptFor(posted, ctx.shopTitle);
        QCOMPARE(printed.lines.size(), 2);
        QCOMPARE(printed.title, QStringLiteral("澜岳女装（换货）"));
        QCOMPARE(printed.barcode, posted.number);
        checkStock();
        QCOMPARE(joined(QStringLiteral("select 库房名称, 商品编码, 数量 from 库存尺码表 where 数量<>0 "
                                       "order by 库房名称, 商品编码")),
                 QStringList({QStringLiteral("分仓/1/-2"), QStringLiteral("总仓/1/") + returned,
                              QStringLiteral("总仓/2/-") + taken}));
    }

    void receiptsThatCannotBeReturned_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");
        QTest::newRow("unknown") << "LS209901010001" << "没有找到小票 LS209901010001";
        QTest::newRow("nothing typed") << "  " << "请输入或扫描小票号";
        QTest::newRow("wholesale") << "PF202612130001" << "PF202612130001 是批发单：批发退货不在前台办理";
        QTest::newRow("a return itself") << "XT202612130001" << "XT202612130001 是退货单，不能再退货";
    }
    void receiptsThatCannotBeReturned()
    {
        QFETCH(QString, typed);
        QFETCH(QString, said);
        fx.run(QStringLiteral("insert into 销售总表 (销售单号, 销售类型, 折后金额) values "
                              "('PF202612130001', '批发', 10), ('XT202612130001', '退货', -10)"));
        QCOMPARE(ts::refusalOf([&] { readReturnableReceipt(main(), typed); }), said);
    }

    // Two tills take back the same pieces at once: the second finds nothing left, and nothing of
    // it is written.
    void oneLineIsNeverReturnedTwice()
    {
        const QString number = sellDresses(QString(), QStringLiteral("2"), QStringLiteral("cash"));
        const ReturnableReceipt r = readReturnableReceipt(main(), number);
        RetailSale back;
        back.warehouse = QStringLiteral("总仓");
        back.operatorName = QStringLiteral("admin");
        back.returnOf = number;
        SaleLine l;
        l.goodsCode = 1;
        l.goodsName = QStringLiteral("连衣裙");
        l.size = QStringLiteral("S");
        l.color = QStringLiteral("红");
        l.price = l.listPrice = Money::fromInt(99);
        l.rate = Decimal::fromInt(100);
        l.quantity = Quantity::fromInt(-2);
        l.amount = l.price * l.quantity;
        l.returnOf = r.lines[0].lineId;
        back.lines = {l};
        back.due = l.amount;
        postRetailSale(main(), back);
        QVERIFY(ts::refusalOf([&] { postRetailSale(main(), back); }).contains(QStringLiteral("已全部退货")));
        QCOMPARE(one(QStringLiteral("select count(*) from 销售总表 where 销售单号 like 'XT%'")), QStringLiteral("1"));
        QCOMPARE(one(QStringLiteral("select 可退数量 from 销售明细表 where 数量>0")), QStringLiteral("0"));
        checkStock();
        // A line of another receipt is not this receipt's to lower.
        const QString other = sellDresses(QString(), QStringLiteral("1"), QStringLiteral("cash"));
        back.returnOf = other;
        back.lines[0].quantity = Quantity::fromInt(-1);
        back.lines[0].amount = back.due = -l.price;
        QVERIFY(ts::refusalOf([&] { postRetailSale(main(), back); }).contains(QStringLiteral("只能再退 0 件")));
        QCOMPARE(one(QStringLiteral("select 可退数量 from 销售明细表 where 销售单号='%1'").arg(other.mid(2))),
                 QStringLiteral("1"));
    }

    void takingsCountReturnsAsNegative()
    {
        const QString number = sellDresses(QStringLiteral("VIP05"), QStringLiteral("2"), QStringLiteral("mixed"));
        QCOMPARE(takeBack(number, QStringLiteral("2")), QStringLiteral("100/0/0/98/0"));
        const Takings t = takingsOf(main(), QDate(2026, 12, 13));
        QCOMPARE(t.pieces, Quantity());
        QCOMPARE(t.amount, Money());
        QCOMPARE(t.cash, Money());
        QCOMPARE(t.storedValue, Money());
    }

    // A reset empties the sales: their receipts are gone, and the day's new ones go back as ever.
    void aReturnOnTheDayOfAReset()
    {
        const QString before = sellDresses(QString(), QStringLiteral("1"), QStringLiteral("cash"));
        ResetChoice c;
        c.stock = true;
        resetBusinessData(main(), c);
        QCOMPARE(ts::refusalOf([&] { readReturnableReceipt(main(), before); }),
                 QStringLiteral("没有找到小票 ") + before);
        const QString after = sellDresses(QString(), QStringLiteral("1"), QStringLiteral("cash"));
        QCOMPARE(takeBack(after, QStringLiteral("1")), QStringLiteral("0/0/0/99/0"));
        checkStock();
    }

    // Whoever could work the till keeps taking goods back without a receipt, now under a right
    // of its own; the shifts' history is nobody's until given.
    void theUpgradeGivesReturnsTheirOwnRight()
    {
        QTemporaryDir dir;
        const std::unique_ptr<Connection> c = ts::freshDatabase(fx.engine, dir);
        QList<UpgradeStatement> before;
        for (const UpgradeStatement &s : bundledUpgradeStatements())
            if (s.kind == c->kind() && compareVersions(s.version, QStringLiteral("2026.12.13.60.00")) <= 0)
                before << s;
        QVERIFY(runSchemaUpgrade(*c, before).ok);
        Query(*c, QStringLiteral("insert into 登陆 (用户, 密码, right4) values ('甲', '', '101'), ('乙', '', '01'), "
                                 "('丙', '', null), ('丁', '', '1110')"))
            .exec();
        QVERIFY(runSchemaUpgrade(*c).ok);
        QCOMPARE(ts::joinedRows(*c, QStringLiteral("select 用户, right4 from 登陆 order by id")),
                 QStringList({"admin/11111111111111111111", "甲/1011", "乙/0100", "丙/0000", "丁/1110"}));
        OperatorContext who;
        who.right4 = QStringLiteral("1011");
        QVERIFY(mayUse(who, QStringLiteral("日常销售"), QStringLiteral("顾客退货")));
        QVERIFY(mayUse(who, QStringLiteral("日常销售"), QStringLiteral("交班")));
        QVERIFY(!mayUse(who, QStringLiteral("日常销售"), QStringLiteral("交班记录")));
    }

    // The printed number reads back from the receipt's picture as the scanner will read it.
    void theReceiptCarriesItsNumberAsABarcode()
    {
        const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        QVERIFY2(!zbar.isEmpty(), "zbarimg (zbar-tools) is needed");
        ReceiptSale sale = sampleReceipt();
        sale.barcode = QStringLiteral("LS202612130042");
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("receipt.png"));
        // 8 dots per millimetre: a receipt printer's resolution.
        QVERIFY(receiptImage(defaultReceiptTemplate(1), sale, 8, QDateTime()).save(png));
        QProcess p;
        p.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), png});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(QString::fromLatin1(p.readAllStandardOutput()).trimmed(), sale.barcode);
    }

    // F9 at the till, the number typed, F3 for every piece, F5 to take them, F5 again to settle:
    // the refund is shown and confirmed, and the till is empty again.
    void theTillTakesGoodsBackByKeys()
    {
        const QString number = sellDresses(QStringLiteral("VIP05"), QStringLiteral("2"), QStringLiteral("stored"));
        TFxiaoshou_fukuan till(*fx.dm, ctx);
        till.show();
        QApplication::setActiveWindow(&till);
        auto *article = ts::child<QLineEdit>(ts::child(&till, QStringLiteral("PanelTop")), QStringLiteral("Edit1"));
        article->setFocus();
        auto *dialog = ts::child<TFxiaopiao_tuihuo>(&till, QStringLiteral("Fxiaopiao_tuihuo"));
        ts::inModal(this, dialog, [&](QWidget *) {
            auto *box = ts::child<QLineEdit>(dialog, QStringLiteral("EditReceipt"));
            QTest::keyClicks(box, number);
            QTest::keyClick(box, Qt::Key_Return);
            auto *grid = ts::child<QTableWidget>(dialog, QStringLiteral("GridLines"));
            QCOMPARE(grid->rowCount(), 1);
            QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("99"));
            QTest::keyClick(grid, Qt::Key_F3);
            QTest::keyClick(grid, Qt::Key_F5);
        });
        QTest::keyClick(article, Qt::Key_F9);
        QCOMPARE(till.session().count(), 1);
        QCOMPARE(till.session().member().card, QStringLiteral("VIP05"));
        QTest::keyClick(article, Qt::Key_F5);
        QVERIFY2(fx.msg->messages.join(QLatin1Char('|')).contains(QStringLiteral("退回储值卡：198 元")),
                 qPrintable(fx.msg->messages.join(QLatin1Char('|'))));
        QCOMPARE(till.session().count(), 0);
        QCOMPARE(one(QStringLiteral("select 帐户余额 from 零售会员")), QStringLiteral("300"));
        QCOMPARE(one(QStringLiteral("select 销售类型 from 销售总表 where 原销售单号 is not null")),
                 QStringLiteral("退货"));
        checkStock();
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestReturns>(e); });
}

#include "test_returns.moc"
