// How fast the sales analysis answers in a shop with a year of sales: 5,000,000 sales lines (four
// to a receipt) spread evenly over the 365 days up to today, 5,000 articles in 5 sizes and 4
// colours, two warehouses of two branches, a return in every fifty lines and a wholesale line in
// every twenty; 500 more articles in stock that never sold; four deliveries of every article's
// sizes; a member on every tenth receipt. Timed for the last 365 days, from "查询" to the view
// painted: each of the five views, some for one warehouse too. Then what the summaries cost a
// posting: a five-line retail sale posted with the lines' trigger (which notes the lines for the
// next fold) and without it.
//
//   bench_analysis [--lines N] [--runs R] [--refold 1] [--sqlite FOLDER] [--pg DATABASE]
//
// The lines written by the benchmark are noted as the upgrade notes the lines already in the
// books, and folded into the summaries as the first analysis does (the time is printed). A
// database that already holds N lines is used as it is; with --refold 1 its summaries are made
// again from the lines that way, and the first fold timed again.
#include "BenchSupport.h"
#include "checkout/Uxiaoshou_fenxi.h"
#include "core/Clock.h"
#include "core/RetailPosting.h"
#include "core/SalesAnalysis.h"
#include "core/SalesSummaries.h"
#include "db/Schema.h"
#include "shell/DateBox.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <cstdio>

using namespace db;
using namespace core;
using namespace ui;

namespace {

const QDate kToday(2026, 4, 9);
constexpr int kDays = 365;
constexpr int kArticles = 5000;

qint64 lineCount(Connection &c)
{
    const ResultSet rs = c.run(QStringLiteral("select count(*) as n from 销售明细表"));
    return rs.rows.empty() ? 0 : rs.rows[0][0].asInt();
}

QString numbers(bool pg, qint64 n)
{
    return pg ? QStringLiteral("select i from generate_series(1::bigint, %1) i").arg(n)
              : QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                               "select i from n")
                    .arg(n);
}

void exec(Connection &c, const QString &sql)
{
    c.execRaw(sql);
}

// The lines' trigger (and on the server its function) as the upgrade makes it.
QList<UpgradeStatement> summaryStatements(Connection &c, bool trigger)
{
    QList<UpgradeStatement> out;
    for (const UpgradeStatement &s : bundledUpgradeStatements()) {
        if (s.version != QStringLiteral("2026.12.14.10.00") || s.kind != c.kind())
            continue;
        const bool isTrigger = s.sql.startsWith(QStringLiteral("create trigger 销售明细表_汇总"));
        const bool isFill = s.sql.startsWith(QStringLiteral("delete from 销售"))
                            || s.sql.startsWith(QStringLiteral("insert"));
        if ((trigger && isTrigger) || (!trigger && isFill))
            out << s;
    }
    return out;
}

void dropTrigger(Connection &c)
{
    exec(c, c.engine() == Engine::Postgres
                ? QStringLiteral("drop trigger if exists 销售明细表_汇总 on 销售明细表")
                : QStringLiteral("drop trigger if exists 销售明细表_汇总"));
}

void createTrigger(Connection &c)
{
    for (const UpgradeStatement &s : summaryStatements(c, true))
        exec(c, s.sql);
}

