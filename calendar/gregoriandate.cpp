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
    m_year = local.tm_year + 1900;
    m_month = local.tm_mon + 1;
    m_day = local.tm_mday;
    m_weekday = local.tm_wday;
}

bool GregorianDate::setChecked(int year, int month, int day)
{
    if (!CalendarBase::isValidGregorian(year, month, day))
        return false;
    m_year = year;
    m_month = month;
    m_day = day;
    return true;
}

void GregorianDate::setWeekday(int weekday)
{
    m_weekday = weekday;
}

std::strong_ordering GregorianDate::operator<=>(const GregorianDate& other) const
{
    return std::tie(m_year, m_month, m_day) <=> std::tie(other.m_year, other.m_month, other.m_day);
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
    m_year = civil.year;
    m_month = civil.month;
    m_day = civil.day;
    m_weekday = ((m_weekday + days) % 7 + 7) % 7;
}

GregorianDate GregorianDate::weekStart() const
{
    GregorianDate monday = *this;
    monday.shift(m_weekday == 0 ? -6 : -(m_weekday - 1));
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
    return vez::dayNumber(m_year, m_month, m_day);
}

}  // namespace vez
