// How long the member register's spreadsheet exchange takes with 100,000 members: the export
// of every member to an .xlsx file and the import of that file (a second copy of each member),
// and how fast the register opens and sorts with the members the import leaves behind.
//
//   bench_members [--members N] [--sqlite FOLDER] [--pg DATABASE]
//
// --pg uses the server named by LANYUE_PG_HOST, LANYUE_PG_PORT and LANYUE_PG_USER (benchmarks/run
// starts one). Each run starts from an empty member table.
#include "BenchSupport.h"
#include "core/MemberExchange.h"
#include "core/Members.h"
#include "db/Query.h"
#include "db/RecordSet.h"
#include "db/Udm.h"
#include "members/Ukehu_list.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdio>

using namespace db;
using namespace core;
using namespace ui;

namespace {

void fill(Connection &c, int members)
{
    c.execRaw(QStringLiteral("delete from 零售会员"));
    const bool pg = c.engine() == Engine::Postgres;
    const QString numbers =
        pg ? QStringLiteral("select i from generate_series(1, %1) i").arg(members)
           : QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                            "where i < %1) select i from n")
                 .arg(members);
    const QString pad = pg ? QStringLiteral("lpad(i::text, 8, '0')") : QStringLiteral("printf('%08d', i)");
    const QString birthday = pg ? QStringLiteral("(date '1960-01-01' + (i % 15000))")
                                : QStringLiteral("date('1960-01-01', '+' || (i % 15000) || ' days')");
    c.execRaw(
        QStringLiteral(
            "insert into 零售会员 (客户类型, 客户地区, 联系电话, 客户姓名, 客户单位, 身份证号, 生日, 联系地址, "
            "客户备注, 信用等级, 购物次数, 购物金额, 积分, 手工编码, 黑名单, QQ, 帐户余额, 生日月, 生日日) "
            "select '金卡', '区域' || (i % 20), '138' || %1, '会员' || i, '澜岳服饰有限公司', "
            "'1101011990' || %1, %2, '杭州市西湖区文三路' || i || '号', '老顾客', '中', i % 50, "
            "(i % 1000) + 0.5, (i % 300) + 0.25, '0000' || %1, '否', '1' || %1, (i % 500) + 0.05, "
            "0, 0 from (%3) s")
            .arg(pad, birthday, numbers));
    c.execRaw(
        pg ? QStringLiteral(
            "update 零售会员 set 生日月 = extract(month from 生日), 生日日 = extract(day from 生日)")
           : QStringLiteral("update 零售会员 set 生日月 = cast(strftime('%m', 生日) as integer), 生日日 = "
                            "cast(strftime('%d', 生日) as integer)"));
    if (pg)
        c.execRaw(QStringLiteral("analyze 零售会员"));
}

qint64 count(Connection &c)
{
    Query q(c, QStringLiteral("select count(*) as n from 零售会员"));
    q.open();
    return q.integer(QStringLiteral("n"));
}

// From the action to the grid painted.
double timeToPaint(QWidget *w, const std::function<void()> &action)
{
    QElapsedTimer t;
    t.start();
    action();
    w->repaint();
    QCoreApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

int benchmark(const QString &label, const AppPaths &paths, int members)
{
    TDM dm(paths);
    if (!bench::opened(dm, label))
        return 1;
    Connection &c = dm.main();
    std::printf("== %s, %d members ==\n", qPrintable(label), members);
    std::fflush(stdout);
    fill(c, members);

    const QString file = QDir(paths.dataDir).filePath(QStringLiteral("零售会员.xlsx"));
    RecordSet all(c, QStringLiteral("零售会员"));
    QElapsedTimer t;
    t.start();
    const MemberExportOutcome exported = exportMembers(c, all.listQuery(), file);
    const double exportMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("export: %lld members in %.2f s (%.1f MiB file)\n", qlonglong(exported.rows), exportMs / 1000,
                double(QFileInfo(file).size()) / (1024.0 * 1024.0));
    std::fflush(stdout);

    t.restart();
    const MemberImportOutcome imported = importMembers(c, file);
    const double importMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("import: %lld members in %.2f s (%s)\n", qlonglong(imported.imported), importMs / 1000,
                qPrintable(imported.message()));
    std::printf("members now: %lld\n", qlonglong(count(c)));
    std::fflush(stdout);

    // The register with every member: showing it, and the three states of a title sort.
    Tkehu_list list(dm);
    list.resize(1200, 700);
    std::vector<double> open, up, down, back;
    for (int run = 0; run < 5; ++run) {
        open.push_back(timeToPaint(&list, [&] {
            list.hide();
            list.show();
        }));
        const int nameColumn = 4; // 客户姓名
        up.push_back(timeToPaint(&list, [&] { list.titleClick(nameColumn); }));
        down.push_back(timeToPaint(&list, [&] { list.titleClick(nameColumn); }));
        back.push_back(timeToPaint(&list, [&] { list.titleClick(nameColumn); }));
    }
    std::printf("register with %lld members (median of 5): open %.1f ms, sort up %.1f ms, down %.1f ms, "
                "back to query order %.1f ms\n",
                qlonglong(list.records()->count()), bench::median(open), bench::median(up),
                bench::median(down), bench::median(back));
    std::fflush(stdout);
    QFile::remove(file);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QHash<QString, qint64> options{{QStringLiteral("members"), 100000}};
    return bench::runOnEngines(
        argc, argv, "usage: bench_members [--members N] [--sqlite FOLDER] [--pg DATABASE]", options,
        [&](const QString &engine, const AppPaths &paths) {
            return benchmark(engine, paths, int(options.value(QStringLiteral("members"))));
        });
}
