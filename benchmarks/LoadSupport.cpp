#include "LoadSupport.h"

#include "core/Members.h"
#include "core/ReceiptReturn.h"
#include "core/RetailPosting.h"
#include "core/Shifts.h"
#include "core/StockLedger.h"
#include "core/StockPostings.h"
#include "core/StockTransfer.h"
#include "core/TillSession.h"
#include "core/WholesalePosting.h"
#include "db/Query.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

using namespace db;
using namespace core;

namespace load {

namespace {

constexpr int BusyArticles = 10;
constexpr int Articles = 40;
const QString Warehouse = QStringLiteral("总仓");
// Goods reach the shop floor only by transfers from 总仓, and some go back.
const QString ShopFloor = QStringLiteral("门店");
const QString Supplier = QStringLiteral("甲供货商");
const QString Customer = QStringLiteral("乙客户");
const QStringList Sizes = {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"),
                           QStringLiteral("XL")};
const QStringList Colors = {QStringLiteral("红"), QStringLiteral("黑")};
const QStringList Cards = {QStringLiteral("VIP001"), QStringLiteral("VIP002"), QStringLiteral("VIP003")};
const Money OpeningBalance = Money::fromInt(1000000);
const Money RetailPrice = Money::fromInt(99);
const Money WholesalePrice = Money::fromInt(60);

PgSettings serverSettings(const QString &database)
{
    PgSettings s;
    s.host = qEnvironmentVariable("LANYUE_PG_HOST");
    s.port = qEnvironmentVariable("LANYUE_PG_PORT");
    s.user = qEnvironmentVariable("LANYUE_PG_USER", QStringLiteral("postgres"));
    s.database = database;
    return s;
}

QString articleName(int i)
{
    return QStringLiteral("压力款%1").arg(i, 3, 10, QLatin1Char('0'));
}

std::unique_ptr<TDM> open(const Target &t)
{
    auto dm = std::make_unique<TDM>(t.paths());
    dm->createUpgraded();
    return dm;
}

} // namespace

AppPaths Target::paths() const
{
    if (!postgres())
        return AppPaths::forFolder(sqliteFolder);
    // A folder per server and database: a kf.ini left by a run against another server is never
    // read by this one.
    const PgSettings s = serverSettings(pgDatabase);
    const QByteArray server = (s.host + QLatin1Char(':') + s.port + QLatin1Char('/') + s.user).toUtf8();
    const QString folder =
        QDir::temp().filePath(QStringLiteral("lanyue-load-%1-%2").arg(pgDatabase).arg(qHash(server), 0, 16));
    return AppPaths::forFolder(folder);
}

// The network mode's kf.ini for the server of the environment, written whole before any worker
// reads it.
static void writeServerKfIni(const Target &t)
{
    const QString folder = t.paths().configDir;
    QDir().mkpath(folder);
    QSaveFile kf(QDir(folder).filePath(QStringLiteral("kf.ini")));
    if (!kf.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("cannot write %1").arg(kf.fileName()));
    const PgSettings s = serverSettings(t.pgDatabase);
    kf.write(
        QStringLiteral(
            "[运行模式]\n值=网络版\n[服务器]\n值=%1:%2\n[用户名]\n值=%3\n[密码]\n值=\n[数据库名]\n值=%4\n")
            .arg(s.host, s.port.isEmpty() ? QStringLiteral("5432") : s.port, s.user, s.database)
            .toUtf8());
    if (!kf.commit())
        throw AppError(QStringLiteral("cannot write %1").arg(kf.fileName()));
}

bool parseTarget(const QStringList &args, Target *t, QString *error)
{
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--sqlite"))
            t->sqliteFolder = QDir(args[i + 1]).absolutePath();
        else if (args[i] == QLatin1String("--pg"))
            t->pgDatabase = args[i + 1];
    }
    if (!t->pgDatabase.isEmpty() && qEnvironmentVariableIsEmpty("LANYUE_PG_HOST")) {
        *error =
            QStringLiteral("no PostgreSQL server: set LANYUE_PG_HOST (and LANYUE_PG_PORT, LANYUE_PG_USER)");
        return false;
    }
    if (t->sqliteFolder.isEmpty() == t->pgDatabase.isEmpty()) {
        *error = QStringLiteral("give one of --sqlite FOLDER or --pg DATABASE");
        return false;
    }
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    if (t->postgres() && !plain.match(t->pgDatabase).hasMatch()) {
        *error = QStringLiteral("the database name must be lower-case letters, digits and _");
        return false;
    }
    return true;
}

