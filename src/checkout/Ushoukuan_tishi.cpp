#include "checkout/Ushoukuan_tishi.h"

#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ui {
using namespace db;

TFshoukuan_tishi::TFshoukuan_tishi(TDM &dm, QWidget *parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("Fshoukuan_tishi"));
    setWindowTitle(QStringLiteral("收款提示："));
    QFont big = font();
    big.setPointSize(big.pointSize() + 6);
    auto box = [this, &big](const QString &name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setAlignment(Qt::AlignRight);
        e->setFont(big);
        return e;
    };
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->setFocusPolicy(Qt::NoFocus);

    auto *cashPage = new QWidget(pages_);
    auto *cf = new QFormLayout(cashPage);
    tendered_ = box(QStringLiteral("Edit1"));
    change_ = box(QStringLiteral("Edit2"));
    change_->setReadOnly(true);
    change_->setFocusPolicy(Qt::NoFocus);
    cf->addRow(QStringLiteral("收取："), tendered_);
    cf->addRow(QStringLiteral("找零："), change_);
    pages_->addTab(cashPage, QStringLiteral("收现金F1"));

    auto *signedPage = new QWidget(pages_);
    auto *sf = new QFormLayout(signedPage);
    signer_ = box(QStringLiteral("Edit3"));
    signer_->setAlignment(Qt::AlignLeft);
    sf->addRow(QStringLiteral("签单人签字"), signer_);
    pages_->addTab(signedPage, QStringLiteral("签单F2"));

    auto *combinedPage = new QWidget(pages_);
    auto *mf = new QFormLayout(combinedPage);
    cash_ = box(QStringLiteral("Edit4"));
    voucher_ = box(QStringLiteral("Edit5"));
    stored_ = box(QStringLiteral("Edit6"));
    card_ = box(QStringLiteral("Edit7"));
    // Only digits and the point: a letter typed here is ignored, as the cashier expects.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this);
    for (QLineEdit *e : {cash_, voucher_, stored_, card_}) {
        e->setValidator(digits);
        connect(e, &QLineEdit::textChanged, this, &TFshoukuan_tishi::updateCombinedChange);
    }
    mf->addRow(QStringLiteral("现    金"), cash_);
    mf->addRow(QStringLiteral("代 金 卷"), voucher_);
    mf->addRow(QStringLiteral("储值支付"), stored_);
    mf->addRow(QStringLiteral("信 用 卡"), card_);
    combinedChange_ = new QLabel(combinedPage);
    combinedChange_->setObjectName(QStringLiteral("Label1"));
    combinedChange_->setFont(big);
    mf->addRow(combinedChange_);
    pages_->addTab(combinedPage, QStringLiteral("联合结账F3"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    const auto b = addButtonRow(this, layout, {QStringLiteral("确定"), QStringLiteral("取消")});
    connect(b[0], &QPushButton::clicked, this, &TFshoukuan_tishi::Button1Click);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(tendered_, &QLineEdit::textChanged, this, &TFshoukuan_tishi::updateCashChange);
    connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
        QLineEdit *first[] = {tendered_, signer_, cash_};
        first[i]->setFocus();
        first[i]->selectAll();
    });
    resize(420, 300);
}

void TFshoukuan_tishi::prepare(Money due, const QString &memberCard, const QString &totalText)
{
    due_ = due;
    card_text_ = memberCard;
    confirmed_ = false;
    payment_ = RetailPayment();
    setWindowTitle(QStringLiteral("收款提示：合计：%1元").arg(totalText));
    pages_->setCurrentIndex(0);
    tendered_->setText(due.toString());
    change_->setText(QStringLiteral("0"));
    signer_->clear();
    for (QLineEdit *e : {cash_, voucher_, stored_, card_})
        e->setText(QStringLiteral("0"));
    tendered_->selectAll();
    tendered_->setFocus();
}

void TFshoukuan_tishi::updateCashChange()
{
    // The change follows every key; a figure too large to reckon with shows none, and 确定 says
    // why.
    const auto t = Money::tryParse(tendered_->text());
    QString change;
    if (t) {
        try {
            change = (*t - due_).toString();
        } catch (const MoneyError &) {
        }
    }
    change_->setText(change);
}

void TFshoukuan_tishi::updateCombinedChange()
{
    try {
        Money sum;
        for (QLineEdit *e : {cash_, voucher_, stored_, card_}) {
            const auto m = Money::tryParse(e->text());
            if (!m)
                return;
            sum += *m;
        }
        combinedChange_->setText(QStringLiteral("找 零 ：%1元").arg((sum - due_).toString()));
    } catch (const MoneyError &) {
        combinedChange_->clear();
    }
}

bool TFshoukuan_tishi::read(QLineEdit *box, const QString &label, Money *out)
{
    try {
        *out = Money::parseTyped(box->text());
        return true;
    } catch (const MoneyError &e) {
        Msg::info(this, label + QStringLiteral("：") + e.text);
        box->setFocus();
        box->selectAll();
        return false;
    }
}

void TFshoukuan_tishi::Button1Click()
{
    RetailPayment p;
    switch (pages_->currentIndex()) {
    case 0:
        p.page = RetailPayment::Page::Cash;
        if (!read(tendered_, QStringLiteral("收取"), &p.tendered))
            return;
        try {
            p.change = p.tendered - due_;
        } catch (const MoneyError &e) {
            Msg::info(this, QStringLiteral("收取：") + e.text);
            tendered_->setFocus();
            tendered_->selectAll();
            return;
        }
        break;
    case 1:
        p.page = RetailPayment::Page::Signed;
        p.signer = signer_->text();
        tendered_->setText(QStringLiteral("0"));
        change_->setText(QStringLiteral("0"));
        break;
    default: {
        p.page = RetailPayment::Page::Combined;
        tendered_->setText(QStringLiteral("0"));
        change_->setText(QStringLiteral("0"));
        for (QLineEdit *e : {cash_, voucher_, stored_, card_})
            if (e->text().trimmed().isEmpty())
                e->setText(QStringLiteral("0"));
        if (!read(cash_, QStringLiteral("现金"), &p.cash)
            || !read(voucher_, QStringLiteral("代金卷"), &p.voucher)
            || !read(stored_, QStringLiteral("储值支付"), &p.stored)
            || !read(card_, QStringLiteral("信用卡"), &p.card))
            return;
        try {
            p.change = std::max(Money(), p.cash + p.voucher + p.stored + p.card - due_);
        } catch (const MoneyError &e) {
            Msg::info(this, QStringLiteral("联合结账：") + e.text);
            return;
        }
        try {
            checkCombinedPayment(dm_.main(), card_text_, due_, p);
        } catch (const AppError &e) {
            // A database that cannot say the balance stops the prompt as a refusal does.
            Msg::info(this, e.text);
            return;
        }
        break;
    }
    }
    payment_ = p;
    confirmed_ = true;
    accept();
}

void TFshoukuan_tishi::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F1: pages_->setCurrentIndex(0); return;
    case Qt::Key_F2: pages_->setCurrentIndex(1); return;
    case Qt::Key_F3: pages_->setCurrentIndex(2); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: Button1Click(); return;
    default: QDialog::keyPressEvent(e);
    }
}

} // namespace ui
