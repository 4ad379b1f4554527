#pragma once
// The retail members: the register's search, saving a member from the editor with its
// card-number test, rounding the points, and the stored-value recharge.
#include "db/RecordSet.h"

#include <QDateTime>

namespace core {
using namespace db;

// The columns of 零售会员 after id, in table order: the layout of the member sheet too.
const QStringList &memberColumns();

// The register's search: one condition per ticked box, texts used as typed.
struct MemberSearch {
    bool byRegion = false;
    QString region;
    bool byPhone = false;
    QString phone;
    bool byQQ = false;
    QString qq;
    bool byName = false;
    QString name;
    bool birthdayToday = false;
};

struct MemberFilter {
    QString where; // for RecordSet::setFilter
    Params params;
};
MemberFilter memberSearchFilter(const MemberSearch &s, const QDate &today);
// The members of one region (the region tree); a null region is every member.
MemberFilter memberRegionFilter(const QString &region);

// A member stored without a balance (by an older database or another program) gets 0, so that
// the register shows, sums and exports a figure. The register does it whenever it is shown.
void zeroMissingBalances(Connection &c);

// A member as the editor saves it. The card number and the name are the field texts as typed;
// `changes` are the columns to write (for an existing member only those the editor changed).
struct MemberSave {
    qint64 id = 0; // 0: a new member
    QString name;
    QString card;
    QList<QPair<QString, Value>> changes;
};

// Checks the name, then tests the card number and writes the member in one transaction, so
// that two workstations cannot give one card number to two members. An empty card number is
// nobody's duplicate: a member may have no card yet. A new member starts with no purchases, a
// balance of 0 and, unless given, 0 points. Returns the member's key; a missing name and a
// card number another member has are refused (Refusal), nothing written.
qint64 saveMember(Connection &c, const MemberSave &m);

// Rounds every member's points to a whole number, halves away from zero (12.5 -> 13,
// -12.5 -> -13) on both engines alike. Returns the members changed.
qint64 roundMemberPoints(Connection &c);

// The amount typed into the recharge screen: a figure other than 0; anything else is refused
// (Refusal) with the message for the user.
Money checkRechargeAmount(const QString &text);

struct Recharge {
    qint64 memberId = 0;
    QString name, type, region, phone; // as the screen shows them
    Money amount;
    QDateTime at;
    // Who took the cash where: the recharge goes into that shift. Empty workstation: none.
    QString operatorName, workstation, branch;
};

struct RechargeOutcome {
    Money before, after;
};

// Adds the amount to the member's balance and records it, in one transaction. The balance
// before and after are the member's real ones, read inside that transaction (a till may have
// spent from the card since the register was loaded). A negative amount (a refund) may take
// the balance down to 0, not below. Throws AppError with the reason; nothing is written then.
// It has the shape of every posting (Posting.h): the member's balance, then the record.
RechargeOutcome postRecharge(Connection &c, const Recharge &r);

// The register's rows: a birthday typed into the grid must be a date and keeps the birthday
// month and day in step, as the editor does.
class MemberRecords : public RecordSet {
    Q_OBJECT
public:
    explicit MemberRecords(Connection &c, QObject *parent = nullptr);
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
};

} // namespace core
