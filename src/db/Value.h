#pragma once
// One cell or one parameter: what the program reads from a result column or binds
// to a named parameter. An empty (null) value reads as "" or 0.
#include "Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <variant>

class Value {
public:
    enum class Kind { Null, Int, Money, Double, Text };

    Value() = default;
    static Value null() { return Value(); }
    static Value text(const QString &s)
    {
        Value v;
        v.d_ = s;
        return v;
    }
    static Value integer(qint64 i)
    {
        Value v;
        v.d_ = i;
        return v;
    }
    static Value money(Money m)
    {
        Value v;
        v.d_ = m;
        return v;
    }
    static Value number(double d)
    {
        Value v;
        v.d_ = d;
        return v;
    }
    // Dates travel as ISO text: ordered and compared alike by both engines.
    static Value date(const QDate &d);
    static Value dateTime(const QDateTime &dt);

    Kind kind() const { return Kind(d_.index()); }
    bool isNull() const { return d_.index() == 0; }

    QString asString() const;
    qint64 asInt() const;
    Money asMoney() const;
    double asDouble() const;
    QDate asDate() const;
    QDateTime asDateTime() const;

    bool operator==(const Value &o) const { return d_ == o.d_; }

private:
    std::variant<std::monostate, qint64, Money, double, QString> d_;
};

// Money, whole numbers and numbers: what grids align to the right and editors parse.
inline bool isFigure(Value::Kind k)
{
    return k == Value::Kind::Int || k == Value::Kind::Money || k == Value::Kind::Double;
}

QString isoDate(const QDate &d);
QString isoDateTime(const QDateTime &dt);
