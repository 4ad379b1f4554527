// The stock ledger, document numbers and the stock postings, on both engines; the stock
// invariants are checked after every case.
#include "TestSupport.h"
#include "core/Clock.h"
#include "core/DemoData.h"
#include "core/DocumentNumbers.h"
#include "core/Members.h"
#include "core/Posting.h"
#include "core/RetailPosting.h"
#include "core/ScratchDocument.h"
#include "core/StockLedger.h"
#include "core/StockPostings.h"
#include "core/WholesalePosting.h"
#include "db/Query.h"

using namespace db;
using namespace core;

class TestStock : public QObject {
    Q_OBJECT
public:
    explicit TestStock(Engine e) : engine(e) {}

private:
    Engine engine;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TDM> dm;

    Connection &db() { return dm->main(); }
    void run(const QString &sql) { Query(db(), sql).exec(); }
    QStringList rows(const QString &sql) { return ts::firstColumn(db(), sql); }
    QString one(const QString &sql) { return rows(sql).value(0); }
    QStringList joined(const QString &sql) { return ts::joinedRows(db(), sql); }

    // Goods total = sum of its warehouse rows; each warehouse row = sum of its size rows.
    void checkInvariants() { QCOMPARE(ts::unbalancedStock(db()), QStringList()); }

    ComposedDocument document(const QList<std::tuple<qint64, QString, QString, int>> &sizes)
    {
        return ts::composedDocument(db(), sizes);
    }

    // A cash sale from 总仓 of `pieces` red M dresses (article 1) at 100.
    static RetailSale dressSale(int pieces)
    {
        return ts::oneLineSale(1, QStringLiteral("连衣裙"), QStringLiteral("M"), QStringLiteral("红"),
                               QStringLiteral("总仓"), 100, pieces);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        dm = ts::startIn(engine, *dir);
        run(QStringLiteral(
            "insert into 商品列表 (商品名称, 货号, 数量) values ('连衣裙', 'A100', 0), ('衬衫', 'B200', 0)"));
        run(QStringLiteral("insert into 供货商 (供货商名称, 我方应付金额) values ('四季青', 100)"));
        setShopClock([] { return QDateTime(QDate(2026, 4, 9), QTime(10, 0)); });
    }
    void cleanup()
    {
        // Whatever a case posted or refused, the three levels of stock still agree.
        const QStringList unbalanced = ts::unbalancedStock(db());
        setShopClock({});
        dm.reset();
        dir.reset();
        QCOMPARE(unbalanced, QStringList());
    }

    void ledger_data()
    {
        // Movements: goods, warehouse, size, colour, quantity, name?, article?; then what the rows hold.
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QStringList>("warehouseRows"); // 商品编码/库房名称/商品名称/货号/数量
        QTest::addColumn<QStringList>("sizeRows"); // 商品编码/商品尺码/颜色/库房名称/数量
        QTest::newRow("new key, name and article written")
            << QStringList{"1|总仓|M|红|5|名|号"} << QStringList{"1/总仓/连衣裙/A100/5"}
            << QStringList{"1/M/红/总仓/5"};
        QTest::newRow("existing key: only what is passed is written")
            << QStringList{"1|总仓|M|红|5|名|号", "1|总仓|M|红|2||"} << QStringList{"1/总仓/连衣裙/A100/7"}
            << QStringList{"1/M/红/总仓/7"};
        QTest::newRow("stock-out of what was never there goes negative, without a name")
            << QStringList{"2|门店|L|黑|-3||"} << QStringList{"2/门店///-3"} << QStringList{"2/L/黑/门店/-3"};
        QTest::newRow("two warehouses keep their own rows")
            << QStringList{"1|总仓|M|红|5|名|号", "1|门店|M|红|4|名|", "1|门店|M|红|-1||"}
            << QStringList{"1/总仓/连衣裙/A100/5", "1/门店/连衣裙//3"}
            << QStringList{"1/M/红/总仓/5", "1/M/红/门店/3"};
        QTest::newRow("fractions are exact") << QStringList{"1|总仓|M|红|2.5||", "1|总仓|M|红|-0.1||",
                                                            "1|总仓|M|红|-0.1||", "1|总仓|M|红|-0.3||"}
                                             << QStringList{"1/总仓///2"} << QStringList{"1/M/红/总仓/2"};
        QTest::newRow("letter case of a warehouse is the same warehouse")
            << QStringList{"1|Main|M|红|1||", "1|MAIN|M|红|1||"} << QStringList{"1/Main///2"}
            << QStringList{"1/M/红/Main/2"};
    }
    void ledger()
    {
        QFETCH(QStringList, moves);
        QFETCH(QStringList, warehouseRows);
        QFETCH(QStringList, sizeRows);
        for (const QString &m : moves) {
            const QStringList f = m.split(QLatin1Char('|'));
            const qint64 code = f[0].toLongLong();
            const Quantity q = Quantity::parse(f[4]);
            Transaction tx(db());
            const QString name = one(QStringLiteral("select 商品名称 from 商品列表 where id=%1").arg(code));
            const QString article = one(QStringLiteral("select 货号 from 商品列表 where id=%1").arg(code));
            BookGoodsStock(db(), code, f[1], q, f[5].isEmpty() ? std::nullopt : std::optional<QString>(name),
                           f[6].isEmpty() ? std::nullopt : std::optional<QString>(article));
            BookSizeStock(db(), code, f[2], f[3], f[1], q);
            tx.commit();
        }
        QCOMPARE(
            joined(QStringLiteral(
                "select 商品编码, 库房名称, coalesce(商品名称, ''), coalesce(货号, ''), 数量 from 库存总表 order by id")),
            warehouseRows);
        QCOMPARE(joined(QStringLiteral("select 商品编码, 商品尺码, 颜色, 库房名称, 数量 "
                                       "from 库存尺码表 order by id")),
                 sizeRows);
        checkInvariants();
    }

