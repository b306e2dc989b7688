#include "calendar/calendarbase.h"

#include "calendar/calendarexception.h"
#include "calendar/daynumber.h"
#include "calendar/lunaryeartable.h"

namespace vez {

namespace {

// The validation rules, answering the message a failed check carries (nullptr when the date is valid),
// so the checking setters and the throwing checks apply one rule.
const char* gregorianFault(int year, int month, int day)
{
    if (year < CalendarBase::kFirstYear || year > CalendarBase::kLastYear)
        return CCalendarException::kRangeText;
    if (day < 1 || day > vez::gregorianMonthDays(year, month))
        return CCalendarException::kNotExistText;
    return nullptr;
}

const char* lunarFault(int year, int month, int day)
{
    if (year < LunarYearTable::kFirstYear || year > LunarYearTable::kLastYear)
        return CCalendarException::kRangeText;
    const int position = LunarYearTable::positionOfMonth(year, month);
    if (position == 0)
        return CCalendarException::kNotExistText;
    // Lunar 1900 is held only from month 11, day 11 (Gregorian 1901-01-01) on.
    if (year == LunarYearTable::kFirstYear) {
        if (position < CalendarBase::kAnchorLunarMonth)
            return CCalendarException::kNotExistText;
        if (position == CalendarBase::kAnchorLunarMonth && day < CalendarBase::kAnchorLunarDay)
            return CCalendarException::kRangeText;
    }
    if (day < 1 || day > LunarYearTable::monthDaysAtPosition(year, position))
        return CCalendarException::kNotExistText;
    return nullptr;
}

}  // namespace

void CalendarBase::checkGregorian(int year, int month, int day)
{
    if (const char* fault = gregorianFault(year, month, day))
        throw CCalendarException(fault);
}

void CalendarBase::checkLunar(int year, int month, int day)
{
    if (const char* fault = lunarFault(year, month, day))
        throw CCalendarException(fault);
}

bool CalendarBase::isValidGregorian(int year, int month, int day)
{
    return gregorianFault(year, month, day) == nullptr;
}

bool CalendarBase::isValidLunar(int year, int month, int day)
{
    return lunarFault(year, month, day) == nullptr;
}

int CalendarBase::gregorianDaysFromAnchor(int year, int month, int day)
{
    checkGregorian(year, month, day);
    return vez::dayNumber(year, month, day);
}

int CalendarBase::lunarDaysFromAnchor(int year, int month, int day)
{
    checkLunar(year, month, day);
    const int position = LunarYearTable::positionOfMonth(year, month);
    if (year == kAnchorLunarYear) {
        // Month 11 runs from day 11 (day number 0) to day 29; month 12 follows.
        const int month11Days = LunarYearTable::monthDaysAtPosition(year, kAnchorLunarMonth);
        return position == kAnchorLunarMonth ? day - kAnchorLunarDay : month11Days - kAnchorLunarDay + day;
    }
    int number = LunarYearTable::yearStartDayNumber(year);
    for (int p = 1; p < position; ++p)
        number += LunarYearTable::monthDaysAtPosition(year, p);
    return number + day - 1;
}

LunarDate CalendarBase::gregorianToLunar(int year, int month, int day)
{
    LunarDate lunar;
    lunar.setFromDayNumber(gregorianDaysFromAnchor(year, month, day));
    return lunar;
}

GregorianDate CalendarBase::lunarToGregorian(int year, int month, int day)
{
    const int number = lunarDaysFromAnchor(year, month, day);
    const vez::CivilDate civil = vez::civilFromDayNumber(number);
    return GregorianDate(civil.year, civil.month, civil.day, vez::weekdayOfDayNumber(number));
}

}  // namespace vez
