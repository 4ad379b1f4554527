#include "checkout/Ujiaoban_jilu.h"

#include "checkout/ReceiptPrinting.h"
#include "checkout/Uxiaopiao_sheji.h"
#include "core/Lookups.h"
#include "core/OperatorContext.h"
#include "core/Operators.h"
#include "db/Udm.h"
#include "shell/DateBox.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace ui {
using namespace db;
using namespace core;

namespace {
const QString kAll = QStringLiteral("（全部）");

// An .xlsx file to write, chosen by the person; "" when cancelled.
QString chooseXlsx(QWidget *parent, const QString &name)
{
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("导出到excel"),
                                                QDir::home().filePath(name + QStringLiteral(".xlsx")),
                                                QStringLiteral("Excel 工作簿 (*.xlsx)"));
    if (!path.isEmpty() && !path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    return path;
}
} // namespace

TFjiaoban_jilu::TFjiaoban_jilu(TDM &dm, const OperatorContext &ctx, QWidget *parent)
    : QDialog(parent), dm_(dm), ctx_(ctx)
{
    setObjectName(QStringLiteral("Fjiaoban_jilu"));
    setWindowTitle(QStringLiteral("交班记录"));
    from_ = new DateBox(QStringLiteral("从"), this);
    from_->setObjectName(QStringLiteral("DateFrom"));
    to_ = new DateBox(QStringLiteral("到"), this);
    to_->setObjectName(QStringLiteral("DateTo"));
    operator_ = new QComboBox(this);
    operator_->setObjectName(QStringLiteral("ComboOperator"));
    branch_ = new QComboBox(this);
    branch_->setObjectName(QStringLiteral("ComboBranch"));
    auto *top = new QHBoxLayout;
    for (auto [caption, w] : std::initializer_list<std::pair<const char *, QWidget *>>{
             {"从", from_}, {"到", to_}, {"操作员", operator_}, {"分店", branch_}}) {
        top->addWidget(new QLabel(QString::fromUtf8(caption), this));
        top->addWidget(w);
    }
    auto *find = new QPushButton(QStringLiteral("查询"), this);
    find->setObjectName(QStringLiteral("ButtonSearch"));
    top->addWidget(find);
    top->addStretch();
    grid_ = new QTableWidget(0, 12, this);
    grid_->setObjectName(QStringLiteral("GridShifts"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("操作员"), QStringLiteral("工作站"), QStringLiteral("开班时间"),
                                      QStringLiteral("交班时间"), QStringLiteral("单数"), QStringLiteral("销售金额"),
                                      QStringLiteral("退货金额"), QStringLiteral("现金"), QStringLiteral("应有现金"),
                                      QStringLiteral("实点现金"), QStringLiteral("长短款"), QStringLiteral("备注")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(QStringLiteral("交班记录"), this));
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    const auto b = addButtonRow(this, layout,
                                {QStringLiteral("重打报表"), QStringLiteral("添加备注"), QStringLiteral("导出Excel"),
                                 QStringLiteral("日结"), QStringLiteral("设计报表"), QStringLiteral("关闭")});
    const char *names[] = {"ButtonReprint", "ButtonNote", "ButtonExport", "ButtonDayClose", "ButtonDesign", "ButtonClose"};
    for (int i = 0; i < b.size(); ++i)
        b[i]->setObjectName(QString::fromLatin1(names[i]));
    connect(find, &QPushButton::clicked, this, &TFjiaoban_jilu::search);
    connect(b[0], &QPushButton::clicked, this, &TFjiaoban_jilu::reprint);
    connect(b[1], &QPushButton::clicked, this, &TFjiaoban_jilu::addNote);
    connect(b[2], &QPushButton::clicked, this, &TFjiaoban_jilu::exportList);
    connect(b[3], &QPushButton::clicked, this, &TFjiaoban_jilu::showDayClose);
    connect(b[4], &QPushButton::clicked, this, &TFjiaoban_jilu::designReport);
    connect(b[5], &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 600);
}

void TFjiaoban_jilu::showEvent(QShowEvent *e)
{
    from_->setDate(QDate::currentDate());
    to_->setDate(QDate::currentDate());
    Msg::attempt(this, [this] {
        operator_->clear();
        operator_->addItem(kAll);
        operator_->addItems(operatorNames(dm_.main()));
        branch_->clear();
        branch_->addItem(kAll);
        branch_->addItems(lookupList(dm_.main(), Lookup::Branches));
        branch_->setCurrentText(ctx_.department);
    });
    QDialog::showEvent(e);
    search();
}

void TFjiaoban_jilu::search()
{
    if (!from_->check() || !to_->check())
        return;
    const QString op = operator_->currentText() == kAll ? QString() : operator_->currentText();
    const QString branch = branch_->currentText() == kAll ? QString() : branch_->currentText();
    if (!Msg::attempt(this, [&] { shifts_ = shiftsBetween(dm_.main(), from_->date(), to_->date(), op); }))
        return;
    shifts_.erase(std::remove_if(shifts_.begin(), shifts_.end(),
                                 [&](const Shift &s) { return !branch.isEmpty() && s.branch != branch; }),
                  shifts_.end());
    grid_->setRowCount(int(shifts_.size()));
    const auto when = [](const QDateTime &t) {
        return t.isValid() ? t.toString(QStringLiteral("MM-dd hh:mm")) : QStringLiteral("当班");
    };
    for (int r = 0; r < shifts_.size(); ++r) {
        const Shift &s = shifts_[r];
        const ShiftFigures &f = s.figures;
        const QString cells[] = {s.operatorName, s.workstation, when(s.openedAt), when(s.closedAt),
                                 QString::number(f.receipts), f.sales.toString(), f.returned.toString(),
                                 f.taken.cash.toString(), f.expectedCash().toString(),
                                 s.isOpen() ? QString() : s.counted.toString(),
                                 s.isOpen() ? QString() : overShortText(s.overShort), s.note};
        for (int c = 0; c < 12; ++c)
            grid_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    grid_->resizeColumnsToContents();
    if (!shifts_.isEmpty())
        grid_->selectRow(0);
}

const Shift *TFjiaoban_jilu::current() const
{
    const int row = grid_->currentRow();
    return row >= 0 && row < shifts_.size() ? &shifts_[row] : nullptr;
}

void TFjiaoban_jilu::reprint()
{
    const Shift *s = current();
    if (!s) {
        Msg::info(this, QStringLiteral("请先选择一班"));
        return;
    }
    const ReceiptPrintResult r = printShiftReport(dm_, ctx_, *s, ReceiptTarget::forTill(true, this));
    if (!r.ok)
        Msg::error(this, r.error);
}

void TFjiaoban_jilu::addNote()
{
    const Shift *s = current();
    if (!s) {
        Msg::info(this, QStringLiteral("请先选择一班"));
        return;
    }
    bool ok = false;
    const QString note = QInputDialog::getText(this, QStringLiteral("添加备注"),
                                               QStringLiteral("备注（交班后的更正只作为备注记录）："),
                                               QLineEdit::Normal, QString(), &ok);
    if (ok && Msg::attempt(this, [&] { addShiftNote(dm_.main(), s->id, note); }))
        search();
}

void TFjiaoban_jilu::exportList()
{
    const QString path = chooseXlsx(this, QStringLiteral("交班记录"));
    if (!path.isEmpty() && Msg::attempt(this, [&] { exportShifts(shifts_, path); }))
        Msg::info(this, QStringLiteral("已导出 %1 班到 %2").arg(shifts_.size()).arg(QDir::toNativeSeparators(path)));
}

void TFjiaoban_jilu::showDayClose()
{
    if (!from_->check())
        return;
    const QString branch = branch_->currentText() == kAll ? QString() : branch_->currentText();
    DayClose d;
    if (!Msg::attempt(this, [&] { d = dayClose(dm_.main(), from_->date(), branch); }))
        return;
    TFrijie(d, this).exec();
}

void TFjiaoban_jilu::designReport()
{
    Msg::attempt(this, [this] { ensureDefaultReceiptTemplates(dm_.paths().configDir); });
    TFxiaopiao_sheji(receiptTemplatePath(dm_.paths().configDir, kShiftReportTemplate), kShiftReportTemplate, this)
        .exec();
}

TFrijie::TFrijie(const DayClose &d, QWidget *parent) : QDialog(parent), d_(d)
{
    setObjectName(QStringLiteral("Frijie"));
    setWindowTitle(QStringLiteral("日结"));
    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("TextDayClose"));
    text_->setHtml(html(d));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    const auto b = addButtonRow(this, layout, {QStringLiteral("打印"), QStringLiteral("导出Excel"), QStringLiteral("关闭")});
    connect(b[0], &QPushButton::clicked, this, &TFrijie::print);
    connect(b[1], &QPushButton::clicked, this, &TFrijie::exportTo);
    connect(b[2], &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 640);
}

QString TFrijie::html(const DayClose &d)
{
    QString h = QStringLiteral("<h2>%1 %2 日结</h2>")
                    .arg(d.day.toString(QStringLiteral("yyyy-MM-dd")), d.branch.isEmpty() ? QStringLiteral("全部分店") : d.branch);
    if (d.shifts.isEmpty())
        return h + QStringLiteral("<p>这一天没有交班记录。</p>");
    if (d.anyOpen)
        h += QStringLiteral("<p><font color=red><b>这一天尚有未交班的班次：其数字为截至目前的数字。</b></font></p>");
    h += QStringLiteral("<table border=1 cellspacing=0 cellpadding=3><tr><th>操作员</th><th>单数</th><th>退货单数</th>"
                        "<th>销售金额</th><th>退货金额</th><th>现金</th><th>储值</th><th>信用卡</th><th>代金卷</th>"
                        "<th>签单</th><th>充值收现</th><th>备用金</th><th>应有现金</th><th>长短款</th></tr>");
    const auto row = [&h](const QString &name, const ShiftFigures &f, Money overShort) {
        const QString cells[] = {name,
                                 QString::number(f.receipts),
                                 QString::number(f.returns),
                                 f.sales.toString(),
                                 f.returned.toString(),
                                 f.taken.cash.toString(),
                                 f.taken.stored.toString(),
                                 f.taken.card.toString(),
                                 f.taken.voucher.toString(),
                                 f.taken.signedCredit.toString(),
                                 f.rechargeCash.toString(),
                                 f.openingFloat.toString(),
                                 f.expectedCash().toString(),
                                 overShortText(overShort)};
        h += QStringLiteral("<tr>");
        for (const QString &c : cells)
            h += QStringLiteral("<td align=right>%1</td>").arg(c.toHtmlEscaped());
        h += QStringLiteral("</tr>");
    };
    for (const DayClose::Operator &o : d.operators)
        row(o.name, o.figures, o.overShort);
    row(QStringLiteral("合计"), d.total, d.overShort);
    h += QStringLiteral("</table><h3>按商品类别</h3><table border=1 cellspacing=0 cellpadding=3>"
                        "<tr><th>商品类别</th><th>数量</th><th>金额</th></tr>");
    for (const DayClose::Category &c : d.categories)
        h += QStringLiteral("<tr><td>%1</td><td align=right>%2</td><td align=right>%3</td></tr>")
                 .arg(c.name.toHtmlEscaped(), c.pieces.toString(), c.amount.toString());
    return h + QStringLiteral("</table>");
}

void TFrijie::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("日结预览"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) {
        QTextDocument doc;
        doc.setHtml(html(d_));
        doc.print(p);
    });
    preview.exec();
}

void TFrijie::exportTo()
{
    const QString path = chooseXlsx(this, QStringLiteral("日结") + d_.day.toString(QStringLiteral("yyyyMMdd")));
    if (!path.isEmpty() && Msg::attempt(this, [&] { exportDayClose(d_, path); }))
        Msg::info(this, QStringLiteral("已导出到 %1").arg(QDir::toNativeSeparators(path)));
}

} // namespace ui
