#include "core/Clock.h"

namespace core {

static std::function<QDateTime()> &clockFunction()
{
    static std::function<QDateTime()> f;
    return f;
}

QDateTime shopNow()
{
    const auto &f = clockFunction();
    return f ? f() : QDateTime::currentDateTime();
}

void setShopClock(std::function<QDateTime()> clock)
{
    clockFunction() = std::move(clock);
}

} // namespace core
