// How fast the main window and a list screen answer in a shop of 100,000 articles in two
// warehouses (5 sizes x 4 colours each), timed through the real window from the key press to the
// list being painted, next to the bare engine (sqlite3 C API, libpq) running the same statement
// in the same process.
//
//   bench_overview [--articles N] [--runs N] [--sqlite FOLDER] [--pg DATABASE]
//
// --pg uses the server named by LANYUE_PG_HOST, LANYUE_PG_PORT and LANYUE_PG_USER (benchmarks/run
// starts one). A folder or database that already holds the shop is reused.
#include "BenchSupport.h"
#include "checkout/Uxiaoshou_fukuan.h"
#include "core/GoodsSearch.h"
#include "core/OperatorContext.h"
#include "core/RetailPosting.h"
#include "core/SizeColorMatrix.h"
#include "core/StockOverview.h"
#include "db/Query.h"
#include "db/Udm.h"
#include "goods/Ushangpin_list.h"
#include "shell/PagedTableModel.h"
#include "shell/QueryGrid.h"
#include "shell/Umain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <sqlite3.h>

using namespace db;
using namespace core;
using namespace ui;

namespace {

int g_runs = 15;

double residentMiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? double(parts[1].toLongLong()) * 4096.0 / (1024.0 * 1024.0) : 0;
}

void fill(Connection &c, int articles)
{
    Query n(c, QStringLiteral("select count(*) as n from 商品列表"));
    n.open();
    if (n.integer(QStringLiteral("n")) >= articles)
        return;
    std::printf("building a shop of %d articles...\n", articles);
    std::fflush(stdout);
    QElapsedTimer t;
    t.start();
    const bool pg = c.engine() == Engine::Postgres;
    const QString numbers =
        pg ? QStringLiteral("select i from generate_series(1, %1) i").arg(articles)
           : QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where "
                            "i < %1) select i from n")
                 .arg(articles);
    Transaction tx(c);
    c.execRaw(QStringLiteral("insert into 商品尺码 (尺码规则, 尺码) values ('字母码','S'),('字母码','M'),"
                             "('字母码','L'),('字母码','XL'),('字母码','XXL')"));
    c.execRaw(QStringLiteral("insert into 颜色列表 (颜色组, 颜色) values ('基本色','黑'),('基本色','白'),"
                             "('基本色','灰'),('基本色','红')"));
    c.execRaw(
        QStringLiteral("insert into 库房名称 (库房名称, 所属分店) values ('总仓','总部'),('门店','总部')"));
    c.execRaw(
        QStringLiteral(
            "insert into 商品列表 (商品名称, 商品类别, 品牌, 货号, 尺码规则, 颜色组, 零售价格, 预设进价, 数量) "
            "select '商品' || i, '上衣', '澜岳', 'A' || %1, '字母码', '基本色', 99.5, 50, 40 from (%2) s")
            .arg(pg ? QStringLiteral("lpad(i::text, 6, '0')") : QStringLiteral("printf('%06d', i)"),
                 numbers));
    c.execRaw(QStringLiteral("insert into 库存总表 (商品编码, 库房名称, 商品名称, 货号, 数量) "
                             "select g.id, w.库房名称, g.商品名称, g.货号, 20 from 商品列表 g, 库房名称 w"));
    c.execRaw(QStringLiteral(
        "insert into 库存尺码表 (商品编码, 商品尺码, 颜色, 库房名称, 数量) "
        "select g.id, s.尺码, k.颜色, w.库房名称, 1 from 商品列表 g, 商品尺码 s, 颜色列表 k, 库房名称 w"));
    tx.commit();
    c.execRaw(QStringLiteral("analyze"));
    std::printf("built in %.1f s\n", double(t.elapsed()) / 1000.0);
}

