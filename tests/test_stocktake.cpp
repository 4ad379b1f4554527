// Goods moved between warehouses and the stocktake, on both engines: the postings through the
// stock ledger (the three levels agree after every case), the count kept in the database over
// sittings and workstations, the variance at cost and retail, and both screens driven by keys.
#include "TestSupport.h"
#include "core/Clock.h"
#include "core/RetailPosting.h"
#include "core/Rights.h"
#include "core/StockLedger.h"
#include "core/StockTransfer.h"
#include "core/Stocktake.h"
#include "core/XlsxReader.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "shell/QueryGrid.h"
#include "shell/ResultSetModel.h"
#include "shell/SizeColorGrid.h"
#include "stock/Uchuku.h"
#include "stock/Ukucun_diaobo.h"
#include "stock/Ukucun_pandian.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

using namespace db;
using namespace core;
using namespace ui;

class TestStocktake : public QObject {
    Q_OBJECT
public:
    explicit TestStocktake(Engine e) : fx(e) {}

private:
    ts::ScreenFixture fx;
    OperatorContext ctx;

    Connection &db() { return fx.main(); }
    void run(const QString &sql) { fx.run(sql); }
    QStringList rows(const QString &sql) { return fx.rows(sql); }
    QString one(const QString &sql) { return fx.one(sql); }
    QStringList joined(const QString &sql) { return ts::joinedRows(db(), sql); }

    // Pieces of 总仓 or 东门仓 per article, size and colour: "A100 M 红 3".
    QStringList sizeRows(const QString &warehouse)
    {
        return joined(
            QStringLiteral("select g.货号, s.商品尺码, s.颜色, s.数量 from 库存尺码表 s join 商品列表 g "
                           "on g.id = s.商品编码 where s.库房名称 = '%1' and s.数量 <> 0 "
                           "order by g.货号, s.商品尺码, s.颜色")
                .arg(warehouse));
    }

    ComposedDocument document(const QList<std::tuple<qint64, QString, QString, int>> &sizes)
    {
        return ts::composedDocument(db(), sizes);
    }

    static SizeColorMatrix pieces(const QList<std::tuple<const char *, const char *, int>> &cells)
    {
        SizeColorMatrix m({"S", "M", "L"}, {"红", "黑"});
        for (const auto &[size, color, qty] : cells)
            m.set(QString::fromUtf8(size), QString::fromUtf8(color), Quantity::fromInt(qty));
        return m;
    }

    static TransferHeader transfer(const QString &from, const QString &to)
    {
        return {QDate(2026, 4, 9), from, to, QStringLiteral("小王"), QStringLiteral("补货")};
    }

