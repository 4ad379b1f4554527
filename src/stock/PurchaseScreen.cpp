#include "stock/PurchaseScreen.h"

#include "core/Labels.h"
#include "core/StockPostings.h"
#include "core/StockQueries.h"
#include "db/Udm.h"
#include "shell/DateBox.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "goods/Ubiaoqian_dayin.h"
#include "stock/DocumentParts.h"

#include <QComboBox>
#include "shell/DateBox.h"
#include <QLineEdit>

namespace ui {
using namespace db;
using namespace core;

namespace {

DocumentScreen::Shape purchaseShape(PurchaseScreen::Kind kind)
{
    const bool receipt = kind == PurchaseScreen::Kind::Receipt;
    DocumentQueryPage::Layout query;
    query.documentColumns = {QStringLiteral("单据编号"), QStringLiteral("填表日期"),
                             QStringLiteral("应付货款"), QStringLiteral("实付货款"),
                             QStringLiteral("经手员工")};
    if (receipt)
        query.documentColumns << QStringLiteral("备注");
    query.documentWidths = {120, 90, 80, 80, 80, 0};
    query.documentSums = {QStringLiteral("应付货款"), QStringLiteral("实付货款")};
    query.numberColumn = QStringLiteral("单据编号");
    query.lineColumns = {QStringLiteral("单据编号"), QStringLiteral("商品名称"), QStringLiteral("进价"),
                         QStringLiteral("数量"),     QStringLiteral("金额"),     QStringLiteral("填表日期")};
    query.lineWidths = {120, 120, 70, 70, 80, 0};
    const QString type = receipt ? QStringLiteral("采购入库") : QStringLiteral("采购退货");
    return {
        .objectName = receipt ? QStringLiteral("Fcaigou_jinhuo") : QStringLiteral("Fcaigou_tuihuo"),
        .title = receipt ? QStringLiteral("采购进货") : QStringLiteral("采购退货"),
        .composeTab = receipt ? QStringLiteral("填写采购单") : QStringLiteral("填写采购退货单"),
        .queryTab = receipt ? QStringLiteral("采购单查询") : QStringLiteral("采购退货单查询"),
        .heading = receipt ? QStringLiteral("成品入库") : QStringLiteral("采购退货"),
        .partyCaption = QStringLiteral("供货商"),
        .partyNames = [](Connection &c) { return partnerNames(c, Partner::Supplier); },
        .warehouseEditable = receipt,
        .side = receipt ? ScratchSide::In : ScratchSide::Out,
        .pickerCaption = receipt ? QString() : QStringLiteral("采购退货"),
        .lineColumns = receipt ? QStringList{QStringLiteral("商品名称"), QStringLiteral("商品编码"),
                                             QStringLiteral("数量"), QStringLiteral("货号")}
                               : QStringList{QStringLiteral("商品名称"), QStringLiteral("数量"),
                                             QStringLiteral("商品编码"), QStringLiteral("货号")},
        .remarkCaption = QStringLiteral("货单备注"),
        .query = query,
        .documents = [type](DocumentListView view,
                            const DocumentListFilter &f) { return purchaseDocumentList(type, view, f); },
        .documentLines = purchaseDocumentLines,
    };
}

} // namespace

PurchaseScreen::PurchaseScreen(TDM &dm, const OperatorContext &ctx, Kind kind, QWidget *parent)
    : DocumentScreen(dm, ctx, purchaseShape(kind), nullptr, parent), kind_(kind)
{
    // A delivery's labels: one for each piece it brought in.
    if (kind == Kind::Receipt)
        query_->addDocumentButton(QStringLiteral("打印标签"), QStringLiteral("ButtonLabels"),
                                  [this](const QString &number) {
                                      TFbiaoqian_dayin::open(dm_, this, QStringLiteral("采购单 ") + number,
                                                             [&] { return purchaseLabels(dm_.main(), number); });
                                  });
}

void PurchaseScreen::save()
{
    const bool receipt = kind_ == Kind::Receipt;
    if (!date_->check())
        return;
    PurchaseHeader h;
    h.date = date_->date();
    h.warehouse = warehouse_->currentText();
    h.supplier = party_->currentText();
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
