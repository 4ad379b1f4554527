#include "checkout/Ujiaoban.h"

#include "checkout/ReceiptPrinting.h"
#include "core/OperatorContext.h"
#include "core/PrintSwitches.h"
#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {
using namespace db;
using namespace core;

TFkaiban::TFkaiban(Connection &main, const OperatorContext &ctx, QWidget *parent)
    : QDialog(parent), main_(main), ctx_(ctx)
{
    setObjectName(QStringLiteral("Fkaiban"));
    setWindowTitle(QStringLiteral("开班"));
    float_ = new QLineEdit(QStringLiteral("0"), this);
    float_->setObjectName(QStringLiteral("EditFloat"));
    float_->setAlignment(Qt::AlignRight);
    float_->selectAll();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("%1 在工作站 %2 开始新的一班。\n请输入钱箱中的备用金：").arg(ctx.operatorName, ctx.workstation), this));
    layout->addWidget(float_);
    const auto b = addButtonRow(this, layout, {QStringLiteral("确定"), QStringLiteral("取消")});
    connect(b[0], &QPushButton::clicked, this, &TFkaiban::confirm);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(float_, &QLineEdit::returnPressed, this, &TFkaiban::confirm);
}

void TFkaiban::confirm()
{
    if (Msg::attempt(this, [this] {
            startShift(main_, ctx_.operatorName, ctx_.workstation, ctx_.department, Money::parseTyped(float_->text()));
        }))
        accept();
}

TFjiaoban::TFjiaoban(TDM &dm, const OperatorContext &ctx, QWidget *parent) : QDialog(parent), dm_(dm), ctx_(ctx)
{
    setObjectName(QStringLiteral("Fjiaoban"));
    setWindowTitle(QStringLiteral("交班"));
    pages_ = new QStackedWidget(this);
    pages_->addWidget(buildCount());
    pages_->addWidget(buildFigures());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(QStringLiteral("交班"), this));
    layout->addWidget(pages_);
    // F5 goes forward on either page, as it pays at the till.
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this, [this] {
        if (pages_->currentIndex() == 0)
            countDone();
        else
            confirm();
    });
    resize(460, 520);
}

QWidget *TFjiaoban::buildCount()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("请清点钱箱中的现金（按面额输入张数，或直接输入合计）："), page), 0, 0, 1, 3);
    const QList<Money> &denominations = cashDenominations();
    for (int i = 0; i < denominations.size(); ++i) {
        auto *box = new QLineEdit(page);
        box->setObjectName(QStringLiteral("EditNote%1").arg(i + 1));
        box->setAlignment(Qt::AlignRight);
        grid->addWidget(new QLabel(QStringLiteral("%1 元 ×").arg(denominations[i].toString()), page), i + 1, 0);
        grid->addWidget(box, i + 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("张"), page), i + 1, 2);
        connect(box, &QLineEdit::textEdited, this, [this] {
            sumNotes();
            try {
                total_->setText(count_.total().toString());
            } catch (const AppError &) {
                total_->clear(); // beyond any drawer: 确认点钞 says so
            }
        });
        // Enter moves down the notes, as a cashier counts them.
        connect(box, &QLineEdit::returnPressed, this, [this, i] {
            (i + 1 < notes_.size() ? static_cast<QWidget *>(notes_[i + 1]) : total_)->setFocus();
        });
        notes_ << box;
    }
    total_ = new QLineEdit(page);
    total_->setObjectName(QStringLiteral("EditCounted"));
    total_->setAlignment(Qt::AlignRight);
    connect(total_, &QLineEdit::returnPressed, this, &TFjiaoban::countDone);
    const int last = int(denominations.size()) + 1;
    grid->addWidget(new QLabel(QStringLiteral("实点现金合计"), page), last, 0);
    grid->addWidget(total_, last, 1);
    auto *done = new QPushButton(QStringLiteral("确认点钞 (F5)"), page);
    done->setObjectName(QStringLiteral("ButtonCounted"));
    done->setAutoDefault(false);
    connect(done, &QPushButton::clicked, this, &TFjiaoban::countDone);
    grid->addWidget(done, last + 1, 1);
    return page;
}