int missingServer(const QStringList &args)
{
    if (!args.contains(QStringLiteral("--pg")) || !qEnvironmentVariableIsEmpty("LANYUE_PG_HOST"))
        return -1;
    std::fprintf(stderr, "SKIP: no PostgreSQL server (LANYUE_PG_HOST is not set)\n");
    return qEnvironmentVariableIsEmpty("LANYUE_REQUIRE_PG") ? 77 : 2;
}

qint64 option(const QStringList &args, const QString &name, qint64 fallback)
{
    const int i = int(args.indexOf(QStringLiteral("--") + name));
    return i > 0 && i + 1 < args.size() ? args[i + 1].toLongLong() : fallback;
}

void createShop(const Target &t)
{
    if (t.postgres()) {
        PgConnection admin(serverSettings(QStringLiteral("postgres")));
        // The name was checked to be a plain identifier.
        admin.execRaw(QStringLiteral("drop database if exists %1 with (force)").arg(t.pgDatabase));
        admin.execRaw(
            QStringLiteral("create database %1 encoding 'UTF8' template template0").arg(t.pgDatabase));
        writeServerKfIni(t);
    } else {
        QDir(t.sqliteFolder).removeRecursively();
        QDir().mkpath(t.sqliteFolder);
    }
    auto dm = open(t);
    Connection &c = dm->main();
    Transaction tx(c);
    Query goods(c, QStringLiteral("insert into 商品列表 (商品名称, 货号, 零售价格, 预设进价, 数量) "
                                  "values (:名称, :货号, :零售价格, :预设进价, 0)"));
    for (int i = 0; i < Articles; ++i)
        goods.bindText(QStringLiteral("名称"), articleName(i))
            .bindText(QStringLiteral("货号"), QStringLiteral("Y%1").arg(i))
            .bindMoney(QStringLiteral("零售价格"), RetailPrice)
            .bindMoney(QStringLiteral("预设进价"), Money::parse(u"41.5"))
            .exec();
    const QStringList codes = firstColumn(c, QStringLiteral("select id from 商品列表 order by id"));
    StockMoves opening;
    for (const QString &code : codes)
        for (const QString &size : Sizes)
            for (const QString &color : Colors)
                opening.addPieces(code.toLongLong(), size, color, Warehouse, Quantity::fromInt(100));
    bookStock(c, opening);
    Query(c, QStringLiteral("insert into 库房名称 (库房名称, 所属分店) values (:a, '总部'), (:b, '总部')"))
        .bindText(QStringLiteral("a"), Warehouse)
        .bindText(QStringLiteral("b"), ShopFloor)
        .exec();
    Query member(
        c,
        QStringLiteral(
            "insert into 零售会员 (客户姓名, 手工编码, 帐户余额, 积分) values (:姓名, :卡, :帐户余额, 0)"));
    for (const QString &card : Cards)
        member.bindText(QStringLiteral("姓名"), QStringLiteral("会员") + card)
            .bindText(QStringLiteral("卡"), card)
            .bindMoney(QStringLiteral("帐户余额"), OpeningBalance)
            .exec();
    Query(c, QStringLiteral("insert into 供货商 (供货商名称, 我方应付金额) values (:n, 0)"))
        .bindText(QStringLiteral("n"), Supplier)
        .exec();
    Query(c, QStringLiteral("insert into 批发客户资料 (客户名称, 我方应收金额) values (:n, 0)"))
        .bindText(QStringLiteral("n"), Customer)
        .exec();
    tx.commit();
}

const char *kindName(Kind k)
{
    switch (k) {
    case Kind::Retail: return "retail sale";
    case Kind::Purchase: return "purchase receipt";
    case Kind::PurchaseReturn: return "purchase return";
    case Kind::Wholesale: return "wholesale sale";
    case Kind::CustomerReturn: return "customer return";
    case Kind::Recharge: return "recharge";
    case Kind::ReceiptReturn: return "receipt return";
    case Kind::Handover: return "shift handover";
    case Kind::Transfer: return "stock transfer";
    case Kind::Count: break;
    }
    return "?";
}

