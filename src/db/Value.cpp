#include "Value.h"

#include <charconv>
#include <cmath>

QString isoDate(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}
QString isoDateTime(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Value Value::date(const QDate &d)
{
    return d.isValid() ? text(isoDate(d)) : Value();
}
Value Value::dateTime(const QDateTime &dt)
{
    return dt.isValid() ? text(isoDateTime(dt)) : Value();
}

static QString shortestDouble(double d)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    QString s = QString::fromLatin1(buf, int(r.ptr - buf));
    if (s.contains(QLatin1Char('e'))) {
        // Plain notation reads better on screen and in exports.
        auto f = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
        if (f.ec == std::errc())
            s = QString::fromLatin1(buf, int(f.ptr - buf));
    }
    return s;
}

QString Value::asString() const
{
    switch (kind()) {
    case Kind::Null: return QString();
    case Kind::Int: return QString::number(std::get<qint64>(d_));
    case Kind::Money: return std::get<Money>(d_).toString();
    case Kind::Double: return shortestDouble(std::get<double>(d_));
    case Kind::Text: return std::get<QString>(d_);
    }
    return QString();
}

qint64 Value::asInt() const
{
    switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Int: return std::get<qint64>(d_);
    case Kind::Money: return std::get<Money>(d_).roundToInt();
    case Kind::Double: return qint64(std::llround(std::get<double>(d_)));
    case Kind::Text: {
        const QString t = std::get<QString>(d_).trimmed();
        bool ok = false;
        qint64 i = t.toLongLong(&ok);
        if (ok)
            return i;
        if (auto m = Money::tryParse(t))
            return m->roundToInt();
        return 0;
    }
    }
    return 0;
}

Money Value::asMoney() const
{
    switch (kind()) {
    case Kind::Null: return Money();
    case Kind::Int: return Money::fromInt(std::get<qint64>(d_));
    case Kind::Money: return std::get<Money>(d_);
    case Kind::Double: return Money::fromDouble(std::get<double>(d_));
    case Kind::Text: return Money::tryParse(std::get<QString>(d_)).value_or(Money());
    }
    return Money();
}

double Value::asDouble() const
{
    switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Int: return double(std::get<qint64>(d_));
    case Kind::Money: return std::get<Money>(d_).toDouble();
    case Kind::Double: return std::get<double>(d_);
    case Kind::Text: {
        bool ok = false;
        double d = std::get<QString>(d_).trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    }
    return 0;
}

QDate Value::asDate() const
{
    return QDate::fromString(asString().left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime Value::asDateTime() const
{
    const QString s = asString();
    QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(asDate(), QTime(0, 0));
    return dt;
}