QWidget *TFjiaoban::buildFigures()
{
    auto *page = new QWidget(this);
    auto *v = new QVBoxLayout(page);
    figures_ = new QLabel(page);
    figures_->setObjectName(QStringLiteral("LabelFigures"));
    figures_->setTextFormat(Qt::RichText);
    v->addWidget(figures_, 1);
    const auto b = addButtonRow(page, v, {QStringLiteral("重新点钞"), QStringLiteral("确认交班 (F5)"), QStringLiteral("取消")});
    b[0]->setObjectName(QStringLiteral("ButtonRecount"));
    b[1]->setObjectName(QStringLiteral("ButtonHandOver"));
    for (QPushButton *button : b)
        button->setAutoDefault(false);
    connect(b[0], &QPushButton::clicked, this, &TFjiaoban::recount);
    connect(b[1], &QPushButton::clicked, this, &TFjiaoban::confirm);
    connect(b[2], &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

bool TFjiaoban::prepare()
{
    closed_.reset();
    shift_.reset();
    if (!Msg::attempt(this, [this] { shift_ = openShiftOf(dm_.main(), ctx_.operatorName, ctx_.workstation); }))
        return false;
    if (!shift_) {
        Msg::info(this, QStringLiteral("%1 在工作站 %2 没有当班记录").arg(ctx_.operatorName, ctx_.workstation));
        return false;
    }
    for (QLineEdit *box : notes_)
        box->clear();
    total_->clear();
    recount();
    return true;
}

void TFjiaoban::sumNotes()
{
    count_.pieces.clear();
    for (QLineEdit *box : notes_)
        count_.pieces << box->text().trimmed().toLongLong();
}

void TFjiaoban::countDone()
{
    for (QLineEdit *box : notes_) {
        const QString t = box->text().trimmed();
        if (!t.isEmpty() && (t.toLongLong() < 0 || QString::number(t.toLongLong()) != t)) {
            Msg::info(this, QStringLiteral("张数“%1”不是整数").arg(t));
            box->setFocus();
            return;
        }
    }
    sumNotes();
    // Without notes the count is the sum typed straight into 实点现金合计.
    if (std::all_of(count_.pieces.begin(), count_.pieces.end(), [](qint64 n) { return n == 0; }))
        count_.pieces.clear();
    else if (!Msg::attempt(this, [this] { total_->setText(count_.total().toString()); }))
        return;
    if (!Msg::attempt(this, [this] {
            const QString typed = total_->text().trimmed();
            counted_ = Money::parseTyped(typed.isEmpty() ? QStringLiteral("0") : typed);
        }))
        return;
    // Only now the till's own figures: the count was made without them.
    Msg::attempt(this, [this] { shift_ = openShiftOf(dm_.main(), ctx_.operatorName, ctx_.workstation); });
    if (!shift_)
        return;
    const ShiftFigures &f = shift_->figures;
    const Money overShort = counted_ - f.expectedCash();
    QString rows;
    const auto row = [&rows](const QString &name, const QString &value, bool bold = false) {
        rows += QStringLiteral("<tr><td>%1</td><td align=right>%2</td></tr>")
                    .arg(name, bold ? QStringLiteral("<b>%1</b>").arg(value) : value);
    };
    row(QStringLiteral("开班时间"), shift_->openedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    row(QStringLiteral("销售单数 / 退货单数"), QStringLiteral("%1 / %2").arg(f.receipts).arg(f.returns));
    row(QStringLiteral("销售金额 / 退货金额"), f.sales.toString() + QStringLiteral(" / ") + f.returned.toString());
    row(QStringLiteral("现金"), f.taken.cash.toString());
    row(QStringLiteral("储值卡"), f.taken.stored.toString());
    row(QStringLiteral("信用卡"), f.taken.card.toString());
    row(QStringLiteral("代金卷"), f.taken.voucher.toString());
    row(QStringLiteral("签单"), f.taken.signedCredit.toString());
    row(QStringLiteral("充值收现"), f.rechargeCash.toString());
    row(QStringLiteral("备用金"), f.openingFloat.toString());
    row(QStringLiteral("应有现金"), f.expectedCash().toString(), true);
    row(QStringLiteral("实点现金"), counted_.toString(), true);
    // A shortage is what a shop owner looks for first.
    row(QStringLiteral("长短款"),
        overShort < Money() ? QStringLiteral("<font color=red>%1</font>").arg(overShortText(overShort))
                            : overShortText(overShort),
        true);
    figures_->setText(QStringLiteral("<table width=100% cellpadding=3>%1</table>").arg(rows));
    pages_->setCurrentIndex(1);
}

void TFjiaoban::recount()
{
    pages_->setCurrentIndex(0);
    notes_.first()->setFocus();
}

void TFjiaoban::confirm()
{
    if (!shift_)
        return;
    Shift closed;
    if (!Msg::attempt(this, [&] { closed = handOver(dm_.main(), shift_->id, counted_, count_.text()); }))
        return;
    closed_ = closed;
    QString said = QStringLiteral("交班完毕。长短款：%1").arg(closed.overShort.toString());
    // The till's print switches hold for the report too; it can be printed again from the
    // shifts' history.
    const PrintSwitches sw = readPrintSwitches(dm_.paths().config(QStringLiteral("tsyq.ini")));
    if (sw.print) {
        const ReceiptPrintResult printed = printShiftReport(dm_, ctx_, closed, ReceiptTarget::forTill(sw.preview, this));
        if (!printed.ok)
            said += QStringLiteral("\n交班报表没有打印：") + printed.error;
    }
    Msg::info(this, said);
    accept();
}

} // namespace ui
