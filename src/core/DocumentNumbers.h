#pragma once
// Document and sale numbers: a prefix, the posting day as yyyymmdd and a sequence within that
// day and prefix (at least two digits for purchase documents, four for the others). A counter row per
// prefix and day (单号计数) gives the sequence; it starts after the highest number of the day
// already stored, compared as a number (…99, then …100), and passes over a number found taken,
// so numbers stay unique beyond 99 a day and whatever date a document carries. A number is
// drawn inside the posting's transaction, as its last lock; where two workstations still draw
// the same one, the unique key refuses the second and its posting runs again (withRetry).
#include "db/Connection.h"

#include <QDate>

namespace core {
using namespace db;

struct DocumentNumber {
    QString serial; // the day and the sequence: 货单辅助编号, 销售辅助单号
    QString number; // the prefix and the serial: 单据编号, 销售单号
};

// "采购入库" (JH), "采购退货" (TH), "库存调拨" (DB) and "库存盘点" (PD) in 出库入库总表.
DocumentNumber NextStockDocumentNumber(Connection &main, const QString &documentType, const QDate &today);
// "LS" (retail) and "PF" (wholesale) in 销售总表.
DocumentNumber nextSaleNumber(Connection &main, const QString &prefix, const QDate &today);

} // namespace core
