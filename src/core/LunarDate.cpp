#include "core/LunarDate.h"

#include <QDateTime>
#include <QTimeZone>
#include <memory>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace core {

QString chineseCalendarText(const QDate &date)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale("zh_CN@calendar=chinese");
    std::unique_ptr<icu::DateFormat> fmt(icu::DateFormat::createDateInstance(icu::DateFormat::kLong, locale));
    if (!fmt)
        return QString();
    // Noon of the day, so that no time zone moves it to a neighbouring day.
    const QDateTime noon(date, QTime(12, 0), Qt::UTC);
    fmt->setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString out;
    fmt->format(UDate(noon.toMSecsSinceEpoch()), out, status);
    if (U_FAILURE(status))
        return QString();
    return QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
}

} // namespace core
