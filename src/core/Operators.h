#pragma once
// Operators and their rights without a window: the login's lookup and password check, the
// password change, the operator editor's checks and writes, the rights check list's writes.
// The screens read their boxes, call these and show the message they return.
#include "db/Connection.h"
#include "core/OperatorContext.h"

// Fills the five rights strings of the context from a 登陆 row: the only place that does.
void fillRights(OperatorContext &ctx, const ResultSet &rs, int row = 0);

struct LoginResult {
    bool ok = false;
    QString message; // why not, for the login dialog to show
};
// Finds the one operator of that name, checks the password, replaces a password kept in the
// clear by its hash, and fills the context's name, branch and rights.
LoginResult logIn(Connection &main, const QString &name, const QString &password, OperatorContext &ctx);

// Reads the logged-in operator's rights again (after the rights screen).
void reloadRights(Connection &main, OperatorContext &ctx);

// The password change of the logged-in operator; empty on success, else the message to show.
QString changePassword(Connection &main, const QString &operatorName, const QString &oldPassword,
                       const QString &newPassword, const QString &repeat);

struct OperatorDraft {
    qint64 id = -1; // -1: a new operator
    QString name, password, repeat, branch;
};
// The editor's checks in their order and the write; empty on success, else the message.
QString saveOperator(Connection &main, const OperatorDraft &draft);

// Stores one rights string of an operator, as the check list has it.
void storeRights(Connection &main, const QString &operatorName, int column, const QString &rights);
