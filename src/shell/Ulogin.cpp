#include "Ulogin.h"

#include "MessageBox.h"
#include "OperatorContext.h"
#include "Query.h"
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
    auto *ok = new QPushButton(QStringLiteral("登陆"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setAutoDefault(false);
    auto *quit = new QPushButton(QStringLiteral("退出"), this);
    quit->setObjectName(QStringLiteral("Button2"));
    quit->setAutoDefault(false);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("用户名"), user_);
    form->addRow(QStringLiteral("密码"), password_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(quit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TFlogin::Button1Click);
    connect(password_, &QLineEdit::returnPressed, this, &TFlogin::Button1Click);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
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
        if (q.str(QStringLiteral("密码")) != password_->text()) {
            Msg::info(this, QStringLiteral("密码错误！！"));
            return;
        }
        ctx_.operatorName = user_->currentText();
        ctx_.department = q.str(QStringLiteral("部门"));
    } catch (const DbError &e) {
        Msg::error(this, e.text);
        return;
    }
    if (main_)
        main_->setOperatorStatus(ctx_.operatorName);
    accept();
}
