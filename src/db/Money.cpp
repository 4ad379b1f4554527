#include "db/Money.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace db {

namespace fixed4 {

namespace {
constexpr Int128 kMax = std::numeric_limits<std::int64_t>::max();
constexpr Int128 kMin = std::numeric_limits<std::int64_t>::min();
} // namespace

QString pastLimit(QStringView text)
{
    return QStringLiteral("“%1”超出范围，数值的大小必须小于一千亿").arg(text.trimmed().toString());
}

std::int64_t checked(Int128 v)
{
    if (v > kMax || v < kMin)
        throw MoneyError(QStringLiteral("数值超出范围"));
    return std::int64_t(v);
}

Int128 divRoundHalfEven(Int128 n, Int128 d)
{
    if (d == 0)
        throw MoneyError(QStringLiteral("除数不能为零"));
    Int128 q = n / d;
    Int128 r = n % d;
    if (r == 0)
        return q;
    const bool negative = (n < 0) != (d < 0);
    Int128 absR = r < 0 ? -r : r;
    Int128 absD = d < 0 ? -d : d;
    Int128 twice = absR * 2;
    if (twice > absD || (twice == absD && (q % 2 != 0)))
        q += negative ? -1 : 1;
    return q;
}

std::int64_t fromDouble(double value)
{
    if (!std::isfinite(value))
        throw MoneyError(QStringLiteral("无效的数值"));
    // The database hands back four-decimal figures as their nearest doubles: scaled, they lie a
    // hair from a whole number, and no rounding rule can disagree about which.
    const double scaled = value * double(Scale);
    if (std::fabs(scaled) < 1.0e15) {
        const double nearest = std::nearbyint(scaled);
        if (std::fabs(scaled - nearest) < 1.0e-3)
            return std::int64_t(nearest);
    }
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        throw MoneyError(QStringLiteral("数值超出范围"));
    const QString text = QString::fromLatin1(buf, int(res.ptr - buf));
    if (auto raw = parse(text))
        return *raw;
    throw MoneyError(QStringLiteral("数值超出范围"));
}

std::optional<std::int64_t> parse(QStringView text)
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
    Int128 whole = 0;
    int wholeDigits = 0;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
        whole = whole * 10 + (t[i].unicode() - u'0');
        if (whole > kMax)
            return std::nullopt;
        ++wholeDigits;
        ++i;
    }
    Int128 frac = 0; // ten-thousandths
    int fracDigits = 0;
    bool sticky = false;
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
    Int128 v = whole * Scale + frac;
    if (firstDropped > 5 || (firstDropped == 5 && (sticky || (v % 2 != 0))))
        ++v;
    if (negative)
        v = -v;
    if (v > kMax || v < kMin)
        return std::nullopt;
    return std::int64_t(v);
}

std::int64_t roundTo(std::int64_t raw, int decimals)
{
    if (decimals >= 4)
        return raw;
    if (decimals < 0)
        decimals = 0;
    std::int64_t unit = 1;
    for (int k = decimals; k < 4; ++k)
        unit *= 10;
    return checked(divRoundHalfEven(raw, unit) * unit);
}

QString toString(std::int64_t raw)
{
    Int128 v = raw;
    const bool negative = v < 0;
    if (negative)
        v = -v;
    const auto whole = std::uint64_t(v / Scale);
    const int frac = int(v % Scale);
    QString s = QString::number(whole);
    if (frac != 0) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return negative ? QLatin1Char('-') + s : s;
}

QString toFixed(std::int64_t raw, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    Int128 v = roundTo(raw, decimals);
    const bool negative = v < 0;
    if (negative)
        v = -v;
    QString s = QString::number(std::uint64_t(v / Scale));
    if (decimals > 0) {
        QString f = QStringLiteral("%1").arg(int(v % Scale), 4, 10, QLatin1Char('0'));
        s += QLatin1Char('.') + f.left(decimals);
    }
    return negative ? QLatin1Char('-') + s : s;
}

} // namespace fixed4

} // namespace db
