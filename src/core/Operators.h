#pragma once
// Operators and their rights without a window: the login's lookup and password check, the
// password change, the operator editor's reads, checks and writes, the rights check list's
// reads and writes, the delete. The screens read their boxes, call these and show the Refusal
// (db/Errors.h) they throw.
#include "core/OperatorContext.h"
#include "db/Connection.h"

namespace core {
using namespace db;

// Fills the five rights strings of the context from a 登陆 row: the only place that does.
void fillRights(OperatorContext &ctx, const ResultSet &rs, int row = 0);

// Finds the one operator of that name, checks the password, replaces a password kept in the
// clear by its hash, and fills the context's name, branch and rights. An unknown name, a name
// two operators share and a wrong password are refused.
void logIn(Connection &main, const QString &name, const QString &password, OperatorContext &ctx);

// Reads the logged-in operator's rights again (after the rights screen).
void reloadRights(Connection &main, OperatorContext &ctx);

// The password change of the logged-in operator; refused when the new password is empty or
// not repeated, or the old one is wrong.
void changePassword(Connection &main, const QString &operatorName, const QString &oldPassword,
                    const QString &newPassword, const QString &repeat);

// Every operator's name, in the order they were made.
QStringList operatorNames(Connection &main);
// The key of the operator of that name; -1 when there is none.
qint64 operatorId(Connection &main, const QString &name);

struct OperatorDraft {
    qint64 id = -1; // -1: a new operator
    QString name, password, repeat, branch;
};
// The stored name and branch of an operator, for the editor (the passwords stay empty).
OperatorDraft operatorDraft(Connection &main, qint64 id);
// The editor's checks in their order, then the write; the first check that fails refuses.
void saveOperator(Connection &main, const OperatorDraft &draft);
// Deletes the operator of that name; false when there was none.
bool deleteOperator(Connection &main, const QString &name);

// One rights string of an operator (column 1..5), "" for an unknown operator.
QString operatorRights(Connection &main, const QString &operatorName, int column);
// Stores one rights string of an operator, as the check list has it.
void storeRights(Connection &main, const QString &operatorName, int column, const QString &rights);

} // namespace core
