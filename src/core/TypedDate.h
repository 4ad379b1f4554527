#pragma once
// A date as people type it into a box or a spreadsheet cell.
#include <QDate>
#include <QString>

namespace core {

// "2026-12-13", "2026/12/13", "2026.12.13", "2026年12月13日", "20261213", one-digit months and
// days ("1990-1-5"), full-width digits as a Chinese input method gives them; a time after the
// date is ignored. Anything else, or a day the calendar does not have, gives an invalid QDate.
QDate parseTypedDate(const QString &text);

} // namespace core
