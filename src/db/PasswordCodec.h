#pragma once
// The encoding of the server password in kf.ini: six bits to a byte of 60 or more, three
// password bytes to four stored bytes; bytes below 60 stand for themselves.
#include <QByteArray>

namespace db {

QByteArray decodeStoredPassword(const QByteArray &stored);
// The inverse for every byte string: the settings program writes what the decoding restores.
QByteArray encodeStoredPassword(const QByteArray &plain);

} // namespace db