namespace {

struct Piece {
    qint64 code;
    QString size, color;
};

class Worker {
public:
    Worker(Connection &c, const WorkerOptions &o) : c_(c), o_(o), rng_(o.seed * 7919 + quint64(o.index))
    {
        for (const QString &code : firstColumn(c, QStringLiteral("select id from 商品列表 order by id")))
            codes_ << code.toLongLong();
        Query m(c, QStringLiteral("select id from 零售会员 where 手工编码=:卡"));
        for (const QString &card : Cards) {
            m.bindText(QStringLiteral("卡"), card).open();
            memberIds_ << m.integer(QStringLiteral("id"));
        }
    }

    Kind pick()
    {
        if (o_.retailOnly)
            return Kind::Retail;
        const int r = int(rng_.bounded(100));
        if (r < 48)
            return Kind::Retail;
        if (r < 53)
            return o_.customerReturns ? Kind::ReceiptReturn : Kind::Retail;
        if (r < 55)
            return o_.customerReturns ? Kind::Handover : Kind::Retail;
        if (r < 65)
            return Kind::Purchase;
        if (r < 70)
            return Kind::PurchaseReturn;
        if (r < 80)
            return Kind::Wholesale;
        if (r < 85)
            return o_.customerReturns ? Kind::CustomerReturn : Kind::Retail;
        if (r < 92)
            return Kind::Recharge;
        return Kind::Transfer;
    }

    // Distinct pieces, from the busy articles or from all.
    QList<Piece> pieces(int n, bool busy)
    {
        QList<Piece> out;
        const int range = busy ? BusyArticles : int(codes_.size());
        while (out.size() < n) {
            const Piece p{codes_[int(rng_.bounded(range))], Sizes[int(rng_.bounded(int(Sizes.size())))],
                          Colors[int(rng_.bounded(int(Colors.size())))]};
            if (std::none_of(out.begin(), out.end(), [&](const Piece &q) {
                    return q.code == p.code && q.size == p.size && q.color == p.color;
                }))
                out << p;
        }
        return out;
    }

    ComposedDocument document(const QList<Piece> &ps, Money price)
    {
        ComposedDocument d;
        for (const Piece &p : ps) {
            const QString key = QString::number(p.code);
            auto it =
                std::find_if(d.lines.begin(), d.lines.end(), [&](const auto &l) { return l.key == key; });
            if (it == d.lines.end()) {
                ComposedDocument::Line l;
                l.goodsCode = p.code;
                l.goodsName = articleName(int(codes_.indexOf(p.code)));
                l.article = QStringLiteral("Y%1").arg(codes_.indexOf(p.code));
                l.key = key;
                l.price = price;
                d.lines << l;
                it = d.lines.end() - 1;
            }
            const Quantity q = Quantity::fromInt(1 + qint64(rng_.bounded(2)));
            it->quantity += q;
            d.sizes << ComposedDocument::SizeRow{p.code, p.size, p.color, key, q};
        }
        return d;
    }

