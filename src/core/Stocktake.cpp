#include "core/Stocktake.h"

#include "core/CheckoutLookups.h"
#include "core/Clock.h"
#include "core/Lookups.h"
#include "core/Posting.h"
#include "core/StockLedger.h"
#include "core/StockPostings.h"
#include "db/Query.h"

#include <QSet>
#include <map>

namespace core {
using namespace db;

namespace {

const QString StocktakeType = QStringLiteral("库存盘点");
const QString Counting = QStringLiteral("盘点中");
const QString Posted = QStringLiteral("已过账");

// The scope's names are kept one a line.
QStringList namesOf(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// " and g.商品类别 in (:商品类别0, ...)" for a list that narrows the scope; bindNames() binds them.
QString narrowedTo(const QString &column, const QStringList &names)
{
    if (names.isEmpty())
        return QString();
    QStringList params;
    for (int i = 0; i < names.size(); ++i)
        params << QStringLiteral(":%1%2").arg(column).arg(i);
    return QStringLiteral(" and g.%1 in (%2)").arg(column, params.join(QStringLiteral(", ")));
}

void bindNames(Query &q, const QString &column, const QStringList &names)
{
    for (int i = 0; i < names.size(); ++i)
        q.bindText(QStringLiteral("%1%2").arg(column).arg(i), names[i]);
}

Stocktake fromRow(const Query &q)
{
    Stocktake s;
    s.id = q.integer(QStringLiteral("id"));
    s.warehouse = q.str(QStringLiteral("库房名称"));
    s.categories = namesOf(q.str(QStringLiteral("商品类别")));
    s.brands = namesOf(q.str(QStringLiteral("品牌")));
    s.started = QDateTime::fromString(q.str(QStringLiteral("开始时间")), Qt::ISODate);
    s.posted = q.str(QStringLiteral("状态")) == Posted;
    s.number = q.str(QStringLiteral("单据编号"));
    return s;
}

// The count, for an entry. On the server the header is held shared until the entry commits: a
// posting waits for the entries in flight, and an entry after it finds the count closed.
Stocktake openCount(Connection &main, qint64 id)
{
    Query q(main, QStringLiteral("select * from 盘点单 where id=:id")
                      + (main.engine() == Engine::Postgres ? QStringLiteral(" for share") : QString()));
    q.bindInt(QStringLiteral("id"), id).open();
    if (q.eof())
        throw Refusal(QStringLiteral("没有这次盘点（可能已被删除）"));
    const Stocktake s = fromRow(q);
    if (s.posted)
        throw Refusal(QStringLiteral("这次盘点已经过账（单据 %1），不能再录入").arg(s.number));
    return s;
}

bool namedIn(const QStringList &scope, const QString &name)
{
    return scope.isEmpty() || scope.contains(name, Qt::CaseInsensitive);
}

void requireInScope(Connection &main, const Stocktake &s, qint64 goodsCode)
{
    Query g(main, QStringLiteral("select 商品名称, 商品类别, 品牌 from 商品列表 where id=:id"));
    g.bindInt(QStringLiteral("id"), goodsCode).open();
    if (g.eof())
        throw Refusal(QStringLiteral("商品编码 %1 的商品不存在（可能已被删除）").arg(goodsCode));
    if (!namedIn(s.categories, g.str(QStringLiteral("商品类别")))
        || !namedIn(s.brands, g.str(QStringLiteral("品牌"))))
        throw Refusal(QStringLiteral("商品“%1”不在这次盘点的范围（%2）内")
                          .arg(g.str(QStringLiteral("商品名称")), scopeText(s)));
}

// Closes the count for the posting: the one statement that two workstations posting at once
// both run, of which only the first changes the row.
Stocktake closeCount(Connection &c, qint64 id, Uncounted uncounted)
{
    Query close(c, QStringLiteral("update 盘点单 set 状态=:已过账, 未盘商品=:未盘商品, 过账时间=:过账时间 "
                                  "where id=:id and 状态=:盘点中"));
    close.bindText(QStringLiteral("已过账"), Posted)
        .bindText(QStringLiteral("未盘商品"),
                  uncounted == Uncounted::Zero ? QStringLiteral("清零") : QStringLiteral("不变"))
        .bindDateTime(QStringLiteral("过账时间"), shopNow())
        .bindInt(QStringLiteral("id"), id)
        .bindText(QStringLiteral("盘点中"), Counting);
    const bool closed = close.exec() == 1;
    const std::optional<Stocktake> s = readStocktake(c, id);
    if (!s)
        throw Refusal(QStringLiteral("没有这次盘点（可能已被删除）"));
    if (!closed)
        throw Refusal(QStringLiteral("这次盘点已经过账（单据 %1），不能再次过账").arg(s->number));
    return *s;
}

} // namespace

QString scopeText(const Stocktake &s)
{
    QStringList parts;
    if (!s.categories.isEmpty())
        parts << QStringLiteral("类别：") + s.categories.join(QStringLiteral("、"));
    if (!s.brands.isEmpty())
        parts << QStringLiteral("品牌：") + s.brands.join(QStringLiteral("、"));
    return parts.isEmpty() ? QStringLiteral("全部商品") : parts.join(QStringLiteral("；"));
}

qint64 startStocktake(Connection &main, const StocktakeScope &scope)
{
    const QString warehouse = scope.warehouse.trimmed();
    if (warehouse.isEmpty())
        throw Refusal(QStringLiteral("请选择盘点的库房"));
    if (!isWarehouse(main, warehouse))
        throw Refusal(QStringLiteral("库房“%1”不存在").arg(warehouse));
    Transaction tx(main);
    Query h(main,
            QStringLiteral("insert into 盘点单 (库房名称, 商品类别, 品牌, 开始时间, 经手员工, 状态) values "
                           "(:库房名称, :商品类别, :品牌, :开始时间, :经手员工, :状态) returning id"));
    h.bindText(QStringLiteral("库房名称"), warehouse)
        .bindText(QStringLiteral("商品类别"), scope.categories.join(QLatin1Char('\n')))
        .bindText(QStringLiteral("品牌"), scope.brands.join(QLatin1Char('\n')))
        .bindDateTime(QStringLiteral("开始时间"), shopNow())
        .bindText(QStringLiteral("经手员工"), scope.employee)
        .bindText(QStringLiteral("状态"), Counting)
        .open();
    const qint64 id = h.integer(QStringLiteral("id"));
    // The books of that moment, in one statement: every size row of the warehouse that holds
    // pieces (or owes them), of the articles in scope.
    const QString category = QStringLiteral("商品类别"), brand = QStringLiteral("品牌");
    Query snapshot(main,
                   QStringLiteral("insert into 盘点明细 (盘点编号, 商品编码, 商品尺码, 颜色, 账面数量) "
                                  "select cast(:盘点编号 as integer), s.商品编码, s.商品尺码, s.颜色, s.数量 "
                                  "from 库存尺码表 s join 商品列表 g on g.id = s.商品编码 "
                                  "where s.库房名称 = :库房名称 and s.数量 <> 0")
                       + narrowedTo(category, scope.categories) + narrowedTo(brand, scope.brands)
                       + QStringLiteral(" order by s.商品编码, s.id"));
    bindNames(snapshot, category, scope.categories);
    bindNames(snapshot, brand, scope.brands);
    snapshot.bindInt(QStringLiteral("盘点编号"), id).bindText(QStringLiteral("库房名称"), warehouse).exec();
    tx.commit();
    return id;
}

std::optional<Stocktake> readStocktake(Connection &main, qint64 id)
{
    Query q(main, QStringLiteral("select * from 盘点单 where id=:id"));
    q.bindInt(QStringLiteral("id"), id).open();
    if (q.eof())
        return std::nullopt;
    return fromRow(q);
}

ResultSet stocktakeList(Connection &main)
{
    Query q(main, QStringLiteral("select * from 盘点单 order by id desc"));
    q.open();
    ResultSet out;
    out.columns = {QStringLiteral("id"),   QStringLiteral("库房名称"), QStringLiteral("开始时间"),
                   QStringLiteral("状态"), QStringLiteral("单据编号"), QStringLiteral("范围")};
    for (; !q.eof(); q.next()) {
        const Stocktake s = fromRow(q);
        out.rows.push_back({Value::integer(s.id), Value::text(s.warehouse),
                            q.value(QStringLiteral("开始时间")), Value::text(s.posted ? Posted : Counting),
                            q.value(QStringLiteral("单据编号")), Value::text(scopeText(s))});
    }
    out.kinds.assign(size_t(out.columns.size()), Value::Kind::Null);
    return out;
}

void addCountedPieces(Connection &main, qint64 stocktake, qint64 goodsCode, const SizeColorMatrix &pieces,
                      int sign, const QString &operatorName)
{
    const QList<SizeColorMatrix::Entry> entries = pieces.entries();
    if (entries.isEmpty())
        throw Refusal(QStringLiteral("没有输入盘点的数量"));
    Transaction tx(main);
    const Stocktake s = openCount(main, stocktake);
    requireInScope(main, s, goodsCode);
    const QDateTime now = shopNow();
    Insert rows(main, QStringLiteral("盘点录入"));
    for (const SizeColorMatrix::Entry &e : entries) {
        requireWithinLimit(SizeColorMatrix::cellName(e.size, e.color), e.quantity);
        rows.set(QStringLiteral("盘点编号"), stocktake)
            .set(QStringLiteral("商品编码"), goodsCode)
            .set(QStringLiteral("商品尺码"), e.size)
            .set(QStringLiteral("颜色"), e.color)
            .set(QStringLiteral("数量"), e.quantity * (sign < 0 ? -1 : 1))
            .set(QStringLiteral("录入时间"), now)
            .set(QStringLiteral("操作员"), operatorName)
            .nextRow();
    }
    rows.exec();
    tx.commit();
}

void checkCountable(Connection &main, qint64 stocktake, qint64 goodsCode)
{
    requireInScope(main, openCount(main, stocktake), goodsCode);
}

std::optional<qint64> findArticle(Connection &main, const QString &text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    Query exact(main, QStringLiteral("select id from 商品列表 where 货号=:货号 order by id limit 1"));
    exact.bindText(QStringLiteral("货号"), typed).open();
    if (!exact.eof())
        return exact.integer(QStringLiteral("id"));
    if (const std::optional<TillGoods> g = firstTillGoods(main, typed))
        return g->goods.code;
    return std::nullopt;
}

SizeColorMatrix countedPieces(Connection &main, qint64 stocktake, qint64 goodsCode)
{
    Query q(main, QStringLiteral("select 商品尺码, 颜色, sum(数量) as 数量 from 盘点录入 "
                                 "where 盘点编号=:盘点编号 and 商品编码=:商品编码 group by 商品尺码, 颜色"));
    q.bindInt(QStringLiteral("盘点编号"), stocktake).bindInt(QStringLiteral("商品编码"), goodsCode).open();
    // The article's sizes and colours, and any counted under a heading it has no more.
    const SizeColorMatrix axes = goodsAxes(main, goodsCode).matrix;
    QStringList sizes = axes.sizes(), colors = axes.colors();
    for (; !q.eof(); q.next()) {
        if (!sizes.contains(q.str(QStringLiteral("商品尺码")), Qt::CaseInsensitive))
            sizes << q.str(QStringLiteral("商品尺码"));
        if (!colors.contains(q.str(QStringLiteral("颜色")), Qt::CaseInsensitive))
            colors << q.str(QStringLiteral("颜色"));
    }
    SizeColorMatrix m(sizes, colors);
    for (q.first(); !q.eof(); q.next())
        m.set(q.str(QStringLiteral("商品尺码")), q.str(QStringLiteral("颜色")),
              q.quantity(QStringLiteral("数量")));
    return m;
}

Variance stocktakeVariance(Connection &main, qint64 stocktake, bool onlyDifferences)
{
    // Books and count side by side, one row per article, size and colour found in either.
    Query q(
        main,
        QStringLiteral(
            "select k.商品编码 as 商品编码, k.商品尺码 as 商品尺码, k.颜色 as 颜色, k.账面数量 as 账面数量, "
            "k.数量 as 数量, k.录入 as 录入, g.货号 as 货号, g.商品名称 as 商品名称, "
            "g.预设进价 as 预设进价, g.零售价格 as 零售价格 from ("
            "select 商品编码, 商品尺码, 颜色, sum(账面数量) as 账面数量, sum(数量) as 数量, "
            "sum(录入) as 录入 from ("
            "select 商品编码, 商品尺码, 颜色, 账面数量, 0 as 数量, 0 as 录入 from 盘点明细 "
            "where 盘点编号=:盘点编号 union all "
            "select 商品编码, 商品尺码, 颜色, 0 as 账面数量, 数量, 1 as 录入 from 盘点录入 "
            "where 盘点编号=:盘点编号) u group by 商品编码, 商品尺码, 颜色) k "
            "left join 商品列表 g on g.id = k.商品编码 order by k.商品编码, k.商品尺码, k.颜色"));
    q.bindInt(QStringLiteral("盘点编号"), stocktake).open();
    Variance v;
    QSet<qint64> counted;
    for (; !q.eof(); q.next())
        if (q.integer(QStringLiteral("录入")) > 0)
            counted.insert(q.integer(QStringLiteral("商品编码")));
    const auto money = [&q](const QString &column) {
        return q.value(column).isNull() ? Money() : q.money(column);
    };
    for (q.first(); !q.eof(); q.next()) {
        VarianceRow r;
        r.goodsCode = q.integer(QStringLiteral("商品编码"));
        r.article = q.str(QStringLiteral("货号"));
        r.name = q.str(QStringLiteral("商品名称"));
        r.size = q.str(QStringLiteral("商品尺码"));
        r.color = q.str(QStringLiteral("颜色"));
        r.articleCounted = counted.contains(r.goodsCode);
        r.expected = q.quantity(QStringLiteral("账面数量"));
        r.counted = q.quantity(QStringLiteral("数量"));
        r.difference = r.counted - r.expected;
        if (onlyDifferences && r.difference.isZero())
            continue;
        r.cost = money(QStringLiteral("预设进价"));
        r.retail = money(QStringLiteral("零售价格"));
        r.costDifference = r.cost * r.difference;
        r.retailDifference = r.retail * r.difference;
        v.expected += r.expected;
        v.counted += r.counted;
        v.difference += r.difference;
        v.costDifference += r.costDifference;
        v.retailDifference += r.retailDifference;
        v.rows << r;
    }
    return v;
}

ResultSet countedArticles(Connection &main, qint64 stocktake)
{
    return main.run(QStringLiteral("select e.商品编码 as 商品编码, g.货号 as 货号, g.商品名称 as 商品名称, "
                                   "sum(e.数量) as 数量, max(e.id) as 最后 from 盘点录入 e "
                                   "left join 商品列表 g on g.id = e.商品编码 where e.盘点编号 = :盘点编号 "
                                   "group by e.商品编码, g.货号, g.商品名称 order by max(e.id) desc"),
                    [&] {
                        Params p;
                        p.set(QStringLiteral("盘点编号"), Value::integer(stocktake));
                        return p;
                    }());
}

const QList<SalesColumn> &varianceColumns()
{
    using K = SalesColumn::Kind;
    static const QList<SalesColumn> columns = {
        {QStringLiteral("货号"), K::Text, 14},       {QStringLiteral("商品名称"), K::Text, 20},
        {QStringLiteral("尺码"), K::Text, 8},        {QStringLiteral("颜色"), K::Text, 8},
        {QStringLiteral("账面数量"), K::Number, 10}, {QStringLiteral("实盘数量"), K::Number, 10},
        {QStringLiteral("差异数量"), K::Number, 10}, {QStringLiteral("进价"), K::Money, 10},
        {QStringLiteral("进价差异"), K::Money, 12},  {QStringLiteral("零售价格"), K::Money, 10},
        {QStringLiteral("零售差异"), K::Money, 12},  {QStringLiteral("未盘"), K::Text, 6},
    };
    return columns;
}

ResultSet varianceTable(const Variance &v)
{
    ResultSet out;
    for (const SalesColumn &c : varianceColumns())
        out.columns << c.name;
    out.kinds.assign(size_t(out.columns.size()), Value::Kind::Null);
    for (const VarianceRow &r : v.rows)
        out.rows.push_back({Value::text(r.article), Value::text(r.name), Value::text(r.size),
                            Value::text(r.color), Value::quantity(r.expected), Value::quantity(r.counted),
                            Value::quantity(r.difference), Value::money(r.cost),
                            Value::money(r.costDifference), Value::money(r.retail),
                            Value::money(r.retailDifference),
                            r.articleCounted ? Value() : Value::text(QStringLiteral("未盘"))});
    return out;
}

QString postStocktake(Connection &main, qint64 stocktake, Uncounted uncounted, const QString &employee)
{
    PostingSteps<QString> steps;
    steps.name = StocktakeType;
    Stocktake s;
    std::map<qint64, DocumentLineRow> lines; // per article, in the order of their codes
    steps.book = [&](Connection &c) {
        lines.clear();
        s = closeCount(c, stocktake, uncounted);
        // What the count found, set against the books of its start: the difference goes onto the
        // stock as it is now, so that what moved meanwhile stays moved.
        StockMoves moves;
        for (const VarianceRow &r : stocktakeVariance(c, stocktake).rows) {
            if (!r.articleCounted && uncounted == Uncounted::Keep)
                continue;
            DocumentLineRow &l = lines[r.goodsCode];
            l = {r.name, r.goodsCode, l.quantity + r.difference, r.article, r.cost, Money()};
            if (r.difference.isZero())
                continue;
            moves.goods.append({r.goodsCode, s.warehouse, r.difference, r.name, r.article});
            moves.sizes.append({r.goodsCode, r.size, r.color, s.warehouse, r.difference});
        }
        if (lines.empty())
            throw Refusal(QStringLiteral("这次盘点还没有录入任何商品，没有可以过账的内容"));
        bookStock(c, moves);
    };
    steps.number = [&](Connection &c) { return NextStockDocumentNumber(c, StocktakeType, shopToday()); };
    steps.write = [&](Connection &c, const DocumentNumber &n) {
        // A line per article the posting took up, with what it gained (or lost) at cost.
        std::vector<DocumentLineRow> rows;
        for (auto &[code, l] : lines) {
            l.amount = l.cost * l.quantity;
            rows.push_back(l);
        }
        writeStockDocument(
            c, n, {StocktakeType, shopToday(), s.warehouse, employee, scopeText(s), Money(), Money()}, rows);
        Query(c, QStringLiteral("update 盘点单 set 单据编号=:单据编号 where id=:id"))
            .bindText(QStringLiteral("单据编号"), n.number)
            .bindInt(QStringLiteral("id"), stocktake)
            .exec();
        return n.number;
    };
    return runPosting(main, steps);
}

} // namespace core
