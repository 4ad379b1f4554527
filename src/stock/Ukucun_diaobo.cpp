#include "stock/Ukucun_diaobo.h"

#include "core/Lookups.h"
#include "core/StockQueries.h"
#include "core/StockTransfer.h"
#include "db/Udm.h"
#include "shell/DateBox.h"
#include "shell/MessageBox.h"
#include "stock/DocumentParts.h"

#include <QComboBox>
#include <QLineEdit>

namespace ui {
using namespace db;
using namespace core;

namespace {

const QString TransferType = QStringLiteral("库存调拨");

DocumentScreen::Shape transferShape()
{
    DocumentQueryPage::Layout query;
    query.documentColumns = {QStringLiteral("单据编号"), QStringLiteral("填表日期"),
                             QStringLiteral("库房名称"), QStringLiteral("调入库房"),
                             QStringLiteral("经手员工"), QStringLiteral("备注")};
    query.documentTitles = {QStringLiteral("单据编号"), QStringLiteral("填表日期"),
                            QStringLiteral("调出库房"), QStringLiteral("调入库房"),
                            QStringLiteral("经手员工"), QStringLiteral("备注")};
    query.documentWidths = {130, 90, 100, 100, 80, 0};
    query.numberColumn = QStringLiteral("单据编号");
    query.lineColumns = {QStringLiteral("单据编号"), QStringLiteral("商品名称"), QStringLiteral("货号"),
                         QStringLiteral("数量"),     QStringLiteral("进价"),     QStringLiteral("金额"),
                         QStringLiteral("填表日期")};
    query.lineWidths = {130, 120, 90, 70, 70, 80, 0};
    return {
        .objectName = QStringLiteral("Fkucun_diaobo"),
        .title = TransferType,
        .composeTab = QStringLiteral("填写调拨单"),
        .queryTab = QStringLiteral("调拨单查询"),
        .heading = TransferType,
        .partyCaption = QStringLiteral("调入库房"),
        // Goods may go to a warehouse of any branch.
        .partyNames = [](Connection &c) { return lookupList(c, Lookup::Warehouses); },
        .warehouseCaption = QStringLiteral("调出库房"),
        .warehouseEditable = false,
        .side = ScratchSide::Out,
        .pickerCaption = TransferType,
        .lineColumns = {QStringLiteral("商品名称"), QStringLiteral("数量"), QStringLiteral("商品编码"),
                        QStringLiteral("货号")},
        .withAmounts = false,
        .remarkCaption = QStringLiteral("备注"),
        .query = query,
        .documents = [](DocumentListView view,
                        const DocumentListFilter &f) { return purchaseDocumentList(TransferType, view, f); },
        .documentLines = purchaseDocumentLines,
    };
}

} // namespace

TFkucun_diaobo::TFkucun_diaobo(TDM &dm, const OperatorContext &ctx, QWidget *parent)
    : DocumentScreen(dm, ctx, transferShape(), nullptr, parent)
{}

void TFkucun_diaobo::save()
{
    if (!date_->check())
        return;
    const TransferHeader h{date_->date(), warehouse_->currentText(), party_->currentText(), employee_->text(),
                           remark_->text()};
    QString number;
    // Like a sale, a transfer may take the source below nothing, but only when the person says so.
    const auto mayGoBelowZero = [&](const QStringList &shortfalls) {
        return Msg::ask(
            this, QStringLiteral("“%1”的库存不够，调拨后以下商品的库存将小于 0：\n%2\n\n仍然调拨吗？")
                      .arg(h.from, shortfalls.mid(0, 12).join(QLatin1Char('\n'))
                                       + (shortfalls.size() > 12 ? QStringLiteral("\n……") : QString())));
    };
    if (!postDocument(this, QStringLiteral("调拨失败，错误提示"), [&] {
            number = postStockTransferFromScratch(dm_.main(), dm_.ADOtemp(), h, mayGoBelowZero);
        }))
        return;
    if (number.isEmpty())
        return; // the person kept the document to change it
    Msg::info(this, QStringLiteral("调拨完毕，单据编号 %1").arg(number));
    accept();
}

} // namespace ui
