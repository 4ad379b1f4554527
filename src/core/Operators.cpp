#include "core/Operators.h"

#include "core/Passwords.h"
#include "db/Errors.h"
#include "db/Query.h"

namespace core {
using namespace db;

static void storePassword(Connection &main, qint64 id, const QString &password)
{
    Query upd(main, QStringLiteral("update 登陆 set 密码=:密码 where id=:id"));
    upd.bindText(QStringLiteral("密码"), hashPassword(password)).bindInt(QStringLiteral("id"), id).exec();
}

void fillRights(OperatorContext &ctx, const ResultSet &rs, int row)
{
    QString *fields[] = {&ctx.right1, &ctx.right2, &ctx.right3, &ctx.right4, &ctx.right5};
    for (int i = 0; i < 5; ++i) {
        const int c = rs.columnIndex(QStringLiteral("right%1").arg(i + 1));
        *fields[i] = c < 0 || row < 0 || row >= int(rs.rows.size())
                         ? QString()
                         : rs.rows[size_t(row)][size_t(c)].asString();
    }
}

void logIn(Connection &main, const QString &name, const QString &password, OperatorContext &ctx)
{
    Query q(main, QStringLiteral("select * from 登陆 where 用户=:nm order by id"));
    q.bindText(QStringLiteral("nm"), name).open();
    if (q.eof())
        throw Refusal(QStringLiteral("无此用户名！！"));
    // Names are unique (the editor refuses a second one): two rows of one name would let a
    // forgotten copy with an old password in, so none of them is let in.
    if (q.rowCount() > 1)
        throw Refusal(QStringLiteral("有多个名为“%1”的操作员，请在权限管理中删除多余的一个").arg(name));
    const QString stored = q.str(QStringLiteral("密码"));
    if (!verifyPassword(stored, password))
        throw Refusal(QStringLiteral("密码错误！！"));
    if (!isPasswordHash(stored))
        // A password an older database kept in the clear is hashed now that it was typed.
        storePassword(main, q.integer(QStringLiteral("id")), password);
    ctx.operatorName = name;
    ctx.department = q.str(QStringLiteral("部门"));
    fillRights(ctx, q.result());
}

void reloadRights(Connection &main, OperatorContext &ctx)
{
    Query q(main, QStringLiteral("select * from 登陆 where 用户=:nm order by id"));
    q.bindText(QStringLiteral("nm"), ctx.operatorName).open();
    fillRights(ctx, q.result());
}

void changePassword(Connection &main, const QString &operatorName, const QString &oldPassword,
                    const QString &newPassword, const QString &repeat)
{
    if (newPassword.isEmpty())
        throw Refusal(QStringLiteral("新密码不能为空！！"));
    if (newPassword != repeat)
        throw Refusal(QStringLiteral("两次输入的密码不相同！！"));
    Query q(main, QStringLiteral("select * from 登陆 where 用户=:yh order by id"));
    q.bindText(QStringLiteral("yh"), operatorName).open();
    if (q.rowCount() != 1 || !verifyPassword(q.str(QStringLiteral("密码")), oldPassword))
        throw Refusal(QStringLiteral("原密码错误！！"));
    storePassword(main, q.integer(QStringLiteral("id")), newPassword);
}

QStringList operatorNames(Connection &main)
{
    return firstColumn(main, QStringLiteral("select 用户 from 登陆 order by id"));
}

qint64 operatorId(Connection &main, const QString &name)
{
    Query q(main, QStringLiteral("select id from 登陆 where 用户=:用户 order by id"));
    q.bindText(QStringLiteral("用户"), name).open();
    return q.eof() ? -1 : q.integer(QStringLiteral("id"));
}

OperatorDraft operatorDraft(Connection &main, qint64 id)
{
    Query q(main, QStringLiteral("select 用户, 部门 from 登陆 where id=:id"));
    q.bindInt(QStringLiteral("id"), id).open();
    OperatorDraft d;
    d.id = id;
    d.name = q.str(QStringLiteral("用户"));
    d.branch = q.str(QStringLiteral("部门"));
    return d;
}

bool deleteOperator(Connection &main, const QString &name)
{
    Query q(main, QStringLiteral("delete from 登陆 where 用户=:用户"));
    return q.bindText(QStringLiteral("用户"), name).exec() > 0;
}

QString operatorRights(Connection &main, const QString &operatorName, int column)
{
    if (column < 1 || column > 5)
        throw DbError(QStringLiteral("没有权限组 %1").arg(column));
    Query q(main, QStringLiteral("select right%1 from 登陆 where 用户=:用户 order by id").arg(column));
    q.bindText(QStringLiteral("用户"), operatorName).open();
    return q.eof() ? QString() : q.valueAt(0, 0).asString();
}

static void writeOperator(Connection &main, const OperatorDraft &d, const QString &hash);

void saveOperator(Connection &main, const OperatorDraft &d)
{
    const bool adding = d.id < 0;
    if (adding && d.name.isEmpty())
        throw Refusal(QStringLiteral("请输入用户名"));
    if (d.password.isEmpty())
        throw Refusal(QStringLiteral("请输入密码"));
    if (d.password != d.repeat)
        throw Refusal(QStringLiteral("两次密码输入的不一致！！"));
    if (!adding && d.branch.isEmpty())
        throw Refusal(QStringLiteral("请选择权限！！"));
    const QString taken = QStringLiteral("此用户名已经存在！！");
    // The name check and the write are one transaction: two workstations cannot both add "小王".
    Transaction tx(main);
    // Two operators of one name would make the login ambiguous, in either mode.
    Query q(main, QStringLiteral("select id from 登陆 where 用户=:用户"));
    q.bindText(QStringLiteral("用户"), d.name).open();
    for (; !q.eof(); q.next())
        if (adding || q.integer(QStringLiteral("id")) != d.id)
            throw Refusal(taken);
    const QString hash = hashPassword(d.password);
    try {
        writeOperator(main, d, hash);
    } catch (const DbError &e) {
        // The unique index on the name: another workstation stored it a moment ago.
        if (e.kind == DbErrorKind::UniqueViolation)
            throw Refusal(taken);
        throw;
    }
    tx.commit();
}

static void writeOperator(Connection &main, const OperatorDraft &d, const QString &hash)
{
    if (d.id < 0) {
        // A new operator may use everything until the rights screen says otherwise.
        Insert ins(main, QStringLiteral("登陆"));
        ins.set(QStringLiteral("用户"), d.name)
            .set(QStringLiteral("密码"), hash)
            .set(QStringLiteral("部门"), d.branch);
        for (int i = 1; i <= 9; ++i)
            ins.set(QStringLiteral("right%1").arg(i), QString(20, QLatin1Char('1')));
        ins.exec();
    } else {
        Query upd(main, QStringLiteral("update 登陆 set 用户=:用户 ,部门=:部门,密码=:密码 where id=:id"));
        upd.bindText(QStringLiteral("用户"), d.name)
            .bindText(QStringLiteral("部门"), d.branch)
            .bindText(QStringLiteral("密码"), hash)
            .bindInt(QStringLiteral("id"), d.id)
            .exec();
    }
}

void storeRights(Connection &main, const QString &operatorName, int column, const QString &rights)
{
    if (column < 1 || column > 5)
        throw DbError(QStringLiteral("没有权限组 %1").arg(column));
    const QString name = QStringLiteral("right%1").arg(column);
    Query q(main, QStringLiteral("update 登陆 set %1=:%1 where 用户=:用户").arg(name));
    q.bindText(name, rights).bindText(QStringLiteral("用户"), operatorName).exec();
}

} // namespace core
