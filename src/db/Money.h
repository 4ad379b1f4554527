#pragma once
// Exact shop money: a signed count of ten-thousandths of a yuan. Every product and
// quotient is rounded to four places with ties to even, so a figure computed at the
// till is the same on SQLite and on PostgreSQL.
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

class MoneyError : public std::runtime_error {
public:
    explicit MoneyError(const QString &message) : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t tenThousandths)
    {
        Money m;
        m.v_ = tenThousandths;
        return m;
    }
    static Money fromInt(std::int64_t units);
    // Rounds the double's shortest decimal form to four places (ties to even).
    static Money fromDouble(double value);

    // Strict parsing: optional sign, digits, optional point and digits, surrounding blanks
    // allowed. More than four decimals are rounded (ties to even). Anything else is refused.
    static std::optional<Money> tryParse(QStringView text);
    // As tryParse, but refuses with a message that names the text.
    static Money parse(QStringView text);

    constexpr std::int64_t raw() const { return v_; }
    double toDouble() const { return double(v_) / double(Scale); }
    // Whole units, rounded ties to even.
    std::int64_t roundToInt() const;
    Money roundTo(int decimals) const;

    // Shortest decimal form: "87.12", "100", "0", "-0.5".
    QString toString() const;
    // Fixed number of decimals (0..4), rounded ties to even: for receipts and totals.
    QString toFixed(int decimals) const;

    bool isZero() const { return v_ == 0; }

    Money operator-() const;
    Money operator+(Money o) const;
    Money operator-(Money o) const;
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    Money operator*(Money o) const;
    Money operator*(std::int64_t n) const;
    Money operator/(Money o) const;
    Money operator/(std::int64_t n) const;

    constexpr auto operator<=>(const Money &) const = default;

private:
    std::int64_t v_ = 0;
};

// Division of 128-bit integers rounded to nearest, ties to even.
__int128 divRoundHalfEven(__int128 numerator, __int128 denominator);
