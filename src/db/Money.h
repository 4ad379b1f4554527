#pragma once
// Exact figures with four decimal places: a signed count of ten-thousandths. Money, stock
// quantities and the other non-whole numbers (points, rates) share the representation but not
// the type, so that a quantity is never bound or added where money is meant by mistake, and a
// product or quotient has the kind it really is (price x quantity is money).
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

// The one bound on every figure the program takes from a person or a spreadsheet, in
// ten-thousandths: a figure must lie strictly between -Limit and +Limit (one hundred thousand
// million). Below it both engines keep a figure with its four decimals and read it back exactly
// (SQLite holds a figure with decimals as an eight-byte float, whose spacing passes 0.0001 at
// 2^39), and the server's numeric(19,4) columns and the 64-bit figures that read them still
// hold the sum of nine thousand of them. The data layer refuses a figure with decimals past it
// before an engine sees it.
inline constexpr std::int64_t Limit = std::int64_t(100000000000) * Scale;
inline bool withinLimit(std::int64_t raw)
{
    return raw > -Limit && raw < Limit;
}
// What a box says of a figure at or past the limit: "“1000000000000”超出范围，…", to follow the
// box's name.
QString pastLimit(QStringView text);
} // namespace fixed4

// What a figure counts; the data layer declares each figure column with one (db/Columns.h).
enum class FigureKind : unsigned char { Money, Quantity, Number };

struct MoneyTag {
    static constexpr FigureKind kind = FigureKind::Money;
};
struct QuantityTag {
    static constexpr FigureKind kind = FigureKind::Quantity;
};
struct DecimalTag {
    static constexpr FigureKind kind = FigureKind::Number;
};

// What a product or a quotient of two kinds is. A pair missing here has no meaning (money times
// money, a number over money) and does not compile.
template <class A, class B>
struct ProductOf;
template <class A, class B>
struct QuotientOf;
// clang-format off
// price x pieces, pieces x price
template <> struct ProductOf<MoneyTag, QuantityTag> { using type = MoneyTag; };
template <> struct ProductOf<QuantityTag, MoneyTag> { using type = MoneyTag; };
// amount x rate, rate x amount
template <> struct ProductOf<MoneyTag, DecimalTag> { using type = MoneyTag; };
template <> struct ProductOf<DecimalTag, MoneyTag> { using type = MoneyTag; };
// pieces x factor, factor x pieces
template <> struct ProductOf<QuantityTag, DecimalTag> { using type = QuantityTag; };
template <> struct ProductOf<DecimalTag, QuantityTag> { using type = QuantityTag; };
template <> struct ProductOf<DecimalTag, DecimalTag> { using type = DecimalTag; };
// amount / amount is a ratio; amount / pieces a unit price; amount / rate an amount
template <> struct QuotientOf<MoneyTag, MoneyTag> { using type = DecimalTag; };
template <> struct QuotientOf<MoneyTag, QuantityTag> { using type = MoneyTag; };
template <> struct QuotientOf<MoneyTag, DecimalTag> { using type = MoneyTag; };
template <> struct QuotientOf<QuantityTag, QuantityTag> { using type = DecimalTag; };
template <> struct QuotientOf<QuantityTag, DecimalTag> { using type = QuantityTag; };
template <> struct QuotientOf<DecimalTag, DecimalTag> { using type = DecimalTag; };
// clang-format on
template <class A, class B>
using ProductTag = typename ProductOf<A, B>::type;
template <class A, class B>
using QuotientTag = typename QuotientOf<A, B>::type;

template <class Tag>
class Fixed4 {
public:
    static constexpr std::int64_t Scale = fixed4::Scale;
    static constexpr FigureKind kind = Tag::kind;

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
    // A figure a person typed into a box: as parse, and a figure at or past fixed4::Limit is
    // refused as well. The caller names the box before the message, as it does for bad text.
    static Fixed4 parseTyped(QStringView text)
    {
        const Fixed4 f = parse(text);
        if (!f.withinLimit())
            throw MoneyError(fixed4::pastLimit(text));
        return f;
    }
    bool withinLimit() const { return fixed4::withinLimit(v_); }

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
    Fixed4 operator/(std::int64_t n) const
    {
        if (n == 0)
            throw MoneyError(QStringLiteral("除数不能为零"));
        return fromRaw(fixed4::checked(fixed4::divRoundHalfEven(v_, n)));
    }
    // a x b / c rounded once: price x rate / 100.
    template <class B, class C>
    Fixed4<QuotientTag<ProductTag<Tag, B>, C>> mulDiv(Fixed4<B> b, Fixed4<C> c) const
    {
        return Fixed4<QuotientTag<ProductTag<Tag, B>, C>>::fromRaw(
            fixed4::checked(fixed4::divRoundHalfEven(Int128(v_) * b.raw(), nonZero(c.raw()))));
    }

    constexpr auto operator<=>(const Fixed4 &) const = default;

private:
    static std::int64_t nonZero(std::int64_t divisor)
    {
        if (divisor == 0)
            throw MoneyError(QStringLiteral("除数不能为零"));
        return divisor;
    }
    std::int64_t v_ = 0;
};

// Product of two figures (price x quantity, amount x rate), rounded once.
template <class A, class B>
Fixed4<ProductTag<A, B>> operator*(Fixed4<A> a, Fixed4<B> b)
{
    return Fixed4<ProductTag<A, B>>::fromRaw(
        fixed4::checked(fixed4::divRoundHalfEven(Int128(a.raw()) * b.raw(), fixed4::Scale)));
}

template <class A, class B>
Fixed4<QuotientTag<A, B>> operator/(Fixed4<A> a, Fixed4<B> b)
{
    if (b.raw() == 0)
        throw MoneyError(QStringLiteral("除数不能为零"));
    return Fixed4<QuotientTag<A, B>>::fromRaw(
        fixed4::checked(fixed4::divRoundHalfEven(Int128(a.raw()) * fixed4::Scale, b.raw())));
}

// Refuses, naming `what`, a figure at or past fixed4::Limit: the checks of a document hold the
// figures typed for it to the bound of the boxes.
template <class Tag>
void requireWithinLimit(const QString &what, Fixed4<Tag> figure)
{
    if (!figure.withinLimit())
        throw Refusal(what + fixed4::pastLimit(figure.toString()));
}

// Yuan.
using Money = Fixed4<MoneyTag>;
// Pieces: whole in the stock entry grids, fractions allowed at the till.
using Quantity = Fixed4<QuantityTag>;
// Other non-whole numbers: points, discount rates.
using Decimal = Fixed4<DecimalTag>;

} // namespace db
