#include "shell/Ulogin.h"

#include "core/OperatorContext.h"
#include "core/Operators.h"
#include "core/ShopSettings.h"
#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ui {
using namespace db;
using namespace core;

TFlogin::TFlogin(TDM &dm, OperatorContext &ctx, QWidget *parent) : QDialog(parent), dm_(dm), ctx_(ctx)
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
    Msg::attempt(this, [this] { user_->addItems(operatorNames(dm_.main())); });
    setComboText(user_, QStringLiteral("admin"));
}

void TFlogin::Button1Click()
{
    if (!Msg::attempt(this, [this] { logIn(dm_.main(), user_->currentText(), password_->text(), ctx_); }))
        return;
    loadShopSettings(ctx_, dm_.paths().config(QStringLiteral("sz.ini")));
    Msg::setTitle(ctx_.programTitle);
    emit loggedIn();
    accept();
}

} // namespace ui
