#pragma once
// One cell or one parameter: what the program reads from a result column or binds to a named
// parameter. A figure is a whole number or a fixed-point number with four decimals; the
// database keeps nothing else. An empty (null) value reads as "" or 0.
#include "db/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {

class Value {
public:
    enum class Kind { Null, Int, Decimal, Text };

    Value() = default;
    static Value null() { return Value(); }
    static Value text(const QString &s) { return Value(s); }
    static Value integer(qint64 i) { return Value(i); }
    static Value money(Money m) { return Value(m.as<Decimal>()); }
    static Value quantity(Quantity q) { return Value(q.as<Decimal>()); }
    static Value decimal(Decimal d) { return Value(d); }
    // Dates travel as ISO text: ordered and compared alike by both engines.
    static Value date(const QDate &d);
    static Value dateTime(const QDateTime &dt);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }

    QString asString() const;
    qint64 asInt() const;
    // Any figure, or text that reads as one; 0 otherwise.
    Decimal asDecimal() const;
    Money asMoney() const { return asDecimal().as<Money>(); }
    Quantity asQuantity() const { return asDecimal().as<Quantity>(); }
    double asDouble() const { return asDecimal().toDouble(); }
    QDate asDate() const;
    QDateTime asDateTime() const;

    bool operator==(const Value &o) const { return kind_ == o.kind_ && n_ == o.n_ && s_ == o.s_; }

private:
    explicit Value(const QString &s) : kind_(Kind::Text), s_(s) {}
    explicit Value(qint64 i) : kind_(Kind::Int), n_(i) {}
    explicit Value(Decimal d) : kind_(Kind::Decimal), n_(d.raw()) {}
    Kind kind_ = Kind::Null;
    qint64 n_ = 0; // the whole number, or the figure's ten-thousandths
    QString s_;
};

// Whole and fixed-point numbers: what grids align to the right and editors parse.
inline bool isFigure(Value::Kind k)
{
    return k == Value::Kind::Int || k == Value::Kind::Decimal;
}

QString isoDate(const QDate &d);
QString isoDateTime(const QDateTime &dt);

} // namespace db
