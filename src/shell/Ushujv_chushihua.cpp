#include "shell/Ushujv_chushihua.h"

#include "core/DataReset.h"
#include "core/ShopSettings.h"
#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ui {
using namespace db;
using namespace core;

TFshujv_chushihua::TFshujv_chushihua(TDM &dm, QWidget *parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("shujv_chushihua"));
    setWindowTitle(QStringLiteral("数据初始化"));
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("Edit1"));
    code_->setEchoMode(QLineEdit::Password);
    members_ = new QCheckBox(QStringLiteral("会员资料"), this);
    members_->setObjectName(QStringLiteral("CheckBox1"));
    stock_ = new QCheckBox(QStringLiteral("库存信息"), this);
    stock_->setObjectName(QStringLiteral("CheckBox2"));
    goods_ = new QCheckBox(QStringLiteral("商品信息"), this);
    goods_->setObjectName(QStringLiteral("CheckBox3"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("初始化密码"), code_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (auto *c : {members_, stock_, goods_})
        layout->addWidget(c);
    const auto b = addButtonRow(this, layout, {QStringLiteral("确定"), QStringLiteral("取消")});
    connect(b[0], &QPushButton::clicked, this, &TFshujv_chushihua::Button1Click);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
}

void TFshujv_chushihua::showEvent(QShowEvent *e)
{
    // Every showing starts empty: a second reset is never one click away.
    code_->clear();
    for (auto *c : {members_, stock_, goods_})
        c->setChecked(false);
    QDialog::showEvent(e);
    code_->setFocus();
}

void TFshujv_chushihua::Button1Click()
{
    if (code_->text() != dataResetCode(dm_.paths().config(QStringLiteral("sz.ini")))) {
        Msg::info(this, QStringLiteral("初始化密码错误"));
        return;
    }
    if (!Msg::confirm(this, QStringLiteral("确实要初始化吗？")))
        return;
    if (Msg::attempt(this, [this] {
            resetBusinessData(dm_.main(), {members_->isChecked(), stock_->isChecked(), goods_->isChecked()});
        }))
        Msg::info(this, QStringLiteral("初始化完毕，请退出软件重新登录"));
}

} // namespace ui