// The articles, warehouses, sizes, colours, stock and deliveries.
void fillShop(Connection &c, bool pg)
{
    for (const char *t : {"商品列表", "库存总表", "库存尺码表", "出库入库尺码明细", "商品尺码", "颜色列表",
                          "库房名称", "销售总表", "充值记录"})
        exec(c, QStringLiteral("delete from %1").arg(QString::fromUtf8(t)));
    exec(c, QStringLiteral("insert into 分店 (分店) values ('东门店')"));
    exec(c, QStringLiteral(
                "insert into 库房名称 (库房名称, 所属分店) values ('总仓', '总部'), ('分店仓', '东门店')"));
    exec(c, QStringLiteral("insert into 商品尺码 (尺码规则, 尺码) values ('字母码', 'S'), ('字母码', 'M'), "
                           "('字母码', 'L'), ('字母码', 'XL'), ('字母码', 'XXL')"));
    exec(c, QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('基本色', '红'), ('基本色', '黑'), "
                           "('基本色', '白'), ('基本色', '灰')"));
    exec(
        c,
        QStringLiteral(
            "insert into 商品列表 (id, 商品名称, 商品类别, 品牌, 货号, 尺码规则, 颜色组, 零售价格, 预设进价, 数量) "
            "select i, '商品' || i, '类别' || (i % 20), '品牌' || (i % 30), 'H' || i, '字母码', '基本色', "
            "(i % 300) + 0.5, (i % 200) + 10, 20 from (%1) s")
            .arg(numbers(pg, kArticles + 500)));
    const QString cells =
        QStringLiteral(
            "select s.i as 商品编码, z.尺码, k.颜色, w.库房名称 from (%1) s "
            "cross join (select 'S' as 尺码 union all select 'M' union all select 'L' union all select 'XL' union all "
            "select 'XXL') z cross join (select '红' as 颜色 union all select '黑' union all select '白' union all "
            "select '灰') k cross join (select '总仓' as 库房名称 union all select '分店仓') w")
            .arg(numbers(pg, kArticles + 500));
    exec(
        c,
        QStringLiteral(
            "insert into 库存总表 (商品编码, 库房名称, 商品名称, 货号, 数量) select id, w.库房名称, 商品名称, "
            "货号, 10 from 商品列表 cross join (select '总仓' as 库房名称 union all select '分店仓') w"));
    exec(c, QStringLiteral("insert into 库存尺码表 (商品编码, 商品尺码, 颜色, 库房名称, 数量) "
                           "select 商品编码, 尺码, 颜色, 库房名称, 商品编码 % 3 from (%1) t")
                .arg(cells));
    exec(
        c,
        QStringLiteral(
            "insert into 出库入库尺码明细 (填表日期, 单据编号, 库房名称, 单据类型, 商品编码, 尺码, 颜色, 数量) "
            "select %6, 'JH' || 商品编码, 库房名称, '采购入库', 商品编码, 尺码, 颜色, 6 from (%1) t "
            "cross join (select '%2' as 填表日期 union all select '%3' union all select '%4' union all "
            "select '%5') d")
            .arg(cells, kToday.addDays(-360).toString(Qt::ISODate),
                 kToday.addDays(-270).toString(Qt::ISODate), kToday.addDays(-180).toString(Qt::ISODate),
                 kToday.addDays(-90).toString(Qt::ISODate),
                 pg ? QStringLiteral("cast(d.填表日期 as date)") : QStringLiteral("d.填表日期")));
}

QString at(bool pg, const QString &i, qint64 lines)
{
    const double step = double(kDays) * 86400.0 / double(lines);
    const QString seconds = QStringLiteral("cast((%1 - 1) * %2 as integer)").arg(i).arg(step, 0, 'f', 6);
    const QString first = kToday.addDays(1 - kDays).toString(Qt::ISODate);
    return pg ? QStringLiteral("timestamp '%1' + %2 * interval '1 second'").arg(first, seconds)
              : QStringLiteral("datetime('%1', '+' || %2 || ' seconds')").arg(first, seconds);
}

void fillSales(Connection &c, bool pg, qint64 lines)
{
    exec(c, QStringLiteral("delete from 销售明细表"));
    const QString serial = pg ? QStringLiteral("lpad(((i + 3) / 4)::text, 12, '0')")
                              : QStringLiteral("printf('%012d', (i + 3) / 4)");
    exec(
        c,
        QStringLiteral(
            "insert into 销售明细表 (销售单号, 销售类型, 日期时间, 操作员, 品名, 条形码, 计量单位, 商品类别, 尺码, 颜色, "
            "销售价, 打折, 数量, 可退数量, 金额合计, 利润, 商品编码, 库房名称) "
            "select %1, case when i % 50 = 1 then '退货' when i % 20 = 0 then '批发' else '零售' end, %2, '收银员', "
            "'商品' || a, '', '套', '类别' || (a % 20), "
            "case i % 5 when 0 then 'S' when 1 then 'M' when 2 then 'L' when 3 then 'XL' else 'XXL' end, "
            "case (i / 5) % 4 when 0 then '红' when 1 then '黑' when 2 then '白' else '灰' end, "
            "(a % 300) + 0.5, 100, case when i % 50 = 1 then -1 else 1 end, 1, "
            "case when i % 50 = 1 then -((a % 300) + 0.5) else (a % 300) + 0.5 end, "
            "case when i % 50 = 1 then -((i % 100) + 0.25) else (i % 100) + 0.25 end, a, "
            "case when i % 3 = 0 then '分店仓' else '总仓' end "
            "from (select i, ((i * 7919) % %3) + 1 as a from (%4) n) s")
            // One pass: the serial's "%012d" would read as a placeholder of a later arg().
            .arg(serial, at(pg, QStringLiteral("i"), lines), QString::number(kArticles), numbers(pg, lines)));
    const QString receipt =
        pg ? QStringLiteral("lpad(i::text, 12, '0')") : QStringLiteral("printf('%012d', i)");
    exec(c,
         QStringLiteral(
             "insert into 销售总表 (销售辅助单号, 销售单号, 销售类型, 日期时间, 操作员, 折后金额, 现金收入, "
             "账户支付, 代金卷, 信用卡收取, 交班完毕, 会员卡号, 获取积分) "
             "select %1, 'LS' || %1, '零售', %2, '收银员', 100, 100, "
             "case when i % 30 = 0 then 50 else 0 end, 0, 0, '否', "
             "case when i % 10 = 0 then '8' || (i % 2000) else '' end, 10 from (%3) s")
             .arg(receipt, at(pg, QStringLiteral("i * 4 - 3"), lines), numbers(pg, (lines + 3) / 4)));
    exec(c, QStringLiteral(
                "insert into 充值记录 (客户编号, 客户姓名, 充值前余额, 充值金额, 充值后余额, 充值时间) "
                "select i % 2000, '会员', 0, 200, 200, %1 from (%2) s")
                .arg(at(pg, QStringLiteral("i * 250"), lines), numbers(pg, 20000)));
}

