#pragma once
// The one shape of every posting (retail sale, purchase receipt and return, wholesale sale,
// customer return, recharge):
//   validate -> [ book stock -> move balances -> draw the number -> write header and lines ]
//   -> commit -> clear the scratch tables
// The bracket is one transaction, run again as a whole when the database reports a conflict
// that a second attempt can cure (withRetry). Stock comes first and the number last, the lock
// order every workstation keeps (see StockLedger.h). The scratch tables are cleared only after
// the commit: a posting that failed leaves the composed document where it was.
#include "core/Backup.h"
#include "core/DocumentNumbers.h"
#include "db/Retry.h"

#include <functional>

namespace core {
using namespace db;

// A posting that the database refused (a constraint, a trigger, a value it cannot hold, a lost
// connection after the retries): nothing of it was saved. The text says which posting failed
// in the program's words; the engine's own words follow on a line of their own, for whoever
// mends the database. Kind and code stay the engine's, so a retry decision still sees them.
class PostingFailed : public DbError {
public:
    PostingFailed(const QString &posting, const DbError &cause);
    // The engine's first line, without its severity word ("ERROR:").
    static QString engineLine(const QString &engineText);
};

template <class Posted>
struct PostingSteps {
    // What the person calls this posting, for the failure message: "销售", "入库", "顾客退货".
    QString name;
    // Pure checks of the document, before anything is read or written. What a person can mend
    // (no customer chosen, a card without the balance) is a Refusal; a document that no screen
    // composes (no lines, a negative payment) fails as an AppError, as a fault would.
    std::function<void()> validate;
    // Stock through the ledger, then balances (member, supplier, customer).
    std::function<void(Connection &)> book;
    // The document's number, drawn after every other lock.
    std::function<DocumentNumber(Connection &)> number;
    // The header and line rows that carry the number; returns what the caller gets back.
    std::function<Posted(Connection &, const DocumentNumber &)> write;
    // The workstation's scratch rows of the document, once it is committed.
    std::function<void()> clearScratch;
};

template <class Posted>
Posted runPosting(Connection &main, const PostingSteps<Posted> &steps)
{
    if (steps.validate)
        steps.validate();
    Posted out;
    try {
        out = withRetry([&] {
            Transaction tx(main);
            // Data that another workstation has restored meanwhile is not this screen's data.
            refuseIfRestored(main);
            if (steps.book)
                steps.book(main);
            const DocumentNumber n = steps.number ? steps.number(main) : DocumentNumber();
            Posted written = steps.write(main, n);
            tx.commit();
            return written;
        });
    } catch (const PostingFailed &) {
        throw;
    } catch (const DbError &e) {
        throw PostingFailed(steps.name, e);
    }
    if (steps.clearScratch)
        steps.clearScratch();
    return out;
}

} // namespace core
