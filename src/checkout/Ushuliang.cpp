#include "checkout/Ushuliang.h"

#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TFshuliang::TFshuliang(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Fshuliang"));
    setWindowTitle(QStringLiteral("修改数量"));
    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("Edit1"));
    box_->setAlignment(Qt::AlignRight);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("数量："), this));
    row->addWidget(box_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    const auto b = addButtonRow(this, layout, {QStringLiteral("确定"), QStringLiteral("取消")});
    connect(b[0], &QPushButton::clicked, this, &TFshuliang::Button1Click);
    connect(b[1], &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        result_ = Quantity();
        QDialog::reject();
    });
    connect(box_, &QLineEdit::returnPressed, this, &TFshuliang::Button1Click);
}

void TFshuliang::prepare(Quantity current)
{
    given_ = current;
    result_ = current;
    cancelled_ = false;
    box_->setText(current.toString());
    box_->selectAll();
    box_->setFocus();
}

void TFshuliang::Button1Click()
{
    Quantity q;
    try {
        q = Quantity::parseTyped(box_->text());
    } catch (const MoneyError &e) {
        Msg::info(this, QStringLiteral("数量：") + e.text);
        return;
    }
    if (q <= Quantity()) {
        Msg::info(this, QStringLiteral("退货数量不能小于等于0"));
        return;
    }
    result_ = q;
    accept();
}

void TFshuliang::reject()
{
    if (!cancelled_)
        result_ = given_;
    QDialog::reject();
}

} // namespace ui
