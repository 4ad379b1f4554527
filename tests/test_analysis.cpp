// The sales analysis on both engines, against a small shop made by hand: retail and wholesale
// sales, a return as negative lines, a line of 2.5 pieces, sales at 23:59:59 and at midnight the
// next day, two warehouses of two branches, purchase receipts and a return to the supplier, a
// member paying from stored value and a recharge. Every view's figures, the summaries folded from
// every line at once against those kept as the postings came, folds at once, and the screen: its tables
// exported to .xlsx and read back, its charts saved as PNG and PDF.
#include "TestSupport.h"
#include "app/Screens.h"
#include "checkout/Uxiaoshou_fenxi.h"
#include "core/Clock.h"
#include "core/Members.h"
#include "core/OperatorContext.h"
#include "core/RetailPosting.h"
#include "core/SalesAnalysis.h"
#include "core/SalesSummaries.h"
#include "core/StockLedger.h"
#include "core/StockPostings.h"
#include "core/WholesalePosting.h"
#include "core/XlsxReader.h"
#include "db/Schema.h"
#include "shell/DateBox.h"
#include "shell/Umain.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QTabWidget>
#include <QTableView>
#include <atomic>
#include <thread>

using namespace db;
using namespace core;
using namespace ui;
using namespace app;

Q_DECLARE_METATYPE(AnalysisScope)

class TestAnalysis : public QObject {
    Q_OBJECT
public:
    explicit TestAnalysis(Engine e) : fx(e) {}

private:
    ts::ScreenFixture fx;
    const QDate today{2026, 4, 9};

