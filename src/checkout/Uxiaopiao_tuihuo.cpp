#include "checkout/Uxiaopiao_tuihuo.h"

#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui {
using namespace db;
using namespace core;

namespace {
enum Column { Name, Size, Color, Paid, Sold, Returnable, Back, ColumnCount };
}

TFxiaopiao_tuihuo::TFxiaopiao_tuihuo(Connection &main, QWidget *parent) : QDialog(parent), main_(main)
{
    setObjectName(QStringLiteral("Fxiaopiao_tuihuo"));
    setWindowTitle(QStringLiteral("按小票退货"));
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("EditReceipt"));
    number_->setPlaceholderText(QStringLiteral("输入或扫描小票号，回车"));
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("小票号"), this));
    top->addWidget(number_, 1);
    about_ = new QLabel(this);
    about_->setObjectName(QStringLiteral("LabelReceipt"));
    about_->setWordWrap(true);
    lines_ = new QTableWidget(0, ColumnCount, this);
    lines_->setObjectName(QStringLiteral("GridLines"));
    lines_->setHorizontalHeaderLabels({QStringLiteral("商品名称"), QStringLiteral("尺码"), QStringLiteral("颜色"),
                                       QStringLiteral("实付单价"), QStringLiteral("已售"), QStringLiteral("可退"),
                                       QStringLiteral("退货数量")});
    lines_->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    lines_->verticalHeader()->hide();
    lines_->setSelectionBehavior(QAbstractItemView::SelectItems);
    lines_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(QStringLiteral("按小票退货"), this));
    layout->addLayout(top);
    layout->addWidget(about_);
    layout->addWidget(lines_, 1);
    layout->addWidget(new QLabel(QStringLiteral("在“退货数量”一列输入件数；全部退货:F3    确定:F5    取消:Esc"), this));
    const auto b = addButtonRow(this, layout,
                                {QStringLiteral("全部退货"), QStringLiteral("确定"), QStringLiteral("取消")});
    b[0]->setObjectName(QStringLiteral("ButtonAll"));
    b[1]->setObjectName(QStringLiteral("ButtonOk"));
    for (QPushButton *button : b)
        button->setAutoDefault(false);
    connect(b[0], &QPushButton::clicked, this, &TFxiaopiao_tuihuo::returnAll);
    connect(b[1], &QPushButton::clicked, this, &TFxiaopiao_tuihuo::confirm);
    connect(b[2], &QPushButton::clicked, this, &QDialog::reject);
    connect(number_, &QLineEdit::returnPressed, this, &TFxiaopiao_tuihuo::loadReceipt);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, &TFxiaopiao_tuihuo::returnAll);
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this, &TFxiaopiao_tuihuo::confirm);
    resize(760, 420);
}

void TFxiaopiao_tuihuo::prepare()
{
    receipt_.reset();
    number_->clear();
    about_->clear();
    lines_->setRowCount(0);
    number_->setFocus();
}

void TFxiaopiao_tuihuo::loadReceipt()
{
    receipt_.reset();
    lines_->setRowCount(0);
    about_->clear();
    Msg::attempt(this, [this] { receipt_ = readReturnableReceipt(main_, number_->text()); });
    if (!receipt_) {
        number_->selectAll();
        return;
    }
    showReceipt();
}

static QTableWidgetItem *shown(const QString &text, bool editable = false)
{
    auto *item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

void TFxiaopiao_tuihuo::showReceipt()
{
    const ReturnableReceipt &r = *receipt_;
    QStringList paid;
    const std::pair<const char *, Money> ways[] = {{"储值", r.paid.stored}, {"签单", r.paid.signedCredit},
                                                   {"信用卡", r.paid.card},  {"现金", r.paid.cash},
                                                   {"代金卷", r.paid.voucher}};
    for (const auto &[name, amount] : ways)
        if (!amount.isZero())
            paid << QStringLiteral("%1 %2").arg(QString::fromUtf8(name), amount.toString());
    QString member = r.memberCard.isEmpty() ? QStringLiteral("无") : r.memberCard;
    if (!r.memberCard.isEmpty() && !r.memberFound)
        member += QStringLiteral("（该会员已删除，储值部分退现金）");
    about_->setText(QStringLiteral("%1    %2    金额 %3    付款：%4    会员：%5")
                        .arg(r.number, r.at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), r.due.toString(),
                             paid.join(QStringLiteral("，")), member));
    lines_->setRowCount(int(r.lines.size()));
    for (int i = 0; i < r.lines.size(); ++i) {
        const ReturnableLine &l = r.lines[i];
        lines_->setItem(i, Name, shown(l.goodsName));
        lines_->setItem(i, Size, shown(l.size));
        lines_->setItem(i, Color, shown(l.color));
        lines_->setItem(i, Paid, shown(l.price.toString()));
        lines_->setItem(i, Sold, shown(l.sold.toString()));
        lines_->setItem(i, Returnable, shown(l.returnable.toString()));
        lines_->setItem(i, Back, shown(QStringLiteral("0"), l.returnable > Quantity()));
    }
    for (int i = 0; i < r.lines.size(); ++i)
        if (r.lines[i].returnable > Quantity()) {
            lines_->setCurrentCell(i, Back);
            break;
        }
    lines_->setFocus();
}

void TFxiaopiao_tuihuo::returnAll()
{
    if (!receipt_)
        return;
    for (int i = 0; i < receipt_->lines.size(); ++i)
        lines_->item(i, Back)->setText(receipt_->lines[i].returnable.toString());
}

ReturnPicks TFxiaopiao_tuihuo::picks() const
{
    ReturnPicks out;
    for (int i = 0; i < receipt_->lines.size(); ++i) {
        const ReturnableLine &l = receipt_->lines[i];
        const QString typed = lines_->item(i, Back)->text().trimmed();
        const std::optional<Quantity> q = Quantity::tryParse(typed.isEmpty() ? QStringLiteral("0") : typed);
        if (!q || *q < Quantity())
            throw Refusal(QStringLiteral("%1（%2 %3）的退货数量“%4”不是件数").arg(l.goodsName, l.size, l.color, typed));
        if (*q > l.returnable)
            throw Refusal(QStringLiteral("%1（%2 %3）最多可退 %4 件").arg(l.goodsName, l.size, l.color,
                                                                     l.returnable.toString()));
        out.append({l, *q});
    }
    return out;
}

void TFxiaopiao_tuihuo::confirm()
{
    if (!receipt_) {
        loadReceipt();
        return;
    }
    // A quantity still being typed counts: its editor hands it over when it loses the focus.
    if (QWidget *editor = QApplication::focusWidget(); editor && lines_->isAncestorOf(editor))
        editor->clearFocus();
    if (Msg::attempt(this, [this] { take_(*receipt_, picks()); }))
        accept();
}

} // namespace ui
