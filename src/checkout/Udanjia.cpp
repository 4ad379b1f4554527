#include "checkout/Udanjia.h"

#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

Tfdanjia::Tfdanjia(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fdanjia"));
    setWindowTitle(QStringLiteral("修改单价"));
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("Label2"));
    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("Edit1"));
    box_->setAlignment(Qt::AlignRight);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("商品名称："), name_);
    form->addRow(QStringLiteral("商品定价："), box_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    const auto b = addButtonRow(this, layout, {QStringLiteral("确定"), QStringLiteral("取消")});
    connect(b[0], &QPushButton::clicked, this, &Tfdanjia::Button1Click);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(box_, &QLineEdit::returnPressed, this, &Tfdanjia::Button1Click);
}

void Tfdanjia::prepare(Money price, const QString &goodsName)
{
    result_ = price;
    name_->setText(goodsName);
    box_->setText(price.toString());
    box_->selectAll();
    box_->setFocus();
}

void Tfdanjia::Button1Click()
{
    try {
        result_ = Money::parseTyped(box_->text());
    } catch (const MoneyError &e) {
        Msg::info(this, QStringLiteral("商品定价：") + e.text);
        return;
    }
    accept();
}

} // namespace ui
