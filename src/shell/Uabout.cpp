#include "shell/Uabout.h"

#include "core/OperatorContext.h"
#include "shell/Umain.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ui {
using namespace core;

Tabout::Tabout(const OperatorContext &ctx, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("关于...."));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(ctx.programTitle, this);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title);
    auto *version = new QLabel(QStringLiteral("版本号：") + QString::fromLatin1(kProgramVersion), this);
    version->setObjectName(QStringLiteral("LabelVersion"));
    layout->addWidget(version);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("公司："), new QLabel(ctx.companyFullName, this));
    form->addRow(QStringLiteral("电话："), new QLabel(ctx.vendorPhone, this));
    form->addRow(QStringLiteral("QQ："), new QLabel(ctx.vendorQQ, this));
    form->addRow(QStringLiteral("EMAIL："), new QLabel(ctx.vendorEmail, this));
    auto *site = new QLabel(ctx.vendorWebsite, this);
    site->setTextInteractionFlags(Qt::TextBrowserInteraction);
    form->addRow(QStringLiteral("网站："), site);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace ui
