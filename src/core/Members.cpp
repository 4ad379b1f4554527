#include "core/Members.h"

#include "core/Posting.h"
#include "core/Shifts.h"
#include "core/TypedDate.h"
#include "db/Query.h"
#include "db/Retry.h"

namespace core {
using namespace db;

namespace {
// One lock for every save of a member on the network engine: the card-number test and the
// write of one workstation finish before another's test begins. (SQLite's BEGIN IMMEDIATE
// already serialises them.)
constexpr qint64 kMemberCardLockKey = 2012091710;

const QString kTable = QStringLiteral("零售会员");
} // namespace

const QStringList &memberColumns()
{
    static const QStringList columns = {
        QStringLiteral("客户类型"), QStringLiteral("客户地区"), QStringLiteral("联系电话"),
        QStringLiteral("客户姓名"), QStringLiteral("客户单位"), QStringLiteral("身份证号"),
        QStringLiteral("生日"),     QStringLiteral("联系地址"), QStringLiteral("客户备注"),
        QStringLiteral("信用等级"), QStringLiteral("购物次数"), QStringLiteral("购物金额"),
        QStringLiteral("积分"),     QStringLiteral("手工编码"), QStringLiteral("黑名单"),
        QStringLiteral("QQ"),       QStringLiteral("帐户余额"), QStringLiteral("生日月"),
        QStringLiteral("生日日")};
    return columns;
}

MemberFilter memberSearchFilter(const MemberSearch &s, const QDate &today)
{
    MemberFilter f;
    f.where = QStringLiteral("1=1");
    if (s.byRegion) {
        f.where += QStringLiteral(" and 客户地区=:客户地区");
        f.params.set(QStringLiteral("客户地区"), Value::text(s.region));
    }
    if (s.byPhone) {
        f.where += QStringLiteral(" and 联系电话 like :联系电话");
        f.params.set(QStringLiteral("联系电话"), Value::text(QLatin1Char('%') + s.phone + QLatin1Char('%')));
    }
    if (s.byQQ) {
        f.where += QStringLiteral(" and QQ like :QQ");
        f.params.set(QStringLiteral("QQ"), Value::text(QLatin1Char('%') + s.qq + QLatin1Char('%')));
    }
    if (s.birthdayToday) {
        f.where += QStringLiteral(" and 生日月=:生日月 and 生日日=:生日日");
        f.params.set(QStringLiteral("生日月"), Value::integer(today.month()));
        f.params.set(QStringLiteral("生日日"), Value::integer(today.day()));
    }
    if (s.byName) {
        f.where += QStringLiteral(" and 客户姓名 like :客户姓名");
        f.params.set(QStringLiteral("客户姓名"), Value::text(QLatin1Char('%') + s.name + QLatin1Char('%')));
    }
    return f;
}

MemberFilter memberRegionFilter(const QString &region)
{
    MemberFilter f;
    f.where = QStringLiteral("1=1");
    if (!region.isNull()) {
        f.where += QStringLiteral(" and 客户地区=:客户地区");
        f.params.set(QStringLiteral("客户地区"), Value::text(region));
    }
    return f;
}

void zeroMissingBalances(Connection &c)
{
    Query(c, QStringLiteral("update 零售会员 set 帐户余额=0 where 帐户余额 is null")).exec();
}

// Only columns of the member table reach the statement's text. A new member's purchases and
// balance start at 0 whatever was given, its points at 0 unless given.
static QList<QPair<QString, Value>> memberChanges(const MemberSave &m)
{
    QList<QPair<QString, Value>> changes;
    for (const auto &[column, value] : m.changes) {
        if (!memberColumns().contains(column))
            throw DbError(QStringLiteral("没有找到字段 %1").arg(column));
        changes.append({column, value});
    }
    if (m.id != 0)
        return changes;
    const QStringList startAtZero = {QStringLiteral("购物次数"), QStringLiteral("购物金额"),
                                     QStringLiteral("帐户余额")};
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [&](const auto &ch) { return startAtZero.contains(ch.first); }),
                  changes.end());
    changes.append({QStringLiteral("购物次数"), Value::integer(0)});
    changes.append({QStringLiteral("购物金额"), Value::money(Money())});
    changes.append({QStringLiteral("帐户余额"), Value::money(Money())});
    bool points = false;
    for (auto &ch : changes)
        if (ch.first == QStringLiteral("积分")) {
            points = true;
            if (ch.second.isNull())
                ch.second = Value::decimal(Decimal());
        }
    if (!points)
        changes.append({QStringLiteral("积分"), Value::decimal(Decimal())});
    return changes;
}