// What the upgrade does for a shop that has sales already, then the first analysis.
void noteAndFold(Connection &c)
{
    QElapsedTimer t;
    t.start();
    for (const UpgradeStatement &s : summaryStatements(c, false))
        exec(c, s.sql);
    dropTrigger(c);
    createTrigger(c);
    std::printf("lines noted (the upgrade's statements) in %.0f s\n", double(t.elapsed()) / 1000);
    std::fflush(stdout);
    t.restart();
    foldSalesSummaries(c);
    // What the server's autovacuum does after a fold of millions of rows: the summaries' pages
    // marked all-visible, so that the pages read them from their indexes alone.
    exec(c, c.engine() == Engine::Postgres ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
    std::printf("summaries folded from the noted lines in %.0f s\n", double(t.elapsed()) / 1000);
    std::fflush(stdout);
}

void fill(Connection &c, qint64 lines)
{
    const bool pg = c.engine() == Engine::Postgres;
    QElapsedTimer t;
    t.start();
    fillShop(c, pg);
    dropTrigger(c);
    fillSales(c, pg, lines);
    std::printf("filled in %.0f s\n", double(t.elapsed()) / 1000);
    std::fflush(stdout);
    noteAndFold(c);
}


template <class W>
W *named(QWidget &screen, const char *name)
{
    return screen.findChild<W *>(QString::fromLatin1(name));
}

double medianOf(int runs, const std::function<double()> &one)
{
    std::vector<double> v;
    for (int r = 0; r < runs; ++r)
        v.push_back(one());
    return bench::median(v);
}

// The figures alone, without the window: what the database and the logic take.
void timeFigures(Connection &c, int runs)
{
    const AnalysisScope all{kToday.addDays(1 - kDays), kToday, {}, true};
    const QList<std::pair<const char *, std::function<void()>>> views = {
        {"1 sales by day", [&] { salesTrend(c, all, TrendStep::Day); }},
        {"2 categories", [&] { salesByGroup(c, all, GroupBy::Category); }},
        {"2 brands", [&] { salesByGroup(c, all, GroupBy::Brand); }},
        {"3 sizes of one article", [&] { sellThrough(c, all, Subject::Article, QStringLiteral("H7")); }},
        {"3 sizes of a category", [&] { sellThrough(c, all, Subject::Category, QStringLiteral("类别7")); }},
        {"4 best sellers (20)", [&] { bestSellers(c, all, 20, false); }},
        {"4 slow movers (30 days, 20)", [&] { slowMovers(c, all, 30, kToday, 20); }},
        {"5 members", [&] { memberFigures(c, all); }},
    };
    std::printf("the figures alone, median of %d:\n", runs);
    for (const auto &v : views) {
        const double ms = medianOf(runs, [&] {
            QElapsedTimer t;
            t.start();
            v.second();
            return double(t.nsecsElapsed()) / 1e6;
        });
        std::printf("  %-40s %.1f ms\n", v.first, ms);
    }
    std::fflush(stdout);
}

// From "查询" to the page painted.
double timeView(TFxiaoshou_fenxi &screen, int page)
{
    named<QTabWidget>(screen, "Pages")->setCurrentIndex(page);
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    named<QPushButton>(screen, "QueryButton")->click();
    screen.repaint();
    QCoreApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

void timeViews(TDM &dm, int runs)
{
    TFxiaoshou_fenxi screen(dm);
    screen.show();
    screen.setWindowState(Qt::WindowNoState);
    screen.resize(1280, 800);
    named<QComboBox>(screen, "PeriodPreset")->setCurrentIndex(5);
    named<DateBox>(screen, "FromDate")->setDate(kToday.addDays(1 - kDays));
    named<DateBox>(screen, "ToDate")->setDate(kToday);
    named<QComboBox>(screen, "SubjectKey")->setCurrentText(QStringLiteral("H7"));
    auto *scope = named<QComboBox>(screen, "Scope");
    std::printf("the last %d days, median of %d (query to painted):\n", kDays, runs);
    const char *pages[] = {"1 sales by day beside the year before", "2 categories", "3 sizes of one article",
                           "4 best sellers and slow movers", "5 members"};
    for (int w = 0; w < 2; ++w) {
        scope->setCurrentIndex(w == 0 ? 0 : scope->findText(QStringLiteral("库房：总仓")));
        for (int p = 0; p < 5; ++p)
            std::printf("  %-40s %s: %.1f ms\n", pages[p], w == 0 ? "all" : "总仓",
                        medianOf(runs, [&] { return timeView(screen, p); }));
        named<QComboBox>(screen, "GroupBy")->setCurrentIndex(1);
        std::printf("  %-40s %s: %.1f ms\n", "2 brands", w == 0 ? "all" : "总仓",
                    medianOf(runs, [&] { return timeView(screen, 1); }));
        named<QComboBox>(screen, "GroupBy")->setCurrentIndex(0);
        named<QComboBox>(screen, "Subject")->setCurrentIndex(1);
        named<QComboBox>(screen, "SubjectKey")->setCurrentText(QStringLiteral("类别7"));
        std::printf("  %-40s %s: %.1f ms\n", "3 sizes of a category (250 articles)", w == 0 ? "all" : "总仓",
                    medianOf(runs, [&] { return timeView(screen, 2); }));
        named<QComboBox>(screen, "Subject")->setCurrentIndex(0);
        named<QComboBox>(screen, "SubjectKey")->setCurrentText(QStringLiteral("H7"));
        std::fflush(stdout);
    }
}

// A five-line retail sale, as the till posts it.
double timePosting(Connection &c)
{
    RetailSale s;
    s.warehouse = QStringLiteral("总仓");
    s.operatorName = QStringLiteral("收银员");
    for (int i = 1; i <= 5; ++i) {
        SaleLine l;
        l.goodsCode = i * 97;
        l.goodsName = QStringLiteral("商品%1").arg(l.goodsCode);
        l.size = QStringLiteral("M");
        l.color = QStringLiteral("红");
        l.listPrice = l.price = Money::fromInt(100 + i);
        l.rate = Decimal::fromInt(100);
        l.quantity = Quantity::fromInt(1);
        l.amount = l.price;
        s.lines << l;
        s.due += l.amount;
    }
    QElapsedTimer t;
    t.start();
    postRetailSale(c, s);
    return double(t.nsecsElapsed()) / 1e6;
}

int benchmark(const QString &label, const AppPaths &paths, qint64 lines, int runs, bool refold)
{
    TDM dm(paths);
    if (!bench::opened(dm, label))
        return 1;
    Connection &c = dm.main();
    std::printf("== %s, %lld sales lines over %d days ==\n", qPrintable(label), qlonglong(lines), kDays);
    std::fflush(stdout);
    if (lineCount(c) < lines)
        fill(c, lines);
    else if (refold)
        noteAndFold(c);
    setShopClock([] { return QDateTime(kToday, QTime(18, 0)); });
    timeFigures(c, runs);
    timeViews(dm, runs);
    // Series of eleven, with and without by turns (dropping the trigger before every posting
    // would make the server plan its statement anew each time, which a till never has to do), so
    // that whatever else the machine does falls on both.
    std::vector<double> with, without;
    for (int round = 0; round < 6; ++round) {
        const bool withTrigger = round % 2 == 0;
        if (!withTrigger)
            dropTrigger(c);
        for (int r = 0; r < 11; ++r)
            (withTrigger ? with : without).push_back(timePosting(c));
        if (!withTrigger)
            createTrigger(c);
    }
    std::printf(
        "posting a five-line sale, median of 33: %.2f ms with the summaries' trigger, %.2f ms without\n",
        bench::median(with), bench::median(without));
    std::fflush(stdout);
    setShopClock({});
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QHash<QString, qint64> options{
        {QStringLiteral("lines"), 5000000}, {QStringLiteral("runs"), 5}, {QStringLiteral("refold"), 0}};
    return bench::runOnEngines(
        argc, argv, "usage: bench_analysis [--lines N] [--runs R] [--refold 1] [--sqlite FOLDER] [--pg DATABASE]", options,
        [&](const QString &engine, const AppPaths &paths) {
            return benchmark(engine, paths, options.value(QStringLiteral("lines")),
                             int(options.value(QStringLiteral("runs"))), options.value(QStringLiteral("refold")) != 0);
        });
}