    // One posting of the kind; returns the pieces a customer return took back, per article.
    QHash<qint64, qint64> post(Kind k)
    {
        QHash<qint64, qint64> returned;
        switch (k) {
        case Kind::Retail: {
            RetailSale s;
            s.warehouse = Warehouse;
            atTill(s);
            for (const Piece &p : pieces(5, true)) {
                SaleLine l;
                l.goodsCode = p.code;
                l.goodsName = articleName(int(codes_.indexOf(p.code)));
                l.size = p.size;
                l.color = p.color;
                l.listPrice = l.price = RetailPrice;
                l.rate = Decimal::fromInt(100);
                l.quantity = Quantity::fromInt(1 + qint64(rng_.bounded(2)));
                l.amount = l.price * l.quantity;
                s.due += l.amount;
                s.lines << l;
            }
            if (rng_.bounded(3) == 0) {
                s.memberCard = Cards[int(rng_.bounded(int(Cards.size())))];
                s.payment.page = RetailPayment::Page::Combined;
                s.payment.stored = s.due;
            } else {
                s.payment.tendered = s.due;
            }
            postRetailSale(c_, s);
            break;
        }
        case Kind::Purchase:
        case Kind::PurchaseReturn: {
            const ComposedDocument d = document(pieces(k == Kind::Purchase ? 3 : 2, false), Money());
            PurchaseHeader h;
            h.date = QDate::currentDate();
            h.warehouse = Warehouse;
            h.supplier = Supplier;
            h.employee = QStringLiteral("员工%1").arg(o_.index);
            h.payable = Money::fromInt(500 + qint64(rng_.bounded(500)));
            h.paid = Money::fromInt(qint64(rng_.bounded(600)));
            if (k == Kind::Purchase)
                postPurchaseReceipt(c_, d, h);
            else
                postPurchaseReturn(c_, d, h);
            break;
        }
        case Kind::Wholesale: {
            const ComposedDocument d = document(pieces(3, true), WholesalePrice);
            WholesaleSale s;
            s.date = QDate::currentDate();
            s.warehouse = Warehouse;
            s.customer = Customer;
            s.operatorName = QStringLiteral("批发%1").arg(o_.index);
            s.paid = Money::fromInt(qint64(rng_.bounded(200)));
            postWholesaleSale(c_, d, s);
            break;
        }
        case Kind::CustomerReturn: {
            const ComposedDocument d = document(pieces(2, true), Money());
            postCustomerReturn(c_, d, Warehouse);
            for (const auto &l : d.lines)
                returned[l.goodsCode] += l.quantity.raw() / Quantity::Scale;
            break;
        }
        case Kind::ReceiptReturn: takeBackFromRecentReceipt(); break;
        case Kind::Handover: {
            // Counted as the till expected a moment ago; the other till of the pair may still post.
            const std::optional<Shift> open = openShiftOf(c_, cashier(), workstation());
            if (!open)
                throw Refusal(QStringLiteral("no open shift"));
            handOver(c_, open->id, open->figures.expectedCash(), QString());
            break;
        }
        case Kind::Transfer: {
            // Mostly onto the shop floor, now and then back; the busy articles, which the tills
            // sell from 总仓 at the same time.
            const bool back = rng_.bounded(4) == 0;
            TransferHeader h{QDate::currentDate(), back ? ShopFloor : Warehouse, back ? Warehouse : ShopFloor,
                             QStringLiteral("员工%1").arg(o_.index), QString()};
            postStockTransfer(c_, document(pieces(2, true), Money()), h);
            break;
        }
        case Kind::Recharge: {
            const int m = int(rng_.bounded(int(memberIds_.size())));
            Recharge r;
            r.memberId = memberIds_[m];
            r.name = QStringLiteral("会员") + Cards[m];
            r.amount = Money::fromInt(100);
            r.at = QDateTime::currentDateTime();
            r.operatorName = cashier();
            r.workstation = workstation();
            postRecharge(c_, r);
            break;
        }
        case Kind::Count: break;
        }
        return returned;
    }

private:
    QString cashier() const { return QStringLiteral("收银%1").arg(o_.index / 2); }
    QString workstation() const { return QStringLiteral("工作站%1").arg(o_.index / 2); }
    void atTill(RetailSale &s) const
    {
        s.operatorName = cashier();
        s.workstation = workstation();
        s.pointsRate = Money::fromInt(1);
    }

    // One or two pieces back from one of the last receipts, which other tills take back from
    // too: the receipt's member gets the refund.
    void takeBackFromRecentReceipt()
    {
        const QStringList recent = firstColumn(
            c_, QStringLiteral("select 销售单号 from 销售总表 where 销售类型='零售' order by id desc limit 10"));
        if (recent.isEmpty())
            throw Refusal(QStringLiteral("no receipt yet"));
        const ReturnableReceipt r = readReturnableReceipt(c_, recent[int(rng_.bounded(int(recent.size())))]);
        RetailSale s;
        s.warehouse = Warehouse;
        atTill(s);
        s.returnOf = r.number;
        s.memberCard = r.memberFound ? r.memberCard : QString();
        for (const ReturnableLine &l : r.lines) {
            if (l.returnable <= Quantity() || rng_.bounded(2) == 0)
                continue;
            SaleLine back = returnedLine(l);
            back.quantity = -std::min(l.returnable, Quantity::fromInt(1 + qint64(rng_.bounded(2))));
            back.amount = back.price * back.quantity;
            s.due += back.amount;
            s.lines << back;
        }
        if (s.lines.isEmpty())
            throw Refusal(QStringLiteral("nothing picked"));
        postRetailSale(c_, s);
    }

