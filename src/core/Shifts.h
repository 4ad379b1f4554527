#pragma once
// Shifts at the till: an operator's on one workstation, from the opening float to the handover.
// A till's receipt and a cash recharge carry the shift they were taken in (班次编号), written by
// their posting while the shift's row is locked; the handover closes that row first and then
// counts the rows that carry it, so a document posted at the same moment belongs to exactly one
// shift. The handover's report, the shifts' history and the day's close read what it recorded.
#include "core/ReceiptReturn.h"

#include <QDateTime>
#include <optional>

namespace core {
using namespace db;

inline const QString kShiftOpen = QStringLiteral("当班");
inline const QString kShiftClosed = QStringLiteral("已交班");

// What a shift took in.
struct ShiftFigures {
    qint64 receipts = 0, returns = 0; // receipts (and exchanges the customer paid on), returns
    Money sales, returned;            // their amounts, returns as a positive sum
    Tenders taken;                    // each way, net of what returns paid back
    Money rechargeCash;               // stored value sold for cash
    Money openingFloat;               // 备用金
    Money expectedCash() const { return openingFloat + taken.cash + rechargeCash; }
};

struct Shift {
    qint64 id = 0;
    QString operatorName, workstation, branch, state;
    QDateTime openedAt, closedAt;
    ShiftFigures figures; // recorded at the handover; for an open shift, what it took so far
    Money counted, overShort;
    QString cashCount, note; // 点钞明细 ("100×3, 0.5×2"), 备注
    bool isOpen() const { return state == kShiftOpen; }
};

// Over/short as the reports say it: "长 5", "短 0.3", "0".
QString overShortText(Money m);

// The shift open for the operator on the workstation, if any (with what it took so far).
std::optional<Shift> openShiftOf(Connection &main, const QString &operatorName, const QString &workstation);

// Opens a shift with its float; refused when one is open already, or for a negative float.
Shift startShift(Connection &main, const QString &operatorName, const QString &workstation, const QString &branch,
                 Money openingFloat);

// For a posting, inside its transaction: the id of the shift open for the operator on the
// workstation, its row locked until the posting ends; one opened with no float when there is
// none (a sale is never refused for want of a shift).
qint64 takeShift(Connection &c, const QString &operatorName, const QString &workstation, const QString &branch,
                 const QDateTime &at);

// The notes a drawer holds, largest first: 100, 50, 20, 10, 5, 1, 0.5, 0.1.
const QList<Money> &cashDenominations();
// A count by notes: pieces of each denomination; the total and the text the record keeps.
struct CashCount {
    QList<qint64> pieces; // in the order of cashDenominations()
    Money total() const;
    QString text() const;
};

// Closes the shift: one transaction marks 交班完毕 on every receipt that carries it, records
// what they took, the cash counted and the over/short. Refused for a shift no longer open.
Shift handOver(Connection &main, qint64 shiftId, Money counted, const QString &cashCount);

// A note added to a closed shift (a correction is a note, not an edit of the figures).
void addShiftNote(Connection &main, qint64 shiftId, const QString &note);

// Shifts opened in the days from .. to (inclusive), of one operator or all ("").
QList<Shift> shiftsBetween(Connection &main, const QDate &from, const QDate &to, const QString &operatorName);
void exportShifts(const QList<Shift> &shifts, const QString &path);

// A branch's day: every shift opened that day, the totals per tender and per operator, the
// over/short summed, and the sales by category.
struct DayClose {
    QDate day;
    QString branch;
    QList<Shift> shifts;
    bool anyOpen = false;
    ShiftFigures total; // openingFloat: the floats summed
    Money counted, overShort;
    struct Operator {
        QString name;
        ShiftFigures figures;
        Money overShort;
    };
    QList<Operator> operators;
    struct Category {
        QString name;
        Quantity pieces;
        Money amount;
    };
    QList<Category> categories;
};
DayClose dayClose(Connection &main, const QDate &day, const QString &branch);
void exportDayClose(const DayClose &d, const QString &path);

} // namespace core