// The same statement through the bare engine, in this process.
class Bare {
public:
    Bare(const TDM &dm)
    {
        if (dm.networkMode()) {
            const PgSettings s = dm.settings().pgSettings();
            const QByteArray info =
                QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                    .arg(s.host, s.port.isEmpty() ? QStringLiteral("5432") : s.port, s.user, s.database)
                    .toUtf8();
            pg_ = PQconnectdb(info.constData());
        } else {
            sqlite3_open_v2(dm.paths().data(QStringLiteral("data.mdb")).toUtf8().constData(), &lite_,
                            SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_busy_timeout(lite_, 15000);
        }
    }
    ~Bare()
    {
        if (pg_)
            PQfinish(pg_);
        if (lite_)
            sqlite3_close(lite_);
    }
    // Milliseconds for the select with its parameters (positional, as the layer sends them).
    double time(Engine engine, const QString &sql, const Params &params)
    {
        const PositionalSql p = toPositional(sql, engine);
        std::vector<QByteArray> values;
        for (const QString &name : p.names)
            values.push_back(params.get(name).asString().toUtf8());
        QElapsedTimer t;
        t.start();
        if (pg_) {
            std::vector<const char *> v;
            for (const QByteArray &b : values)
                v.push_back(b.constData());
            PGresult *r = PQexecParams(pg_, p.text.toUtf8().constData(), int(v.size()), nullptr, v.data(),
                                       nullptr, nullptr, 0);
            PQclear(r);
        } else {
            sqlite3_stmt *st = nullptr;
            const QByteArray text = p.text.toUtf8();
            sqlite3_prepare_v2(lite_, text.constData(), int(text.size()), &st, nullptr);
            for (size_t i = 0; i < values.size(); ++i) {
                const Value v = params.get(p.names[int(i)]);
                if (v.kind() == Value::Kind::Int)
                    sqlite3_bind_int64(st, int(i) + 1, v.asInt());
                else
                    sqlite3_bind_text(st, int(i) + 1, values[i].constData(), int(values[i].size()),
                                      SQLITE_STATIC);
            }
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    sqlite3_column_text(st, c);
            sqlite3_finalize(st);
        }
        return double(t.nsecsElapsed()) / 1e6;
    }

    using Statement = std::pair<PositionalSql, std::vector<Value>>;
    // Milliseconds for the statements of one posting, in one transaction, as recorded from the
    // program (the sale numbers made unique again).
    double replay(const std::vector<Statement> &statements, const QString &number, const QString &serial)
    {
        static int round = 0;
        ++round;
        const auto fresh = [&](const Value &v) {
            if (v.kind() == Value::Kind::Text && v.asString() == number)
                return Value::text(QStringLiteral("BN%1-%2").arg(serial).arg(round));
            if (v.kind() == Value::Kind::Text && v.asString() == serial)
                return Value::text(serial + QStringLiteral("B%1").arg(round));
            return v;
        };
        QElapsedTimer t;
        t.start();
        if (pg_) {
            PQclear(PQexec(pg_, "BEGIN"));
            for (const auto &[sql, args] : statements) {
                std::vector<QByteArray> store;
                std::vector<const char *> v;
                for (const Value &a : args)
                    store.push_back(fresh(a).asString().toUtf8());
                for (size_t i = 0; i < args.size(); ++i)
                    v.push_back(args[i].isNull() ? nullptr : store[i].constData());
                PQclear(PQexecParams(pg_, sql.text.toUtf8().constData(), int(v.size()), nullptr, v.data(),
                                     nullptr, nullptr, 0));
            }
            PQclear(PQexec(pg_, "COMMIT"));
        } else {
            sqlite3_exec(lite_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (const auto &[sql, args] : statements) {
                sqlite3_stmt *st = nullptr;
                const QByteArray text = sql.text.toUtf8();
                sqlite3_prepare_v2(lite_, text.constData(), int(text.size()), &st, nullptr);
                std::vector<QByteArray> keep;
                for (size_t i = 0; i < args.size(); ++i) {
                    const Value v = fresh(args[i]);
                    const int at = int(i) + 1;
                    if (v.kind() == Value::Kind::Int)
                        sqlite3_bind_int64(st, at, v.asInt());
                    else if (v.kind() == Value::Kind::Decimal)
                        sqlite3_bind_double(st, at, v.asDouble());
                    else if (v.isNull())
                        sqlite3_bind_null(st, at);
                    else {
                        keep.push_back(v.asString().toUtf8());
                        sqlite3_bind_text(st, at, keep.back().constData(), int(keep.back().size()),
                                          SQLITE_TRANSIENT);
                    }
                }
                while (sqlite3_step(st) == SQLITE_ROW) {
                }
                sqlite3_finalize(st);
            }
            sqlite3_exec(lite_, "COMMIT", nullptr, nullptr, nullptr);
        }
        return double(t.nsecsElapsed()) / 1e6;
    }

private:
    PGconn *pg_ = nullptr;
    sqlite3 *lite_ = nullptr;
};

// The first page of the stock list as the window asks for it.
double bareFirstPage(Bare &bare, Engine engine, const QString &warehouse, const QString &article)
{
    ListQuery q = stockListQuery(engine, warehouse, article);
    q.params.set(QStringLiteral("lanyue_limit"), Value::integer(PagedSource::PageSize + 1));
    q.params.set(QStringLiteral("lanyue_offset"), Value::integer(0));
    return bare.time(
        engine, q.select + QStringLiteral(" order by 商品编码 asc limit :lanyue_limit offset :lanyue_offset"),
        q.params);
}

struct Window {
    TFmain *main;
    PagedTableModel *model;
    bool shown = false;
};

// Milliseconds from `act` (a key) until the stock list shows the answer, painted.
double timeToPaint(Window &w, const std::function<void()> &act)
{
    w.shown = false;
    QElapsedTimer t;
    t.start();
    act();
    while (!w.shown)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    w.main->stockView()->viewport()->repaint();
    return double(t.nsecsElapsed()) / 1e6;
}

void settle(TDM &dm)
{
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i) {
            dm.reader().waitIdle();
            QCoreApplication::processEvents();
        }
        if (round == 0)
            QTest::qWait(PagedSource::CountDelayMs + 20);
    }
}

