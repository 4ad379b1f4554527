#include "db/Value.h"

#include "db/Columns.h"

namespace db {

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

QString Value::asString() const
{
    switch (kind()) {
    case Kind::Null: return QString();
    case Kind::Int: return QString::number(n_);
    case Kind::Decimal: return Decimal::fromRaw(n_).toString();
    case Kind::Text: return s_;
    }
    return QString();
}

qint64 Value::asInt() const
{
    switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Int: return n_;
    case Kind::Decimal: return Decimal::fromRaw(n_).roundToInt();
    case Kind::Text: {
        const QString t = s_.trimmed();
        bool ok = false;
        qint64 i = t.toLongLong(&ok);
        if (ok)
            return i;
        if (auto m = Decimal::tryParse(t))
            return m->roundToInt();
        return 0;
    }
    }
    return 0;
}

qint64 Value::tenThousandths() const
{
    switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Int: return Decimal::fromInt(n_).raw();
    case Kind::Decimal: return n_;
    case Kind::Text: return fixed4::parse(s_).value_or(0);
    }
    return 0;
}

void Value::requireFigure(FigureKind wanted) const
{
    if (figure_ && *figure_ != wanted)
        throw DbError(QStringLiteral("%1不能按%2读取").arg(kindName(*figure_), kindName(wanted)));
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

} // namespace db