    Connection &db() { return fx.main(); }
    static QDateTime at(const QString &t)
    {
        return QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    static Money money(const char *t) { return Money::parse(QString::fromLatin1(t)); }
    static Quantity pieces(const char *t) { return Quantity::parse(QString::fromLatin1(t)); }

    struct Piece {
        qint64 code;
        const char *size, *color, *quantity, *price;
    };

    static ComposedDocument document(const QList<Piece> &pieces)
    {
        ComposedDocument d;
        for (const Piece &p : pieces) {
            const QString key = QStringLiteral("%1%2%3").arg(p.code).arg(QString::fromUtf8(p.size),
                                                                         QString::fromUtf8(p.color));
            d.lines.append({p.code, QStringLiteral("货%1").arg(p.code), QString(), key,
                            Quantity::parse(QString::fromLatin1(p.quantity)),
                            Money::parse(QString::fromLatin1(p.price)), Money()});
            d.sizes.append({p.code, QString::fromUtf8(p.size), QString::fromUtf8(p.color), key,
                            Quantity::parse(QString::fromLatin1(p.quantity))});
        }
        return d;
    }

    void purchase(const QDate &date, const QString &warehouse, const QList<Piece> &pieces,
                  bool receipt = true)
    {
        PurchaseHeader h;
        h.date = date;
        h.warehouse = warehouse;
        h.supplier = QStringLiteral("四季青");
        receipt ? postPurchaseReceipt(db(), document(pieces), h)
                : postPurchaseReturn(db(), document(pieces), h);
    }

    static RetailSale sale(const QString &warehouse, const QList<Piece> &pieces, const QString &card = {},
                           Money stored = {})
    {
        RetailSale s;
        s.warehouse = warehouse;
        s.operatorName = QStringLiteral("收银员");
        for (const Piece &p : pieces) {
            SaleLine l;
            l.goodsCode = p.code;
            l.goodsName = QStringLiteral("货%1").arg(p.code);
            l.size = QString::fromUtf8(p.size);
            l.color = QString::fromUtf8(p.color);
            l.listPrice = l.price = Money::parse(QString::fromLatin1(p.price));
            l.rate = Decimal::fromInt(100);
            l.quantity = Quantity::parse(QString::fromLatin1(p.quantity));
            l.amount = l.price * l.quantity;
            s.lines << l;
            s.due += l.amount;
        }
        s.memberCard = card;
        s.pointsRate = money("10");
        if (!stored.isZero()) {
            s.payment.page = RetailPayment::Page::Combined;
            s.payment.stored = stored;
            s.payment.cash = s.due - stored;
        }
        return s;
    }

    void retail(const QString &when, const QString &warehouse, const QList<Piece> &pieces,
                const QString &card = {}, Money stored = {})
    {
        setShopClock([t = at(when)] { return t; });
        postRetailSale(db(), sale(warehouse, pieces, card, stored));
    }

    // What a return posting writes: a receipt of its own and the goods as negative lines.
    void returned(const QString &when, const QString &warehouse, qint64 code, const QString &size,
                  const QString &color, Quantity q, Money price, Money cost)
    {
        Insert(db(), QStringLiteral("销售总表"))
            .set(QStringLiteral("销售单号"), QStringLiteral("TH1"))
            .set(QStringLiteral("销售类型"), QStringLiteral("退货"))
            .set(QStringLiteral("日期时间"), at(when))
            .set(QStringLiteral("折后金额"), -(price * q))
            .exec();
        StockMoves back;
        back.addPieces(code, size, color, warehouse, q);
        bookStock(db(), back);
        const Money amount = -(price * q);
        insertSalesLines(db(), QStringLiteral("TH1"), QStringLiteral("退货"), QStringLiteral("收银员"),
                         at(when), warehouse,
                         {{code, QStringLiteral("货%1").arg(code), price, -q, amount, Decimal::fromInt(100),
                           amount + cost * q, QString(), size, color}});
    }

    // The shop: 总仓 of 总部 and 东门仓 of 东门店; 连衣裙 A1 (女装, 澜岳, cost 40), 衬衫 B2 (男装,
    // 远山, cost 30), 围巾 C3 (配饰, 澜岳, cost 5), 外套 D4 (女装, 远山, cost 80, never sold).
    void makeShop()
    {
        for (
            const char *sql :
            {"insert into 分店 (分店) values ('东门店')",
             "insert into 库房名称 (库房名称, 所属分店) values ('总仓', '总部'), ('东门仓', '东门店')",
             "insert into 商品尺码 (尺码规则, 尺码) values ('字母码', 'S'), ('字母码', 'M'), ('字母码', 'L')",
             "insert into 颜色列表 (颜色组, 颜色) values ('基本色', '红'), ('基本色', '黑')",
             "insert into 商品列表 (id, 商品名称, 商品类别, 品牌, 货号, 尺码规则, 颜色组, 零售价格, 预设进价, 数量) values "
             "(1, '连衣裙', '女装', '澜岳', 'A1', '字母码', '基本色', 100, 40, 0), "
             "(2, '衬衫', '男装', '远山', 'B2', '字母码', '基本色', 50, 30, 0), "
             "(3, '围巾', '配饰', '澜岳', 'C3', '字母码', '基本色', 20, 5, 0), "
             "(4, '外套', '女装', '远山', 'D4', '字母码', '基本色', 300, 80, 0)",
             "insert into 供货商 (供货商名称, 我方应付金额) values ('四季青', 0)",
             "insert into 批发客户资料 (客户名称, 我方应收金额) values ('华联', 0)",
             "insert into 零售会员 (客户姓名, 手工编码, 帐户余额, 积分) values ('王芳', '8001', 500, 0)"})
            fx.run(QString::fromUtf8(sql));
        purchase({2026, 4, 1}, QStringLiteral("总仓"),
                 {{1, "S", "红", "5", "0"},
                  {1, "M", "红", "5", "0"},
                  {1, "L", "红", "3", "0"},
                  {1, "M", "黑", "4", "0"},
                  {2, "M", "黑", "6", "0"},
                  {4, "M", "黑", "2", "0"}});
        purchase({2026, 4, 2}, QStringLiteral("总仓"), {{1, "L", "红", "1", "0"}}, false);
        purchase({2026, 4, 1}, QStringLiteral("东门仓"), {{3, "S", "红", "10", "0"}});
        retail("2026-03-20 15:00:00", QStringLiteral("总仓"), {{1, "M", "红", "1", "100"}});
        retail("2026-04-07 10:00:00", QStringLiteral("总仓"), {{1, "M", "红", "1", "100"}});
        retail("2026-04-08 23:59:59", QStringLiteral("总仓"),
               {{1, "S", "红", "2", "100"}, {2, "M", "黑", "2.5", "50"}}, QStringLiteral("8001"),
               money("50"));
        retail("2026-04-09 00:00:00", QStringLiteral("总仓"), {{1, "L", "红", "2", "100"}});
        setShopClock([t = at("2026-04-09 10:00:00")] { return t; });
        WholesaleSale w;
        w.date = today;
        w.warehouse = QStringLiteral("总仓");
        w.customer = QStringLiteral("华联");
        w.operatorName = QStringLiteral("收银员");
        w.paid = money("180");
        postWholesaleSale(db(), document({{1, "M", "黑", "3", "60"}}), w);
        retail("2026-04-09 11:00:00", QStringLiteral("东门仓"), {{3, "S", "红", "1", "20"}});
        returned("2026-04-09 12:00:00", QStringLiteral("总仓"), 1, QStringLiteral("S"), QStringLiteral("红"),
                 Quantity::fromInt(1), money("100"), money("40"));
        Recharge r;
        r.memberId = fx.one(QStringLiteral("select id from 零售会员")).toLongLong();
        r.amount = money("200");
        r.at = at("2026-04-09 09:00:00");
        postRecharge(db(), r);
        setShopClock([t = at("2026-04-09 18:00:00")] { return t; });
    }

    AnalysisScope scope(const QDate &from, const QDate &to, const QStringList &warehouses = {},
                        bool wholesale = true)
    {
        return AnalysisScope{from, to, warehouses, wholesale};
    }

    // A view's table as text, a row to a line: what the screen lists and the sheet holds.
    static QStringList text(const AnalysisTable &t)
    {
        QStringList out;
        for (const Row &r : t.rows) {
            QStringList cells;
            for (const Value &v : r)
                cells << v.asString();
            out << cells.join(QLatin1Char('/'));
        }
        return out;
    }

    // The summaries as they stand once every noted line is in them.
    QStringList summaries()
    {
        foldSalesSummaries(db());
        QStringList out;
        for (const char *sql :
             {"select 日期, 库房名称, 金额, 利润, 数量, 单数, 批发金额, 批发利润, 批发数量, 批发单数 "
              "from 销售日汇总 order by 1, 2",
              "select 粒度, 期间, 库房名称, 商品编码, 金额, 利润, 数量, 批发金额, 批发利润, 批发数量, 最后售出, "
              "零售最后售出 from 销售商品汇总 order by 1, 2, 3, 4",
              "select 商品编码, 粒度, 期间, 库房名称, 尺码, 颜色, 数量, 批发数量, 最后售出, 零售最后售出 "
              "from 销售尺码汇总 order by 1, 2, 3, 4, 5, 6",
              "select count(*) as n from 销售待汇总"})
            out << ts::joinedRows(db(), QString::fromUtf8(sql));
        return out;
    }

    qint64 waiting() { return fx.one(QStringLiteral("select count(*) from 销售待汇总")).toLongLong(); }

    // What the upgrade does to the summaries: empties them and notes every line again.
    void renoteEveryLine()
    {
        int statements = 0;
        for (const UpgradeStatement &s : bundledUpgradeStatements())
            if (s.version == QStringLiteral("2026.12.14.10.00") && s.kind == db().kind()
                && (s.sql.startsWith(QStringLiteral("delete from 销售"))
                    || s.sql.startsWith(QStringLiteral("insert")))) {
                db().execRaw(s.sql);
                ++statements;
            }
        QCOMPARE(statements, 4);
    }

private slots:
    void initTestCase()
    {
        fx.start();
        makeShop();
    }
    void cleanupTestCase() { QVERIFY(fx.stopAfterStockCheck().isEmpty()); }
    void init() { fx.freshMessages(); }

    void trend_data()
    {
        QTest::addColumn<AnalysisScope>("scope");
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("rows");
        const QDate d8(2026, 4, 8), d9(2026, 4, 9);
        // 期间/销售额/利润/件数/单数/上期/上期销售额/上期利润/上期单数. 23:59:59 is the 8th, midnight
        // the 9th; the return takes 100 off, its receipt is no customer served.
        QTest::newRow("two days, every warehouse")
            << scope(d8, d9) << int(TrendStep::Day)
            << QStringList{"04-08/325/170/4.5/1/04-06/0/0/0", "04-09/300/135/5/3/04-07/100/60/1"};
        QTest::newRow("总仓 without wholesale")
            << scope(d8, d9, {QStringLiteral("总仓")}, false) << int(TrendStep::Day)
            << QStringList{"04-08/325/170/4.5/1/04-06/0/0/0", "04-09/100/60/1/1/04-07/100/60/1"};
        QTest::newRow("the branch 东门店") << scope(d9, d9, {QStringLiteral("东门仓")}) << int(TrendStep::Day)
                                           << QStringList{"04-09/20/15/1/1/04-08/0/0/0"};
        QTest::newRow("by month, March and April beside January and February")
            << scope({2026, 3, 1}, d9) << int(TrendStep::Month)
            << QStringList{"2026-03/100/60/1/1/2026-01/0/0/0", "2026-04/725/365/10.5/5/2026-02/0/0/0"};
    }
    void trend()
    {
        QFETCH(AnalysisScope, scope);
        QFETCH(int, step);
        QFETCH(QStringList, rows);
        QCOMPARE(text(trendTable(salesTrend(db(), scope, TrendStep(step)), TrendStep(step))), rows);
    }

    void groups_data()
    {
        QTest::addColumn<AnalysisScope>("scope");
        QTest::addColumn<int>("by");
        QTest::addColumn<QStringList>("rows");
        const QDate d8(2026, 4, 8), d9(2026, 4, 9);
        // name/销售额/件数/利润/毛利率%, the largest first.
        QTest::newRow("categories") << scope(d8, d9) << int(GroupBy::Category)
                                    << QStringList{"女装/480/6/240/50", "男装/125/2.5/50/40",
                                                   "配饰/20/1/15/75"};
        QTest::newRow("brands") << scope(d8, d9) << int(GroupBy::Brand)
                                << QStringList{"澜岳/500/7/255/51", "远山/125/2.5/50/40"};
        // A month as its month row and the days of the next as day rows.
        QTest::newRow("March and nine days of April")
            << scope({2026, 3, 1}, d9) << int(GroupBy::Brand)
            << QStringList{"澜岳/700/9/375/53.57", "远山/125/2.5/50/40"};
        QTest::newRow("from the day after the March sale")
            << scope({2026, 3, 21}, d9) << int(GroupBy::Brand)
            << QStringList{"澜岳/600/8/315/52.5", "远山/125/2.5/50/40"};
        // Weeks of Monday the 16th, 23rd and 30th as week rows, the 6th a day row: the March sale
        // in, the sale of Tuesday the 7th out.
        QTest::newRow("three weeks and a Monday")
            << scope({2026, 3, 16}, {2026, 4, 6}) << int(GroupBy::Brand) << QStringList{"澜岳/100/1/60/60"};
        QTest::newRow("the same weeks and the next three days")
            << scope({2026, 3, 16}, d8) << int(GroupBy::Brand)
            << QStringList{"澜岳/400/4/240/60", "远山/125/2.5/50/40"};
    }
    void groups()
    {
        QFETCH(AnalysisScope, scope);
        QFETCH(int, by);
        QFETCH(QStringList, rows);
        QCOMPARE(text(groupTable(salesByGroup(db(), scope, GroupBy(by)), GroupBy(by))), rows);
    }

    void sellThroughBySizeAndColour()
    {
        const SellThrough t =
            sellThrough(db(), scope({2026, 4, 1}, today), Subject::Article, QStringLiteral("A1"));
        QCOMPARE(t.articles, 1);
        QCOMPARE(t.sold.sizes(), QStringList({"S", "M", "L"}));
        QCOMPARE(t.sold.colors(), QStringList({"红", "黑"}));
        // 尺码/到货/售出/库存/售罄率%: L came in three, one went back to the supplier, two sold out.
        QCOMPARE(text(sizeTable(t)), QStringList({"S/5/1/4/20", "M/9/4/4/50", "L/2/2/0/100"}));
        QCOMPARE(text(ranOutTable(t)), QStringList({"L/红/2/2026-04-09 00:00:00"}));
        QCOMPARE(t.stock.at(QStringLiteral("M"), QStringLiteral("黑")),
                 std::optional<Quantity>(Quantity::fromInt(1)));
        // The brand 远山 holds the shirt and the coat; the coat never sold.
        const SellThrough b =
            sellThrough(db(), scope({2026, 4, 1}, today), Subject::Brand, QStringLiteral("远山"));
        QCOMPARE(b.articles, 2);
        QCOMPARE(text(sizeTable(b)), QStringList({"M/8/2.5/5.5/31.25"}));
        // 东门仓 holds only the scarf.
        QCOMPARE(text(sizeTable(sellThrough(db(), scope({2026, 4, 1}, today, {QStringLiteral("东门仓")}),
                                            Subject::Category, QStringLiteral("配饰")))),
                 QStringList({"S/10/1/9/10"}));
        QCOMPARE(
            sellThrough(db(), scope(today, today), Subject::Article, QStringLiteral("无此货号")).articles, 0);
    }

    void bestSellersAndSlowMovers()
    {
        const AnalysisScope s = scope({2026, 3, 1}, today);
        // 名次/货号/品名/件数/销售额/利润/毛利率%
        QCOMPARE(text(bestSellerTable(bestSellers(db(), s, 2, false))),
                 QStringList({"1/A1/连衣裙/8/680/360/52.94", "2/B2/衬衫/2.5/125/50/40"}));
        QCOMPARE(text(bestSellerTable(bestSellers(db(), s, 3, true))).last(),
                 QStringLiteral("3/C3/围巾/1/20/15/75"));
        // 货号/品名/库存/进价/库存金额/最后售出: the coat never sold; the dress sold today.
        QCOMPARE(text(slowMoverTable(slowMovers(db(), s, 30, today, 10))),
                 QStringList({"D4/外套/2/80/160/"}));
        // Not sold for a day in 总仓: the shirt, last sold on the 8th at 23:59:59, joins it.
        QCOMPARE(text(slowMoverTable(
                     slowMovers(db(), scope(today, today, {QStringLiteral("总仓")}), 1, today, 10))),
                 QStringList({"B2/衬衫/3.5/30/105/2026-04-08 23:59:59", "D4/外套/2/80/160/"}));
    }

    void members()
    {
        // 购物会员人数, 会员购物单数, 会员消费金额, 储值消费, 储值充值, 充值笔数, 赠送积分
        QCOMPARE(text(memberTable(memberFigures(db(), scope({2026, 4, 8}, today)))),
                 QStringList({"购物会员人数/1", "会员购物单数/1", "会员消费金额/325", "储值消费/50",
                              "储值充值/200", "充值笔数/1", "赠送积分/32.5"}));
        QCOMPARE(memberFigures(db(), scope(today, today)).buyers, qint64(0));
    }

    void upgradeFillsTheSummariesAsThePostingsKeptThem()
    {
        const QStringList kept = summaries();
        QVERIFY(kept.size() > 20);
        QVERIFY(kept.endsWith(QStringLiteral("0")));
        renoteEveryLine();
        QCOMPARE(summaries(), kept);
    }

    // Two workstations fold at once: every line counted once. On the server a fold neither waits
    // for a till's sale still open nor takes its lines, which the next fold then counts.
    void foldsAtOnceAndBesideAnOpenSale()
    {
        const QStringList kept = summaries();
        renoteEveryLine();
        const qint64 noted = waiting();
        QCOMPARE(noted, fx.one(QStringLiteral("select count(*) from 销售明细表")).toLongLong());
        auto other = ts::secondConnection(*fx.dm);
        qint64 byOther = 0;
        // Batches of one and two lines, so that the two folds take turns many times.
        std::thread t([&] { byOther = foldSalesSummaries(*other, {}, FoldPace{1, 2}); });
        const qint64 byMain = foldSalesSummaries(db(), {}, FoldPace{1, 2});
        t.join();
        QCOMPARE(byMain + byOther, noted);
        QCOMPARE(summaries(), kept);
        if (fx.engine != Engine::Postgres)
            return; // SQLite's one writer leaves nothing open beside a fold
        {
            Transaction open(*other);
            other->execRaw(QStringLiteral("insert into 销售明细表 (销售单号, 销售类型, 日期时间, 商品编码, 数量, "
                                          "金额合计, 利润, 库房名称) values ('未完', '零售', '2026-04-09 12:00:00', "
                                          "1, 1, 10, 4, '总仓')"));
            QCOMPARE(foldSalesSummaries(db()), qint64(0));
            open.commit();
        }
        QCOMPARE(foldSalesSummaries(db()), qint64(1));
        QVERIFY(summaries() != kept);
        fx.run(QStringLiteral("delete from 销售明细表 where 销售单号 = '未完'"));
        renoteEveryLine();
        QCOMPARE(summaries(), kept);
    }

    // A shop's history after the upgrade goes in batches that grow while they are quick, each
    // telling how far the fold got; a fold stopped after a batch keeps it, and the next one takes
    // the rest. Either way the figures are those of one fold of every line.
    void largeBacklogInGrowingBatches()
    {
        const QStringList kept = summaries();
        renoteEveryLine();
        const qint64 noted = waiting();
        QVERIFY(noted >= 7); // batches of 1, 2 and 4 at least
        QList<std::pair<qint64, qint64>> heard, expected;
        for (qint64 done = 0, batch = 1; done + batch <= noted; batch = std::min<qint64>(batch * 2, 4))
            expected.append({done += batch, noted});
        const qint64 folded = foldSalesSummaries(
            db(),
            [&](qint64 done, qint64 total) {
                heard.append({done, total});
                return true;
            },
            FoldPace{1, 4});
        QCOMPARE(folded, noted);
        QCOMPARE(heard, expected);
        QCOMPARE(summaries(), kept);

        renoteEveryLine();
        QCOMPARE(foldSalesSummaries(db(), [](qint64, qint64) { return false; }, FoldPace{3, 3}), qint64(3));
        QCOMPARE(waiting(), noted - 3);
        QCOMPARE(summaries(), kept);
    }

    // Another workstation folds in small batches while a till posts: every line is counted once,
    // as a fold of every line from scratch counts it.
    void foldsWhileATillPosts()
    {
        const QStringList before = summaries();
        auto till = ts::secondConnection(*fx.dm);
        setShopClock([t = at("2026-03-01 10:00:00")] { return t; });
        std::atomic<bool> posting{true};
        QString failure;
        std::thread t([&] {
            try {
                for (int i = 0; i < 12; ++i)
                    postRetailSale(*till, sale(QStringLiteral("东门仓"),
                                               {{3, "S", "红", "0.25", "20"}, {3, "S", "红", "0.25", "18"}}));
            } catch (const AppError &e) {
                failure = e.text;
            }
            posting = false;
        });
        qint64 folded = 0;
        while (posting)
            folded += foldSalesSummaries(db(), {}, FoldPace{1, 2});
        t.join();
        QCOMPARE(failure, QString());
        folded += foldSalesSummaries(db());
        QCOMPARE(folded, qint64(24));
        const QStringList raced = summaries();
        QVERIFY(raced != before);
        renoteEveryLine();
        QCOMPARE(summaries(), raced);
        setShopClock([t = at("2026-04-09 18:00:00")] { return t; });
    }

    void presetsAndPreviousPeriod()
    {
        const QDate thu(2026, 4, 9);
        QCOMPARE(presetPeriod(PeriodPreset::ThisWeek, thu), std::make_pair(QDate(2026, 4, 6), thu));
        QCOMPARE(presetPeriod(PeriodPreset::Last30Days, thu), std::make_pair(QDate(2026, 3, 11), thu));
        QCOMPARE(presetPeriod(PeriodPreset::ThisYear, thu), std::make_pair(QDate(2026, 1, 1), thu));
        QCOMPARE(previousPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31)),
                 std::make_pair(QDate(2026, 1, 29), QDate(2026, 2, 28)));
    }

    void screenExportsTablesAndSavesCharts()
    {
        TFxiaoshou_fenxi screen(*fx.dm);
        screen.show();
        ts::child<QComboBox>(&screen, QStringLiteral("PeriodPreset"))->setCurrentIndex(5);
        ts::child<DateBox>(&screen, QStringLiteral("FromDate"))->setDate({2026, 4, 8});
        ts::child<DateBox>(&screen, QStringLiteral("ToDate"))->setDate(today);
        ts::child<QPushButton>(&screen, QStringLiteral("QueryButton"))->click();
        QCOMPARE(ts::child<QTableView>(&screen, QStringLiteral("TrendTableView"))->model()->rowCount(), 2);
        const QString sheet = QDir(fx.dir->path()).filePath(QStringLiteral("走势.xlsx"));
        ts::inOpenedDialog<QFileDialog>(
            this, [&] { ts::child<QPushButton>(&screen, QStringLiteral("TrendTableExport"))->click(); },
            [&](QFileDialog *d) {
                d->selectFile(sheet);
                static_cast<QDialog *>(d)->accept();
            });
        XlsxReader reader(sheet);
        int row = 0;
        QStringList cells, read;
        while (reader.nextRow(&row, &cells))
            read << cells.mid(0, 5).join(QLatin1Char('/'));
        QCOMPARE(read,
                 QStringList({"期间/销售额/利润/件数/单数", "04-08/325/170/4.5/1", "04-09/300/135/5/3"}));

        // The size page, for one article, and its chart as a picture and as a page.
        ts::child<QTabWidget>(&screen, QStringLiteral("Pages"))->setCurrentIndex(2);
        ts::child<QComboBox>(&screen, QStringLiteral("SubjectKey"))->setCurrentText(QStringLiteral("A1"));
        ts::child<QPushButton>(&screen, QStringLiteral("SizeLook"))->click();
        QCOMPARE(ts::child<QTableView>(&screen, QStringLiteral("RanOutTableView"))->model()->rowCount(), 1);
        for (const QString &name : {QStringLiteral("尺码.png"), QStringLiteral("尺码.pdf")}) {
            const QString file = QDir(fx.dir->path()).filePath(name);
            ts::inOpenedDialog<QFileDialog>(
                this, [&] { ts::child<QPushButton>(&screen, QStringLiteral("SizeChartSave"))->click(); },
                [&](QFileDialog *d) {
                    d->selectFile(file);
                    static_cast<QDialog *>(d)->accept();
                });
            QVERIFY2(QFileInfo(file).size() > 1000, qPrintable(file));
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.read(8).contains(name.endsWith(QLatin1String("png")) ? "PNG" : "%PDF"));
        }
        QVERIFY(fx.msg->last().startsWith(QStringLiteral("图表已保存到")));
    }

    void menuItemUnderItsRight()
    {
        OperatorContext ctx;
        ctx.operatorName = QStringLiteral("admin");
        ctx.department = QStringLiteral("总部");
        ctx.right4 = QStringLiteral("000001");
        TFmain main;
        main.attach(fx.dm.get(), &ctx);
        installScreens(main, *fx.dm, ctx);
        main.applyRights();
        ts::inOpenedDialog<TFxiaoshou_fenxi>(
            this,
            [&] { ts::menuItem(&main, QStringLiteral("日常销售"), QStringLiteral("销售分析"))->trigger(); },
            [&](TFxiaoshou_fenxi *w) { QCOMPARE(w->windowTitle(), QStringLiteral("销售分析")); });
        ctx.right4 = QStringLiteral("111110");
        main.applyRights();
        QVERIFY(!ts::menuItem(&main, QStringLiteral("日常销售"), QStringLiteral("销售分析"))->isEnabled());
        QVERIFY(ts::menuItem(&main, QStringLiteral("日常销售"), QStringLiteral("商品批发"))->isEnabled());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestAnalysis>(e); });
}
#include "test_analysis.moc"
