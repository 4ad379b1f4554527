#pragma once
// The postings of the stock documents: purchase receipt, purchase return, customer return. Each
// posts the composed document whole or not at all, in the shape of every posting (Posting.h):
// the stock through the ledger in the order of its keys (so that workstations lock rows in the
// same order), the supplier's balance by a relative update, the number last, then header and
// lines. A clash on the number or a deadlock runs it again; any other error rolls everything
// back and reaches the caller.
//
// Two kinds of "no". The checks a person answers on the screen (no supplier chosen, no goods)
// throw Refusal before anything is read from the scratch tables into a posting. The posting's
// own guards (a line whose pieces are not its sizes, a negative payment, a supplier deleted
// since the check) throw AppError: the screen's checks passed, so reaching one means the
// document changed under the screen or a caller skipped the checks, and the save has failed.
#include "core/DocumentNumbers.h"
#include "core/ScratchDocument.h"
#include "core/StockLedger.h"

#include <QDate>
#include <QHash>
#include <vector>

namespace core {

struct PurchaseHeader {
    QDate date;
    QString warehouse, supplier, employee, remark;
    Money payable, paid;
};

// The other party of a document, whose balance a posting moves.
enum class Partner {
    Supplier,          // 供货商: what we owe (我方应付金额)
    WholesaleCustomer, // 批发客户资料: what we are owed (我方应收金额)
};
// The names to choose from, in order of entry.
QStringList partnerNames(Connection &main, Partner p);
// Refuses an empty name or one that is not on file.
void checkPartner(Connection &main, Partner p, const QString &name);
// Adds `amount` to the partner's balance (a balance an older program left empty counts as 0).
// A partner deleted since the check takes no debt: throws AppError, so that the posting rolls
// back instead of losing it.
void addToPartnerBalance(Connection &main, Partner p, const QString &name, Money amount);

// The checks before anything is written, in their order; throw Refusal.
void checkPurchaseReceipt(Connection &main, const PurchaseHeader &h, const ComposedDocument &doc);
void checkPurchaseReturn(Connection &main, const PurchaseHeader &h);

// Post and return the document number ("JH…", "TH…").
QString postPurchaseReceipt(Connection &main, const ComposedDocument &doc, const PurchaseHeader &h);
QString postPurchaseReturn(Connection &main, const ComposedDocument &doc, const PurchaseHeader &h);
// A screen's one call: reads the workstation's composed document from `temp`, checks it, posts
// it and empties the scratch tables once it is in the books.
QString postPurchaseReceiptFromScratch(Connection &main, Connection &temp, const PurchaseHeader &h);
QString postPurchaseReturnFromScratch(Connection &main, Connection &temp, const PurchaseHeader &h);

// Takes goods back from customers into a warehouse: stock only, no document and no money.
void postCustomerReturn(Connection &main, const ComposedDocument &doc, const QString &warehouse);
void postCustomerReturnFromScratch(Connection &main, Connection &temp, const QString &warehouse);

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

// A stock document's header (出库入库总表) and its lines (出库入库明细表), which carry the
// header's date, warehouse, employee and type: every stock posting writes its document so.
struct StockDocumentHeader {
    QString type; // 单据类型
    QDate date;
    QString warehouse, employee, remark;
    Money payable, paid;
    QString toWarehouse{}; // 调入库房, of a transfer
};
void writeStockDocument(Connection &main, const DocumentNumber &n, const StockDocumentHeader &h,
                        const std::vector<DocumentLineRow> &lines);

// The size rows of a document (出库入库尺码明细): what came in or went out size by size.
void insertDocumentSizes(Connection &main, const QDate &date, const QString &number, const QString &warehouse,
                         const QString &type, const QList<ComposedDocument::SizeRow> &sizes);

// Refuses a document that no posting may store: no lines, a line without pieces, or a line whose
// pieces are not the sum of its size rows.
void checkDocumentLines(const ComposedDocument &doc);

// The movements of a document's lines and size rows into (sign +1) or out of (sign -1) a warehouse,
// added to `moves`, for a posting that books more than one warehouse at once.
void addDocumentMoves(StockMoves &moves, const ComposedDocument &doc, const QString &warehouse, int sign,
                      bool withName, bool withArticle);
// Books the lines and size rows of a document into (sign +1) or out of (sign -1) a warehouse,
// in the ledger's lock order. The goods name (and article number) go onto the warehouse rows
// when asked. Returns the articles' preset costs.
QHash<qint64, Money> bookDocumentStock(Connection &main, const ComposedDocument &doc,
                                       const QString &warehouse, int sign, bool withName, bool withArticle);

// Empties a side of the scratch tables after its document was committed. A failure here is no
// failure of the posting: the screen empties the tables again when it next opens.
void clearScratchAfterPosting(Connection &temp, ScratchSide side);

} // namespace core
