#include "goods/DemoData.h"

#include "db/Query.h"

#include <QRandomGenerator>

namespace {

void insertNames(Connection &c, const QString &table, const QString &column, const QStringList &names)
{
    Query q(c);
    for (const QString &n : names) {
        q.setSql(QStringLiteral("insert into %1 (%2) values (:v)").arg(table, column));
        q.bindText(QStringLiteral("v"), n).exec();
    }
}

void insertPairs(Connection &c, const QString &table, const QString &a, const QString &b,
                 const QList<QPair<QString, QStringList>> &rows)
{
    Query q(c);
    for (const auto &[key, values] : rows)
        for (const QString &v : values) {
            q.setSql(QStringLiteral("insert into %1 (%2, %3) values (:a, :b)").arg(table, a, b));
            q.bindText(QStringLiteral("a"), key).bindText(QStringLiteral("b"), v).exec();
        }
}

} // namespace

void loadDemoData(Connection &c)
{
    Query check(c, QStringLiteral("select count(*) as n from 商品列表"));
    check.open();
    if (check.integer(QStringLiteral("n")) > 0)
        throw DbError(QStringLiteral("该数据库已有商品资料，演示数据只能装入新的数据文件夹"));

    QRandomGenerator rnd(20121017);
    Transaction tx(c);
    insertNames(c, QStringLiteral("分店"), QStringLiteral("分店"),
                {QStringLiteral("东门店"), QStringLiteral("西门店")});
    insertPairs(c, QStringLiteral("库房名称"), QStringLiteral("所属分店"), QStringLiteral("库房名称"),
                {{QStringLiteral("总部"), {QStringLiteral("总仓")}},
                 {QStringLiteral("东门店"), {QStringLiteral("东门店仓")}},
                 {QStringLiteral("西门店"), {QStringLiteral("西门店仓")}}});
    const QStringList categories = {"连衣裙", "衬衫", "T恤", "牛仔裤", "外套", "运动鞋", "半身裙", "毛衣"};
    insertNames(c, QStringLiteral("商品类型"), QStringLiteral("商品类型"), categories);
    const QStringList brands = {"澜岳", "青衣坊", "北城", "简素", "风尚"};
    insertNames(c, QStringLiteral("品牌"), QStringLiteral("品牌"), brands);

    const QList<QPair<QString, QStringList>> rules = {
        {QStringLiteral("字母码"), {"S", "M", "L", "XL", "XXL"}},
        {QStringLiteral("裤装码"), {"26", "27", "28", "29", "30", "31", "32"}},
        {QStringLiteral("鞋码"), {"35", "36", "37", "38", "39", "40", "41", "42"}},
        {QStringLiteral("均码"), {"均码"}}};
    for (const auto &r : rules)
        insertNames(c, QStringLiteral("尺码规则"), QStringLiteral("尺码规则"), {r.first});
    insertPairs(c, QStringLiteral("商品尺码"), QStringLiteral("尺码规则"), QStringLiteral("尺码"), rules);
    const QList<QPair<QString, QStringList>> groups = {
        {QStringLiteral("基本色"), {"黑", "白", "灰"}},
        {QStringLiteral("春夏色"), {"红", "粉", "黄", "浅蓝", "白"}},
        {QStringLiteral("秋冬色"), {"黑", "驼", "藏青", "酒红"}}};
    for (const auto &g : groups)
        insertNames(c, QStringLiteral("颜色组"), QStringLiteral("颜色组"), {g.first});
    insertPairs(c, QStringLiteral("颜色列表"), QStringLiteral("颜色组"), QStringLiteral("颜色"), groups);

    Query q(c);
    const struct {
        const char *name;
        const char *rate;
    } types[] = {{"普通会员", "10"}, {"银卡会员", "9.5"}, {"金卡会员", "9"}, {"钻石会员", "8.5"}};
    for (const auto &t : types) {
        q.setSql(QStringLiteral("insert into 客户类型 (客户类型, 折扣率) values (:t, :折扣率)"));
        q.bindText(QStringLiteral("t"), QString::fromUtf8(t.name))
            .bindDecimal(QStringLiteral("折扣率"), Decimal::parse(QString::fromLatin1(t.rate)))
            .exec();
    }
    const QStringList regions = {"城东", "城西", "城南", "城北", "郊区"};
    insertNames(c, QStringLiteral("区域"), QStringLiteral("区域"), regions);
    insertNames(c, QStringLiteral("导购员"), QStringLiteral("姓名"), {"小王", "小李", "小张", "小陈"});

    const QStringList suppliers = {"广州白马服装批发", "杭州四季青服饰", "石狮鞋业", "虎门时装厂",
                                   "常熟招商城"};
    for (int i = 0; i < suppliers.size(); ++i) {
        q.setSql(QStringLiteral(
            "insert into 供货商 (供货商名称, 联系人, 联系电话, 联系地址, 备注, 我方应付金额) values (:n, :p, :t, :a, '', :我方应付金额)"));
        q.bindText(QStringLiteral("n"), suppliers[i])
            .bindText(QStringLiteral("p"), QStringLiteral("联系人%1").arg(i + 1))
            .bindText(QStringLiteral("t"), QStringLiteral("1380000%1").arg(1000 + i))
            .bindText(QStringLiteral("a"), suppliers[i].left(2))
            .bindMoney(QStringLiteral("我方应付金额"), Money::fromInt(1000 * i))
            .exec();
    }
    const QStringList customers = {"阳光服饰店", "丽人坊", "时尚前线", "小城故事服装", "青春驿站"};
    for (int i = 0; i < customers.size(); ++i) {
        q.setSql(QStringLiteral(
            "insert into 批发客户资料 (客户名称, 联系人, 联系电话, 联系地址, 备注, 我方应收金额) values (:n, :p, :t, :a, '', :我方应收金额)"));
        q.bindText(QStringLiteral("n"), customers[i])
            .bindText(QStringLiteral("p"), QStringLiteral("店长%1").arg(i + 1))
            .bindText(QStringLiteral("t"), QStringLiteral("1390000%1").arg(2000 + i))
            .bindText(QStringLiteral("a"), regions[i % regions.size()])
            .bindMoney(QStringLiteral("我方应收金额"), Money::fromInt(500 * i))
            .exec();
    }

    const QStringList prefixes = {"LYQ", "CS", "TX", "NZK", "WT", "YDX", "BSQ", "MY"};
    const QStringList adjectives = {"修身", "宽松", "复古", "简约", "印花",
                                    "纯色", "条纹", "韩版", "休闲", "通勤"};
    for (int i = 0; i < 300; ++i) {
        const int cat = i % categories.size();
        const QString rule = cat == 3   ? QStringLiteral("裤装码")
                             : cat == 5 ? QStringLiteral("鞋码")
                                        : (i % 17 == 0 ? QStringLiteral("均码") : QStringLiteral("字母码"));
        const auto &group = groups[i % groups.size()];
        const Money price = Money::fromInt(59 + int(rnd.bounded(40)) * 10);
        const Money cost = (price * Decimal::parse(u"0.45")).roundTo(1);
        const QString article = QStringLiteral("%1%2").arg(prefixes[cat]).arg(1001 + i);
        q.setSql(QStringLiteral(
            "insert into 商品列表 (商品名称, 商品类别, 品牌, 货号, 尺码规则, 颜色组, 零售价格, 预设进价, 备注, 数量) "
            "values (:名称, :类别, :品牌, :货号, :规则, :颜色组, :零售价格, :进价, '', 0) returning id"));
        q.bindText(QStringLiteral("名称"), adjectives[i % adjectives.size()] + categories[cat])
            .bindText(QStringLiteral("类别"), categories[cat])
            .bindText(QStringLiteral("品牌"), brands[i % brands.size()])
            .bindText(QStringLiteral("货号"), article)
            .bindText(QStringLiteral("规则"), rule)
            .bindText(QStringLiteral("颜色组"), group.first)
            .bindMoney(QStringLiteral("零售价格"), price)
            .bindMoney(QStringLiteral("进价"), cost)
            .open();
        const qint64 id = q.integer(QStringLiteral("id"));
        QStringList sizes;
        for (const auto &r : rules)
            if (r.first == rule)
                sizes = r.second;
        const QStringList warehouses = {QStringLiteral("总仓"),
                                        i % 2 ? QStringLiteral("东门店仓") : QStringLiteral("西门店仓")};
        qint64 total = 0;
        for (const QString &w : warehouses) {
            qint64 inWarehouse = 0;
            for (const QString &s : sizes)
                for (const QString &color : group.second) {
                    const int n = int(rnd.bounded(6));
                    if (n == 0)
                        continue;
                    q.setSql(QStringLiteral(
                        "insert into 库存尺码表 (商品编码, 商品尺码, 颜色, 库房名称, 数量) values (:c, :s, :k, :w, :n)"));
                    q.bindInt(QStringLiteral("c"), id)
                        .bindText(QStringLiteral("s"), s)
                        .bindText(QStringLiteral("k"), color)
                        .bindText(QStringLiteral("w"), w)
                        .bindInt(QStringLiteral("n"), n)
                        .exec();
                    inWarehouse += n;
                }
            q.setSql(QStringLiteral(
                "insert into 库存总表 (商品编码, 库房名称, 商品名称, 货号, 数量) values (:c, :w, :名称, :货号, :n)"));
            q.bindInt(QStringLiteral("c"), id)
                .bindText(QStringLiteral("w"), w)
                .bindText(QStringLiteral("名称"), adjectives[i % adjectives.size()] + categories[cat])
                .bindText(QStringLiteral("货号"), article)
                .bindInt(QStringLiteral("n"), inWarehouse)
                .exec();
            total += inWarehouse;
        }
        q.setSql(QStringLiteral("update 商品列表 set 数量=:n where id=:id"));
        q.bindInt(QStringLiteral("n"), total).bindInt(QStringLiteral("id"), id).exec();
    }

    const QStringList surnames = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
    const QStringList given = {"丽", "芳", "敏", "静", "婷", "娜", "强", "磊", "洋", "艳"};
    for (int i = 0; i < 40; ++i) {
        q.setSql(QStringLiteral(
            "insert into 零售会员 (客户类型, 客户地区, 联系电话, 客户姓名, 联系地址, 信用等级, 购物次数, 购物金额, 积分, 手工编码, 黑名单, 帐户余额, 生日月, 生日日) "
            "values (:类型, :地区, :电话, :姓名, :地址, '中', 0, 0, 0, :卡号, '否', :帐户余额, 0, 0)"));
        q.bindText(QStringLiteral("类型"), QString::fromUtf8(types[i % 4].name))
            .bindText(QStringLiteral("地区"), regions[i % regions.size()])
            .bindText(QStringLiteral("电话"), QStringLiteral("1590000%1").arg(3000 + i))
            .bindText(QStringLiteral("姓名"), surnames[i % 10] + given[(i * 7) % 10])
            // An address on every member: the spreadsheet import stops at the first row without one.
            .bindText(QStringLiteral("地址"),
                      regions[i % regions.size()] + QStringLiteral("人民路%1号").arg(i + 1))
            .bindText(QStringLiteral("卡号"), QStringLiteral("VIP%1").arg(i + 1, 4, 10, QLatin1Char('0')))
            .bindMoney(QStringLiteral("帐户余额"), Money::fromInt(i % 5 == 0 ? 500 : 0))
            .exec();
    }
    tx.commit();
}