    void numbers()
    {
        auto post = [&](const QString &type, const QDate &date) {
            PurchaseHeader h;
            h.date = date;
            h.warehouse = QStringLiteral("总仓");
            h.supplier = QStringLiteral("四季青");
            const ComposedDocument d = document({{1, "M", "红", 1}});
            return type == QLatin1String("JH") ? postPurchaseReceipt(db(), d, h)
                                               : postPurchaseReturn(db(), d, h);
        };
        const QDate today(2026, 4, 9);
        QCOMPARE(post(QStringLiteral("JH"), today), QStringLiteral("JH2026040901"));
        QCOMPARE(post(QStringLiteral("JH"), today), QStringLiteral("JH2026040902"));
        // A document dated another day still counts among today's numbers.
        QCOMPARE(post(QStringLiteral("JH"), today.addDays(-8)), QStringLiteral("JH2026040903"));
        // Receipts and returns count separately.
        QCOMPARE(post(QStringLiteral("TH"), today), QStringLiteral("TH2026040901"));
        // The next day starts again at 01.
        setShopClock([] { return QDateTime(QDate(2026, 4, 10), QTime(9, 0)); });
        QCOMPARE(post(QStringLiteral("JH"), today), QStringLiteral("JH2026041001"));
        // A number an older program wrote meanwhile is passed over.
        run(QStringLiteral("insert into 出库入库总表 (单据编号, 货单辅助编号, 单据类型) values "
                           "('JH2026041002', '2026041002', '采购入库')"));
        QCOMPARE(post(QStringLiteral("JH"), today), QStringLiteral("JH2026041003"));
        // A day starts after the numbers already there; past 99 the sequence grows, compared as a
        // number.
        setShopClock([] { return QDateTime(QDate(2026, 4, 11), QTime(9, 0)); });
        run(QStringLiteral(
            "insert into 出库入库总表 (单据编号, 货单辅助编号, 单据类型) values "
            "('JH2026041199', '2026041199', '采购入库'), ('JH202604118', '202604118', '采购入库')"));
        QCOMPARE(post(QStringLiteral("JH"), today), QStringLiteral("JH20260411100"));
        QCOMPARE(post(QStringLiteral("JH"), today), QStringLiteral("JH20260411101"));
        QCOMPARE(NextStockDocumentNumber(db(), QStringLiteral("采购入库"), QDate(2026, 4, 11)).serial,
                 QStringLiteral("20260411102"));
        // Sales numbers have four digits.
        QCOMPARE(nextSaleNumber(db(), QStringLiteral("LS"), today).number, QStringLiteral("LS202604090001"));
        QCOMPARE(nextSaleNumber(db(), QStringLiteral("PF"), today).number, QStringLiteral("PF202604090001"));
        // A number typed in by hand that is not all digits does not stop the sequence.
        run(QStringLiteral(
            "insert into 销售总表 (销售单号, 销售辅助单号) values ('LS202604129999', '202604129999'), "
            "('LS2026041210000-作废', null)"));
        QCOMPARE(nextSaleNumber(db(), QStringLiteral("LS"), QDate(2026, 4, 12)).number,
                 QStringLiteral("LS2026041210000"));
        QCOMPARE(nextSaleNumber(db(), QStringLiteral("LS"), QDate(2026, 4, 12)).number,
                 QStringLiteral("LS2026041210001"));
        checkInvariants();
    }

