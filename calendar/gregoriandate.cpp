#include "calendar/gregoriandate.h"

#include "calendar/calendarbase.h"
#include "calendar/daynumber.h"

#include <ctime>
#include <tuple>

namespace vez {

void GregorianDate::setToday(std::chrono::system_clock::time_point now)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    year_ = local.tm_year + 1900;
    month_ = local.tm_mon + 1;
    day_ = local.tm_mday;
    weekday_ = local.tm_wday;
}

bool GregorianDate::setChecked(int year, int month, int day)
{
    if (!CalendarBase::isValidGregorian(year, month, day))
        return false;
    year_ = year;
    month_ = month;
    day_ = day;
    return true;
}

void GregorianDate::setWeekday(int weekday)
{
    weekday_ = weekday;
}

std::strong_ordering GregorianDate::operator<=>(const GregorianDate& other) const
{
    return std::tie(year_, month_, day_) <=> std::tie(other.year_, other.month_, other.day_);
}

bool GregorianDate::operator==(const GregorianDate& other) const
{
    return (*this <=> other) == std::strong_ordering::equal;
}

int GregorianDate::daysBetween(const GregorianDate& other) const
{
    return dayNumber() - other.dayNumber();
}

void GregorianDate::shift(int days)
{
    const vez::CivilDate civil = vez::civilFromDayNumber(dayNumber() + days);
    year_ = civil.year;
    month_ = civil.month;
    day_ = civil.day;
    weekday_ = ((weekday_ + days) % 7 + 7) % 7;
}

GregorianDate GregorianDate::weekStart() const
{
    GregorianDate monday = *this;
    monday.shift(weekday_ == 0 ? -6 : -(weekday_ - 1));
    return monday;
}

bool GregorianDate::inSameWeek(int year, int month, int day) const
{
    if (!CalendarBase::isValidGregorian(year, month, day))
        return false;
    const int monday = weekStart().dayNumber();
    const int number = vez::dayNumber(year, month, day);
    return number >= monday && number <= monday + 6;
}

int GregorianDate::dayNumber() const
{
    return vez::dayNumber(year_, month_, day_);
}

}  // namespace vez
