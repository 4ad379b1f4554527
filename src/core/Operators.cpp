#include "core/Operators.h"

#include "core/Passwords.h"
#include "db/Query.h"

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

LoginResult logIn(Connection &main, const QString &name, const QString &password, OperatorContext &ctx)
{
    Query q(main, QStringLiteral("select * from 登陆 where 用户=:nm order by id"));
    q.bindText(QStringLiteral("nm"), name).open();
    if (q.eof())
        return {false, QStringLiteral("无此用户名！！")};
    // Names are unique (the editor refuses a second one): two rows of one name would let a
    // forgotten copy with an old password in, so none of them is let in.
    if (q.rowCount() > 1)
        return {false, QStringLiteral("有多个名为“%1”的操作员，请在权限管理中删除多余的一个").arg(name)};
    const QString stored = q.str(QStringLiteral("密码"));
    if (!verifyPassword(stored, password))
        return {false, QStringLiteral("密码错误！！")};
    if (!isPasswordHash(stored)) {
        // A password an older database kept in the clear is hashed now that it was typed.
        Query upd(main, QStringLiteral("update 登陆 set 密码=:密码 where id=:id"));
        upd.bindText(QStringLiteral("密码"), hashPassword(password))
            .bindInt(QStringLiteral("id"), q.integer(QStringLiteral("id")))
            .exec();
    }
    ctx.operatorName = name;
    ctx.department = q.str(QStringLiteral("部门"));
    fillRights(ctx, q.result());
    return {true, QString()};
}

void reloadRights(Connection &main, OperatorContext &ctx)
{
    Query q(main, QStringLiteral("select * from 登陆 where 用户=:nm order by id"));
    q.bindText(QStringLiteral("nm"), ctx.operatorName).open();
    fillRights(ctx, q.result());
}

QString changePassword(Connection &main, const QString &operatorName, const QString &oldPassword,
                       const QString &newPassword, const QString &repeat)
{
    if (newPassword.isEmpty())
        return QStringLiteral("新密码不能为空！！");
    if (newPassword != repeat)
        return QStringLiteral("两次输入的密码不相同！！");
    Query q(main, QStringLiteral("select * from 登陆 where 用户=:yh order by id"));
    q.bindText(QStringLiteral("yh"), operatorName).open();
    if (q.rowCount() != 1 || !verifyPassword(q.str(QStringLiteral("密码")), oldPassword))
        return QStringLiteral("原密码错误！！");
    Query upd(main, QStringLiteral("update 登陆 set 密码=:密码 where id=:id"));
    upd.bindText(QStringLiteral("密码"), hashPassword(newPassword))
        .bindInt(QStringLiteral("id"), q.integer(QStringLiteral("id")))
        .exec();
    return QString();
}

static void writeOperator(Connection &main, const OperatorDraft &d, const QString &hash);

QString saveOperator(Connection &main, const OperatorDraft &d)
{
    const bool adding = d.id < 0;
    if (adding && d.name.isEmpty())
        return QStringLiteral("请输入用户名");
    if (d.password.isEmpty())
        return QStringLiteral("请输入密码");
    if (d.password != d.repeat)
        return QStringLiteral("两次密码输入的不一致！！");
    if (!adding && d.branch.isEmpty())
        return QStringLiteral("请选择权限！！");
    // The name check and the write are one transaction: two workstations cannot both add "小王".
    Transaction tx(main);
    // Two operators of one name would make the login ambiguous, in either mode.
    Query q(main, QStringLiteral("select id from 登陆 where 用户=:用户"));
    q.bindText(QStringLiteral("用户"), d.name).open();
    for (; !q.eof(); q.next())
        if (adding || q.integer(QStringLiteral("id")) != d.id)
            return QStringLiteral("此用户名已经存在！！");
    const QString hash = hashPassword(d.password);
    try {
        writeOperator(main, d, hash);
    } catch (const DbError &e) {
        // The unique index on the name: another workstation stored it a moment ago.
        if (e.kind == DbErrorKind::UniqueViolation)
            return QStringLiteral("此用户名已经存在！！");
        throw;
    }
    tx.commit();
    return QString();
}

static void writeOperator(Connection &main, const OperatorDraft &d, const QString &hash)
{
    if (d.id < 0) {
        Query ins(main,
                  QStringLiteral(
                      "insert into 登陆 (用户,密码,部门,right1,right2,right3,right4,right5,right6,right7,"
                      "right8,right9) values (:用户,:密码,:部门,:right1,:right2,:right3,:right4,:right5,"
                      ":right6,:right7,:right8,:right9)"));
        ins.bindText(QStringLiteral("用户"), d.name)
            .bindText(QStringLiteral("密码"), hash)
            .bindText(QStringLiteral("部门"), d.branch);
        for (int i = 1; i <= 9; ++i)
            ins.bindText(QStringLiteral("right%1").arg(i), QString(20, QLatin1Char('1')));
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
