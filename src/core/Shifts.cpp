#include "core/Shifts.h"

#include "core/Clock.h"
#include "core/Posting.h"
#include "core/XlsxWriter.h"
#include "db/Errors.h"
#include "db/Query.h"

#include <map>

namespace core {
using namespace db;

namespace {

// A shift's figures from a row that names them as 交班记录 does: the shift's own row, or the
// sums over its receipts.
ShiftFigures figuresOf(const Query &q)
{
    ShiftFigures f;
    f.receipts = q.integer(QStringLiteral("单数"));
    f.returns = q.integer(QStringLiteral("退货单数"));
    f.sales = q.money(QStringLiteral("销售金额"));
    f.returned = q.money(QStringLiteral("退货金额"));
    f.taken.cash = q.money(QStringLiteral("现金收入"));
    f.taken.stored = q.money(QStringLiteral("账户支付"));
    f.taken.card = q.money(QStringLiteral("信用卡收取"));
    f.taken.voucher = q.money(QStringLiteral("代金卷"));
    f.taken.signedCredit = q.money(QStringLiteral("签单金额"));
    return f;
}

// What the receipts and recharges that carry the shift took, summed.
ShiftFigures figuresOfShift(Connection &c, qint64 id)
{
    Query q(c, QStringLiteral(
                   "select count(case when 折后金额 >= 0 then 1 end) as 单数, "
                   "count(case when 折后金额 < 0 then 1 end) as 退货单数, "
                   "coalesce(sum(case when 折后金额 >= 0 then 折后金额 else 0 end), 0) as 销售金额, "
                   "coalesce(sum(case when 折后金额 < 0 then -折后金额 else 0 end), 0) as 退货金额, "
                   "coalesce(sum(现金收入), 0) as 现金收入, coalesce(sum(账户支付), 0) as 账户支付, "
                   "coalesce(sum(信用卡收取), 0) as 信用卡收取, coalesce(sum(代金卷), 0) as 代金卷, "
                   "coalesce(sum(case when 收款方式 = '签单' then 折后金额 - coalesce(现金收入, 0) - "
                   "coalesce(账户支付, 0) - coalesce(信用卡收取, 0) - coalesce(代金卷, 0) else 0 end), 0) as 签单金额 "
                   "from 销售总表 where 班次编号 = :班次编号"));
    q.bindInt(QStringLiteral("班次编号"), id).open();
    ShiftFigures f = figuresOf(q);
    Query r(c, QStringLiteral("select coalesce(sum(充值金额), 0) as 充值现金 from 充值记录 where 班次编号 = :班次编号"));
    r.bindInt(QStringLiteral("班次编号"), id).open();
    f.rechargeCash = r.money(QStringLiteral("充值现金"));
    return f;
}

Shift shiftFrom(const Query &q)
{
    Shift s;
    s.id = q.integer(QStringLiteral("id"));
    s.operatorName = q.str(QStringLiteral("操作员"));
    s.workstation = q.str(QStringLiteral("工作站"));
    s.branch = q.str(QStringLiteral("分店"));
    s.state = q.str(QStringLiteral("状态"));
    s.openedAt = q.value(QStringLiteral("开班时间")).asDateTime();
    s.closedAt = q.value(QStringLiteral("交班时间")).asDateTime();
    s.figures = figuresOf(q);
    s.figures.openingFloat = q.money(QStringLiteral("备用金"));
    s.figures.rechargeCash = q.money(QStringLiteral("充值现金"));
    s.counted = q.money(QStringLiteral("实点现金"));
    s.overShort = q.money(QStringLiteral("长短款"));
    s.cashCount = q.str(QStringLiteral("点钞明细"));
    s.note = q.str(QStringLiteral("备注"));
    return s;
}

// An open shift's figures are what its documents took so far; a closed one's what it recorded.
Shift withFigures(Connection &c, Shift s)
{
    if (s.isOpen()) {
        const Money openingFloat = s.figures.openingFloat;
        s.figures = figuresOfShift(c, s.id);
        s.figures.openingFloat = openingFloat;
    }
    return s;
}

QString shiftOwner(const QString &operatorName, const QString &workstation)
{
    return QStringLiteral("%1（工作站 %2）").arg(operatorName, workstation);
}

} // namespace

QString overShortText(Money m)
{
    return m > Money()   ? QStringLiteral("长 ") + m.toString()
           : m < Money() ? QStringLiteral("短 ") + (-m).toString()
                         : QStringLiteral("0");
}

std::optional<Shift> openShiftOf(Connection &main, const QString &operatorName, const QString &workstation)
{
    Query q(main, QStringLiteral("select * from 交班记录 where 操作员=:操作员 and 工作站=:工作站 and 状态=:状态"));
    q.bindText(QStringLiteral("操作员"), operatorName)
        .bindText(QStringLiteral("工作站"), workstation)
        .bindText(QStringLiteral("状态"), kShiftOpen)
        .open();
    if (q.eof())
        return std::nullopt;
    return withFigures(main, shiftFrom(q));
}

static qint64 insertShift(Connection &c, const QString &operatorName, const QString &workstation,
                          const QString &branch, Money openingFloat, const QDateTime &at)
{
    Query q(c, QStringLiteral("insert into 交班记录 (操作员, 工作站, 分店, 状态, 开班时间, 备用金) values "
                              "(:操作员, :工作站, :分店, :状态, :开班时间, :备用金) returning id"));
    q.bindText(QStringLiteral("操作员"), operatorName)
        .bindText(QStringLiteral("工作站"), workstation)
        .bindText(QStringLiteral("分店"), branch)
        .bindText(QStringLiteral("状态"), kShiftOpen)
        .bindDateTime(QStringLiteral("开班时间"), at)
        .bindMoney(QStringLiteral("备用金"), openingFloat)
        .open();
    return q.integer(QStringLiteral("id"));
}

Shift startShift(Connection &main, const QString &operatorName, const QString &workstation, const QString &branch,
                 Money openingFloat)
{
    if (openingFloat < Money())
        throw Refusal(QStringLiteral("备用金不能为负数"));
    requireWithinLimit(QStringLiteral("备用金"), openingFloat);
    PostingSteps<Shift> steps;
    steps.name = QStringLiteral("开班");
    steps.write = [&](Connection &c, const DocumentNumber &) {
        if (openShiftOf(c, operatorName, workstation))
            throw Refusal(QStringLiteral("%1已在当班，不能重复开班").arg(shiftOwner(operatorName, workstation)));
        insertShift(c, operatorName, workstation, branch, openingFloat, shopNow());
        return *openShiftOf(c, operatorName, workstation);
    };
    return runPosting(main, steps);
}

qint64 takeShift(Connection &c, const QString &operatorName, const QString &workstation, const QString &branch,
                 const QDateTime &at)
{
    // The no-op update locks the row: a handover waits for this posting, or this posting for
    // the handover and then finds the shift closed.
    Query q(c, QStringLiteral("update 交班记录 set 状态=状态 where 操作员=:操作员 and 工作站=:工作站 "
                              "and 状态=:状态 returning id"));
    q.bindText(QStringLiteral("操作员"), operatorName)
        .bindText(QStringLiteral("工作站"), workstation)
        .bindText(QStringLiteral("状态"), kShiftOpen)
        .open();
    if (!q.eof())
        return q.integer(QStringLiteral("id"));
    // Two tills of one operator and workstation opening at once clash on the unique key of the
    // open shift; the posting then runs again and finds the other's.
    return insertShift(c, operatorName, workstation, branch, Money(), at);
}

const QList<Money> &cashDenominations()
{
    static const QList<Money> notes = {Money::fromInt(100), Money::fromInt(50), Money::fromInt(20),
                                       Money::fromInt(10),  Money::fromInt(5),  Money::fromInt(1),
                                       Money::parse(u"0.5"), Money::parse(u"0.1")};
    return notes;
}

Money CashCount::total() const
{
    Money t;
    for (int i = 0; i < pieces.size() && i < cashDenominations().size(); ++i)
        t += cashDenominations()[i] * pieces[i];
    return t;
}

QString CashCount::text() const
{
    QStringList parts;
    for (int i = 0; i < pieces.size() && i < cashDenominations().size(); ++i)
        if (pieces[i] != 0)
            parts << QStringLiteral("%1×%2").arg(cashDenominations()[i].toString()).arg(pieces[i]);
    return parts.join(QStringLiteral("，"));
}

Shift handOver(Connection &main, qint64 shiftId, Money counted, const QString &cashCount)
{
    if (counted < Money())
        throw Refusal(QStringLiteral("实点现金不能为负数"));
    requireWithinLimit(QStringLiteral("实点现金"), counted);
    PostingSteps<Shift> steps;
    steps.name = QStringLiteral("交班");
    steps.write = [&](Connection &c, const DocumentNumber &) {
        // Closed first: from here no posting can stamp this shift any more, and every one that
        // did has committed.
        Query close(c, QStringLiteral("update 交班记录 set 状态=:状态, 交班时间=:交班时间 where id=:id and 状态='当班'"));
        close.bindText(QStringLiteral("状态"), kShiftClosed)
            .bindDateTime(QStringLiteral("交班时间"), shopNow())
            .bindInt(QStringLiteral("id"), shiftId);
        if (close.exec() != 1)
            throw Refusal(QStringLiteral("这一班已经交班，不能再交"));
        Query mark(c, QStringLiteral("update 销售总表 set 交班完毕='是' where 班次编号=:班次编号"));
        mark.bindInt(QStringLiteral("班次编号"), shiftId).exec();
        const ShiftFigures f = figuresOfShift(c, shiftId);
        Query rec(c, QStringLiteral("select 备用金 from 交班记录 where id=:id"));
        rec.bindInt(QStringLiteral("id"), shiftId).open();
        const Money expected = rec.money(QStringLiteral("备用金")) + f.taken.cash + f.rechargeCash;
        Query save(c, QStringLiteral(
                          "update 交班记录 set 单数=:单数, 退货单数=:退货单数, 销售金额=:销售金额, 退货金额=:退货金额, "
                          "现金收入=:现金收入, 账户支付=:账户支付, 信用卡收取=:信用卡收取, 代金卷=:代金卷, "
                          "签单金额=:签单金额, 充值现金=:充值现金, 应有现金=:应有现金, 实点现金=:实点现金, "
                          "长短款=:长短款, 点钞明细=:点钞明细 where id=:id"));
        save.bindInt(QStringLiteral("单数"), f.receipts)
            .bindInt(QStringLiteral("退货单数"), f.returns)
            .bindMoney(QStringLiteral("销售金额"), f.sales)
            .bindMoney(QStringLiteral("退货金额"), f.returned)
            .bindMoney(QStringLiteral("现金收入"), f.taken.cash)
            .bindMoney(QStringLiteral("账户支付"), f.taken.stored)
            .bindMoney(QStringLiteral("信用卡收取"), f.taken.card)
            .bindMoney(QStringLiteral("代金卷"), f.taken.voucher)
            .bindMoney(QStringLiteral("签单金额"), f.taken.signedCredit)
            .bindMoney(QStringLiteral("充值现金"), f.rechargeCash)
            .bindMoney(QStringLiteral("应有现金"), expected)
            .bindMoney(QStringLiteral("实点现金"), counted)
            .bindMoney(QStringLiteral("长短款"), counted - expected)
            .bindText(QStringLiteral("点钞明细"), cashCount)
            .bindInt(QStringLiteral("id"), shiftId)
            .exec();
        Query back(c, QStringLiteral("select * from 交班记录 where id=:id"));
        back.bindInt(QStringLiteral("id"), shiftId).open();
        return shiftFrom(back);
    };
    return runPosting(main, steps);
}

void addShiftNote(Connection &main, qint64 shiftId, const QString &note)
{
    if (note.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请输入备注内容"));
    // Notes are added, never replaced: what was said about a shift stays.
    Query q(main, QStringLiteral("select 备注, 状态 from 交班记录 where id=:id"));
    q.bindInt(QStringLiteral("id"), shiftId).open();
    if (q.eof())
        throw Refusal(QStringLiteral("没有这一班的记录"));
    const QString had = q.str(QStringLiteral("备注"));
    const QString line = shopNow().toString(QStringLiteral("yyyy-MM-dd hh:mm ")) + note.trimmed();
    Query u(main, QStringLiteral("update 交班记录 set 备注=:备注 where id=:id"));
    u.bindText(QStringLiteral("备注"), had.isEmpty() ? line : had + QStringLiteral("；") + line)
        .bindInt(QStringLiteral("id"), shiftId)
        .exec();
}

QList<Shift> shiftsBetween(Connection &main, const QDate &from, const QDate &to, const QString &operatorName)
{
    QString sql = QStringLiteral("select * from 交班记录 where 开班时间 >= :sj1 and 开班时间 < :sj2");
    if (!operatorName.isEmpty())
        sql += QStringLiteral(" and 操作员=:操作员");
    Query q(main, sql + QStringLiteral(" order by 开班时间, id"));
    q.bindDate(QStringLiteral("sj1"), from).bindDate(QStringLiteral("sj2"), to.addDays(1));
    if (!operatorName.isEmpty())
        q.bindText(QStringLiteral("操作员"), operatorName);
    QList<Shift> out;
    for (q.open(); !q.eof(); q.next())
        out << shiftFrom(q);
    for (Shift &s : out)
        s = withFigures(main, s);
    return out;
}

static void add(ShiftFigures &to, const ShiftFigures &f)
{
    to.receipts += f.receipts;
    to.returns += f.returns;
    to.sales += f.sales;
    to.returned += f.returned;
    to.taken.cash += f.taken.cash;
    to.taken.stored += f.taken.stored;
    to.taken.card += f.taken.card;
    to.taken.voucher += f.taken.voucher;
    to.taken.signedCredit += f.taken.signedCredit;
    to.rechargeCash += f.rechargeCash;
    to.openingFloat += f.openingFloat;
}

DayClose dayClose(Connection &main, const QDate &day, const QString &branch)
{
    DayClose d;
    d.day = day;
    d.branch = branch;
    std::map<QString, DayClose::Operator> byOperator;
    for (const Shift &s : shiftsBetween(main, day, day, QString())) {
        if (!branch.isEmpty() && s.branch != branch)
            continue;
        d.shifts << s;
        d.anyOpen = d.anyOpen || s.isOpen();
        add(d.total, s.figures);
        d.counted += s.counted;
        d.overShort += s.overShort;
        DayClose::Operator &o = byOperator[s.operatorName];
        o.name = s.operatorName;
        add(o.figures, s.figures);
        o.overShort += s.overShort;
    }
    for (auto &[name, o] : byOperator)
        d.operators << o;
    if (d.shifts.isEmpty())
        return d;
    // The lines of the day's receipts that carry one of these shifts, by category.
    QStringList ids;
    for (const Shift &s : d.shifts)
        ids << QString::number(s.id);
    Query q(main, QStringLiteral(
                      "select l.商品类别 as 商品类别, sum(l.数量) as 数量, sum(l.金额合计) as 金额合计 "
                      "from 销售总表 h join 销售明细表 l on l.销售单号 = h.销售辅助单号 or l.销售单号 = h.销售单号 "
                      "where h.班次编号 in (%1) group by l.商品类别 order by l.商品类别")
                      .arg(ids.join(QLatin1Char(','))));
    for (q.open(); !q.eof(); q.next())
        d.categories << DayClose::Category{q.str(QStringLiteral("商品类别")), q.quantity(QStringLiteral("数量")),
                                           q.money(QStringLiteral("金额合计"))};
    return d;
}

namespace {

const QStringList &shiftColumns()
{
    static const QStringList c = {
        QStringLiteral("操作员"),   QStringLiteral("工作站"),   QStringLiteral("分店"),     QStringLiteral("状态"),
        QStringLiteral("开班时间"), QStringLiteral("交班时间"), QStringLiteral("单数"),     QStringLiteral("退货单数"),
        QStringLiteral("销售金额"), QStringLiteral("退货金额"), QStringLiteral("现金"),     QStringLiteral("储值"),
        QStringLiteral("信用卡"),   QStringLiteral("代金卷"),   QStringLiteral("签单"),     QStringLiteral("充值现金"),
        QStringLiteral("备用金"),   QStringLiteral("应有现金"), QStringLiteral("实点现金"), QStringLiteral("长短款"),
        QStringLiteral("备注")};
    return c;
}

void writeFigures(XlsxWriter &w, int first, const ShiftFigures &f)
{
    w.writeNumber(first, double(f.receipts));
    w.writeNumber(first + 1, double(f.returns));
    const Money money[] = {f.sales,        f.returned,  f.taken.cash,        f.taken.stored, f.taken.card,
                           f.taken.voucher, f.taken.signedCredit, f.rechargeCash, f.openingFloat, f.expectedCash()};
    for (int i = 0; i < 10; ++i)
        w.writeNumber(first + 2 + i, money[i].toDouble(), XlsxWriter::Style::Money);
}

} // namespace

void exportShifts(const QList<Shift> &shifts, const QString &path)
{
    XlsxWriter w(path, QStringLiteral("交班记录"));
    const QStringList &columns = shiftColumns();
    for (int i = 0; i < columns.size(); ++i)
        w.setColumnWidth(i, i < 6 ? 18 : 11, i < 4 || i == columns.size() - 1 ? XlsxWriter::Style::Text
                                            : i < 6                          ? XlsxWriter::Style::DateTime
                                            : i < 8                          ? XlsxWriter::Style::Number
                                                                             : XlsxWriter::Style::Money);
    w.writeRow(columns);
    for (const Shift &s : shifts) {
        const QString texts[] = {s.operatorName, s.workstation, s.branch, s.state};
        for (int i = 0; i < 4; ++i)
            w.writeText(i, texts[i]);
        w.writeDateTime(4, s.openedAt.date(), s.openedAt.time());
        if (s.closedAt.isValid())
            w.writeDateTime(5, s.closedAt.date(), s.closedAt.time());
        writeFigures(w, 6, s.figures);
        if (!s.isOpen()) {
            w.writeNumber(18, s.counted.toDouble(), XlsxWriter::Style::Money);
            w.writeNumber(19, s.overShort.toDouble(), XlsxWriter::Style::Money);
        }
        w.writeText(20, s.note);
        w.endRow();
    }
    w.commit();
}

void exportDayClose(const DayClose &d, const QString &path)
{
    XlsxWriter w(path, QStringLiteral("日结"));
    w.setColumnWidth(0, 22);
    for (int i = 1; i < 14; ++i)
        w.setColumnWidth(i, 11, i < 3 ? XlsxWriter::Style::Number : XlsxWriter::Style::Money);
    w.writeRow({QStringLiteral("%1 %2 日结").arg(d.day.toString(QStringLiteral("yyyy-MM-dd")), d.branch),
                d.anyOpen ? QStringLiteral("尚有未交班的班次") : QString()});
    w.writeRow({QStringLiteral("操作员"), QStringLiteral("单数"), QStringLiteral("退货单数"), QStringLiteral("销售金额"),
                QStringLiteral("退货金额"), QStringLiteral("现金"), QStringLiteral("储值"), QStringLiteral("信用卡"),
                QStringLiteral("代金卷"), QStringLiteral("签单"), QStringLiteral("充值现金"), QStringLiteral("备用金"),
                QStringLiteral("应有现金"), QStringLiteral("长短款")});
    const auto row = [&w](const QString &name, const ShiftFigures &f, Money overShort) {
        w.writeText(0, name);
        writeFigures(w, 1, f);
        w.writeNumber(13, overShort.toDouble(), XlsxWriter::Style::Money);
        w.endRow();
    };
    for (const DayClose::Operator &o : d.operators)
        row(o.name, o.figures, o.overShort);
    row(QStringLiteral("合计"), d.total, d.overShort);
    w.writeRow({});
    w.writeRow({QStringLiteral("商品类别"), QStringLiteral("数量"), QString(), QStringLiteral("金额")});
    for (const DayClose::Category &c : d.categories) {
        w.writeText(0, c.name);
        w.writeNumber(1, c.pieces.toDouble());
        w.writeNumber(3, c.amount.toDouble(), XlsxWriter::Style::Money);
        w.endRow();
    }
    w.commit();
}

} // namespace core
