#include "checkout/Uchengpi_dazhe.h"

#include "shell/DialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TFchengpi_dazhe::TFchengpi_dazhe(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Fchengpi_dazhe"));
    setWindowTitle(QStringLiteral("成批打折"));
    rate_ = new QLineEdit(QStringLiteral("100"), this);
    rate_->setObjectName(QStringLiteral("Edit1"));
    rate_->setAlignment(Qt::AlignRight);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("整体打折："), this));
    row->addWidget(rate_);
    row->addWidget(new QLabel(QStringLiteral("%"), this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    const auto b = addButtonRow(this, layout, {QStringLiteral("确定"), QStringLiteral("取消")});
    connect(b[0], &QPushButton::clicked, this, &QDialog::accept);
    // 取消 leaves "0" behind: the till then changes nothing, now or at the next 确定.
    connect(b[1], &QPushButton::clicked, this, [this] {
        rate_->setText(QStringLiteral("0"));
        reject();
    });
    connect(rate_, &QLineEdit::returnPressed, this, &QDialog::accept);
}

void TFchengpi_dazhe::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The kept text is a suggestion: the first key typed replaces it ("90", never "10090").
    rate_->setFocus();
    rate_->selectAll();
}

std::optional<Decimal> TFchengpi_dazhe::rate() const
{
    if (rate_->text() == QLatin1String("0"))
        return std::nullopt;
    return Decimal::parseTyped(rate_->text());
}

} // namespace ui