// Refuses a card number that another member has (inside the saving transaction).
static void checkCardFree(Connection &c, const MemberSave &m)
{
    if (m.card.isEmpty())
        return;
    const bool isNew = m.id == 0;
    Query dup(c);
    if (isNew) {
        dup.setSql(QStringLiteral("select id from 零售会员 where 手工编码=:手工编码"));
    } else {
        dup.setSql(QStringLiteral("select id from 零售会员 where 手工编码=:手工编码 and id<>:id"));
        dup.bindInt(QStringLiteral("id"), m.id);
    }
    dup.bindText(QStringLiteral("手工编码"), m.card).open();
    if (!dup.isEmpty())
        throw Refusal(isNew ? QStringLiteral("新卡号和其他零售会员卡号重复")
                            : QStringLiteral("修改后的卡号和其他资料重复"));
}

static qint64 writeMember(Connection &c, qint64 id, const QList<QPair<QString, Value>> &changes)
{
    Params p;
    QStringList names, marks;
    for (int i = 0; i < changes.size(); ++i) {
        names << changes[i].first;
        marks << QStringLiteral(":p%1").arg(i + 1);
        p.set(QStringLiteral("p%1").arg(i + 1), changes[i].second);
    }
    if (id == 0) {
        ResultSet rs = c.run(QStringLiteral("insert into %1 (%2) values (%3) returning id")
                                 .arg(kTable, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                             p);
        return rs.rows.empty() ? 0 : rs.rows[0][0].asInt();
    }
    QStringList sets;
    for (int i = 0; i < names.size(); ++i)
        sets << names[i] + QLatin1Char('=') + marks[i];
    p.set(QStringLiteral("id"), Value::integer(id));
    // Nothing changed still proves that the member is there.
    const QString sql =
        sets.isEmpty()
            ? QStringLiteral("update 零售会员 set id=id where id=:id")
            : QStringLiteral("update 零售会员 set %1 where id=:id").arg(sets.join(QLatin1Char(',')));
    if (c.run(sql, p).affected == 0)
        throw AppError(QStringLiteral("这位会员的资料已被删除，无法保存"));
    return id;
}

qint64 saveMember(Connection &c, const MemberSave &m)
{
    if (m.name.isEmpty())
        throw Refusal(QStringLiteral("请填写客户姓名！！"));
    const QList<QPair<QString, Value>> changes = memberChanges(m);
    return withRetry([&] {
        Transaction tx(c);
        if (c.engine() == Engine::Postgres)
            Query(c, QStringLiteral("select pg_advisory_xact_lock(:k)"))
                .bindInt(QStringLiteral("k"), kMemberCardLockKey)
                .open();
        checkCardFree(c, m);
        const qint64 id = writeMember(c, m.id, changes);
        tx.commit();
        return id;
    });
}

qint64 roundMemberPoints(Connection &c)
{
    // Spelled out instead of ROUND(): what ROUND does with a half depends on the engine and the
    // column's type.
    return withRetry([&] {
        Transaction tx(c);
        const qint64 n =
            c.run(QStringLiteral("update 零售会员 set 积分 = case when 积分 >= 0 then floor(积分 + 0.5) "
                                 "else -floor(0.5 - 积分) end where 积分 <> floor(积分)"))
                .affected;
        tx.commit();
        return n;
    });
}

Money checkRechargeAmount(const QString &text)
{
    if (text.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请输入充值金额"));
    const auto m = Money::tryParse(text);
    if (!m)
        throw Refusal(QStringLiteral("充值金额“%1”不是有效的数字").arg(text.trimmed()));
    requireWithinLimit(QStringLiteral("充值金额"), *m);
    if (m->isZero())
        throw Refusal(QStringLiteral("充值金额不能为 0"));
    return *m;
}

RechargeOutcome postRecharge(Connection &c, const Recharge &r)
{
    RechargeOutcome out;
    qint64 shift = 0;
    PostingSteps<RechargeOutcome> steps;
    steps.name = QStringLiteral("充值");
    steps.validate = [&] {
        if (r.amount.isZero())
            throw AppError(QStringLiteral("充值金额不能为 0"));
        if (r.memberId <= 0)
            throw AppError(QStringLiteral("请先选择要充值的会员"));
    };
    steps.book = [&](Connection &main) {
        Query cur(main, QStringLiteral("select 帐户余额 from 零售会员 where id=:id for update"));
        cur.bindInt(QStringLiteral("id"), r.memberId).open();
        if (cur.isEmpty())
            throw AppError(QStringLiteral("这位会员的资料已被删除，无法充值"));
        out.before = cur.money(QStringLiteral("帐户余额"));
        out.after = out.before + r.amount;
        if (out.after < Money())
            throw AppError(
                QStringLiteral("退款后帐户余额不能小于 0（当前余额 %1 元）").arg(out.before.toString()));
        Query(main, QStringLiteral("update 零售会员 set 帐户余额=coalesce(帐户余额,0)+:充值 where id=:id"))
            .bindMoney(QStringLiteral("充值"), r.amount)
            .bindInt(QStringLiteral("id"), r.memberId)
            .exec();
        shift = r.workstation.isEmpty() ? 0 : takeShift(main, r.operatorName, r.workstation, r.branch, r.at);
    };
    steps.write = [&](Connection &main, const DocumentNumber &) {
        Insert(main, QStringLiteral("充值记录"))
            .set(QStringLiteral("客户编号"), r.memberId)
            .set(QStringLiteral("客户姓名"), r.name)
            .set(QStringLiteral("客户类型"), r.type)
            .set(QStringLiteral("客户地区"), r.region)
            .set(QStringLiteral("联系电话"), r.phone)
            .set(QStringLiteral("充值前余额"), out.before)
            .set(QStringLiteral("充值金额"), r.amount)
            .set(QStringLiteral("充值后余额"), out.after)
            .set(QStringLiteral("充值时间"), r.at)
            .set(QStringLiteral("班次编号"), shift != 0 ? Value::integer(shift) : Value())
            .exec();
        return out;
    };
    return runPosting(c, steps);
}

MemberRecords::MemberRecords(Connection &c, QObject *parent)
    : RecordSet(c, kTable, QStringLiteral("id"), parent)
{}

bool MemberRecords::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() >= gridColumns().size()
        || gridColumns()[index.column()].name != QStringLiteral("生日"))
        return RecordSet::setData(index, value, role);
    const QString text = value.toString().trimmed();
    QDate d;
    if (!text.isEmpty()) {
        d = parseTypedDate(text);
        if (!d.isValid()) {
            emit inputRefused(QStringLiteral("“%1”不是有效的日期（例如 1990-05-03）").arg(text));
            return false;
        }
    }
    if (current() != index.row())
        setCurrent(index.row());
    setValue(QStringLiteral("生日"), Value::date(d));
    setValue(QStringLiteral("生日月"), Value::integer(d.isValid() ? d.month() : 0));
    setValue(QStringLiteral("生日日"), Value::integer(d.isValid() ? d.day() : 0));
    return true;
}

} // namespace core
