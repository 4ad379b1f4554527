#pragma once
// The postings of the stock documents: purchase receipt, purchase return, customer return. Each
// takes the composed document read from the scratch tables and posts it whole or not at all:
// one transaction, the number drawn inside it, header and lines, the stock through the ledger
// in the order of its keys (so that workstations lock rows in the same order), the supplier's
// balance by a relative update. A clash on the number or a deadlock runs it again; any other
// error rolls everything back and reaches the caller.
#include "core/ScratchDocument.h"

#include <QDate>
#include <QHash>
#include <vector>

struct PurchaseHeader {
    QDate date;
    QString warehouse, supplier, employee, remark;
    Money payable, paid;
};

// The checks before anything is written, in their order; empty when the document may be posted.
QString checkPurchaseReceipt(Connection &main, const PurchaseHeader &h, const ComposedDocument &doc);
QString checkPurchaseReturn(Connection &main, const PurchaseHeader &h);

// Post and return the document number ("JH…", "TH…").
QString postPurchaseReceipt(Connection &main, const ComposedDocument &doc, const PurchaseHeader &h);
QString postPurchaseReturn(Connection &main, const ComposedDocument &doc, const PurchaseHeader &h);
// Takes goods back from customers into a warehouse: stock only, no document and no money.
void postCustomerReturn(Connection &main, const ComposedDocument &doc, const QString &warehouse);

// The goods lines of a document (出库入库明细表, 批发明细表), all in one statement.
struct DocumentLineRow {
    QString goodsName;
    qint64 goodsCode = 0;
    Quantity quantity;
    QString article;
    Money cost, amount; // 进价, 金额
};
void insertDocumentLines(Connection &main, const QString &table, const QDate &date, const QString &number,
                         const QString &warehouse, const QString &employee, const QString &type,
                         const std::vector<DocumentLineRow> &lines);

// Refuses a document that no posting may store: no lines, a line without pieces, or a line whose
// pieces are not the sum of its size rows.
void checkDocumentLines(const ComposedDocument &doc);

// Books the lines and size rows of a document into (sign +1) or out of (sign -1) a warehouse,
// in the ledger's lock order. The goods name (and article number) go onto the warehouse rows
// when asked. Returns the articles' preset costs.
QHash<qint64, Money> bookDocumentStock(Connection &main, const ComposedDocument &doc,
                                       const QString &warehouse, int sign, bool withName, bool withArticle);