void report(const char *what, const std::vector<double> &window, const std::vector<double> &bare)
{
    const double w = bench::median(window), b = bench::median(bare);
    std::printf("  %-34s %8.2f ms   bare engine %7.2f ms   ratio %5.2f\n", what, w, b, b > 0 ? w / b : 0);
}

int benchmark(const QString &label, const AppPaths &paths, int articles)
{
    TDM dm(paths);
    if (!bench::opened(dm, label))
        return 1;
    fill(dm.main(), articles);
    const Engine engine = dm.main().engine();
    std::printf("%s (%d articles)\n", qUtf8Printable(label), articles);

    OperatorContext ctx;
    ctx.operatorName = QStringLiteral("admin");
    ctx.right1 = ctx.right2 = ctx.right3 = ctx.right4 = ctx.right5 = QString(20, QLatin1Char('1'));
    TFmain main;
    main.attach(&dm, &ctx);
    main.resize(1280, 800);
    main.show();
    Window w{&main, main.stockModel()};
    QObject::connect(main.stockModel(), &PagedTableModel::reloaded, [&w] { w.shown = true; });
    settle(dm);
    Bare bare(dm);
    QLineEdit *box = main.articleBox();
    const QString all = QStringLiteral("所有仓库");

    std::vector<double> first, firstBare, narrow, narrowBare, back, backBare, refresh, refreshBare;
    for (int r = 0; r < g_runs; ++r) {
        box->clear();
        settle(dm);
        first.push_back(timeToPaint(w, [&] { QTest::keyClick(box, Qt::Key_A); }));
        firstBare.push_back(bareFirstPage(bare, engine, all, QStringLiteral("a")));
        settle(dm);
        back.push_back(timeToPaint(w, [&] { QTest::keyClick(box, Qt::Key_Backspace); }));
        backBare.push_back(bareFirstPage(bare, engine, all, QString()));
        settle(dm);
        box->setText(QStringLiteral("A01234"));
        settle(dm);
        narrow.push_back(timeToPaint(w, [&] { QTest::keyClick(box, Qt::Key_5); }));
        narrowBare.push_back(bareFirstPage(bare, engine, all, QStringLiteral("A012345")));
        box->clear();
        settle(dm);
        refresh.push_back(
            timeToPaint(w, [&] { QTest::keyClick(main.warehouseBox()->lineEdit(), Qt::Key_Return); }));
        refreshBare.push_back(bareFirstPage(bare, engine, all, QString()));
        settle(dm);
    }
    report("first key (nearly every row)", first, firstBare);
    report("narrowing key (one row)", narrow, narrowBare);
    report("backspace (every row)", back, backBare);
    report("main refresh (Enter, every row)", refresh, refreshBare);

    // Typing an article number at 120 ms a key: every key answered, none waits for another.
    std::vector<double> typing;
    box->clear();
    settle(dm);
    for (const char c : QByteArray("A0123456")) {
        typing.push_back(timeToPaint(w, [&] { QTest::keyClick(box, c); }));
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 120)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    std::printf("  %-34s %8.2f ms   slowest %7.2f ms\n", "8 keys at 120 ms a key (median)",
                bench::median(typing), *std::max_element(typing.begin(), typing.end()));
    settle(dm);

    // The till: a key in the article box until the lookup grid shows its answer.
    {
        TFxiaoshou_fukuan till(dm, ctx);
        till.resize(1280, 800);
        till.show();
        auto *lookup = till.findChild<QueryGrid *>(QStringLiteral("DBGrid2"));
        auto *article = till.findChild<QWidget *>(QStringLiteral("PanelTop"))
                            ->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        bool found = false;
        QObject::connect(lookup, &QueryGrid::reloaded, [&found] { found = true; });
        auto keyToLookup = [&](const std::function<void()> &act) {
            found = false;
            QElapsedTimer t;
            t.start();
            act();
            while (!found)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            lookup->view()->viewport()->repaint();
            return double(t.nsecsElapsed()) / 1e6;
        };
        auto bareLookup = [&](const QString &text) {
            ListQuery q = tillLookupQuery(engine, text);
            q.params.set(QStringLiteral("lanyue_limit"), Value::integer(PagedSource::PageSize + 1));
            q.params.set(QStringLiteral("lanyue_offset"), Value::integer(0));
            return bare.time(
                engine,
                q.select + QStringLiteral(" order by id asc limit :lanyue_limit offset :lanyue_offset"),
                q.params);
        };
        std::vector<double> key, keyBare, narrowKey, narrowKeyBare;
        for (int r = 0; r < g_runs; ++r) {
            article->clear();
            settle(dm);
            key.push_back(keyToLookup([&] { QTest::keyClick(article, Qt::Key_A); }));
            keyBare.push_back(bareLookup(QStringLiteral("A")));
            article->setText(QStringLiteral("A01234"));
            settle(dm);
            narrowKey.push_back(keyToLookup([&] { QTest::keyClick(article, Qt::Key_5); }));
            narrowKeyBare.push_back(bareLookup(QStringLiteral("A012345")));
        }
        report("till: first key in 商品货号", key, keyBare);
        report("till: key narrowing to one article", narrowKey, narrowKeyBare);
        till.hide();
    }

    // A retail sale of five lines, posted whole, next to the same statements on the bare engine.
    {
        RetailSale s;
        for (int i = 1; i <= 5; ++i) {
            SaleLine l;
            l.goodsCode = i * 101;
            l.goodsName = QStringLiteral("商品%1").arg(i * 101);
            l.size = QStringLiteral("M");
            l.color = QStringLiteral("黑");
            l.quantity = Quantity::fromInt(1);
            l.listPrice = l.price = l.amount = Money::parse(u"99.5");
            l.rate = Decimal::fromInt(100);
            s.lines << l;
            s.due += l.amount;
        }
        s.warehouse = QStringLiteral("门店");
        s.operatorName = QStringLiteral("admin");
        s.pointsRate = Money::fromInt(1);
        std::vector<Bare::Statement> recorded;
        dm.main().observer = [&recorded](const PositionalSql &sql, const std::vector<Value> &args) {
            recorded.emplace_back(sql, args);
        };
        const PostedRetailSale recordedSale = postRetailSale(dm.main(), s);
        dm.main().observer = {};
        std::vector<double> post, postBare;
        for (int r = 0; r < g_runs; ++r) {
            QElapsedTimer t;
            t.start();
            postRetailSale(dm.main(), s);
            post.push_back(double(t.nsecsElapsed()) / 1e6);
            postBare.push_back(bare.replay(recorded, recordedSale.number, recordedSale.serial));
        }
        report("retail sale of five lines, posted", post, postBare);
    }

    // One article's size-by-colour stock, as the window reads it for the current row.
    std::vector<double> matrix;
    for (int r = 0; r < g_runs; ++r) {
        QElapsedTimer t;
        t.start();
        stockMatrix(dm.main(), 1 + r * 997 % articles, all);
        matrix.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("  %-34s %8.2f ms\n", "matrix of one article", bench::median(matrix));

    // Opening the goods list screen.
    const double before = residentMiB();
    std::vector<double> open, openBare;
    for (int r = 0; r < std::max(3, g_runs / 3); ++r) {
        TFshangpin_list list(dm);
        QElapsedTimer t;
        t.start();
        list.show();
        list.repaint();
        open.push_back(double(t.nsecsElapsed()) / 1e6);
        Params p;
        p.set(QStringLiteral("lanyue_limit"), Value::integer(PagedSource::PageSize + 1));
        p.set(QStringLiteral("lanyue_offset"), Value::integer(0));
        openBare.push_back(
            bare.time(engine,
                      QStringLiteral("select * from 商品列表 order by id asc limit "
                                     ":lanyue_limit offset :lanyue_offset"),
                      p)
            + bare.time(engine, QStringLiteral("select count(*) as n from (select * from 商品列表) t"), {}));
        list.hide();
    }
    report("opening 商品设置", open, openBare);
    std::printf("  %-34s %8.1f MiB (%+.1f MiB after the goods list screen)\n", "resident", residentMiB(),
                residentMiB() - before);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QHash<QString, qint64> options{{QStringLiteral("articles"), 100000}, {QStringLiteral("runs"), g_runs}};
    return bench::runOnEngines(
        argc, argv, "usage: bench_overview [--articles N] [--runs N] [--sqlite FOLDER] [--pg DATABASE]",
        options, [&](const QString &engine, const AppPaths &paths) {
            g_runs = int(options.value(QStringLiteral("runs")));
            return benchmark(engine, paths, int(options.value(QStringLiteral("articles"))));
        });
}