    // A cash sale from 总仓 of red M dresses.
    static RetailSale dressSale(int n)
    {
        RetailSale s = ts::oneLineSale(1, QStringLiteral("连衣裙"), QStringLiteral("M"), QStringLiteral("红"),
                                       QStringLiteral("总仓"), 100, n);
        s.payment.tendered = s.due;
        return s;
    }

private slots:
    void init()
    {
        fx.start();
        ctx = OperatorContext();
        ctx.operatorName = QStringLiteral("admin");
        ctx.department = QStringLiteral("总部");
        run(QStringLiteral("insert into 分店 (分店) values ('总部'), ('东门店')"));
        run(QStringLiteral(
            "insert into 库房名称 (库房名称, 所属分店) values ('总仓', '总部'), ('东门仓', '东门店')"));
        run(QStringLiteral(
            "insert into 商品尺码 (尺码规则, 尺码) values ('女装', 'S'), ('女装', 'M'), ('女装', 'L')"));
        run(QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('基本', '红'), ('基本', '黑')"));
        run(QStringLiteral(
            "insert into 商品列表 (商品名称, 货号, 商品类别, 品牌, 尺码规则, 颜色组, 预设进价, 零售价格, 数量) values "
            "('连衣裙', 'A100', '裙装', '甲', '女装', '基本', 40, 100, 0), "
            "('衬衫', 'B200', '上衣', '乙', '女装', '基本', 25.5, 59, 0)"));
        // 总仓 holds A100 S红 5, M红 3, M黑 2 and B200 M红 4; 东门仓 A100 M红 1.
        StockMoves opening;
        for (const auto &[code, size, color, warehouse, n] : {std::tuple{1, "S", "红", "总仓", 5},
                                                              {1, "M", "红", "总仓", 3},
                                                              {1, "M", "黑", "总仓", 2},
                                                              {2, "M", "红", "总仓", 4},
                                                              {1, "M", "红", "东门仓", 1}})
            opening.addPieces(code, QString::fromUtf8(size), QString::fromUtf8(color),
                              QString::fromUtf8(warehouse), Quantity::fromInt(n));
        Transaction tx(db());
        bookStock(db(), opening);
        tx.commit();
        setShopClock([] { return QDateTime(QDate(2026, 4, 9), QTime(10, 0)); });
    }
    void cleanup()
    {
        // Whatever a case moved, counted or refused, the three levels of stock still agree.
        QCOMPARE(fx.stopAfterStockCheck(), QStringList());
    }

    void transferBetweenBranches()
    {
        const ComposedDocument d = document({{1, "M", "红", 2}, {1, "M", "黑", 1}, {2, "M", "红", 4}});
        QCOMPARE(ts::refusalOf([&] { checkTransfer(db(), transfer("总仓", "东门仓"), d); }), QString());
        QCOMPARE(postStockTransfer(db(), d, transfer(QStringLiteral("总仓"), QStringLiteral("东门仓"))),
                 QStringLiteral("DB202604090001"));
        // Out of one, into the other; the articles' totals as they were.
        QCOMPARE(sizeRows(QStringLiteral("总仓")),
                 QStringList({"A100/M/红/1", "A100/M/黑/1", "A100/S/红/5"}));
        QCOMPARE(sizeRows(QStringLiteral("东门仓")),
                 QStringList({"A100/M/红/3", "A100/M/黑/1", "B200/M/红/4"}));
        QCOMPARE(rows(QStringLiteral("select 数量 from 商品列表 order by id")), QStringList({"11", "4"}));
        // The new warehouse row knows the article.
        QCOMPARE(joined(QStringLiteral(
                     "select 商品名称, 货号, 数量 from 库存总表 where 商品编码=2 and 库房名称='东门仓'")),
                 QStringList({"衬衫/B200/4"}));
        QCOMPARE(joined(QStringLiteral(
                     "select 单据类型, 库房名称, 调入库房, 经手员工, 备注, 货单辅助编号 from 出库入库总表")),
                 QStringList({"库存调拨/总仓/东门仓/小王/补货/202604090001"}));
        // Each line under the source at the preset cost.
        QCOMPARE(
            joined(QStringLiteral(
                "select 商品名称, 库房名称, 数量, 进价, 金额, 单据类型 from 出库入库明细表 order by id")),
            QStringList({"连衣裙/总仓/3/40/120/库存调拨", "衬衫/总仓/4/25.5/102/库存调拨"}));
        // Back again: a number of its own kind, the next of the day.
        QCOMPARE(postStockTransfer(db(), document({{2, "M", "红", 1}}),
                                   transfer(QStringLiteral("东门仓"), QStringLiteral("总仓"))),
                 QStringLiteral("DB202604090002"));
        QCOMPARE(sizeRows(QStringLiteral("东门仓")).last(), QStringLiteral("B200/M/红/3"));
    }

    void transferRefusals_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("withGoods");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("into the warehouse it comes from")
            << "总仓"
            << "总仓" << true << "调出库房和调入库房都是“总仓”，请选择另一个调入库房";
        QTest::newRow("the same, with spaces")
            << "总仓"
            << " 总仓 " << true << "调出库房和调入库房都是“总仓”，请选择另一个调入库房";
        QTest::newRow("no destination") << "总仓"
                                        << "" << true << "请选择调入库房";
        QTest::newRow("no source") << ""
                                   << "东门仓" << true << "请选择调出库房";
        QTest::newRow("a destination not on file")
            << "总仓"
            << "西门仓" << true << "调入库房“西门仓”不存在，请从列表中选择";
        QTest::newRow("no goods") << "总仓"
                                  << "东门仓" << false << "请选择调拨的商品";
    }
    void transferRefusals()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, withGoods);
        QFETCH(QString, refusal);
        const ComposedDocument d = withGoods ? document({{1, "M", "红", 1}}) : ComposedDocument();
        QCOMPARE(ts::refusalOf([&] { checkTransfer(db(), transfer(from, to), d); }), refusal);
        // The posting refuses it too, whoever calls it; nothing is written.
        QVERIFY_THROWS_EXCEPTION(AppError, postStockTransfer(db(), d, transfer(from, to)));
        QCOMPARE(rows(QStringLiteral("select count(*) from 出库入库总表")), QStringList({"0"}));
        QCOMPARE(rows(QStringLiteral("select count(*) from 库存总表")), QStringList({"3"}));
        QCOMPARE(sizeRows(QStringLiteral("总仓")).first(), QStringLiteral("A100/M/红/3"));
    }

    void aTransferBelowNothingIsAskedAbout()
    {
        Connection &temp = fx.dm->ADOtemp();
        clearScratch(temp, ScratchSide::Out);
        addScratchLine(temp, ScratchSide::Out, {1, QStringLiteral("连衣裙"), QStringLiteral("A100")},
                       pieces({{"S", "红", 7}, {"M", "黑", 1}}));
        const TransferHeader h = transfer(QStringLiteral("总仓"), QStringLiteral("东门仓"));
        QStringList asked;
        const auto answer = [&](bool yes) {
            return [&asked, yes](const QStringList &shortfalls) {
                asked = shortfalls;
                return yes;
            };
        };
        QCOMPARE(postStockTransferFromScratch(db(), temp, h, answer(false)), QString());
        QCOMPARE(asked, QStringList({"连衣裙 S 红：库存 5，调出 7"}));
        QCOMPARE(rows(QStringLiteral("select count(*) from 出库入库总表")), QStringList({"0"}));
        QCOMPARE(readScratch(temp, ScratchSide::Out).lines.size(), 1);
        QCOMPARE(postStockTransferFromScratch(db(), temp, h, answer(true)), QStringLiteral("DB202604090001"));
        QVERIFY(sizeRows(QStringLiteral("总仓")).contains(QStringLiteral("A100/S/红/-2")));
        QCOMPARE(readScratch(temp, ScratchSide::Out).lines.size(), 0);
    }

    // Two sittings on one workstation and one on another: every confirmation adds to the count,
    // a correction takes pieces back off it.
    void countsOfSeveralWorkstationsAddUp()
    {
        const qint64 id = startStocktake(db(), {QStringLiteral("总仓"), {}, {}, QStringLiteral("小王")});
        QCOMPARE(one(QStringLiteral("select count(*) from 盘点明细 where 盘点编号=%1").arg(id)),
                 QStringLiteral("4"));
        addCountedPieces(db(), id, 1, pieces({{"S", "红", 3}, {"M", "红", 2}}), 1, QStringLiteral("甲"));
        const auto other = ts::secondConnection(*fx.dm);
        addCountedPieces(*other, id, 1, pieces({{"S", "红", 2}, {"M", "黑", 2}}), 1, QStringLiteral("乙"));
        addCountedPieces(db(), id, 1, pieces({{"S", "红", 3}}), 1, QStringLiteral("甲"));
        addCountedPieces(*other, id, 1, pieces({{"S", "红", 1}}), -1, QStringLiteral("乙"));
        const SizeColorMatrix m = countedPieces(db(), id, 1);
        QCOMPARE(m.at(QStringLiteral("S"), QStringLiteral("红")), std::optional(Quantity::fromInt(7)));
        QCOMPARE(m.at(QStringLiteral("M"), QStringLiteral("红")), std::optional(Quantity::fromInt(2)));
        QCOMPARE(m.at(QStringLiteral("M"), QStringLiteral("黑")), std::optional(Quantity::fromInt(2)));
        QCOMPARE(m.at(QStringLiteral("L"), QStringLiteral("黑")), std::nullopt);
        QCOMPARE(joined(QStringLiteral(
                     "select 货号, 数量 from (select g.货号 as 货号, sum(e.数量) as 数量 from 盘点录入 e "
                     "join 商品列表 g on g.id = e.商品编码 group by g.货号) t")),
                 QStringList({"A100/11"}));
        QCOMPARE(ts::refusalOf([&] { addCountedPieces(db(), id, 1, pieces({}), 1, QString()); }),
                 QStringLiteral("没有输入盘点的数量"));
        // Nothing has touched the stock yet.
        QVERIFY(sizeRows(QStringLiteral("总仓")).contains(QStringLiteral("A100/S/红/5")));
    }

    void salesDuringTheCountStaySold()
    {
        const qint64 id = startStocktake(db(), {QStringLiteral("总仓"), {}, {}, QString()});
        // Counted as the books had it when the count began, while the till sells two red M dresses.
        addCountedPieces(db(), id, 1, pieces({{"S", "红", 5}, {"M", "红", 3}, {"M", "黑", 2}}), 1, QString());
        postRetailSale(db(), dressSale(2));
        addCountedPieces(db(), id, 2, pieces({{"M", "红", 4}}), 1, QString());
        QCOMPARE(postStocktake(db(), id, Uncounted::Keep, QStringLiteral("小王")),
                 QStringLiteral("PD202604090001"));
        QCOMPARE(sizeRows(QStringLiteral("总仓")),
                 QStringList({"A100/M/红/1", "A100/M/黑/2", "A100/S/红/5", "B200/M/红/4"}));
        QCOMPARE(rows(QStringLiteral("select 数量 from 商品列表 order by id")), QStringList({"9", "4"}));
        QCOMPARE(joined(QStringLiteral("select 单据类型, 库房名称, 备注 from 出库入库总表")),
                 QStringList({"库存盘点/总仓/全部商品"}));
        QCOMPARE(joined(QStringLiteral("select 单据编号, 状态, 未盘商品 from 盘点单")),
                 QStringList({"PD202604090001/已过账/不变"}));
    }

    void uncountedArticles_data()
    {
        QTest::addColumn<bool>("zero");
        QTest::addColumn<QStringList>("stock");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("left alone") << false << QStringList({"A100/M/红/3", "A100/S/红/4", "B200/M/红/4"})
                                    << QStringList({"连衣裙/-3/-120"});
        QTest::newRow("set to nothing") << true << QStringList({"A100/M/红/3", "A100/S/红/4"})
                                        << QStringList({"连衣裙/-3/-120", "衬衫/-4/-102"});
    }
    void uncountedArticles()
    {
        QFETCH(bool, zero);
        QFETCH(QStringList, stock);
        QFETCH(QStringList, lines);
        const qint64 id = startStocktake(db(), {QStringLiteral("总仓"), {}, {}, QString()});
        // A100 is counted, its black M not found: none there. B200 is not counted at all.
        addCountedPieces(db(), id, 1, pieces({{"S", "红", 4}, {"M", "红", 3}}), 1, QString());
        postStocktake(db(), id, zero ? Uncounted::Zero : Uncounted::Keep, QString());
        QCOMPARE(sizeRows(QStringLiteral("总仓")), stock);
        QCOMPARE(sizeRows(QStringLiteral("东门仓")), QStringList({"A100/M/红/1"}));
        QCOMPARE(joined(QStringLiteral("select 商品名称, 数量, 金额 from 出库入库明细表 order by 商品编码")),
                 lines);
    }

    void aCountIsPostedOnce()
    {
        const qint64 id = startStocktake(db(), {QStringLiteral("总仓"), {}, {}, QString()});
        QCOMPARE(ts::refusalOf([&] { postStocktake(db(), id, Uncounted::Keep, QString()); }),
                 QStringLiteral("这次盘点还没有录入任何商品，没有可以过账的内容"));
        QCOMPARE(one(QStringLiteral("select 状态 from 盘点单")), QStringLiteral("盘点中"));
        addCountedPieces(db(), id, 2, pieces({{"M", "红", 6}}), 1, QString());
        postStocktake(db(), id, Uncounted::Keep, QString());
        const QStringList after = sizeRows(QStringLiteral("总仓"));
        QCOMPARE(after.last(), QStringLiteral("B200/M/红/6"));
        // Again, from this or another workstation: refused, nothing booked twice.
        const auto other = ts::secondConnection(*fx.dm);
        for (Connection *c : {&db(), other.get()})
            QCOMPARE(ts::refusalOf([&] { postStocktake(*c, id, Uncounted::Zero, QString()); }),
                     QStringLiteral("这次盘点已经过账（单据 PD202604090001），不能再次过账"));
        QCOMPARE(ts::refusalOf([&] {
                     addCountedPieces(db(), id, 2, pieces({{"M", "红", 1}}), 1, QString());
                 }),
                 QStringLiteral("这次盘点已经过账（单据 PD202604090001），不能再录入"));
        QCOMPARE(sizeRows(QStringLiteral("总仓")), after);
        QCOMPARE(rows(QStringLiteral("select count(*) from 出库入库总表")), QStringList({"1"}));
    }

    void varianceAtCostAndRetail()
    {
        const qint64 id = startStocktake(db(), {QStringLiteral("总仓"), {}, {}, QString()});
        addCountedPieces(db(), id, 1,
                         pieces({{"S", "红", 4}, {"M", "红", 5}, {"M", "黑", 2}, {"L", "红", 1}}), 1,
                         QString());
        const auto rowsOf = [](const Variance &v) {
            QStringList out;
            for (const VarianceRow &r : v.rows)
                out << QStringList{r.article,
                                   r.size,
                                   r.color,
                                   r.expected.toString(),
                                   r.counted.toString(),
                                   r.difference.toString(),
                                   r.costDifference.toString(),
                                   r.retailDifference.toString(),
                                   r.articleCounted ? "" : "未盘"}
                           .join(QLatin1Char('/'));
            return out;
        };
        const Variance all = stocktakeVariance(db(), id);
        QCOMPARE(rowsOf(all),
                 QStringList({"A100/L/红/0/1/1/40/100/", "A100/M/红/3/5/2/80/200/", "A100/M/黑/2/2/0/0/0/",
                              "A100/S/红/5/4/-1/-40/-100/", "B200/M/红/4/0/-4/-102/-236/未盘"}));
        QCOMPARE(QStringList({all.expected.toString(), all.counted.toString(), all.difference.toString(),
                              all.costDifference.toString(), all.retailDifference.toString()}),
                 QStringList({"14", "12", "-2", "-22", "-36"}));
        const Variance differences = stocktakeVariance(db(), id, true);
        QCOMPARE(differences.rows.size(), 4);
        QCOMPARE(QStringList({differences.expected.toString(), differences.costDifference.toString()}),
                 QStringList({"12", "-22"}));

        // The sheet has the same rows, figures as figures.
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("差异.xlsx"));
        QCOMPARE(exportRows(varianceTable(all), varianceColumns(), path, QStringLiteral("盘点差异表")).rows,
                 qint64(5));
        XlsxReader sheet(path);
        int n = 0;
        QStringList cells;
        QList<XlsxReader::CellKind> kinds;
        QVERIFY(sheet.nextRow(&n, &cells));
        QCOMPARE(cells.mid(0, 3), QStringList({"货号", "商品名称", "尺码"}));
        for (int i = 0; i < 5; ++i)
            QVERIFY(sheet.nextRow(&n, &cells, &kinds));
        QCOMPARE(cells, QStringList({"B200", "衬衫", "M", "红", "4", "0", "-4", "25.5", "-102", "59", "-236",
                                     "未盘"}));
        QCOMPARE(kinds[8], XlsxReader::CellKind::Number);
    }

    void aCountOfSomeCategoriesOrBrands_data()
    {
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("brands");
        QTest::addColumn<int>("snapshot");
        QTest::addColumn<qint64>("outside");
        QTest::newRow("a category") << QStringList{"裙装"} << QStringList{} << 3 << qint64(2);
        QTest::newRow("a brand") << QStringList{} << QStringList{"乙"} << 1 << qint64(1);
    }
    void aCountOfSomeCategoriesOrBrands()
    {
        QFETCH(QStringList, categories);
        QFETCH(QStringList, brands);
        QFETCH(int, snapshot);
        QFETCH(qint64, outside);
        const qint64 id = startStocktake(db(), {QStringLiteral("总仓"), categories, brands, QString()});
        QCOMPARE(one(QStringLiteral("select count(*) from 盘点明细 where 盘点编号=%1").arg(id)),
                 QString::number(snapshot));
        const QString refused = ts::refusalOf([&] {
            addCountedPieces(db(), id, outside, pieces({{"M", "红", 1}}), 1, QString());
        });
        QVERIFY2(refused.contains(QStringLiteral("不在这次盘点的范围")), qPrintable(refused));
        QCOMPARE(ts::refusalOf([&] {
                     startStocktake(db(), {QStringLiteral("西门仓"), {}, {}, QString()});
                 }),
                 QStringLiteral("库房“西门仓”不存在"));
    }

    // Whoever could receive purchases may move and count stock after the upgrade; the rights of
    // others keep their meaning.
    void theUpgradeGivesTheNewRights()
    {
        QTemporaryDir dir;
        const std::unique_ptr<Connection> c = ts::freshDatabase(fx.engine, dir);
        QList<UpgradeStatement> before;
        for (const UpgradeStatement &s : bundledUpgradeStatements())
            if (s.kind == c->kind() && compareVersions(s.version, QStringLiteral("2026.12.13.70.00")) <= 0)
                before << s;
        QVERIFY(runSchemaUpgrade(*c, before).ok);
        Query(*c, QStringLiteral(
                      "insert into 登陆 (用户, 密码, right3) values ('甲', '', '10'), ('乙', '', '01'), "
                      "('丙', '', null), ('丁', '', '0111')"))
            .exec();
        QVERIFY(runSchemaUpgrade(*c).ok);
        QCOMPARE(ts::joinedRows(*c, QStringLiteral("select 用户, right3 from 登陆 order by id")),
                 QStringList({"admin/11111111111111111111", "甲/1011", "乙/0100", "丙/0000", "丁/0111"}));
        OperatorContext who;
        who.right3 = QStringLiteral("1011");
        QVERIFY(!mayUse(who, QStringLiteral("库存管理"), QStringLiteral("采购退货")));
        QVERIFY(mayUse(who, QStringLiteral("库存管理"), QStringLiteral("库存调拨")));
        QVERIFY(mayUse(who, QStringLiteral("库存管理"), QStringLiteral("库存盘点")));
    }

    void transferScreen()
    {
        TFkucun_diaobo screen(*fx.dm, ctx);
        screen.show();
        QCOMPARE(ts::child<QComboBox>(&screen, QStringLiteral("ComboBox1"))->currentText(),
                 QStringLiteral("总仓"));
        auto *to = ts::child<QComboBox>(&screen, QStringLiteral("ComboBox2"));
        QCOMPARE(to->count(), 2); // every branch's warehouses
        QVERIFY(ts::child<QLineEdit>(&screen, QStringLiteral("Edit1"))->isHidden());
        const auto pickDresses = [&](const QStringList &cells) {
            auto *picker = ts::child<TFchuku>(&screen, QStringLiteral("Fchuku"));
            ts::inModal(this, picker, [&](QWidget *) {
                QCOMPARE(picker->windowTitle(), QStringLiteral("库存调拨"));
                QTest::keyClicks(ts::child<QLineEdit>(picker, QStringLiteral("EditSearch")),
                                 QStringLiteral("A100"));
                ts::settle(*fx.dm);
                ts::inModal(this, ts::child<QDialog>(picker, QStringLiteral("Fchuku_add")), [&](QWidget *e) {
                    ts::typeCells(ts::child<SizeColorGrid>(e, QStringLiteral("StringGrid1")), cells);
                    ts::button(e, QStringLiteral("确定"))->click();
                });
                QTest::keyClick(ts::child<QLineEdit>(picker, QStringLiteral("EditSearch")), Qt::Key_Return);
                ts::button(picker, QStringLiteral("确定"))->click();
            });
            ts::button(&screen, QStringLiteral("添加产品"))->click();
        };
        pickDresses({"", "2"});
        to->setCurrentIndex(to->findText(QStringLiteral("总仓")));
        ts::button(&screen, QStringLiteral("保存"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("调出库房和调入库房都是“总仓”，请选择另一个调入库房"));
        to->setCurrentIndex(to->findText(QStringLiteral("东门仓")));
        ts::button(&screen, QStringLiteral("保存"))->click();
        QCOMPARE(fx.msg->last(), QStringLiteral("调拨完毕，单据编号 DB202604090001"));
        QCOMPARE(sizeRows(QStringLiteral("东门仓")), QStringList({"A100/M/红/3"}));

        // More than the source holds: asked first, and "no" keeps the document on screen.
        screen.show();
        pickDresses({"9"});
        to->setCurrentIndex(to->findText(QStringLiteral("东门仓")));
        fx.msg->answers = {false};
        ts::button(&screen, QStringLiteral("保存"))->click();
        QVERIFY2(fx.msg->last().contains(QStringLiteral("连衣裙 S 红：库存 5，调出 9")),
                 qPrintable(fx.msg->last()));
        QVERIFY(screen.isVisible());
        QCOMPARE(rows(QStringLiteral("select count(*) from 出库入库总表")), QStringList({"1"}));

        // The query page lists the transfer with where it went.
        ts::child<QTabWidget>(&screen, QStringLiteral("PageControl1"))->setCurrentIndex(1);
        ts::button(&screen, QStringLiteral("查询"))->click();
        ts::settle(*fx.dm);
        QueryGrid *documents = ts::child<QueryGrid>(&screen, QStringLiteral("DocumentsGrid"));
        QCOMPARE(documents->model()->rowCount(), 1);
        QCOMPARE(documents->model()->value(0, QStringLiteral("调入库房")).asString(),
                 QStringLiteral("东门仓"));
        QCOMPARE(ts::child<QueryGrid>(&screen, QStringLiteral("DocumentLinesGrid"))->model()->rowCount(), 1);
    }

    void stocktakeScreen()
    {
        TFkucun_pandian screen(*fx.dm, ctx);
        screen.show();
        QVERIFY(ts::child<QLabel>(&screen, QStringLiteral("LabelAbout"))
                    ->text()
                    .contains(QStringLiteral("新建盘点")));
        ts::inModal(this, ts::child<QDialog>(&screen, QStringLiteral("Fkucun_pandian_add")),
                    [&](QWidget *add) {
                        QCOMPARE(ts::child<QComboBox>(add, QStringLiteral("ComboBox1"))->currentText(),
                                 QStringLiteral("总仓"));
                        ts::button(add, QStringLiteral("开始盘点"))->click();
                    });
        ts::button(&screen, QStringLiteral("新建盘点"))->click();
        QVERIFY(ts::child<QLabel>(&screen, QStringLiteral("LabelAbout"))
                    ->text()
                    .contains(QStringLiteral("盘点中")));

        // A scan of the article number, five typed for red S, three garments of red M by Space.
        auto *article = ts::child<QLineEdit>(&screen, QStringLiteral("EditArticle"));
        ts::inModal(this, ts::child<QDialog>(&screen, QStringLiteral("Fpandian_luru")), [&](QWidget *e) {
            auto *grid = ts::child<SizeColorGrid>(e, QStringLiteral("StringGrid1"));
            ts::typeCells(grid, {"5"});
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(grid, Qt::Key_Space);
            QCOMPARE(grid->cellText(QStringLiteral("M"), QStringLiteral("红")), QStringLiteral("3"));
            QTest::keyClick(grid, Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(!e->isVisible());
        });
        QTest::keyClicks(article, QStringLiteral("a100"));
        QTest::keyClick(article, Qt::Key_Return);
        QCOMPARE(ts::child<QTableView>(&screen, QStringLiteral("CountedGrid"))->model()->rowCount(), 1);
        // A number that matches nothing beeps, ready for the next scan.
        article->setText(QStringLiteral("ZZZ"));
        QTest::keyClick(article, Qt::Key_Return);
        QCOMPARE(fx.msg->beeps, 1);

        // The variance: the black M not found, the shirts not counted.
        ts::child<QTabWidget>(&screen, QStringLiteral("PageControl1"))->setCurrentIndex(1);
        auto *variance = ts::child<QTableView>(&screen, QStringLiteral("VarianceGrid"));
        QCOMPARE(variance->model()->rowCount(), 4);
        ts::child<QCheckBox>(&screen, QStringLiteral("CheckDifferences"))->setChecked(true);
        QCOMPARE(variance->model()->rowCount(), 2);
        QVERIFY2(ts::child<QLabel>(&screen, QStringLiteral("LabelTotals"))
                     ->text()
                     .contains(QStringLiteral("差异 -6")),
                 qPrintable(ts::child<QLabel>(&screen, QStringLiteral("LabelTotals"))->text()));

        // Posted with a warning about what nobody counted, then closed to more entries.
        fx.msg->answers = {true};
        ts::button(&screen, QStringLiteral("过账"))->click();
        QVERIFY(
            fx.msg->messages.filter(QStringLiteral("有 1 种商品一件也没有盘到，它们的库存保持不变")).size()
            == 1);
        QCOMPARE(fx.msg->last(), QStringLiteral("盘点已过账，单据编号 PD202604090001"));
        QCOMPARE(sizeRows(QStringLiteral("总仓")),
                 QStringList({"A100/M/红/3", "A100/S/红/5", "B200/M/红/4"}));
        QVERIFY(!article->isEnabled());
        QVERIFY(!ts::child<QPushButton>(&screen, QStringLiteral("ButtonPost"))->isEnabled());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return ts::runPerEngine(argc, argv, [](Engine e) { return std::make_unique<TestStocktake>(e); });
}
#include "test_stocktake.moc"
