#include "Ucaozuoyuan_add.h"

#include "DialogParts.h"
#include "MessageBox.h"
#include "Passwords.h"
#include "Query.h"
#include "Udm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

Tcaozuoyuan_add::Tcaozuoyuan_add(TDM &dm, qint64 id, QWidget *parent) : QDialog(parent), dm_(dm), id_(id)
{
    setObjectName(QStringLiteral("caozuoyuan_add"));
    setWindowTitle(QStringLiteral("操作员添加"));
    setAttribute(Qt::WA_DeleteOnClose);
    user_ = new QLineEdit(this);
    user_->setObjectName(QStringLiteral("Edit1"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("Edit2"));
    password_->setEchoMode(QLineEdit::Password);
    repeat_ = new QLineEdit(this);
    repeat_->setObjectName(QStringLiteral("Edit3"));
    repeat_->setEchoMode(QLineEdit::Password);
    branch_ = new QComboBox(this);
    branch_->setObjectName(QStringLiteral("ComboBox1"));
    branch_->setEditable(true);
    branch_->setInsertPolicy(QComboBox::NoInsert);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("用户"), user_);
    form->addRow(QStringLiteral("密码"), password_);
    form->addRow(QStringLiteral("重复密码"), repeat_);
    form->addRow(QStringLiteral("部门"), branch_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    const auto b = addButtonRow(this, layout, {QStringLiteral("确定"), QStringLiteral("取消")});
    connect(b[0], &QPushButton::clicked, this, &Tcaozuoyuan_add::Button1Click);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
    load();
}

void Tcaozuoyuan_add::load()
{
    try {
        branch_->addItem(QStringLiteral("总部"));
        Query q(dm_.main(), QStringLiteral("select * from 分店 order by id"));
        q.open();
        for (; !q.eof(); q.next())
            branch_->addItem(q.str(QStringLiteral("分店")));
        branch_->setEditText(QString());
        if (editMode()) {
            q.setSql(QStringLiteral("select * from 登陆 where id=:id"));
            q.bindInt(QStringLiteral("id"), id_).open();
            user_->setText(q.str(QStringLiteral("用户")));
            branch_->setEditText(q.str(QStringLiteral("部门")));
            // The administrator keeps his name.
            user_->setReadOnly(q.str(QStringLiteral("用户")) == QStringLiteral("admin"));
        }
    } catch (const DbError &e) {
        Msg::error(this, e.text);
    }
}

void Tcaozuoyuan_add::Button1Click()
{
    const QString name = user_->text();
    const QString branch = branch_->currentText();
    if (!editMode() && name.isEmpty()) {
        Msg::info(this, QStringLiteral("请输入用户名"));
        return;
    }
    if (password_->text().isEmpty()) {
        Msg::info(this, QStringLiteral("请输入密码"));
        return;
    }
    if (password_->text() != repeat_->text()) {
        Msg::info(this, QStringLiteral("两次密码输入的不一致！！"));
        return;
    }
    if (editMode() && branch.isEmpty()) {
        Msg::info(this, QStringLiteral("请选择权限！！"));
        return;
    }
    try {
        // Two operators of one name would make the login ambiguous, in either mode.
        Query q(dm_.main(), QStringLiteral("select * from 登陆 where 用户=:用户"));
        q.bindText(QStringLiteral("用户"), name).open();
        for (; !q.eof(); q.next())
            if (!editMode() || q.integer(QStringLiteral("id")) != id_) {
                Msg::info(this, QStringLiteral("此用户名已经存在！！"));
                return;
            }
        const QString hash = hashPassword(password_->text());
        if (!editMode()) {
            Query ins(
                dm_.main(),
                QStringLiteral(
                    "insert into 登陆 (用户,密码,部门,right1,right2,right3,right4,right5,right6,right7,right8,right9) "
                    "values (:用户,:密码,:部门,:right1,:right2,:right3,:right4,:right5,:right6,:right7,:right8,:right9)"));
            ins.bindText(QStringLiteral("用户"), name)
                .bindText(QStringLiteral("密码"), hash)
                .bindText(QStringLiteral("部门"), branch);
            for (int i = 1; i <= 9; ++i)
                ins.bindText(QStringLiteral("right%1").arg(i), QString(20, QLatin1Char('1')));
            ins.exec();
            accept();
            return;
        }
        Query upd(dm_.main(),
                  QStringLiteral("update 登陆 set 用户=:用户 ,部门=:部门,密码=:密码 where id=:id"));
        upd.bindText(QStringLiteral("用户"), name)
            .bindText(QStringLiteral("部门"), branch)
            .bindText(QStringLiteral("密码"), hash)
            .bindInt(QStringLiteral("id"), id_)
            .exec();
    } catch (const DbError &e) {
        Msg::error(this, e.text);
        return;
    }
    Msg::info(this, QStringLiteral("修改完毕"));
    accept();
}
