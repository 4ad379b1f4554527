#pragma once
// What the stock screens list: the documents of a period on their query pages, and the goods
// their pickers offer. Each is a ListQuery that a paged grid reads as it scrolls.
#include "db/PagedSource.h"

#include <QDate>

namespace core {
using namespace db;

// The three views of a document query page.
enum class DocumentListView { Documents, Lines, Summary };

// The period and, for the lines and the summary, a goods name (empty: every article).
struct DocumentListFilter {
    QDate from, to;
    bool byName = false;
    QString goodsName;
};

// Purchase receipts or returns (单据类型 "采购入库", "采购退货") by their document date.
ListQuery purchaseDocumentList(const QString &documentType, DocumentListView view,
                               const DocumentListFilter &f);
ListQuery purchaseDocumentLines(const Value &number);
// Wholesale sales: the documents by the time they were posted, up to the midnight after the
// last day; the lines and the summary by their document date.
ListQuery wholesaleDocumentList(DocumentListView view, const DocumentListFilter &f);
ListQuery wholesaleDocumentLines(const Value &number);

// The stock-in picker: every article matching the text (article numbers and names).
ListQuery goodsToReceive(Engine engine, const QString &text);
// The stock-out picker: the stock rows of one warehouse whose article matches the text.
ListQuery stockToTakeOut(Engine engine, const QString &warehouse, const QString &text);

} // namespace core
