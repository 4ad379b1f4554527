#include "Ulogin.h"

#include "DialogParts.h"
#include "MessageBox.h"
#include "OperatorContext.h"
#include "Passwords.h"
#include "Query.h"
#include "ShopSettings.h"
#include "Udm.h"
#include "Umain.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TFlogin::TFlogin(TDM &dm, OperatorContext &ctx, TFmain *mainWindow, QWidget *parent)
    : QDialog(parent), dm_(dm), ctx_(ctx), main_(mainWindow)
{
    setObjectName(QStringLiteral("Flogin"));
    setWindowTitle(QStringLiteral("登陆"));
    user_ = new QComboBox(this);
    user_->setObjectName(QStringLiteral("ComboBox1"));
    user_->setEditable(true);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("Edit1"));
    password_->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("用户名"), user_);
    form->addRow(QStringLiteral("密码"), password_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    const auto b = addButtonRow(this, layout, {QStringLiteral("登陆"), QStringLiteral("退出")});
    connect(b[0], &QPushButton::clicked, this, &TFlogin::Button1Click);
    connect(password_, &QLineEdit::returnPressed, this, &TFlogin::Button1Click);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
}

void TFlogin::showEvent(QShowEvent *e)
{
    loadOperators();
    QDialog::showEvent(e);
    password_->setFocus();
}

void TFlogin::loadOperators()
{
    user_->clear();
    try {
        Query q(dm_.main(), QStringLiteral("select * from 登陆"));
        q.open();
        for (; !q.eof(); q.next())
            user_->addItem(q.str(QStringLiteral("用户")));
    } catch (const DbError &e) {
        Msg::error(this, e.text);
    }
    user_->setEditText(QStringLiteral("admin"));
}

void TFlogin::Button1Click()
{
    try {
        Query q(dm_.main(), QStringLiteral("select * from 登陆 where 用户=:nm"));
        q.bindText(QStringLiteral("nm"), user_->currentText()).open();
        if (q.eof()) {
            Msg::info(this, QStringLiteral("无此用户名！！"));
            return;
        }
        const QString stored = q.str(QStringLiteral("密码"));
        if (!verifyPassword(stored, password_->text())) {
            Msg::info(this, QStringLiteral("密码错误！！"));
            return;
        }
        if (!isPasswordHash(stored)) {
            // A password an older database kept in the clear is hashed now that it was typed.
            Query upd(dm_.main(), QStringLiteral("update 登陆 set 密码=:密码 where id=:id"));
            upd.bindText(QStringLiteral("密码"), hashPassword(password_->text()))
                .bindInt(QStringLiteral("id"), q.integer(QStringLiteral("id")))
                .exec();
        }
        ctx_.operatorName = user_->currentText();
        ctx_.department = q.str(QStringLiteral("部门"));
        ctx_.right1 = q.str(QStringLiteral("right1"));
        ctx_.right2 = q.str(QStringLiteral("right2"));
        ctx_.right3 = q.str(QStringLiteral("right3"));
        ctx_.right4 = q.str(QStringLiteral("right4"));
        ctx_.right5 = q.str(QStringLiteral("right5"));
    } catch (const DbError &e) {
        Msg::error(this, e.text);
        return;
    }
    loadShopSettings(ctx_, dm_.paths().config(QStringLiteral("sz.ini")));
    Msg::setTitle(ctx_.programTitle);
    if (main_) {
        main_->setOperatorStatus(ctx_.operatorName);
        main_->applyRights();
        main_->setHelpMenuVisible(!ctx_.companyShortName.isEmpty());
    }
    accept();
}
