// How fast the sales query answers in a shop with two years of sales: 5,000,000 sales lines
// (four to a receipt) spread evenly up to today. Timed: the query of the last 30 days from the
// key press to both pages' first rows painted, its count and sums (the footers), the same with a
// shopping guide, and the export of about 100,000 lines to an .xlsx file.
//
//   bench_sales [--lines N] [--runs R] [--sqlite FOLDER] [--pg DATABASE]
//
// --pg uses the server named by LANYUE_PG_HOST, LANYUE_PG_PORT and LANYUE_PG_USER (benchmarks/run
// starts one). A database that already holds N lines is used as it is.
#include "BenchSupport.h"
#include "checkout/Uxiaoshou_chaxun.h"
#include "core/Clock.h"
#include "core/SalesQuery.h"
#include "db/Udm.h"
#include "shell/DateBox.h"
#include "shell/QueryGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>

using namespace db;
using namespace core;
using namespace ui;

namespace {

const QDate kToday(2026, 4, 9);
constexpr int kDays = 730;

qint64 lineCount(Connection &c)
{
    const ResultSet rs = c.run(QStringLiteral("select count(*) as n from 销售明细表"));
    return rs.rows.empty() ? 0 : rs.rows[0][0].asInt();
}

// Line i (from 1) is sold at an even pace over the days up to the end of today; every fourth
// line starts a receipt, every tenth receipt is a member's.
void fill(Connection &c, qint64 lines)
{
    c.execRaw(QStringLiteral("delete from 销售明细表"));
    c.execRaw(QStringLiteral("delete from 销售总表"));
    const bool pg = c.engine() == Engine::Postgres;
    const QDate first = kToday.addDays(1 - kDays);
    const double step = double(kDays) * 86400.0 / double(lines);
    const qint64 receipts = (lines + 3) / 4;
    auto numbers = [pg](qint64 n) {
        return pg ? QStringLiteral("select i from generate_series(1, %1) i").arg(n)
                  : QStringLiteral(
                        "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                        "select i from n")
                        .arg(n);
    };
    auto serial = [pg](const QString &i) {
        // Put together by hand: "%012d" would read as a placeholder of arg().
        return pg ? QStringLiteral("lpad((") + i + QStringLiteral(")::text, 12, '0')")
                  : QStringLiteral("printf('%012d', ") + i + QStringLiteral(")");
    };
    auto at = [pg, first, step](const QString &i) {
        const QString seconds = QStringLiteral("cast((%1 - 1) * %2 as integer)").arg(i).arg(step, 0, 'f', 6);
        return pg ? QStringLiteral("timestamp '%1' + %2 * interval '1 second'")
                        .arg(first.toString(Qt::ISODate), seconds)
                  : QStringLiteral("datetime('%1', '+' || %2 || ' seconds')")
                        .arg(first.toString(Qt::ISODate), seconds);
    };
    c.execRaw(QStringLiteral(
                  "insert into 销售明细表 (销售单号, 销售类型, 日期时间, 操作员, 品名, 条形码, 计量单位, "
                  "商品类别, 尺码, 颜色, 销售价, 打折, 数量, 可退数量, 金额合计, 利润) "
                  "select %1, '零售', %2, '收银员', '连衣裙' || (i % 500), '', '套', '女装', 'M', '红', "
                  "(i % 300) + 0.5, 100, 1, 1, (i % 300) + 0.5, (i % 100) + 0.25 from (%3) s")
                  .arg(serial(QStringLiteral("(i + 3) / 4")), at(QStringLiteral("i")), numbers(lines)));
    c.execRaw(
        QStringLiteral(
            "insert into 销售总表 (销售辅助单号, 销售单号, 销售类型, 日期时间, 操作员, 导购员, 折后金额, "
            "现金收入, 账户支付, 代金卷, 信用卡收取, 交班完毕, 会员卡号) "
            "select %1, 'LS' || %1, '零售', %2, '收银员', '导购' || (i % 5), 100, 100, 0, 0, 0, '否', "
            "case when i % 10 = 0 then '8' || (i % 1000) else '' end from (%3) s")
            .arg(serial(QStringLiteral("i")), at(QStringLiteral("i * 4 - 3")), numbers(receipts)));
    if (pg)
        c.execRaw(QStringLiteral("analyze 销售明细表; analyze 销售总表"));
    else
        c.execRaw(QStringLiteral("analyze"));
}

// A widget of the sales query by the name the screen gives it.
template <class W>
W *named(TFxiaoshou_chaxun &screen, const char *name)
{
    return screen.findChild<W *>(QString::fromLatin1(name));
}

// From the key press to both pages' first rows painted (the counts and sums follow later).
double timeFirstRows(TDM &dm, TFxiaoshou_chaxun &screen)
{
    QPushButton *query = nullptr;
    for (QPushButton *b : screen.findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("查询"))
            query = b;
    QueryGrid *linesGrid = named<QueryGrid>(screen, "LinesGrid");
    QueryGrid *receiptsGrid = named<QueryGrid>(screen, "ReceiptsGrid");
    linesGrid->clear();
    receiptsGrid->clear();
    for (int i = 0; i < 3; ++i) {
        dm.reader().waitIdle();
        QCoreApplication::processEvents();
    }
    const quint64 linesGen = linesGrid->model()->source()->generation();
    QElapsedTimer t;
    t.start();
    query->click();
    // Both first pages are here once the reader has answered both of this query's requests.
    while (linesGrid->model()->source()->generation() == linesGen || linesGrid->model()->rowCount() == 0
           || receiptsGrid->model()->rowCount() == 0) {
        dm.reader().waitIdle();
        QCoreApplication::processEvents();
        if (t.elapsed() > 60000)
            break;
    }
    screen.repaint();
    QCoreApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

double timeSums(Connection &c, const ListQuery &q, const QStringList &columns, qint64 *rows)
{
    QElapsedTimer t;
    t.start();
    const ResultSet n = c.run(QStringLiteral("select count(*) as n from (%1) t").arg(q.select), q.params);
    QStringList sums;
    for (const QString &col : columns)
        sums << QStringLiteral("sum(%1) as %1").arg(col);
    c.run(QStringLiteral("select %1 from (%2) t").arg(sums.join(QLatin1Char(',')), q.select), q.params);
    *rows = n.rows.empty() ? 0 : n.rows[0][0].asInt();
    return double(t.nsecsElapsed()) / 1e6;
}

int benchmark(const QString &label, const AppPaths &paths, qint64 lines, int runs)
{
    TDM dm(paths);
    if (!bench::opened(dm, label))
        return 1;
    Connection &c = dm.main();
    std::printf("== %s, %lld sales lines over %d days ==\n", qPrintable(label), qlonglong(lines), kDays);
    std::fflush(stdout);
    if (lineCount(c) != lines) {
        QElapsedTimer t;
        t.start();
        fill(c, lines);
        std::printf("filled in %.0f s\n", double(t.elapsed()) / 1000);
        std::fflush(stdout);
    }
    setShopClock([] { return QDateTime(kToday, QTime(18, 0)); });

    TFxiaoshou_chaxun screen(dm);
    screen.setWindowState(Qt::WindowNoState);
    screen.show();
    screen.resize(1280, 800);
    named<DateBox>(screen, "DateTimePicker1")->setDate(kToday.addDays(-29));
    named<DateBox>(screen, "DateTimePicker2")->setDate(kToday);
    named<QCheckBox>(screen, "CheckBox1")->setChecked(true); // the period
    std::vector<double> month, guide;
    for (int r = 0; r < runs; ++r)
        month.push_back(timeFirstRows(dm, screen));
    auto *guideCheck = named<QCheckBox>(screen, "CheckBox3");
    auto *guides = named<QComboBox>(screen, "ComboBox1");
    guideCheck->setChecked(true);
    guides->addItem(QStringLiteral("导购3"));
    guides->setCurrentText(QStringLiteral("导购3"));
    for (int r = 0; r < runs; ++r)
        guide.push_back(timeFirstRows(dm, screen));
    guideCheck->setChecked(false);

    SalesFilter f;
    f.byPeriod = true;
    f.from = kToday.addDays(-29);
    f.to = kToday;
    std::vector<double> lineSums, receiptSums;
    qint64 monthLines = 0, monthReceipts = 0;
    for (int r = 0; r < runs; ++r) {
        lineSums.push_back(timeSums(c, salesLinesQuery(f),
                                    {QStringLiteral("金额合计"), QStringLiteral("利润")}, &monthLines));
        receiptSums.push_back(timeSums(c, salesReceiptsQuery(f),
                                       {QStringLiteral("现金收入"), QStringLiteral("账户支付"),
                                        QStringLiteral("代金卷"), QStringLiteral("信用卡收取")},
                                       &monthReceipts));
    }
    std::printf("30 days (%lld lines, %lld receipts), median of %d:\n", qlonglong(monthLines),
                qlonglong(monthReceipts), runs);
    std::printf("  query to both first pages painted: %.1f ms (with a guide: %.1f ms)\n",
                bench::median(month), bench::median(guide));
    std::printf("  footer count and sums: lines %.1f ms, receipts %.1f ms\n", bench::median(lineSums),
                bench::median(receiptSums));
    std::fflush(stdout);

    // About 100,000 lines: the last 15 days.
    f.from = kToday.addDays(-14);
    const QString file = QDir(paths.dataDir).filePath(QStringLiteral("商品销售明细表.xlsx"));
    QElapsedTimer t;
    t.start();
    const SalesExportOutcome out =
        exportSales(c, salesLinesQuery(f), salesLineColumns(), file, QStringLiteral("商品销售明细表"));
    std::printf("export: %lld lines in %.2f s (%.1f MiB file)\n", qlonglong(out.rows),
                double(t.elapsed()) / 1000, double(QFileInfo(file).size()) / (1024.0 * 1024.0));
    std::fflush(stdout);
    QFile::remove(file);
    setShopClock({});
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QHash<QString, qint64> options{{QStringLiteral("lines"), 5000000}, {QStringLiteral("runs"), 5}};
    return bench::runOnEngines(argc, argv,
                               "usage: bench_sales [--lines N] [--runs R] [--sqlite FOLDER] [--pg DATABASE]",
                               options, [&](const QString &engine, const AppPaths &paths) {
                                   return benchmark(engine, paths, options.value(QStringLiteral("lines")),
                                                    int(options.value(QStringLiteral("runs"))));
                               });
}
