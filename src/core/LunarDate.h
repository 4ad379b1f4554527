#pragma once
#include <QDate>
#include <QString>

namespace core {

// The date in the Chinese calendar, as ICU writes it in Chinese ("2026丙午年十月廿四").
QString chineseCalendarText(const QDate &date);

} // namespace core