    void purchaseReceiptAndReturn()
    {
        PurchaseHeader h;
        h.date = QDate(2026, 4, 9);
        h.warehouse = QStringLiteral("总仓");
        h.supplier = QStringLiteral("四季青");
        h.employee = QStringLiteral("小王");
        h.payable = Money::fromInt(1000);
        h.paid = Money::fromInt(600);
        const ComposedDocument d = document({{1, "M", "红", 3}, {1, "L", "红", 2}, {2, "S", "黑", 4}});
        // The checks in their order.
        PurchaseHeader none = h;
        none.supplier = QStringLiteral("  ");
        QCOMPARE(ts::refusalOf([&] { checkPurchaseReceipt(db(), none, d); }),
                 QStringLiteral("请选择供货商名称"));
        none.supplier = QStringLiteral("不存在");
        QCOMPARE(ts::refusalOf([&] { checkPurchaseReceipt(db(), none, d); }), QStringLiteral("供货商不正确"));
        QCOMPARE(ts::refusalOf([&] { checkPurchaseReceipt(db(), h, ComposedDocument()); }),
                 QStringLiteral("请选择批发的商品"));
        QCOMPARE(ts::refusalOf([&] { checkPurchaseReceipt(db(), h, d); }), QString());
        QCOMPARE(ts::refusalOf([&] { checkPurchaseReturn(db(), none); }), QStringLiteral("供货商不正确"));

        QCOMPARE(postPurchaseReceipt(db(), d, h), QStringLiteral("JH2026040901"));
        QCOMPARE(one(QStringLiteral("select 我方应付金额 from 供货商")), QStringLiteral("500"));
        QCOMPARE(rows(QStringLiteral("select 数量 from 商品列表 order by id")), QStringList({"5", "4"}));
        QCOMPARE(joined(QStringLiteral("select 商品名称, 数量, 进价, 金额 from 出库入库明细表 order by id")),
                 QStringList({"连衣裙/5/0/0", "衬衫/4/0/0"}));
        QCOMPARE(joined(QStringLiteral("select 应付货款, 实付货款, 单据类型, 货单辅助编号 from 出库入库总表"))
                     .value(0),
                 QStringLiteral("1000/600/采购入库/2026040901"));
        checkInvariants();

        // The return lowers the balance by what the supplier does not pay back now.
        h.payable = Money::fromInt(300);
        h.paid = Money::fromInt(100);
        QCOMPARE(postPurchaseReturn(db(), document({{1, "M", "红", 2}}), h), QStringLiteral("TH2026040901"));
        QCOMPARE(one(QStringLiteral("select 我方应付金额 from 供货商")), QStringLiteral("300"));
        QCOMPARE(one(QStringLiteral("select 数量 from 库存尺码表 where 商品编码=1 and 商品尺码='M'")),
                 QStringLiteral("1"));
        // Paid more than payable: the balance falls by the difference.
        h.payable = Money::fromInt(0);
        h.paid = Money::parse(u"50.5");
        // A document without lines is refused by the posting itself and leaves nothing.
        QVERIFY_THROWS_EXCEPTION(AppError, postPurchaseReceipt(db(), ComposedDocument(), h));
        QCOMPARE(one(QStringLiteral("select count(*) from 出库入库总表")), QStringLiteral("2"));
        postPurchaseReceipt(db(), document({{1, "M", "红", 1}}), h);
        QCOMPARE(one(QStringLiteral("select 我方应付金额 from 供货商")), QStringLiteral("249.5"));
        checkInvariants();

        // A customer return: stock only, with the goods name on the warehouse row.
        run(QStringLiteral("update 商品列表 set 商品名称 = '新名' where id = 2"));
        postCustomerReturn(db(), document({{2, "S", "黑", 2}, {2, "M", "白", 1}}), QStringLiteral("门店"));
        QCOMPARE(joined(QStringLiteral(
                            "select 商品名称, coalesce(货号, ''), 数量 from 库存总表 where 库房名称='门店'"))
                     .value(0),
                 QStringLiteral("新名//3"));
        QCOMPARE(one(QStringLiteral("select count(*) from 出库入库总表")), QStringLiteral("3"));
        checkInvariants();
    }

