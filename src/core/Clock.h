#pragma once
// The time the program's logic goes by: the workstation's clock, or one a test sets.
#include <QDateTime>
#include <functional>

namespace core {

QDateTime shopNow();
inline QDate shopToday()
{
    return shopNow().date();
}
// For tests: a clock of their own (an empty function restores the real one).
void setShopClock(std::function<QDateTime()> clock);

} // namespace core
