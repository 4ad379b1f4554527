#include "db/PasswordCodec.h"

namespace db {

QByteArray decodeStoredPassword(const QByteArray &stored)
{
    QByteArray out;
    int s = 2, n = 0;
    quint8 p = 0;
    for (char ch : stored) {
        const quint8 c = quint8(ch);
        if (c < 60) {
            out.append(char(c));
            s = 2;
            p = 0;
            n = 0;
            continue;
        }
        const quint8 v = quint8(c - 60);
        if (n == 0) {
            p = quint8(v << s);
            n = 8 - s;
            continue;
        }
        out.append(char(p | quint8((v & 63) >> (6 - s))));
        n = 0;
        if (s == 6) {
            s = 2;
            continue;
        }
        s += 2;
        p = quint8(v << s);
        n = 8 - s;
    }
    return out;
}

QByteArray encodeStoredPassword(const QByteArray &plain)
{
    QByteArray out;
    const auto emit6 = [&out](int v) { out.append(char(60 + (v & 63))); };
    int i = 0;
    for (; i + 3 <= plain.size(); i += 3) {
        const int a = quint8(plain[i]), b = quint8(plain[i + 1]), c = quint8(plain[i + 2]);
        emit6(a >> 2);
        emit6(((a & 3) << 4) | (b >> 4));
        emit6(((b & 15) << 2) | (c >> 6));
        emit6(c);
    }
    const int rest = int(plain.size()) - i;
    if (rest == 1) {
        const int a = quint8(plain[i]);
        emit6(a >> 2);
        emit6((a & 3) << 4);
    } else if (rest == 2) {
        const int a = quint8(plain[i]), b = quint8(plain[i + 1]);
        emit6(a >> 2);
        emit6(((a & 3) << 4) | (b >> 4));
        emit6((b & 15) << 2);
    }
    return out;
}

} // namespace db
