#include "datalib/weekday.h"

#include "calendar/daynumber.h"

namespace vez {

namespace {

// Day number of a date whose month may lie outside 1-12 (it counts on into the next or back into the
// previous years) and whose day may pass the month's end, as dates read from a damaged file can.
int normalisedDayNumber(int year, int month, int day)
{
    const int monthIndex = month - 1;
    const int yearShift = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    return dayNumber(year + yearShift, monthIndex - yearShift * 12 + 1, day);
}

}  // namespace

bool isValidDate(int year, int month, int day)
{
    return day >= 1 && day <= gregorianMonthDays(year, month);
}

std::optional<int> weekdayOfDate(int year, int month, int day)
{
    if (!isValidDate(year, month, day))
        return std::nullopt;
    return weekdayOf(year, month, day);
}

YearMonthDay mondayOfWeek(int year, int month, int day)
{
    const int days = normalisedDayNumber(year, month, day);
    const int daysSinceMonday = (weekdayOfDayNumber(days) + 6) % 7;
    const CivilDate monday = civilFromDayNumber(days - daysSinceMonday);
    return {monday.year, monday.month, monday.day};
}

}  // namespace vez
