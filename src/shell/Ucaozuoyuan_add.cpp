#include "shell/Ucaozuoyuan_add.h"

#include "core/Lookups.h"
#include "core/Operators.h"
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
    Msg::attempt(this, [this] {
        branch_->addItem(QStringLiteral("总部"));
        branch_->addItems(lookupList(dm_.main(), Lookup::Branches));
        setComboText(branch_, QString());
        if (editMode()) {
            const OperatorDraft stored = operatorDraft(dm_.main(), id_);
            user_->setText(stored.name);
            setComboText(branch_, stored.branch);
            // The administrator keeps his name.
            user_->setReadOnly(stored.name == QStringLiteral("admin"));
        }
    });
}

void Tcaozuoyuan_add::Button1Click()
{
    OperatorDraft d;
    d.id = editMode() ? id_ : -1;
    d.name = user_->text();
    d.password = password_->text();
    d.repeat = repeat_->text();
    d.branch = branch_->currentText();
    if (!Msg::attempt(this, [&] { saveOperator(dm_.main(), d); }))
        return;
    if (editMode())
        Msg::info(this, QStringLiteral("修改完毕"));
    accept();
}

} // namespace ui
