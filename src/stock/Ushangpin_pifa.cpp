#include "stock/Ushangpin_pifa.h"

#include "core/Clock.h"
#include "core/OperatorContext.h"
#include "core/StockPostings.h"
#include "core/StockQueries.h"
#include "core/WholesalePosting.h"
#include "db/Udm.h"
#include "shell/DateBox.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/QueryGrid.h"
#include "shell/ResultSetModel.h"
#include "stock/DocumentParts.h"
#include "stock/DocumentQueryPage.h"
#include "stock/Uchuku.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {
using namespace db;
using namespace core;

namespace {

const QString kPriceColumn = QStringLiteral("单价");

// The composed lines; only the unit price can be typed over. What is typed goes to the screen,
// which checks it and writes it to the scratch table.
class PricedLines : public ResultSetModel {
public:
    using ResultSetModel::ResultSetModel;
    std::function<void(const QString &key, const QString &text)> typed;

    int priceColumn() const
    {
        for (int c = 0; c < columnCount(); ++c)
            if (headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == kPriceColumn)
                return c;
        return -1;
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = ResultSetModel::flags(i);
        if (i.isValid() && i.column() == priceColumn())
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        return ResultSetModel::data(i, role == Qt::EditRole ? int(Qt::DisplayRole) : role);
    }
    bool setData(const QModelIndex &i, const QVariant &v, int role) override
    {
        if (role != Qt::EditRole || i.column() != priceColumn() || !typed)
            return false;
        typed(value(i.row(), QStringLiteral("临时码")).asString(), v.toString());
        return true;
    }
};

// A grid whose open cell editor can be made to hand over its text (before a posting).
class LinesView : public QTableView {
public:
    using QTableView::QTableView;
    void commitOpenEditor()
    {
        if (state() != EditingState)
            return;
        if (QWidget *editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

} // namespace

TFshangpin_pifa::TFshangpin_pifa(TDM &dm, const OperatorContext &ctx, QWidget *parent)
    : QDialog(parent), dm_(dm), ctx_(ctx)
{
    setObjectName(QStringLiteral("Fshangpin_pifa"));
    setWindowTitle(QStringLiteral("商品批发销售"));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(buildComposePage(), QStringLiteral("填写商品批发单"));
    pages_->addTab(buildQueryPage(), QStringLiteral("批发销售单查询"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    picker_ = new TFchuku(dm, this);
    resize(920, 620);
}

QWidget *TFshangpin_pifa::buildComposePage()
{
    auto *page = new QWidget(this);
    auto *v = new QVBoxLayout(page);
    auto *heading = headingLabel(QStringLiteral("批发销售"), page);
    v->addWidget(heading);

    const DocumentTopRow top = addDocumentTopRow(page, v, QStringLiteral("批发客户名称"), true);
    date_ = top.date;
    warehouse_ = top.warehouse;
    customer_ = top.party;

    lines_ = new LinesView(page);
    lines_->setObjectName(QStringLiteral("DBGrid1"));
    auto *model = new PricedLines(this);
    model->typed = [this](const QString &key, const QString &text) { priceTyped(key, text); };
    linesModel_ = model;
    lines_->setModel(linesModel_);
    makeRowList(lines_);
    // Typing on a line types its price.
    lines_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    lines_->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(lines_, 1);

    const DocumentAmounts amounts = documentAmounts(page);
    payable_ = amounts.payable;
    paid_ = amounts.paid;
    employee_ = amounts.employee;
    payable_->setReadOnly(true);
    amounts.row->addStretch();
    v->addLayout(amounts.row);
    const auto b = addButtonRow(page, v, {QStringLiteral("保存"), QStringLiteral("关闭")});

    connect(top.add, &QPushButton::clicked, this, &TFshangpin_pifa::addGoods);
    connect(top.remove, &QPushButton::clicked, this, &TFshangpin_pifa::deleteGoods);
    connect(b[0], &QPushButton::clicked, this, &TFshangpin_pifa::save);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

QWidget *TFshangpin_pifa::buildQueryPage()
{
    DocumentQueryPage::Layout layout;
    layout.documentColumns = {QStringLiteral("销售单号"), QStringLiteral("日期时间"),
                              QStringLiteral("折后金额"), QStringLiteral("现金收入"),
                              QStringLiteral("导购员")};
    layout.documentTitles = {QStringLiteral("销售单号"), QStringLiteral("日期时间"),
                             QStringLiteral("应付货款"), QStringLiteral("实付货款"),
                             QStringLiteral("导购员")};
    layout.documentWidths = {130, 140, 80, 80, 0};
    layout.documentSums = {QStringLiteral("折后金额"), QStringLiteral("现金收入")};
    layout.numberColumn = QStringLiteral("销售单号");
    layout.lineColumns = {QStringLiteral("单据编号"), QStringLiteral("商品名称"), QStringLiteral("数量"),
                          QStringLiteral("金额"), QStringLiteral("填表日期")};
    layout.lineWidths = {130, 140, 70, 80, 0};
    query_ = new DocumentQueryPage(dm_, layout, this);
    query_->queryFor = [this](DocumentQueryPage::View view) {
        return wholesaleDocumentList(view, query_->filter());
    };
    query_->linesOf = wholesaleDocumentLines;
    return query_;
}

void TFshangpin_pifa::showEvent(QShowEvent *e)
{
    const QDate today = shopToday();
    date_->setDate(today);
    query_->reset(today);
    pages_->setCurrentIndex(0);
    payable_->clear();
    paid_->clear();
    employee_->clear();
    priceWaiting_ = false;
    Msg::attempt(this, [&] {
        clearScratch(dm_.ADOtemp(), ScratchSide::Out);
        fillWarehouses(warehouse_, dm_.main(), ctx_.department);
        customer_->clear();
        customer_->addItems(partnerNames(dm_.main(), Partner::WholesaleCustomer));
        customer_->setCurrentIndex(-1);
    });
    reloadLines();
    QDialog::showEvent(e);
}

void TFshangpin_pifa::reloadLines()
{
    const int row = lines_->currentIndex().row();
    Msg::attempt(this, [&] {
        linesModel_->setResult(scratchLines(dm_.ADOtemp(), ScratchSide::Out),
                               {QStringLiteral("商品名称"), QStringLiteral("商品编码"),
                                QStringLiteral("货号"), QStringLiteral("数量"), kPriceColumn,
                                QStringLiteral("金额")});
    });
    const int n = linesModel_->rowCount();
    if (n > 0) {
        // The cursor stays on its line, on the price, ready for the next figure.
        const int priceColumn = static_cast<PricedLines *>(linesModel_)->priceColumn();
        lines_->setCurrentIndex(
            linesModel_->index(row >= 0 && row < n ? row : n - 1, std::max(priceColumn, 0)));
    }
}

void TFshangpin_pifa::recomputeTotals()
{
    Msg::attempt(this, [&] {
        const std::optional<Money> total = scratchAmountTotal(dm_.ADOtemp());
        const QString text = total ? total->toString() : QString();
        payable_->setText(text);
        paid_->setText(text);
    });
}

void TFshangpin_pifa::priceTyped(const QString &key, const QString &text)
{
    typedKey_ = key;
    typedPrice_ = text;
    priceWaiting_ = true;
    // Taken once the editor has closed, so that the list can be read again under it.
    QMetaObject::invokeMethod(
        this, [this] { applyTypedPrice(); }, Qt::QueuedConnection);
}

bool TFshangpin_pifa::applyTypedPrice()
{
    if (!priceWaiting_)
        return true;
    priceWaiting_ = false;
    const auto price = Money::tryParse(typedPrice_);
    if (!price) {
        Msg::info(this, QStringLiteral("单价：“%1”不是有效的金额").arg(typedPrice_.trimmed()));
        return false;
    }
    if (*price < Money()) {
        Msg::info(this, QStringLiteral("单价不能小于零"));
        return false;
    }
    if (!Msg::attempt(this, [&] { priceScratchLine(dm_.ADOtemp(), typedKey_, *price); }))
        return false;
    reloadLines();
    recomputeTotals();
    return true;
}

void TFshangpin_pifa::addGoods()
{
    if (!applyTypedPrice())
        return;
    picker_->prepare(warehouse_->currentText(), QStringLiteral("商品批发"));
    picker_->exec();
    reloadLines();
    recomputeTotals();
    // The lines come in at price 0: the cursor waits on a price, ready to type it.
    if (linesModel_->rowCount() > 0)
        lines_->setFocus();
}

void TFshangpin_pifa::deleteGoods()
{
    static_cast<LinesView *>(lines_)->commitOpenEditor();
    priceWaiting_ = false; // the line with the typed price may be the one that goes
    const int row = lines_->currentIndex().row();
    if (linesModel_->rowCount() > 0 && row >= 0) {
        Msg::attempt(this, [&] {
            removeScratchLine(dm_.ADOtemp(), ScratchSide::Out,
                              linesModel_->value(row, QStringLiteral("临时码")).asString());
        });
        reloadLines();
    }
    recomputeTotals();
}

void TFshangpin_pifa::save()
{
    // A price still in its cell counts, and one that cannot be read stops the posting.
    static_cast<LinesView *>(lines_)->commitOpenEditor();
    if (!applyTypedPrice())
        return;
    // A warehouse typed by hand becomes part of the stock keys.
    if (!nameFits(warehouse_, QStringLiteral("库房名称"), warehouse_->currentText()))
        return;
    if (!date_->check())
        return;
    WholesaleSale s;
    const QString paidText = paid_->text().trimmed();
    if (!paidText.isEmpty()) {
        const auto paid = Money::tryParse(paidText);
        if (!paid) {
            Msg::info(this, QStringLiteral("实付货款：“%1”不是有效的金额").arg(paidText));
            paid_->setFocus();
            paid_->selectAll();
            return;
        }
        s.paid = *paid;
    }
    s.date = date_->date();
    s.warehouse = warehouse_->currentText();
    s.customer = customer_->currentText();
    s.employee = employee_->text();
    s.operatorName = ctx_.operatorName;
    // Nothing of the sale is booked unless all of it is; its lines stay on screen to be saved
    // again.
    if (!postDocument(this, QStringLiteral("录入失败："),
                      [&] { postWholesaleSaleFromScratch(dm_.main(), dm_.ADOtemp(), s); }))
        return;
    reloadLines();
    payable_->setText(QStringLiteral("0"));
    paid_->clear();
    Msg::info(this, QStringLiteral("录入完毕"));
}

} // namespace ui
