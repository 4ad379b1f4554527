#include "stock/Ushangpin_pifa.h"

#include "core/OperatorContext.h"
#include "core/StockQueries.h"
#include "core/WholesalePosting.h"
#include "db/Udm.h"
#include "shell/DateBox.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/ResultSetModel.h"
#include "stock/DocumentParts.h"

#include <QComboBox>
#include "shell/DateBox.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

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

DocumentScreen::Shape wholesaleShape()
{
    DocumentQueryPage::Layout query;
    query.documentColumns = {QStringLiteral("销售单号"), QStringLiteral("日期时间"),
                             QStringLiteral("折后金额"), QStringLiteral("现金收入"),
                             QStringLiteral("导购员")};
    query.documentTitles = {QStringLiteral("销售单号"), QStringLiteral("日期时间"),
                            QStringLiteral("应付货款"), QStringLiteral("实付货款"), QStringLiteral("导购员")};
    query.documentWidths = {130, 140, 80, 80, 0};
    query.documentSums = {QStringLiteral("折后金额"), QStringLiteral("现金收入")};
    query.numberColumn = QStringLiteral("销售单号");
    query.lineColumns = {QStringLiteral("单据编号"), QStringLiteral("商品名称"), QStringLiteral("数量"),
                         QStringLiteral("金额"), QStringLiteral("填表日期")};
    query.lineWidths = {130, 140, 70, 80, 0};
    return {
        .objectName = QStringLiteral("Fshangpin_pifa"),
        .title = QStringLiteral("商品批发销售"),
        .composeTab = QStringLiteral("填写商品批发单"),
        .queryTab = QStringLiteral("批发销售单查询"),
        .heading = QStringLiteral("批发销售"),
        .partyCaption = QStringLiteral("批发客户名称"),
        .partyNames = [](Connection &c) { return partnerNames(c, Partner::WholesaleCustomer); },
        .warehouseEditable = true,
        .side = ScratchSide::Out,
        .pickerCaption = QStringLiteral("商品批发"),
        .lineColumns = {QStringLiteral("商品名称"), QStringLiteral("商品编码"), QStringLiteral("货号"),
                        QStringLiteral("数量"), kPriceColumn, QStringLiteral("金额")},
        .payableFromLines = true,
        .query = query,
        .documents = wholesaleDocumentList,
        .documentLines = wholesaleDocumentLines,
    };
}

} // namespace

TFshangpin_pifa::TFshangpin_pifa(TDM &dm, const OperatorContext &ctx, QWidget *parent)
    : DocumentScreen(dm, ctx, wholesaleShape(), new PricedLines, parent)
{
    static_cast<PricedLines *>(linesModel_)->typed = [this](const QString &key, const QString &text) {
        priceTyped(key, text);
    };
    // Typing on a line types its price.
    lines_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
}

void TFshangpin_pifa::showEvent(QShowEvent *e)
{
    priceWaiting_ = false;
    DocumentScreen::showEvent(e);
}

void TFshangpin_pifa::placeCursor(int row)
{
    const int n = linesModel_->rowCount();
    const int priceColumn = static_cast<PricedLines *>(linesModel_)->priceColumn();
    lines_->setCurrentIndex(linesModel_->index(row >= 0 && row < n ? row : n - 1, std::max(priceColumn, 0)));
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
    DocumentScreen::addGoods();
    recomputeTotals();
    // The lines come in at price 0: the cursor waits on a price, ready to type it.
    if (linesModel_->rowCount() > 0)
        lines_->setFocus();
}

void TFshangpin_pifa::deleteGoods()
{
    commitOpenEditor();
    priceWaiting_ = false; // the line with the typed price may be the one that goes
    DocumentScreen::deleteGoods();
    recomputeTotals();
    // Straight back to the prices, on the line that took the place of the one that went (or
    // the new last one): the next figure is typed without reaching for the mouse. With no
    // line left, the next thing to do is to add goods.
    if (linesModel_->rowCount() > 0)
        lines_->setFocus();
    else
        addButton_->setFocus();
}

void TFshangpin_pifa::save()
{
    // A price still in its cell counts, and one that cannot be read stops the posting.
    commitOpenEditor();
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
    s.customer = party_->currentText();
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