    Connection &c_;
    WorkerOptions o_;
    QRandomGenerator rng_;
    QList<qint64> codes_, memberIds_;
};

} // namespace

int runWorker(const Target &t, const WorkerOptions &o, const QString &resultFile)
{
    QFile f(resultFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return 3;
    auto dm = open(t);
    Worker w(dm->main(), o);
    const qint64 wait = o.startAtMs - QDateTime::currentMSecsSinceEpoch();
    if (wait > 0)
        QThread::msleep(static_cast<unsigned long>(wait));
    QByteArray out;
    for (qint64 i = 0; i < o.postings; ++i) {
        const Kind k = w.pick();
        QElapsedTimer timer;
        timer.start();
        try {
            const QHash<qint64, qint64> returned = w.post(k);
            out += QByteArray::number(int(k)) + ' ' + QByteArray::number(timer.nsecsElapsed() / 1000) + '\n';
            for (auto it = returned.begin(); it != returned.end(); ++it)
                out += "R " + QByteArray::number(it.key()) + ' ' + QByteArray::number(it.value()) + '\n';
        } catch (const Refusal &e) {
            // Only a return against a receipt may be refused: the pieces went back elsewhere.
            out += k == Kind::ReceiptReturn || k == Kind::Handover ? QByteArray("F\n")
                                            : "E " + QByteArray(kindName(k)) + ": " + e.text.simplified().toUtf8() + '\n';
        } catch (const AppError &e) {
            out += "E " + QByteArray(kindName(k)) + ": " + e.text.simplified().toUtf8() + '\n';
        }
        // The crash program reads what was said before the kill; the stress program at the end.
        if (out.size() > 4096 || !o.customerReturns) {
            f.write(out);
            out.clear();
        }
    }
    f.write(out);
    return 0;
}

WorkerResult readResult(const QString &resultFile)
{
    WorkerResult r;
    QFile f(resultFile);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("E ")) {
            r.errors << QString::fromUtf8(line.mid(2));
        } else if (line == "F") {
            ++r.refusedReturns;
        } else if (line.startsWith("R ")) {
            const QList<QByteArray> p = line.split(' ');
            if (p.size() == 3)
                r.returnedPieces[p[1].toLongLong()] += p[2].toLongLong();
        } else if (!line.isEmpty()) {
            const QList<QByteArray> p = line.split(' ');
            const int k = p.value(0).toInt();
            if (p.size() == 2 && k >= 0 && k < int(Kind::Count))
                r.latencyMs[k].push_back(p[1].toDouble() / 1000.0);
        }
    }
    return r;
}

// Transfers move nothing in total (the articles' totals above count no transfer), and the shop
// floor, which nothing but transfers reaches, holds what they brought in less what they took back.
static void auditShopFloor(Connection &c, Audit &a)
{
    QHash<qint64, Quantity> moved;
    Query t(c, QStringLiteral("select l.商品编码 as 商品编码, h.调入库房 as 调入库房, l.库房名称 as 库房名称, "
                              "sum(l.数量) as 数量 from 出库入库明细表 l join 出库入库总表 h on h.单据编号 = l.单据编号 "
                              "where h.单据类型 = '库存调拨' group by l.商品编码, h.调入库房, l.库房名称"));
    for (t.open(); !t.eof(); t.next()) {
        const Quantity q = t.quantity(QStringLiteral("数量"));
        if (t.str(QStringLiteral("调入库房")) == ShopFloor)
            moved[t.integer(QStringLiteral("商品编码"))] += q;
        if (t.str(QStringLiteral("库房名称")) == ShopFloor)
            moved[t.integer(QStringLiteral("商品编码"))] -= q;
    }
    Query held(c, QStringLiteral("select 商品编码, 数量 from 库存总表 where 库房名称 = :库房名称"));
    held.bindText(QStringLiteral("库房名称"), ShopFloor).open();
    QHash<qint64, Quantity> holds;
    for (; !held.eof(); held.next())
        holds[held.integer(QStringLiteral("商品编码"))] = held.quantity(QStringLiteral("数量"));
    for (const qint64 code : QSet<qint64>(moved.keyBegin(), moved.keyEnd()) + QSet<qint64>(holds.keyBegin(), holds.keyEnd()))
        if (moved.value(code) != holds.value(code))
            a.problems << QStringLiteral("article %1 holds %2 on the shop floor, transfers say %3")
                              .arg(code)
                              .arg(holds.value(code).toString(), moved.value(code).toString());
    a.transfers = firstColumn(c, QStringLiteral("select count(*) from 出库入库总表 where 单据类型 = '库存调拨'"))
                      .value(0)
                      .toLongLong();
}

