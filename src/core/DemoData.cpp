#include "core/DemoData.h"

#include "core/GoodsBarcodes.h"
#include "core/StockLedger.h"
#include "db/Query.h"

#include <QRandomGenerator>
#include <functional>

namespace core {
using namespace db;

namespace {

using Named = QList<QPair<QString, QStringList>>;

void insertNames(Connection &c, const QString &table, const QString &column, const QStringList &names)
{
    Insert in(c, table);
    for (const QString &n : names)
        in.set(column, n).nextRow();
    in.exec();
}

void insertPairs(Connection &c, const QString &table, const QString &a, const QString &b, const Named &rows)
{
    Insert in(c, table);
    for (const auto &[key, values] : rows)
        for (const QString &v : values)
            in.set(a, key).set(b, v).nextRow();
    in.exec();
}

// The shop's own lists, the same every time.
struct Catalogue {
    QStringList categories = {"连衣裙", "衬衫", "T恤", "牛仔裤", "外套", "运动鞋", "半身裙", "毛衣"};
    QStringList brands = {"澜岳", "青衣坊", "北城", "简素", "风尚"};
    Named rules = {{QStringLiteral("字母码"), {"S", "M", "L", "XL", "XXL"}},
                   {QStringLiteral("裤装码"), {"26", "27", "28", "29", "30", "31", "32"}},
                   {QStringLiteral("鞋码"), {"35", "36", "37", "38", "39", "40", "41", "42"}},
                   {QStringLiteral("均码"), {"均码"}}};
    Named groups = {{QStringLiteral("基本色"), {"黑", "白", "灰"}},
                    {QStringLiteral("春夏色"), {"红", "粉", "黄", "浅蓝", "白"}},
                    {QStringLiteral("秋冬色"), {"黑", "驼", "藏青", "酒红"}}};
    QStringList regions = {"城东", "城西", "城南", "城北", "郊区"};
    QList<QPair<QString, QString>> memberTypes = {{QStringLiteral("普通会员"), QStringLiteral("10")},
                                                  {QStringLiteral("银卡会员"), QStringLiteral("9.5")},
                                                  {QStringLiteral("金卡会员"), QStringLiteral("9")},
                                                  {QStringLiteral("钻石会员"), QStringLiteral("8.5")}};
};

void loadLists(Connection &c, const Catalogue &k)
{
    insertNames(c, QStringLiteral("分店"), QStringLiteral("分店"),
                {QStringLiteral("东门店"), QStringLiteral("西门店")});
    insertPairs(c, QStringLiteral("库房名称"), QStringLiteral("所属分店"), QStringLiteral("库房名称"),
                {{QStringLiteral("总部"), {QStringLiteral("总仓")}},
                 {QStringLiteral("东门店"), {QStringLiteral("东门店仓")}},
                 {QStringLiteral("西门店"), {QStringLiteral("西门店仓")}}});
    insertNames(c, QStringLiteral("商品类型"), QStringLiteral("商品类型"), k.categories);
    insertNames(c, QStringLiteral("品牌"), QStringLiteral("品牌"), k.brands);
    for (const auto &r : k.rules)
        insertNames(c, QStringLiteral("尺码规则"), QStringLiteral("尺码规则"), {r.first});
    insertPairs(c, QStringLiteral("商品尺码"), QStringLiteral("尺码规则"), QStringLiteral("尺码"), k.rules);
    for (const auto &g : k.groups)
        insertNames(c, QStringLiteral("颜色组"), QStringLiteral("颜色组"), {g.first});
    insertPairs(c, QStringLiteral("颜色列表"), QStringLiteral("颜色组"), QStringLiteral("颜色"), k.groups);
    Insert types(c, QStringLiteral("客户类型"));
    for (const auto &[type, rate] : k.memberTypes)
        types.set(QStringLiteral("客户类型"), type)
            .set(QStringLiteral("折扣率"), Decimal::parse(rate))
            .nextRow();
    types.exec();
    insertNames(c, QStringLiteral("区域"), QStringLiteral("区域"), k.regions);
    insertNames(c, QStringLiteral("导购员"), QStringLiteral("姓名"), {"小王", "小李", "小张", "小陈"});
}

// The partners of one table: contact, telephone and address numbered in turn, the balance
// growing by `step` from 0.
void insertPartners(Connection &c, const QString &table, const QString &nameColumn,
                    const QString &balanceColumn, const QStringList &names, const QString &contact,
                    qint64 phone, Money step, const std::function<QString(int)> &address)
{
    Insert in(c, table);
    for (int i = 0; i < names.size(); ++i)
        in.set(nameColumn, names[i])
            .set(QStringLiteral("联系人"), contact + QString::number(i + 1))
            .set(QStringLiteral("联系电话"), QString::number(phone + i))
            .set(QStringLiteral("联系地址"), address(i))
            .set(QStringLiteral("备注"), QString())
            .set(balanceColumn, step * qint64(i))
            .nextRow();
    in.exec();
}

// Suppliers we owe and trade customers who owe us.
void loadPartners(Connection &c, const Catalogue &k)
{
    const QStringList suppliers = {"广州白马服装批发", "杭州四季青服饰", "石狮鞋业", "虎门时装厂",
                                   "常熟招商城"};
    insertPartners(c, QStringLiteral("供货商"), QStringLiteral("供货商名称"), QStringLiteral("我方应付金额"),
                   suppliers, QStringLiteral("联系人"), 13800001000, Money::fromInt(1000),
                   [&](int i) { return suppliers[i].left(2); });
    insertPartners(c, QStringLiteral("批发客户资料"), QStringLiteral("客户名称"),
                   QStringLiteral("我方应收金额"),
                   {"阳光服饰店", "丽人坊", "时尚前线", "小城故事服装", "青春驿站"}, QStringLiteral("店长"),
                   13900002000, Money::fromInt(500), [&](int i) { return k.regions[i % k.regions.size()]; });
}

// 300 articles, each with 0 to 5 pieces of every size and colour in the central warehouse and
// in one shop's, booked through the ledger so that the three levels of stock agree.
void loadGoods(Connection &c, const Catalogue &k)
{
    static const QStringList prefixes = {"LYQ", "CS", "TX", "NZK", "WT", "YDX", "BSQ", "MY"};
    static const QStringList adjectives = {"修身", "宽松", "复古", "简约", "印花",
                                           "纯色", "条纹", "韩版", "休闲", "通勤"};
    QRandomGenerator rnd(20121017);
    for (int i = 0; i < 300; ++i) {
        const int cat = i % k.categories.size();
        const QString rule = cat == 3   ? QStringLiteral("裤装码")
                             : cat == 5 ? QStringLiteral("鞋码")
                                        : (i % 17 == 0 ? QStringLiteral("均码") : QStringLiteral("字母码"));
        const auto &group = k.groups[i % k.groups.size()];
        const Money price = Money::fromInt(59 + int(rnd.bounded(40)) * 10);
        const QString name = adjectives[i % adjectives.size()] + k.categories[cat];
        const QString article = QStringLiteral("%1%2").arg(prefixes[cat]).arg(1001 + i);
        Query q(c, QStringLiteral(
                       "insert into 商品列表 (商品名称, 商品类别, 品牌, 货号, 尺码规则, 颜色组, 零售价格, "
                       "预设进价, 备注, 数量) values (:名称, :类别, :品牌, :货号, :规则, :颜色组, :零售价格, "
                       ":进价, '', 0) returning id"));
        q.bindText(QStringLiteral("名称"), name)
            .bindText(QStringLiteral("类别"), k.categories[cat])
            .bindText(QStringLiteral("品牌"), k.brands[i % k.brands.size()])
            .bindText(QStringLiteral("货号"), article)
            .bindText(QStringLiteral("规则"), rule)
            .bindText(QStringLiteral("颜色组"), group.first)
            .bindMoney(QStringLiteral("零售价格"), price)
            .bindMoney(QStringLiteral("进价"), (price * Decimal::parse(u"0.45")).roundTo(1))
            .open();
        const qint64 id = q.integer(QStringLiteral("id"));
        QStringList sizes;
        for (const auto &r : k.rules)
            if (r.first == rule)
                sizes = r.second;
        StockMoves moves;
        for (const QString &w :
             {QStringLiteral("总仓"), i % 2 ? QStringLiteral("东门店仓") : QStringLiteral("西门店仓")}) {
            Quantity inWarehouse;
            for (const QString &s : sizes)
                for (const QString &color : group.second)
                    if (const int n = int(rnd.bounded(6)); n > 0) {
                        moves.sizes.append({id, s, color, w, Quantity::fromInt(n)});
                        inWarehouse += Quantity::fromInt(n);
                    }
            // Every article has its row in both warehouses, empty or not, with its name.
            moves.goods.append({id, w, inWarehouse, name, article});
        }
        bookStock(c, moves);
    }
}

void loadMembers(Connection &c, const Catalogue &k)
{
    const QStringList surnames = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
    const QStringList given = {"丽", "芳", "敏", "静", "婷", "娜", "强", "磊", "洋", "艳"};
    Insert m(c, QStringLiteral("零售会员"));
    for (int i = 0; i < 40; ++i)
        m.set(QStringLiteral("客户类型"), k.memberTypes[i % 4].first)
            .set(QStringLiteral("客户地区"), k.regions[i % k.regions.size()])
            .set(QStringLiteral("联系电话"), QStringLiteral("1590000%1").arg(3000 + i))
            .set(QStringLiteral("客户姓名"), surnames[i % 10] + given[(i * 7) % 10])
            // An address on every member: the spreadsheet import stops at the first row without one.
            .set(QStringLiteral("联系地址"),
                 k.regions[i % k.regions.size()] + QStringLiteral("人民路%1号").arg(i + 1))
            .set(QStringLiteral("信用等级"), QStringLiteral("中"))
            .set(QStringLiteral("购物次数"), 0)
            .set(QStringLiteral("购物金额"), Money())
            .set(QStringLiteral("积分"), Decimal())
            .set(QStringLiteral("手工编码"), QStringLiteral("VIP%1").arg(i + 1, 4, 10, QLatin1Char('0')))
            .set(QStringLiteral("黑名单"), QStringLiteral("否"))
            .set(QStringLiteral("帐户余额"), Money::fromInt(i % 5 == 0 ? 500 : 0))
            .set(QStringLiteral("生日月"), 0)
            .set(QStringLiteral("生日日"), 0)
            .nextRow();
    m.exec();
}

} // namespace

void loadDemoData(Connection &c)
{
    Query check(c, QStringLiteral("select count(*) as n from 商品列表"));
    check.open();
    if (check.integer(QStringLiteral("n")) > 0)
        throw DbError(QStringLiteral("该数据库已有商品资料，演示数据只能装入新的数据文件夹"));
    const Catalogue k;
    Transaction tx(c);
    loadLists(c, k);
    loadPartners(c, k);
    loadGoods(c, k);
    loadMembers(c, k);
    tx.commit();
    // A demonstration shop scans like a real one: every piece has the shop's own barcode.
    generateBarcodes(c, QStringLiteral("20"));
}

} // namespace core
