#pragma once
// Operator passwords are kept as salted argon2id hashes. A password that an older database
// holds in plain text is still accepted, and replaced by its hash at the next login.
#include <QString>

namespace core {

QString hashPassword(const QString &password);
bool isPasswordHash(const QString &stored);
// Exact comparison for plain text, hash verification otherwise.
bool verifyPassword(const QString &stored, const QString &typed);

} // namespace core