Audit audit(const Target &t, const QHash<qint64, qint64> &returned)
{
    Audit a;
    auto dm = open(t);
    Connection &c = dm->main();
    auto none = [&](const QString &what, const QString &sql) {
        const QStringList rows = firstColumn(c, sql);
        if (!rows.isEmpty())
            a.problems << QStringLiteral("%1: %2").arg(what, rows.mid(0, 5).join(QStringLiteral(", ")));
    };
    if (!t.postgres()) {
        const QStringList ok = firstColumn(c, QStringLiteral("pragma integrity_check"));
        if (ok != QStringList{QStringLiteral("ok")})
            a.problems << QStringLiteral("integrity_check: ") + ok.mid(0, 3).join(QStringLiteral("; "));
    }
    none(QStringLiteral("receipt number used twice"),
         QStringLiteral("select 销售单号 from 销售总表 group by 销售单号 having count(*) > 1"));
    none(QStringLiteral("document number used twice"),
         QStringLiteral("select 单据编号 from 出库入库总表 group by 单据编号 having count(*) > 1"));
    none(QStringLiteral("article total differs from its warehouse rows"),
         QStringLiteral(
             "select g.id from 商品列表 g left join (select 商品编码, sum(数量) as q from 库存总表 "
             "group by 商品编码) w on w.商品编码 = g.id where coalesce(g.数量, 0) <> coalesce(w.q, 0)"));
    none(QStringLiteral("warehouse row differs from its size rows"),
         QStringLiteral(
             "select w.商品编码 from 库存总表 w left join (select 商品编码, 库房名称, sum(数量) as q "
             "from 库存尺码表 group by 商品编码, 库房名称) s on s.商品编码 = w.商品编码 and "
             "s.库房名称 = w.库房名称 where coalesce(w.数量, 0) <> coalesce(s.q, 0)"));
    none(
        QStringLiteral("size rows without a warehouse row"),
        QStringLiteral("select s.商品编码 from 库存尺码表 s where not exists (select 1 from 库存总表 w where "
                       "w.商品编码 = s.商品编码 and w.库房名称 = s.库房名称)"));
    // Documents whole: every header has its lines and every line its header; a retail receipt's
    // amount is the sum of its lines.
    none(QStringLiteral("receipt without lines"),
         QStringLiteral(
             "select h.销售单号 from 销售总表 h where not exists (select 1 from 销售明细表 l where "
             "l.销售类型 = h.销售类型 and (l.销售单号 = h.销售辅助单号 or l.销售单号 = h.销售单号))"));
    none(QStringLiteral("sales line without its receipt"),
         QStringLiteral(
             "select l.销售单号 from 销售明细表 l where not exists (select 1 from 销售总表 h where "
             "l.销售类型 = h.销售类型 and (l.销售单号 = h.销售辅助单号 or l.销售单号 = h.销售单号))"));
    none(QStringLiteral("stock document without lines"),
         QStringLiteral(
             "select h.单据编号 from 出库入库总表 h where not exists (select 1 from 出库入库明细表 l "
             "where l.单据编号 = h.单据编号)"));
    none(QStringLiteral("stock document line without its document"),
         QStringLiteral(
             "select l.单据编号 from 出库入库明细表 l where not exists (select 1 from 出库入库总表 h "
             "where l.单据编号 = h.单据编号)"));
    // Returns against receipts: never more back than sold, and each sold line's 可退数量 is what
    // its returns left of it.
    none(QStringLiteral("sales line returned more than sold"),
         QStringLiteral("select 编号 from 销售明细表 where 数量 > 0 and 可退数量 < -0.00005"));
    none(QStringLiteral("sales line whose 可退数量 its returns do not explain"),
         QStringLiteral(
             "select o.编号 from 销售明细表 o where o.数量 > 0 and abs(o.数量 + coalesce((select sum(r.数量) "
             "from 销售明细表 r where r.原明细编号 = o.编号), 0) - o.可退数量) > 0.00005"));
    none(QStringLiteral("return whose lines do not add up"),
         QStringLiteral(
             "select h.销售单号 from 销售总表 h join (select 销售单号, sum(金额合计) as s from 销售明细表 "
             "where 销售类型 = '退货' group by 销售单号) l on l.销售单号 = h.销售单号 where h.销售类型 = '退货' and "
             "h.折后金额 <> l.s"));
    // Shifts: a till's receipt carries one shift; it is handed over exactly when its shift is,
    // and a closed shift recorded what its receipts add up to.
    none(QStringLiteral("till receipt without a shift"),
         QStringLiteral("select 销售单号 from 销售总表 where 销售类型 <> '批发' and 班次编号 is null"));
    none(QStringLiteral("receipt handed over apart from its shift"),
         QStringLiteral("select h.销售单号 from 销售总表 h where h.销售类型 <> '批发' and (coalesce(h.交班完毕, '否') = '是') <> "
                        "exists (select 1 from 交班记录 s where s.id = h.班次编号 and s.状态 = '已交班')"));
    none(QStringLiteral("shift whose record differs from its receipts"),
         QStringLiteral("select s.id from 交班记录 s where s.状态 = '已交班' and (s.现金收入 <> (select "
                        "coalesce(sum(h.现金收入), 0) from 销售总表 h where h.班次编号 = s.id) or s.单数 + s.退货单数 <> "
                        "(select count(*) from 销售总表 h where h.班次编号 = s.id) or s.充值现金 <> (select "
                        "coalesce(sum(r.充值金额), 0) from 充值记录 r where r.班次编号 = s.id))"));
    none(
        QStringLiteral("retail receipt whose lines do not add up"),
        QStringLiteral(
            "select h.销售单号 from 销售总表 h join (select 销售单号, sum(金额合计) as s from 销售明细表 "
            "where 销售类型 = '零售' group by 销售单号) l on l.销售单号 = h.销售辅助单号 where h.销售类型 = '零售' and "
            "h.折后金额 <> l.s"));

    // Stock: opening + documents (+ customer returns, which leave none) = what the levels hold.
    std::map<QString, qint64> expected; // by article name
    QHash<qint64, QString> names;
    {
        Query q(c, QStringLiteral("select id, 商品名称, 数量 from 商品列表"));
        for (q.open(); !q.eof(); q.next()) {
            names.insert(q.integer(QStringLiteral("id")), q.str(QStringLiteral("商品名称")));
            expected[q.str(QStringLiteral("商品名称"))] = 0;
        }
    }
    const qint64 opening = qint64(Sizes.size() * Colors.size() * 100);
    for (auto &[name, n] : expected)
        n = opening;
    auto addBy = [&](const QString &sql, int sign) {
        Query q(c, sql);
        for (q.open(); !q.eof(); q.next())
            expected[q.str(QStringLiteral("n"))] +=
                sign * q.quantity(QStringLiteral("数量")).raw() / Quantity::Scale;
    };
    addBy(
        QStringLiteral(
            "select 商品名称 as n, sum(数量) as 数量 from 出库入库明细表 where 单据类型='采购入库' group by 商品名称"),
        1);
    addBy(
        QStringLiteral(
            "select 商品名称 as n, sum(数量) as 数量 from 出库入库明细表 where 单据类型='采购退货' group by 商品名称"),
        -1);
    addBy(QStringLiteral("select 品名 as n, sum(数量) as 数量 from 销售明细表 group by 品名"), -1);
    for (auto it = returned.begin(); it != returned.end(); ++it)
        expected[names.value(it.key())] += it.value();
    {
        Query q(c, QStringLiteral("select 商品名称, 数量 from 商品列表"));
        for (q.open(); !q.eof(); q.next()) {
            const qint64 held = q.integer(QStringLiteral("数量"));
            const qint64 want = expected[q.str(QStringLiteral("商品名称"))];
            if (held != want)
                a.problems << QStringLiteral("%1 holds %2 pieces, its movements say %3")
                                  .arg(q.str(QStringLiteral("商品名称")))
                                  .arg(held)
                                  .arg(want);
        }
    }

    // Balances: opening + what the documents moved.
    for (const QString &card : Cards) {
        Query m(c, QStringLiteral("select id, 帐户余额, 积分 from 零售会员 where 手工编码=:卡"));
        m.bindText(QStringLiteral("卡"), card).open();
        Query spent(
            c, QStringLiteral(
                   "select coalesce(sum(账户支付), 0) as 账户支付, coalesce(sum(获取积分), 0) as 获取积分 "
                   "from 销售总表 where 会员卡号=:卡"));
        spent.bindText(QStringLiteral("卡"), card).open();
        Query charged(
            c,
            QStringLiteral("select coalesce(sum(充值金额), 0) as 充值金额 from 充值记录 where 客户编号=:id"));
        charged.bindInt(QStringLiteral("id"), m.integer(QStringLiteral("id"))).open();
        const Money want = OpeningBalance - spent.money(QStringLiteral("账户支付"))
                           + charged.money(QStringLiteral("充值金额"));
        if (m.money(QStringLiteral("帐户余额")) != want)
            a.problems << QStringLiteral("member %1 balance %2, movements say %3")
                              .arg(card, m.money(QStringLiteral("帐户余额")).toString(), want.toString());
        if (m.decimal(QStringLiteral("积分")) != spent.decimal(QStringLiteral("获取积分")))
            a.problems << QStringLiteral("member %1 points %2, movements say %3")
                              .arg(card, m.decimal(QStringLiteral("积分")).toString(),
                                   spent.decimal(QStringLiteral("获取积分")).toString());
    }
    {
        Query s(c, QStringLiteral("select 我方应付金额 from 供货商"));
        s.open();
        Query d(c, QStringLiteral("select 单据类型, 应付货款, 实付货款 from 出库入库总表 "
                                  "where 单据类型 in ('采购入库', '采购退货')"));
        Money want;
        for (d.open(); !d.eof(); d.next()) {
            const Money owed = d.money(QStringLiteral("应付货款")) - d.money(QStringLiteral("实付货款"));
            want += d.str(QStringLiteral("单据类型")) == QStringLiteral("采购入库") ? owed : -owed;
            ++a.stockDocuments;
        }
        if (s.money(QStringLiteral("我方应付金额")) != want)
            a.problems << QStringLiteral("supplier balance %1, documents say %2")
                              .arg(s.money(QStringLiteral("我方应付金额")).toString(), want.toString());
    }
    {
        Query s(c, QStringLiteral("select 我方应收金额 from 批发客户资料"));
        s.open();
        Query d(c, QStringLiteral("select 折后金额, 现金收入 from 销售总表 where 销售类型='批发'"));
        Money want;
        for (d.open(); !d.eof(); d.next()) {
            want += d.money(QStringLiteral("折后金额")) - d.money(QStringLiteral("现金收入"));
            ++a.wholesaleSales;
        }
        if (s.money(QStringLiteral("我方应收金额")) != want)
            a.problems << QStringLiteral("customer balance %1, sales say %2")
                              .arg(s.money(QStringLiteral("我方应收金额")).toString(), want.toString());
    }
    auditShopFloor(c, a);
    a.retailSales = firstColumn(c, QStringLiteral("select count(*) from 销售总表 where 销售类型='零售'"))
                        .value(0)
                        .toLongLong();
    a.recharges = firstColumn(c, QStringLiteral("select count(*) from 充值记录")).value(0).toLongLong();
    a.handovers =
        firstColumn(c, QStringLiteral("select count(*) from 交班记录 where 状态='已交班'")).value(0).toLongLong();
    a.receiptReturns =
        firstColumn(c, QStringLiteral("select count(*) from 销售总表 where 销售类型='退货'")).value(0).toLongLong();
    return a;
}

qint64 deadlocks(const Target &t)
{
    if (!t.postgres())
        return 0;
    PgConnection c(serverSettings(t.pgDatabase));
    return firstColumn(
               c, QStringLiteral("select deadlocks from pg_stat_database where datname = current_database()"))
        .value(0)
        .toLongLong();
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(std::ceil(p * double(v.size()))) - (p > 0 ? 1 : 0));
    return v[i];
}

} // namespace load
