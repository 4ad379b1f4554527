#include "Money.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr __int128 kMax = std::numeric_limits<std::int64_t>::max();
constexpr __int128 kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t checked(__int128 v)
{
    if (v > kMax || v < kMin)
        throw MoneyError(QStringLiteral("金额超出范围"));
    return std::int64_t(v);
}

} // namespace

__int128 divRoundHalfEven(__int128 n, __int128 d)
{
    if (d == 0)
        throw MoneyError(QStringLiteral("除数不能为零"));
    __int128 q = n / d;
    __int128 r = n % d;
    if (r == 0)
        return q;
    const bool negative = (n < 0) != (d < 0);
    __int128 absR = r < 0 ? -r : r;
    __int128 absD = d < 0 ? -d : d;
    __int128 twice = absR * 2;
    if (twice > absD || (twice == absD && (q % 2 != 0)))
        q += negative ? -1 : 1;
    return q;
}

Money Money::fromInt(std::int64_t units)
{
    return fromRaw(checked(__int128(units) * Scale));
}

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw MoneyError(QStringLiteral("无效的数值"));
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        throw MoneyError(QStringLiteral("金额超出范围"));
    return parse(QString::fromLatin1(buf, int(res.ptr - buf)));
}

std::optional<Money> Money::tryParse(QStringView text)
{
    QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == u'+' || t[0] == u'-') {
        negative = t[0] == u'-';
        ++i;
    }
    __int128 whole = 0;
    int wholeDigits = 0;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
        whole = whole * 10 + (t[i].unicode() - u'0');
        if (whole > kMax)
            return std::nullopt;
        ++wholeDigits;
        ++i;
    }
    __int128 frac = 0; // ten-thousandths
    int fracDigits = 0;
    bool roundUp = false, sticky = false;
    int firstDropped = -1;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
            int d = t[i].unicode() - u'0';
            if (fracDigits < 4)
                frac = frac * 10 + d;
            else if (firstDropped < 0)
                firstDropped = d;
            else if (d != 0)
                sticky = true;
            ++fracDigits;
            ++i;
        }
    }
    if (i != t.size() || (wholeDigits == 0 && fracDigits == 0))
        return std::nullopt;
    for (int k = fracDigits; k < 4; ++k)
        frac *= 10;
    __int128 v = whole * Scale + frac;
    if (firstDropped > 5 || (firstDropped == 5 && (sticky || (v % 2 != 0))))
        roundUp = true;
    if (roundUp)
        ++v;
    if (negative)
        v = -v;
    if (v > kMax || v < kMin)
        return std::nullopt;
    return fromRaw(std::int64_t(v));
}

Money Money::parse(QStringView text)
{
    if (auto m = tryParse(text))
        return *m;
    throw MoneyError(QStringLiteral("“%1”不是有效的数字").arg(text.toString()));
}

std::int64_t Money::roundToInt() const
{
    return std::int64_t(divRoundHalfEven(v_, Scale));
}

Money Money::roundTo(int decimals) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    std::int64_t unit = 1;
    for (int k = decimals; k < 4; ++k)
        unit *= 10;
    return fromRaw(checked(divRoundHalfEven(v_, unit) * unit));
}

QString Money::toString() const
{
    __int128 v = v_;
    const bool negative = v < 0;
    if (negative)
        v = -v;
    std::int64_t whole = std::int64_t(v / Scale);
    int frac = int(v % Scale);
    QString s = QString::number(qulonglong(whole));
    if (frac != 0) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return negative ? QLatin1Char('-') + s : s;
}

QString Money::toFixed(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    Money r = roundTo(decimals);
    __int128 v = r.v_;
    const bool negative = v < 0;
    if (negative)
        v = -v;
    QString s = QString::number(qulonglong(std::int64_t(v / Scale)));
    if (decimals > 0) {
        QString f = QStringLiteral("%1").arg(int(v % Scale), 4, 10, QLatin1Char('0'));
        s += QLatin1Char('.') + f.left(decimals);
    }
    return negative ? QLatin1Char('-') + s : s;
}

Money Money::operator-() const
{
    return fromRaw(checked(-__int128(v_)));
}
Money Money::operator+(Money o) const
{
    return fromRaw(checked(__int128(v_) + o.v_));
}
Money Money::operator-(Money o) const
{
    return fromRaw(checked(__int128(v_) - o.v_));
}
Money Money::operator*(std::int64_t n) const
{
    return fromRaw(checked(__int128(v_) * n));
}

Money Money::operator*(Money o) const
{
    return fromRaw(checked(divRoundHalfEven(__int128(v_) * o.v_, Scale)));
}

Money Money::operator/(Money o) const
{
    if (o.v_ == 0)
        throw MoneyError(QStringLiteral("除数不能为零"));
    return fromRaw(checked(divRoundHalfEven(__int128(v_) * Scale, o.v_)));
}

Money Money::operator/(std::int64_t n) const
{
    if (n == 0)
        throw MoneyError(QStringLiteral("除数不能为零"));
    return fromRaw(checked(divRoundHalfEven(v_, n)));
}
