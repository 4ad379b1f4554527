#include "members/Uzhanghu_chongzhi.h"

#include "core/OperatorContext.h"

#include "core/Members.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {
using namespace core;

TFzhanghu_chongzhi::TFzhanghu_chongzhi(Connection &c, QWidget *parent) : QDialog(parent), c_(c)
{
    setObjectName(QStringLiteral("Fzhanghu_chongzhi"));
    setWindowTitle(QStringLiteral("帐户充值"));
    auto *layout = new QVBoxLayout(this);
    auto *info = new QGroupBox(QStringLiteral("客户信息"), this);
    auto *form = new QFormLayout(info);
    auto add = [&](const QString &label) {
        QLineEdit *e = field(label);
        form->addRow(label, e);
        return e;
    };
    type_ = add(QStringLiteral("客户类型"));
    region_ = add(QStringLiteral("客户地区"));
    name_ = add(QStringLiteral("客户姓名"));
    address_ = add(QStringLiteral("地    址"));
    phone_ = add(QStringLiteral("电    话"));
    number_ = add(QStringLiteral("客户编号"));
    card_ = add(QStringLiteral("会员卡号"));
    layout->addWidget(info);

    auto *money = new QFormLayout;
    balance_ = field(QStringLiteral("帐户余额"));
    money->addRow(QStringLiteral("帐户余额"), balance_);
    amount_ = new QLineEdit(this);
    amount_->setObjectName(QStringLiteral("Edit充值"));
    money->addRow(QStringLiteral("帐户充值"), amount_);
    layout->addLayout(money);

    const auto b = addButtonRow(this, layout, {QStringLiteral("充值"), QStringLiteral("返回")});
    recharge_ = b[0];
    connect(recharge_, &QPushButton::clicked, this, &TFzhanghu_chongzhi::Button1Click);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(amount_, &QLineEdit::returnPressed, this, [this] { recharge_->setFocus(); });
}

QLineEdit *TFzhanghu_chongzhi::field(const QString &label)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Edit") + QString(label).remove(QLatin1Char(' ')));
    e->setReadOnly(true);
    e->setMinimumWidth(220);
    return e;
}

void TFzhanghu_chongzhi::setMember(const RechargeMember &m)
{
    m_ = m;
    type_->setText(m.type);
    region_->setText(m.region);
    name_->setText(m.name);
    address_->setText(m.address);
    phone_->setText(m.phone);
    number_->setText(QString::number(m.id));
    card_->setText(m.card);
    balance_->setText(m.balance.isEmpty() ? QStringLiteral("0") : m.balance);
    amount_->setFocus();
}

void TFzhanghu_chongzhi::Button1Click()
{
    // The amount is a figure before anything is written.
    Recharge r;
    if (!Msg::attempt(this, [&] { r.amount = checkRechargeAmount(amount_->text()); })) {
        amount_->setFocus();
        return;
    }
    r.memberId = m_.id;
    r.name = m_.name;
    r.type = m_.type;
    r.region = m_.region;
    r.phone = m_.phone;
    r.at = clock();
    if (cashier) {
        r.operatorName = cashier->operatorName;
        r.workstation = cashier->workstation;
        r.branch = cashier->department;
    }
    if (!Msg::attempt(this, [&] { balance_->setText(postRecharge(c_, r).after.toString()); }))
        return;
    Msg::info(this, QStringLiteral("充值完毕"));
    amount_->setText(QStringLiteral("0"));
    accept();
}

} // namespace ui
