// How long the main window's stock list and matrix take with a large shop: 100,000 articles
// in two warehouses. Run: build/benchmarks/bench_overview [folder]
#include "Query.h"
#include "SizeColorMatrix.h"
#include "StockOverview.h"
#include "Udm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    TDM dm(AppPaths::forFolder(dir));
    QString error;
    if (dm.create(&error) != TDM::Status::Ok) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    Connection &c = dm.main();
    const int articles = 100000;
    {
        Query n(c, QStringLiteral("select count(*) as n from 商品列表"));
        n.open();
        if (n.integer(QStringLiteral("n")) < articles) {
            QElapsedTimer t;
            t.start();
            Transaction tx(c);
            c.execRaw(QStringLiteral(
                "insert into 商品尺码 (尺码规则, 尺码) values ('字母码','S'),('字母码','M'),('字母码','L'),('字母码','XL')"));
            c.execRaw(QStringLiteral(
                "insert into 颜色列表 (颜色组, 颜色) values ('基本色','黑'),('基本色','白'),('基本色','灰')"));
            Query g(c), s(c), k(c);
            g.setSql(QStringLiteral(
                "insert into 商品列表 (商品名称, 货号, 尺码规则, 颜色组, 数量) values (:n, :h, '字母码', '基本色', 0)"));
            s.setSql(QStringLiteral(
                "insert into 库存总表 (商品编码, 库房名称, 商品名称, 货号, 数量) values (:c, :w, :n, :h, 12)"));
            k.setSql(QStringLiteral(
                "insert into 库存尺码表 (商品编码, 商品尺码, 颜色, 库房名称, 数量) values (:c, :s, :k, :w, 1)"));
            for (int i = 1; i <= articles; ++i) {
                const QString name = QStringLiteral("商品%1").arg(i),
                              article = QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0'));
                g.bindText(QStringLiteral("n"), name).bindText(QStringLiteral("h"), article).exec();
                for (const char *w : {"总仓", "门店"}) {
                    s.bindInt(QStringLiteral("c"), i)
                        .bindText(QStringLiteral("w"), QString::fromUtf8(w))
                        .bindText(QStringLiteral("n"), name)
                        .bindText(QStringLiteral("h"), article)
                        .exec();
                    if (i % 10 == 0)
                        for (const char *size : {"S", "M", "L"})
                            for (const char *color : {"黑", "白", "灰"})
                                k.bindInt(QStringLiteral("c"), i)
                                    .bindText(QStringLiteral("s"), QString::fromLatin1(size))
                                    .bindText(QStringLiteral("k"), QString::fromUtf8(color))
                                    .bindText(QStringLiteral("w"), QString::fromUtf8(w))
                                    .exec();
                }
            }
            tx.commit();
            std::printf("filled %d articles in %lld ms\n", articles, t.elapsed());
        }
    }
    const struct {
        const char *warehouse, *article;
    } cases[] = {
        {"所有仓库", ""}, {"所有仓库", "A0123"}, {"所有仓库", "A01234"}, {"门店", ""}, {"门店", "9999"}};
    for (const auto &cs : cases) {
        QElapsedTimer t;
        t.start();
        const int runs = 5;
        size_t rows = 0;
        for (int r = 0; r < runs; ++r)
            rows = stockList(c, QString::fromUtf8(cs.warehouse), QString::fromLatin1(cs.article)).rows.size();
        std::printf("stock list %-8s %-8s %7zu rows  %6.1f ms\n", cs.warehouse, cs.article, rows,
                    double(t.elapsed()) / runs);
    }
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= 100; ++i)
        stockMatrix(c, i * 997 % articles + 1, QStringLiteral("所有仓库"));
    std::printf("matrix of one article: %.2f ms\n", double(t.elapsed()) / 100);
    return 0;
}
