#include "checkout/Udazhe.h"

#include "core/SaleList.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {
using namespace core;

TFdazhe::TFdazhe(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Fdazhe"));
    setWindowTitle(QStringLiteral("单品打折"));
    auto box = [this](const QString &name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    rateBox_ = box(QStringLiteral("Edit1"));
    discountBox_ = box(QStringLiteral("Edit2"));
    receivableBox_ = box(QStringLiteral("Edit3"));
    auto *discount = new QGroupBox(QStringLiteral("打折"), this);
    auto *g = new QGridLayout(discount);
    g->addWidget(new QLabel(QStringLiteral("折扣率："), discount), 0, 0);
    g->addWidget(rateBox_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("%"), discount), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("折扣金额："), discount), 1, 0);
    g->addWidget(discountBox_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("元"), discount), 1, 2);
    auto *due = new QGroupBox(QStringLiteral("应收金额"), this);
    auto *d = new QGridLayout(due);
    d->addWidget(new QLabel(QStringLiteral("应收金额："), due), 0, 0);
    d->addWidget(receivableBox_, 0, 1);
    d->addWidget(new QLabel(QStringLiteral("元"), due), 0, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(discount);
    layout->addWidget(due);
    const auto b = addButtonRow(this, layout, {QStringLiteral("确定"), QStringLiteral("取消")});
    connect(b[0], &QPushButton::clicked, this, &TFdazhe::Button1Click);
    connect(b[1], &QPushButton::clicked, this, &TFdazhe::Button2Click);
    connect(rateBox_, &QLineEdit::returnPressed, this, [this] {
        if (fillFromRate())
            discountBox_->setFocus();
    });
    connect(discountBox_, &QLineEdit::returnPressed, this, [this] {
        if (fillFromDiscount())
            receivableBox_->setFocus();
    });
    connect(receivableBox_, &QLineEdit::returnPressed, this, &TFdazhe::Button1Click);
}

void TFdazhe::prepare(Money lineAmount)
{
    lineAmount_ = lineAmount;
    rate_ = Decimal::fromInt(100);
    rateBox_->clear();
    discountBox_->clear();
    receivableBox_->clear();
    rateBox_->setFocus();
}

bool TFdazhe::fillFromRate()
{
    if (rateBox_->text().trimmed().isEmpty())
        return true;
    try {
        const DiscountFigures f = discountFromRate(lineAmount_, Decimal::parseTyped(rateBox_->text()));
        discountBox_->setText(f.discount.toString());
        receivableBox_->setText(f.receivable.toString());
        return true;
    } catch (const MoneyError &e) {
        Msg::info(this, QStringLiteral("折扣率：") + e.text);
        rateBox_->setFocus();
        return false;
    }
}

bool TFdazhe::fillFromDiscount()
{
    if (discountBox_->text().trimmed().isEmpty())
        return true;
    try {
        const DiscountFigures f = discountFromAmount(lineAmount_, Money::parseTyped(discountBox_->text()));
        rateBox_->setText(f.rate.toString());
        receivableBox_->setText(f.receivable.toString());
        return true;
    } catch (const MoneyError &e) {
        Msg::info(this, QStringLiteral("折扣金额：") + e.text);
        discountBox_->setFocus();
        return false;
    }
}

void TFdazhe::Button1Click()
{
    if (rateBox_->text().trimmed().isEmpty()) {
        if (discountBox_->text().trimmed().isEmpty()) {
            Msg::info(this, QStringLiteral("请输入折扣率或折扣金额"));
            rateBox_->setFocus();
            return;
        }
        if (!fillFromDiscount())
            return;
    }
    if (!fillFromRate())
        return;
    rate_ = Decimal::parse(rateBox_->text());
    accept();
}

void TFdazhe::Button2Click()
{
    rate_ = Decimal::fromInt(100);
    reject();
}

} // namespace ui