    // Every posting checks its own input inside its transaction, whatever screen or program called
    // it, and refuses with a message, writing nothing.
    void postingsCheckTheirOwnInput_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("posting");
        const std::pair<const char *, const char *> cases[] = {
            {"sale without lines", "retail"},
            {"sale of an article that does not exist", "retail"},
            {"amount due not the sum of the lines", "retail"},
            {"line amount not price x pieces", "retail"},
            {"negative part of a payment", "retail"},
            {"stored value without a member", "retail"},
            {"card of no member", "retail"},
            {"receipt without lines", "purchase"},
            {"receipt of an article that does not exist", "purchase"},
            {"supplier deleted since the screen's check", "purchase"},
            {"negative payment to the supplier", "purchase"},
            {"line pieces not the sum of its sizes", "purchase"},
            {"a size row past the bound of figures", "purchase"},
            {"a sale line past the bound of figures", "retail"},
            {"wholesale to a customer deleted meanwhile", "wholesale"},
            {"negative wholesale payment", "wholesale"},
        };
        for (const auto &[c, p] : cases)
            QTest::newRow(c) << QString::fromLatin1(c) << QString::fromLatin1(p);
    }

    void postingsCheckTheirOwnInput()
    {
        QFETCH(QString, what);
        run(QStringLiteral("insert into 批发客户资料 (客户名称, 我方应收金额) values ('张记', 0)"));
        run(QStringLiteral(
            "insert into 零售会员 (客户姓名, 手工编码, 帐户余额, 积分) values ('王', '8001', 500, 0)"));
        const auto snapshot = [&] {
            return joined(QStringLiteral(
                "select (select count(*) from 销售总表), (select count(*) from 销售明细表), "
                "(select count(*) from 出库入库总表), (select count(*) from 出库入库明细表), "
                "(select count(*) from 批发明细表), (select coalesce(sum(数量), 0) from 商品列表), "
                "(select count(*) from 库存总表), (select count(*) from 库存尺码表), "
                "(select 我方应付金额 from 供货商), (select 我方应收金额 from 批发客户资料), "
                "(select 帐户余额 from 零售会员), (select 积分 from 零售会员)"));
        };
        const QStringList before = snapshot();

        RetailSale sale = dressSale(2);
        PurchaseHeader h;
        h.date = QDate(2026, 4, 9);
        h.warehouse = QStringLiteral("总仓");
        h.supplier = QStringLiteral("四季青");
        h.payable = Money::fromInt(100);
        ComposedDocument doc = document({{1, "M", "红", 2}});
        WholesaleSale w;
        w.date = h.date;
        w.warehouse = h.warehouse;
        w.customer = QStringLiteral("张记");

        std::function<void()> post;
        const QString w1 = what;
        if (w1 == "sale without lines") {
            sale.lines.clear();
            sale.due = Money();
        } else if (w1 == "sale of an article that does not exist") {
            sale.lines[0].goodsCode = 999;
        } else if (w1 == "amount due not the sum of the lines") {
            sale.due = Money::fromInt(150);
        } else if (w1 == "line amount not price x pieces") {
            sale.lines[0].amount = Money::fromInt(20);
            sale.due = Money::fromInt(20);
        } else if (w1 == "negative part of a payment") {
            sale.memberCard = QStringLiteral("8001");
            sale.payment.page = RetailPayment::Page::Combined;
            sale.payment.cash = Money::fromInt(300);
            sale.payment.stored = Money::fromInt(-100);
        } else if (w1 == "stored value without a member") {
            sale.payment.page = RetailPayment::Page::Combined;
            sale.payment.stored = Money::fromInt(200);
        } else if (w1 == "card of no member") {
            sale.memberCard = QStringLiteral("9999");
        } else if (w1 == "receipt without lines") {
            doc = ComposedDocument();
        } else if (w1 == "receipt of an article that does not exist") {
            doc = document({{1, "M", "红", 2}});
            doc.lines[0].goodsCode = 999;
            doc.sizes[0].goodsCode = 999;
        } else if (w1 == "supplier deleted since the screen's check") {
            h.supplier = QStringLiteral("已删除的供货商");
        } else if (w1 == "negative payment to the supplier") {
            h.paid = Money::fromInt(-50);
        } else if (w1 == "line pieces not the sum of its sizes") {
            doc.lines[0].quantity = Quantity::fromInt(5);
        } else if (w1 == "a size row past the bound of figures") {
            // Whole, so the data layer would take it; a stock of it could not be read back.
            doc = document({{1, "M", "红", 2}});
            doc.lines[0].quantity = doc.sizes[0].quantity = Quantity::fromInt(100000000000);
        } else if (w1 == "a sale line past the bound of figures") {
            sale.lines[0].quantity = Quantity::fromInt(100000000000);
            sale.lines[0].amount = sale.due = sale.lines[0].price * sale.lines[0].quantity;
        } else if (w1 == "wholesale to a customer deleted meanwhile") {
            w.customer = QStringLiteral("已删除的客户");
        } else if (w1 == "negative wholesale payment") {
            w.paid = Money::fromInt(-1);
        }
        QFETCH(QString, posting);
        if (posting == QLatin1String("retail"))
            post = [&] { postRetailSale(db(), sale); };
        else if (posting == QLatin1String("wholesale"))
            post = [&] { postWholesaleSale(db(), doc, w); };
        else
            post = [&] { postPurchaseReceipt(db(), doc, h); };
        try {
            post();
            QFAIL("posted");
        } catch (const AppError &e) {
            QVERIFY(!e.text.isEmpty());
            // Refused by the posting's own check, before the engine could take or choke on it.
            if (w1.contains(QLatin1String("bound")))
                QVERIFY2(e.text.contains(QStringLiteral("超出范围"))
                             && !dynamic_cast<const PostingFailed *>(&e),
                         qPrintable(e.text));
        }
        QCOMPARE(snapshot(), before);
        checkInvariants();
    }

    // A posting that the database itself refuses (a trigger, a constraint, a value it cannot
    // hold) says in the program's words which posting failed and that nothing was saved; the
    // engine's own first line follows as a detail, without PostgreSQL's severity word.
    void aRefusalOfTheDatabaseSaysWhatFailed_data()
    {
        QTest::addColumn<QString>("posting");
        QTest::addColumn<QString>("refusingTable");
        QTest::addColumn<QString>("name");
        QTest::newRow("retail sale") << "retail"
                                     << "销售总表"
                                     << "销售";
        QTest::newRow("purchase receipt") << "receipt"
                                          << "出库入库总表"
                                          << "入库";
        QTest::newRow("purchase return") << "return"
                                         << "出库入库总表"
                                         << "出库";
        QTest::newRow("customer return") << "customer"
                                         << "库存总表"
                                         << "顾客退货";
        QTest::newRow("wholesale sale") << "wholesale"
                                        << "批发明细表"
                                        << "批发单录入";
        QTest::newRow("recharge") << "recharge"
                                  << "充值记录"
                                  << "充值";
    }

    void aRefusalOfTheDatabaseSaysWhatFailed()
    {
        QFETCH(QString, posting);
        QFETCH(QString, refusingTable);
        QFETCH(QString, name);
        run(QStringLiteral("insert into 批发客户资料 (客户名称, 我方应收金额) values ('张记', 0)"));
        run(QStringLiteral("insert into 零售会员 (客户姓名, 手工编码, 帐户余额) values ('王', '8001', 0)"));
        postPurchaseReceipt(db(), document({{1, "M", "红", 5}}), [] {
            PurchaseHeader h;
            h.date = QDate(2026, 4, 9);
            h.warehouse = QStringLiteral("总仓");
            h.supplier = QStringLiteral("四季青");
            return h;
        }());
        if (engine == Engine::Sqlite) {
            for (const char *event : {"insert", "update"})
                run(QStringLiteral(
                        "create trigger 拒收%1 before %1 on %2 begin select raise(abort, '拒收此单据'); end")
                        .arg(QLatin1String(event), refusingTable));
        } else {
            run(QStringLiteral("create function 拒收() returns trigger language plpgsql as $$ begin "
                               "raise exception '拒收此单据'; end $$"));
            run(QStringLiteral(
                    "create trigger 拒收 before insert or update on %1 for each row execute function 拒收()")
                    .arg(refusingTable));
        }
        const auto snapshot = [&] {
            return joined(QStringLiteral(
                "select (select count(*) from 销售总表), (select count(*) from 出库入库总表), "
                "(select count(*) from 批发明细表), (select count(*) from 充值记录), "
                "(select coalesce(sum(数量), 0) from 库存尺码表), (select 帐户余额 from 零售会员)"));
        };
        const QStringList before = snapshot();

        PurchaseHeader h;
        h.date = QDate(2026, 4, 9);
        h.warehouse = QStringLiteral("门店");
        h.supplier = QStringLiteral("四季青");
        const ComposedDocument doc = document({{1, "M", "红", 1}});
        try {
            if (posting == QLatin1String("retail")) {
                postRetailSale(db(), dressSale(1));
            } else if (posting == QLatin1String("receipt")) {
                postPurchaseReceipt(db(), doc, h);
            } else if (posting == QLatin1String("return")) {
                h.warehouse = QStringLiteral("总仓");
                postPurchaseReturn(db(), doc, h);
            } else if (posting == QLatin1String("customer")) {
                postCustomerReturn(db(), doc, QStringLiteral("门店"));
            } else if (posting == QLatin1String("wholesale")) {
                WholesaleSale w;
                w.date = h.date;
                w.warehouse = QStringLiteral("总仓");
                w.customer = QStringLiteral("张记");
                postWholesaleSale(db(), doc, w);
            } else {
                Recharge r;
                r.memberId = one(QStringLiteral("select id from 零售会员")).toLongLong();
                r.name = QStringLiteral("王");
                r.amount = Money::fromInt(50);
                r.at = QDateTime(h.date, QTime(10, 0));
                postRecharge(db(), r);
            }
            QFAIL("posted");
        } catch (const PostingFailed &e) {
            QCOMPARE(e.text, name + QStringLiteral("失败，没有保存任何内容。\n数据库的说明：拒收此单据"));
        }
        QCOMPARE(snapshot(), before);
    }

    void aFailureInTheMiddleLeavesNothing()
    {
        PurchaseHeader h;
        h.date = QDate(2026, 4, 9);
        h.warehouse = QStringLiteral("总仓");
        h.supplier = QStringLiteral("四季青");
        h.payable = Money::fromInt(100);
        // The size rows cannot be booked: everything before them must go too.
        run(QStringLiteral("alter table 库存尺码表 rename to 库存尺码表_暂停"));
        try {
            postPurchaseReceipt(db(), document({{1, "M", "红", 3}}), h);
            QFAIL("no error");
        } catch (const AppError &e) {
            QVERIFY(e.text.contains(QStringLiteral("库存尺码表")));
        }
        QCOMPARE(one(QStringLiteral("select count(*) from 出库入库总表")), QStringLiteral("0"));
        QCOMPARE(one(QStringLiteral("select count(*) from 出库入库明细表")), QStringLiteral("0"));
        QCOMPARE(one(QStringLiteral("select count(*) from 库存总表")), QStringLiteral("0"));
        QCOMPARE(rows(QStringLiteral("select 数量 from 商品列表 order by id")), QStringList({"0", "0"}));
        QCOMPARE(one(QStringLiteral("select 我方应付金额 from 供货商")), QStringLiteral("100"));
        run(QStringLiteral("alter table 库存尺码表_暂停 rename to 库存尺码表"));
    }

    // What a screen calls: the document read from the workstation's scratch tables, checked,
    // posted, and the scratch emptied only once it is in the books.
    void postingsFromTheScratchTables_data()
    {
        QTest::addColumn<QString>("posting");
        QTest::addColumn<QString>("party"); // supplier or wholesale customer
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("documents"); // 出库入库总表 and 销售总表 rows afterwards
        QTest::addColumn<int>("stock");     // goods 1 afterwards
        QTest::newRow("receipt") << "receipt"
                                 << "四季青" << true << "" << 1 << 3;
        QTest::newRow("receipt without a supplier") << "receipt"
                                                    << "" << true << "请选择供货商名称" << 0 << 0;
        QTest::newRow("receipt without goods") << "receipt"
                                               << "四季青" << false << "请选择批发的商品" << 0 << 0;
        QTest::newRow("return") << "return"
                                << "四季青" << true << "" << 1 << -3;
        QTest::newRow("return to an unknown supplier") << "return"
                                                       << "不存在" << true << "供货商不正确" << 0 << 0;
        QTest::newRow("customer return") << "customer"
                                         << "" << true << "" << 0 << 3;
        QTest::newRow("customer return of nothing") << "customer"
                                                    << "" << false << "" << 0 << 0;
        QTest::newRow("wholesale") << "wholesale"
                                   << "张记" << true << "" << 1 << -3;
        QTest::newRow("wholesale without a customer") << "wholesale"
                                                      << "  " << true << "请选择客户名称" << 0 << 0;
        QTest::newRow("wholesale without goods") << "wholesale"
                                                 << "张记" << false << "请选择批发的商品" << 0 << 0;
    }
    void postingsFromTheScratchTables()
    {
        QFETCH(QString, posting);
        QFETCH(QString, party);
        QFETCH(bool, withLines);
        QFETCH(QString, refusal);
        QFETCH(int, documents);
        QFETCH(int, stock);
        run(QStringLiteral("insert into 批发客户资料 (客户名称, 我方应收金额) values ('张记', 0)"));
        Connection &temp = dm->ADOtemp();
        const bool in = posting == QLatin1String("receipt") || posting == QLatin1String("customer");
        const ScratchSide side = in ? ScratchSide::In : ScratchSide::Out;
        clearScratch(temp, side);
        if (withLines) {
            SizeColorMatrix m({"M"}, {"红"});
            m.set(QStringLiteral("M"), QStringLiteral("红"), Quantity::fromInt(3));
            const QString key =
                addScratchLine(temp, side, {1, QStringLiteral("连衣裙"), QStringLiteral("A100")}, m);
            if (posting == QLatin1String("wholesale"))
                priceScratchLine(temp, key, Money::fromInt(80));
        }
        PurchaseHeader h;
        h.date = QDate(2026, 4, 9);
        h.warehouse = QStringLiteral("总仓");
        h.supplier = party;
        WholesaleSale w;
        w.date = h.date;
        w.warehouse = h.warehouse;
        w.customer = party;
        const QString refused = ts::refusalOf([&] {
            if (posting == QLatin1String("receipt"))
                postPurchaseReceiptFromScratch(db(), temp, h);
            else if (posting == QLatin1String("return"))
                postPurchaseReturnFromScratch(db(), temp, h);
            else if (posting == QLatin1String("customer"))
                postCustomerReturnFromScratch(db(), temp, h.warehouse);
            else
                postWholesaleSaleFromScratch(db(), temp, w);
        });
        QCOMPARE(refused, refusal);
        QCOMPARE(one(QStringLiteral(
                     "select (select count(*) from 出库入库总表) + (select count(*) from 销售总表)")),
                 QString::number(documents));
        QCOMPARE(one(QStringLiteral("select 数量 from 商品列表 where id=1")), QString::number(stock));
        // A refused document waits in the scratch tables to be corrected.
        QCOMPARE(readScratch(temp, side).lines.size(), refusal.isEmpty() || !withLines ? 0 : 1);
    }

    // The demonstration shop books its opening stock through the ledger: the three levels agree
    // and hold the figures the shop has always had.
    void demoShop()
    {
        run(QStringLiteral("delete from 商品列表"));
        run(QStringLiteral("delete from 供货商"));
        loadDemoData(db());
        QCOMPARE(joined(QStringLiteral("select count(*), sum(数量) from 商品列表")),
                 QStringList{"300/32257"});
        QCOMPARE(joined(QStringLiteral("select 库房名称, count(*), sum(数量) from 库存总表 group by 库房名称 "
                                       "order by 库房名称")),
                 QStringList({"东门店仓/150/9143", "总仓/300/16069", "西门店仓/150/7045"}));
        QCOMPARE(joined(QStringLiteral("select count(*), sum(数量) from 库存尺码表")),
                 QStringList{"10804/32257"});
        QCOMPARE(joined(QStringLiteral("select count(*), sum(我方应付金额) from 供货商")),
                 QStringList{"5/10000"});
        QCOMPARE(joined(QStringLiteral("select count(*), sum(帐户余额) from 零售会员")),
                 QStringList{"40/4000"});
        QCOMPARE(ts::unbalancedStock(db()), QStringList());
        // Every piece of the demonstration scans: one barcode for each size and colour.
        QCOMPARE(one(QStringLiteral("select count(*) from 商品条码")), QStringLiteral("6526"));
        // A shop with goods keeps them: the demonstration goes only into a new folder.
        QVERIFY_THROWS_EXCEPTION(DbError, loadDemoData(db()));
        QCOMPARE(one(QStringLiteral("select count(*) from 商品列表")), QStringLiteral("300"));
    }

    void scratchLinesAndCells()
    {
        Connection &temp = dm->ADOtemp();
        clearScratch(temp, ScratchSide::In);
        SizeColorMatrix m({"S", "M", "L"}, {"红", "蓝"});
        m.set(QStringLiteral("L"), QStringLiteral("蓝"), Quantity::fromInt(3));
        m.set(QStringLiteral("M"), QStringLiteral("红"), Quantity::fromInt(2));
        m.set(QStringLiteral("S"), QStringLiteral("蓝"), Quantity::fromInt(0));
        const QString first =
            addScratchLine(temp, ScratchSide::In, {1, QStringLiteral("连衣裙"), QStringLiteral("A100")}, m);
        const QString second = addScratchLine(
            temp, ScratchSide::In, {1, QStringLiteral("连衣裙"), QStringLiteral("A100")}, SizeColorMatrix());
        QVERIFY(first != second);
        ComposedDocument d = readScratch(temp, ScratchSide::In);
        QCOMPARE(d.lines.size(), 2);
        QCOMPARE(d.lines[0].quantity, Quantity::fromInt(5));
        QCOMPARE(d.lines[1].quantity, Quantity());
        // Size by size, colour by colour; a 0 writes no row.
        QCOMPARE(d.sizes.size(), 2);
        QCOMPARE(d.sizes[0].size + d.sizes[0].color, QStringLiteral("M红"));
        QCOMPARE(d.sizes[1].size + d.sizes[1].color, QStringLiteral("L蓝"));
        // Removing a line removes exactly its size rows.
        addScratchLine(temp, ScratchSide::In, {2, QStringLiteral("衬衫"), QStringLiteral("B200")}, m);
        removeScratchLine(temp, ScratchSide::In, first);
        d = readScratch(temp, ScratchSide::In);
        QCOMPARE(d.lines.size(), 2);
        QCOMPARE(d.sizes.size(), 2);
        QCOMPARE(d.sizes[0].goodsCode, qint64(2));

        // What a cell may hold.
        QCOMPARE(SizeColorMatrix::parseCell(QStringLiteral(" 7 "), "S", "红"),
                 std::optional(Quantity::fromInt(7)));
        QCOMPARE(SizeColorMatrix::parseCell(QString(), "S", "红"), std::nullopt);
        QCOMPARE(SizeColorMatrix::parseCell(QStringLiteral("00"), "S", "红"), std::optional(Quantity()));
        for (const char *bad : {"-1", "2.5", "三", "1e2", "+3"}) {
            try {
                SizeColorMatrix::parseCell(QString::fromUtf8(bad), QStringLiteral("XL"),
                                           QStringLiteral("藏青"));
                QFAIL(bad);
            } catch (const MoneyError &e) {
                QVERIFY2(e.text.contains(QStringLiteral("藏青")) && e.text.contains(QStringLiteral("XL")),
                         qPrintable(e.text));
            }
        }
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestStock>(e); });
}
#include "test_stock.moc"
