#include "core/TypedDate.h"

#include <QRegularExpression>

namespace core {

QDate parseTypedDate(const QString &text)
{
    static const QRegularExpression separated(QStringLiteral(
        R"(^\s*(\d{4})\s*[-/.年]\s*(\d{1,2})\s*[-/.月]\s*(\d{1,2})\s*日?(?:[ T]+\d{1,2}:\d{2}(?::\d{2}(?:\.\d+)?)?)?\s*$)"));
    // Eight digits in a row, as a till's keypad types a date without reaching for the separator.
    static const QRegularExpression compact(QStringLiteral(R"(^\s*(\d{4})(\d{2})(\d{2})\s*$)"));
    // "２０２６－１２－１３" reads as its ASCII twin.
    const QString t = text.normalized(QString::NormalizationForm_KC);
    for (const QRegularExpression *form : {&separated, &compact}) {
        const auto m = form->match(t);
        if (m.hasMatch())
            return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    return QDate();
}

} // namespace core
