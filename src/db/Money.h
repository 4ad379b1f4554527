#pragma once
// Exact figures with four decimal places: a signed count of ten-thousandths. Money, stock
// quantities and the other non-whole numbers (points, rates) share the representation but not
// the type, so that a quantity is never bound or added where money is meant by mistake.
// Every product and quotient is rounded once to four places with ties to even, so a figure
// computed at the till is the same on SQLite and on PostgreSQL.
#include "db/Errors.h"

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace db {

__extension__ typedef __int128 Int128;

namespace fixed4 {
inline constexpr std::int64_t Scale = 10000;
// Refuses what does not fit into 64 bits.
std::int64_t checked(Int128 v);
// Division rounded to nearest, ties to even.
Int128 divRoundHalfEven(Int128 numerator, Int128 denominator);
// Strict text: optional sign, digits, optional point and digits, surrounding blanks allowed.
// More than four decimals are rounded (ties to even). Anything else is refused.
std::optional<std::int64_t> parse(QStringView text);
// The double's shortest decimal form rounded to four places (ties to even).
std::int64_t fromDouble(double value);
QString toString(std::int64_t raw);
QString toFixed(std::int64_t raw, int decimals);
std::int64_t roundTo(std::int64_t raw, int decimals);
} // namespace fixed4

template <class Tag>
class Fixed4 {
public:
    static constexpr std::int64_t Scale = fixed4::Scale;

    constexpr Fixed4() = default;
    static constexpr Fixed4 fromRaw(std::int64_t tenThousandths)
    {
        Fixed4 m;
        m.v_ = tenThousandths;
        return m;
    }
    static Fixed4 fromInt(std::int64_t units) { return fromRaw(fixed4::checked(Int128(units) * Scale)); }
    static Fixed4 fromDouble(double value) { return fromRaw(fixed4::fromDouble(value)); }
    static std::optional<Fixed4> tryParse(QStringView text)
    {
        if (auto raw = fixed4::parse(text))
            return fromRaw(*raw);
        return std::nullopt;
    }
    // As tryParse, but refuses with a message that names the text.
    static Fixed4 parse(QStringView text)
    {
        if (auto m = tryParse(text))
            return *m;
        throw MoneyError(QStringLiteral("“%1”不是有效的数字").arg(text.toString()));
    }

    // The same figure seen as another kind (a quantity as a plain number, say).
    template <class Other>
    constexpr Other as() const
    {
        return Other::fromRaw(v_);
    }

    constexpr std::int64_t raw() const { return v_; }
    double toDouble() const { return double(v_) / double(Scale); }
    bool isWhole() const { return v_ % Scale == 0; }
    // Whole units, rounded ties to even.
    std::int64_t roundToInt() const { return std::int64_t(fixed4::divRoundHalfEven(v_, Scale)); }
    Fixed4 roundTo(int decimals) const { return fromRaw(fixed4::roundTo(v_, decimals)); }

    // Shortest decimal form: "87.12", "100", "0", "-0.5".
    QString toString() const { return fixed4::toString(v_); }
    // Fixed number of decimals (0..4), rounded ties to even: for receipts and totals.
    QString toFixed(int decimals) const { return fixed4::toFixed(v_, decimals); }

    bool isZero() const { return v_ == 0; }

    Fixed4 operator-() const { return fromRaw(fixed4::checked(-Int128(v_))); }
    Fixed4 operator+(Fixed4 o) const { return fromRaw(fixed4::checked(Int128(v_) + o.v_)); }
    Fixed4 operator-(Fixed4 o) const { return fromRaw(fixed4::checked(Int128(v_) - o.v_)); }
    Fixed4 &operator+=(Fixed4 o) { return *this = *this + o; }
    Fixed4 &operator-=(Fixed4 o) { return *this = *this - o; }
    Fixed4 operator*(std::int64_t n) const { return fromRaw(fixed4::checked(Int128(v_) * n)); }
    // Product with any figure (price x quantity, amount x rate), rounded once.
    template <class T>
    Fixed4 operator*(Fixed4<T> o) const
    {
        return fromRaw(fixed4::checked(fixed4::divRoundHalfEven(Int128(v_) * o.raw(), Scale)));
    }
    template <class T>
    Fixed4 operator/(Fixed4<T> o) const
    {
        if (o.raw() == 0)
            throw MoneyError(QStringLiteral("除数不能为零"));
        return fromRaw(fixed4::checked(fixed4::divRoundHalfEven(Int128(v_) * Scale, o.raw())));
    }
    Fixed4 operator/(std::int64_t n) const
    {
        if (n == 0)
            throw MoneyError(QStringLiteral("除数不能为零"));
        return fromRaw(fixed4::checked(fixed4::divRoundHalfEven(v_, n)));
    }
    // a x b / c rounded once: price x rate / 100.
    template <class B, class C>
    Fixed4 mulDiv(Fixed4<B> b, Fixed4<C> c) const
    {
        if (c.raw() == 0)
            throw MoneyError(QStringLiteral("除数不能为零"));
        return fromRaw(fixed4::checked(fixed4::divRoundHalfEven(Int128(v_) * b.raw(), c.raw())));
    }

    constexpr auto operator<=>(const Fixed4 &) const = default;

private:
    std::int64_t v_ = 0;
};

struct MoneyTag {};
struct QuantityTag {};
struct DecimalTag {};

// Yuan.
using Money = Fixed4<MoneyTag>;
// Pieces: whole in the stock entry grids, fractions allowed at the till.
using Quantity = Fixed4<QuantityTag>;
// Other non-whole numbers: points, discount rates.
using Decimal = Fixed4<DecimalTag>;

// Kept for callers of the money arithmetic.
inline Int128 divRoundHalfEven(Int128 numerator, Int128 denominator)
{
    return fixed4::divRoundHalfEven(numerator, denominator);
}

} // namespace db
