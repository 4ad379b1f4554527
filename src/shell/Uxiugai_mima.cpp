#include "shell/Uxiugai_mima.h"

#include "core/OperatorContext.h"
#include "core/Operators.h"
#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ui {
using namespace db;
using namespace core;

Txiugai_mima::Txiugai_mima(TDM &dm, const OperatorContext &ctx, QWidget *parent)
    : QDialog(parent), dm_(dm), ctx_(ctx)
{
    setObjectName(QStringLiteral("xiugai_mima"));
    setWindowTitle(QStringLiteral("修改密码"));
    auto *form = new QFormLayout;
    QLineEdit **edits[] = {&old_, &new_, &repeat_};
    const char *captions[] = {"原始密码", "新密码", "密码验证"};
    for (int i = 0; i < 3; ++i) {
        *edits[i] = new QLineEdit(this);
        (*edits[i])->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        (*edits[i])->setEchoMode(QLineEdit::Password);
        form->addRow(QString::fromUtf8(captions[i]), *edits[i]);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    const auto b = addButtonRow(this, layout, {QStringLiteral("确定"), QStringLiteral("取消")});
    connect(b[0], &QPushButton::clicked, this, &Txiugai_mima::Button1Click);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
}

void Txiugai_mima::showEvent(QShowEvent *e)
{
    old_->clear();
    new_->clear();
    repeat_->clear();
    QDialog::showEvent(e);
    old_->setFocus();
}

void Txiugai_mima::Button1Click()
{
    if (!Msg::attempt(this, [this] {
            changePassword(dm_.main(), ctx_.operatorName, old_->text(), new_->text(), repeat_->text());
        }))
        return;
    Msg::info(this, QStringLiteral("密码修改成功！！"));
    accept();
}

} // namespace ui
