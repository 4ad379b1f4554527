#pragma once
// One cell or one parameter: what the program reads from a result column or binds to a named
// parameter. A figure is a whole number or a fixed-point number with four decimals; the
// database keeps nothing else. An empty (null) value reads as "" or 0.
// A figure remembers its kind (money, quantity, number): the one it was made as, or the one its
// column is declared with (db/Columns.h) when it was read. The data layer holds a figure to the
// declaration of the column it goes to, and it does not read back as another kind.
#include "db/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace db {

class Value {
public:
    enum class Kind { Null, Int, Decimal, Text };

    Value() = default;
    static Value null() { return Value(); }
    static Value text(const QString &s) { return Value(s); }
    static Value integer(qint64 i) { return Value(i); }
    template <class Tag>
    static Value figure(Fixed4<Tag> f)
    {
        return Value(f.raw(), Tag::kind);
    }
    static Value money(Money m) { return figure(m); }
    static Value quantity(Quantity q) { return figure(q); }
    static Value decimal(Decimal d) { return figure(d); }
    // A four-decimal figure in ten-thousandths under a column: what an engine hands back, what is
    // typed into a cell. It is of the kind the column is declared with, or of none.
    static Value stored(qint64 tenThousandths, std::optional<FigureKind> columnKind)
    {
        return Value(tenThousandths, columnKind);
    }
    // Dates travel as ISO text: ordered and compared alike by both engines.
    static Value date(const QDate &d);
    static Value dateTime(const QDateTime &dt);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    // The kind a figure was made as or read under; nothing for other values and undeclared columns.
    std::optional<FigureKind> figureKind() const { return figure_; }

    QString asString() const;
    qint64 asInt() const;
    // The figure, or text that reads as one; 0 otherwise. A value bound as another kind refuses.
    template <class T>
    T asFigure() const
    {
        requireFigure(T::kind);
        return T::fromRaw(tenThousandths());
    }
    Decimal asDecimal() const { return asFigure<Decimal>(); }
    Money asMoney() const { return asFigure<Money>(); }
    Quantity asQuantity() const { return asFigure<Quantity>(); }
    // Any figure in ten-thousandths, whatever its kind: for the engines and for display.
    qint64 tenThousandths() const;
    double asDouble() const { return double(tenThousandths()) / double(fixed4::Scale); }
    QDate asDate() const;
    QDateTime asDateTime() const;

    // The same cell: a figure bound as money equals the same figure read back from its column.
    bool operator==(const Value &o) const { return kind_ == o.kind_ && n_ == o.n_ && s_ == o.s_; }

private:
    explicit Value(const QString &s) : kind_(Kind::Text), s_(s) {}
    explicit Value(qint64 i) : kind_(Kind::Int), n_(i) {}
    Value(qint64 tenThousandths, std::optional<FigureKind> figure)
        : kind_(Kind::Decimal), figure_(figure), n_(tenThousandths)
    {}
    void requireFigure(FigureKind wanted) const;
    Kind kind_ = Kind::Null;
    std::optional<FigureKind> figure_;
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
