// Barcodes at the size of a large shop: 100,000 articles in 5 sizes and 4 colours, so
// 2,000,000 barcodes drawn by the shop's own generation; then how long a barcode takes to find
// (the lookup alone), and a scan at the till from its Enter to the line on screen, the keys
// coming at a scanner's 8 ms.
//
//   bench_barcodes [--articles N] [--scans N] [--sqlite FOLDER] [--pg DATABASE]
//
// --pg uses the server named by LANYUE_PG_HOST, LANYUE_PG_PORT and LANYUE_PG_USER (benchmarks/run
// starts one). Each run starts from empty article and barcode tables.
#include "BenchSupport.h"
#include "checkout/Uxiaoshou_fukuan.h"
#include "core/GoodsBarcodes.h"
#include "core/OperatorContext.h"
#include "core/TillSession.h"
#include "db/Query.h"
#include "db/Udm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <random>

using namespace db;
using namespace core;
using namespace ui;

namespace {

void fill(Connection &c, int articles)
{
    for (const char *t : {"商品条码", "商品列表", "商品尺码", "颜色列表", "库房名称"})
        c.execRaw(QStringLiteral("delete from %1").arg(QString::fromUtf8(t)));
    c.execRaw(QStringLiteral("insert into 库房名称 (库房名称, 所属分店) values ('总仓', '总部')"));
    c.execRaw(QStringLiteral("insert into 商品尺码 (尺码规则, 尺码) values ('女装','S'),('女装','M'),('女装','L'),"
                             "('女装','XL'),('女装','XXL')"));
    c.execRaw(QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('基本','红'),('基本','黑'),('基本','白'),"
                             "('基本','蓝')"));
    const bool pg = c.engine() == Engine::Postgres;
    const QString numbers =
        pg ? QStringLiteral("select i from generate_series(1, %1) i").arg(articles)
           : QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                            "select i from n")
                 .arg(articles);
    c.execRaw(QStringLiteral("insert into 商品列表 (商品名称, 商品类别, 货号, 尺码规则, 颜色组, 零售价格, 预设进价, 数量) "
                             "select '款式' || i, '裙装', 'K' || i, '女装', '基本', 99, 40, 0 from (%1) s")
                  .arg(numbers));
    if (pg)
        c.execRaw(QStringLiteral("analyze 商品列表"));
}

QStringList sample(Connection &c, int n)
{
    QStringList all;
    Query q(c, QStringLiteral("select 条形码 from 商品条码 where id % 997 = 1"));
    q.open();
    for (; !q.eof(); q.next())
        all << q.str(QStringLiteral("条形码"));
    std::mt19937 rng(7);
    std::shuffle(all.begin(), all.end(), rng);
    return all.mid(0, n);
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void report(const char *what, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const double p99 = v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
    std::printf("%s (%zu): median %.2f ms, p99 %.2f ms, max %.2f ms\n", what, v.size(), bench::median(v), p99,
                v.back());
    std::fflush(stdout);
}

// Scans at the till, keys at 8 ms: the time from Enter to the line painted.
std::vector<double> tillScans(TDM &dm, const QStringList &codes)
{
    OperatorContext ctx;
    ctx.operatorName = QStringLiteral("admin");
    ctx.department = QStringLiteral("总部");
    TFxiaoshou_fukuan till(dm, ctx, nullptr);
    till.show();
    auto *box = till.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    std::vector<double> out;
    for (const QString &code : codes) {
        QTest::keyClicks(box, code, Qt::NoModifier, 8);
        QElapsedTimer t;
        t.start();
        QTest::keyClick(box, Qt::Key_Return);
        till.repaint();
        out.push_back(ms(t));
        if (till.session().count() != int(out.size()))
            std::printf("scan %s did not add one line\n", qPrintable(code));
    }
    till.session().deleteAll();
    return out;
}

int benchmark(const QString &label, const AppPaths &paths, int articles, int scans)
{
    TDM dm(paths);
    if (!bench::opened(dm, label))
        return 1;
    Connection &c = dm.main();
    std::printf("== %s, %d articles x 5 sizes x 4 colours ==\n", qPrintable(label), articles);
    std::fflush(stdout);
    fill(c, articles);

    QElapsedTimer t;
    t.start();
    const int made = generateBarcodes(c, QStringLiteral("20"));
    std::printf("generation: %d barcodes in %.1f s\n", made, ms(t) / 1000);
    std::fflush(stdout);
    if (c.engine() == Engine::Postgres)
        c.execRaw(QStringLiteral("analyze 商品条码"));

    const QStringList codes = sample(c, scans);
    std::vector<double> lookups;
    for (const QString &code : codes) {
        t.restart();
        const auto piece = pieceOfBarcode(c, code);
        lookups.push_back(ms(t));
        if (!piece || piece->barcode != code)
            std::printf("lookup of %s found the wrong piece\n", qPrintable(code));
    }
    report("barcode lookup", lookups);
    report("scan at the till, Enter to line painted", tillScans(dm, codes.mid(0, 40)));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QHash<QString, qint64> options{{QStringLiteral("articles"), 100000}, {QStringLiteral("scans"), 1000}};
    return bench::runOnEngines(
        argc, argv, "usage: bench_barcodes [--articles N] [--scans N] [--sqlite FOLDER] [--pg DATABASE]", options,
        [&](const QString &engine, const AppPaths &paths) {
            return benchmark(engine, paths, int(options.value(QStringLiteral("articles"))),
                             int(options.value(QStringLiteral("scans"))));
        });
}
