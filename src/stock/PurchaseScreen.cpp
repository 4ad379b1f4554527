#include "stock/PurchaseScreen.h"

#include "core/Clock.h"
#include "core/OperatorContext.h"
#include "core/StockPostings.h"
#include "core/StockQueries.h"
#include "db/Udm.h"
#include "shell/DateBox.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/QueryGrid.h"
#include "shell/ResultSetModel.h"
#include "stock/DocumentParts.h"
#include "stock/DocumentQueryPage.h"
#include "stock/Uchuku.h"
#include "stock/Uruku.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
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

PurchaseScreen::PurchaseScreen(TDM &dm, const OperatorContext &ctx, Kind kind, QWidget *parent)
    : QDialog(parent), dm_(dm), ctx_(ctx), kind_(kind)
{
    const bool receipt = kind == Kind::Receipt;
    setObjectName(receipt ? QStringLiteral("Fcaigou_jinhuo") : QStringLiteral("Fcaigou_tuihuo"));
    setWindowTitle(receipt ? QStringLiteral("采购进货") : QStringLiteral("采购退货"));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(buildComposePage(),
                   receipt ? QStringLiteral("填写采购单") : QStringLiteral("填写采购退货单"));
    pages_->addTab(buildQueryPage(),
                   receipt ? QStringLiteral("采购单查询") : QStringLiteral("采购退货单查询"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    if (receipt)
        picker_ = new TFruku(dm, this);
    else
        picker_ = new TFchuku(dm, this);
    resize(920, 620);
}

QString PurchaseScreen::typeText() const
{
    return kind_ == Kind::Receipt ? QStringLiteral("采购入库") : QStringLiteral("采购退货");
}

QWidget *PurchaseScreen::buildComposePage()
{
    const bool receipt = kind_ == Kind::Receipt;
    auto *page = new QWidget(this);
    auto *v = new QVBoxLayout(page);
    auto *heading = headingLabel(receipt ? QStringLiteral("成品入库") : QStringLiteral("采购退货"), page);
    v->addWidget(heading);

    // Goods can be received into a warehouse typed by hand; a return only leaves a real one.
    const DocumentTopRow top = addDocumentTopRow(page, v, QStringLiteral("供货商"), receipt);
    date_ = top.date;
    warehouse_ = top.warehouse;
    supplier_ = top.party;

    lines_ = new QTableView(page);
    lines_->setObjectName(QStringLiteral("DBGrid1"));
    linesModel_ = new ResultSetModel(this);
    lines_->setModel(linesModel_);
    makeRowList(lines_);
    lines_->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(lines_, 1);

    const DocumentAmounts amounts = documentAmounts(page);
    payable_ = amounts.payable;
    paid_ = amounts.paid;
    employee_ = amounts.employee;
    remark_ = new QLineEdit(page);
    remark_->setObjectName(QStringLiteral("Edit4"));
    amounts.row->addWidget(new QLabel(QStringLiteral("货单备注"), page));
    amounts.row->addWidget(remark_, 1);
    v->addLayout(amounts.row);
    const auto b = addButtonRow(page, v, {QStringLiteral("保存"), QStringLiteral("关闭")});

    connect(top.add, &QPushButton::clicked, this, &PurchaseScreen::addGoods);
    connect(top.remove, &QPushButton::clicked, this, &PurchaseScreen::deleteGoods);
    connect(b[0], &QPushButton::clicked, this, &PurchaseScreen::save);
    connect(b[1], &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

QWidget *PurchaseScreen::buildQueryPage()
{
    DocumentQueryPage::Layout layout;
    layout.documentColumns = {QStringLiteral("单据编号"), QStringLiteral("填表日期"),
                              QStringLiteral("应付货款"), QStringLiteral("实付货款"),
                              QStringLiteral("经手员工")};
    if (kind_ == Kind::Receipt)
        layout.documentColumns << QStringLiteral("备注");
    layout.documentWidths = {120, 90, 80, 80, 80, 0};
    layout.documentSums = {QStringLiteral("应付货款"), QStringLiteral("实付货款")};
    layout.numberColumn = QStringLiteral("单据编号");
    layout.lineColumns = {QStringLiteral("单据编号"), QStringLiteral("商品名称"), QStringLiteral("进价"),
                          QStringLiteral("数量"),     QStringLiteral("金额"),     QStringLiteral("填表日期")};
    layout.lineWidths = {120, 120, 70, 70, 80, 0};
    query_ = new DocumentQueryPage(dm_, layout, this);
    query_->queryFor = [this](DocumentQueryPage::View view) {
        return purchaseDocumentList(typeText(), view, query_->filter());
    };
    query_->linesOf = purchaseDocumentLines;
    return query_;
}

void PurchaseScreen::showEvent(QShowEvent *e)
{
    const QDate today = shopToday();
    date_->setDate(today);
    query_->reset(today);
    pages_->setCurrentIndex(0);
    payable_->clear();
    paid_->clear();
    employee_->clear();
    remark_->clear();
    Msg::attempt(this, [&] {
        clearScratch(dm_.ADOtemp(), side());
        fillWarehouses(warehouse_, dm_.main(), ctx_.department);
        supplier_->clear();
        supplier_->addItems(partnerNames(dm_.main(), Partner::Supplier));
        supplier_->setCurrentIndex(-1);
    });
    reloadLines();
    QDialog::showEvent(e);
}

void PurchaseScreen::reloadLines()
{
    const QStringList columns = kind_ == Kind::Receipt
                                    ? QStringList{QStringLiteral("商品名称"), QStringLiteral("商品编码"),
                                                  QStringLiteral("数量"), QStringLiteral("货号")}
                                    : QStringList{QStringLiteral("商品名称"), QStringLiteral("数量"),
                                                  QStringLiteral("商品编码"), QStringLiteral("货号")};
    Msg::attempt(this, [&] { linesModel_->setResult(scratchLines(dm_.ADOtemp(), side()), columns); });
    if (linesModel_->rowCount() > 0)
        lines_->setCurrentIndex(linesModel_->index(linesModel_->rowCount() - 1, 0));
}

void PurchaseScreen::addGoods()
{
    if (auto *out = qobject_cast<TFchuku *>(picker_))
        out->prepare(warehouse_->currentText(), QStringLiteral("采购退货"));
    picker_->exec();
    reloadLines();
}

void PurchaseScreen::deleteGoods()
{
    const int row = lines_->currentIndex().row();
    if (linesModel_->rowCount() == 0 || row < 0)
        return;
    Msg::attempt(this, [&] {
        removeScratchLine(dm_.ADOtemp(), side(),
                          linesModel_->value(row, QStringLiteral("临时码")).asString());
    });
    reloadLines();
}

void PurchaseScreen::save()
{
    const bool receipt = kind_ == Kind::Receipt;
    if (!date_->check())
        return;
    PurchaseHeader h;
    h.date = date_->date();
    h.warehouse = warehouse_->currentText();
    h.supplier = supplier_->currentText();
    h.employee = employee_->text();
    h.remark = remark_->text();
    // A warehouse typed by hand becomes part of the stock keys.
    if (!nameFits(warehouse_, QStringLiteral("库房名称"), h.warehouse))
        return;
    // The amounts are read before anything is written; an empty box is 0.
    for (auto [box, target, label] : {std::tuple{payable_, &h.payable, QStringLiteral("应付货款")},
                                      std::tuple{paid_, &h.paid, QStringLiteral("实付货款")}}) {
        const QString text = box->text().trimmed();
        if (text.isEmpty()) {
            *target = Money();
            continue;
        }
        try {
            *target = Money::parse(text);
        } catch (const MoneyError &e) {
            Msg::info(this, label + QStringLiteral("：") + e.text);
            box->setFocus();
            box->selectAll();
            return;
        }
    }
    // Nothing of the document is booked unless all of it is; it stays on screen to be corrected
    // and saved again.
    const QString failure =
        receipt ? QStringLiteral("入库失败，错误提示") : QStringLiteral("出库失败,错误提示");
    if (!postDocument(this, failure, [&] {
            if (receipt)
                postPurchaseReceiptFromScratch(dm_.main(), dm_.ADOtemp(), h);
            else
                postPurchaseReturnFromScratch(dm_.main(), dm_.ADOtemp(), h);
        }))
        return;
    Msg::info(this, receipt ? QStringLiteral("入库完毕") : QStringLiteral("出库完毕"));
    accept();
}

} // namespace ui
