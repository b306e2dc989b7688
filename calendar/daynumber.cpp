#include "calendar/daynumber.h"

namespace vez {

namespace {

constexpr int floorDiv(int a, int b)
{
    return (a >= 0 ? a : a - b + 1) / b;
}

constexpr int daysFromMarchEpoch(int year, int month, int day)
{
    const int y = month <= 2 ? year - 1 : year;
    const int era = floorDiv(y, 400);
    const int yearOfEra = y - era * 400;
    const int shiftedMonth = month > 2 ? month - 3 : month + 9;
    const int dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

// Days from 0000-03-01 of the proleptic Gregorian calendar, the origin of the count above, to 1901-01-01.
// Counting from a 1 March keeps the leap day at the end of the counted year, so one formula serves every
// month (the well-known "days from civil" construction).
constexpr int kEpochShift = daysFromMarchEpoch(1901, 1, 1);

}  // namespace

bool isGregorianLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int gregorianMonthDays(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isGregorianLeapYear(year) ? 29 : kDays[month - 1];
}

int gregorianYearDays(int year)
{
    return isGregorianLeapYear(year) ? 366 : 365;
}

int dayNumber(int year, int month, int day)
{
    return daysFromMarchEpoch(year, month, day) - kEpochShift;
}

CivilDate civilFromDayNumber(int number)
{
    const int z = number + kEpochShift;
    const int era = floorDiv(z, 146097);
    const int dayOfEra = z - era * 146097;
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const int month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const int year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

int weekdayOfDayNumber(int number)
{
    // Day 0, 1901-01-01, was a Tuesday.
    const int w = (number + 2) % 7;
    return w < 0 ? w + 7 : w;
}

int weekdayOf(int year, int month, int day)
{
    return weekdayOfDayNumber(dayNumber(year, month, day));
}

}  // namespace vez
