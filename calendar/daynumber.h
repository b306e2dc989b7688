#pragma once

namespace vez {

// Day numbers: the count of days since Gregorian 1901-01-01 (day 0, a Tuesday), the first day the calendar
// engine handles. They are defined for every proleptic Gregorian date, also outside 1901-2050, so callers can
// step across the range's edges and compare freely; only the engine's own setters enforce the range. The
// counts are constexpr, so that tables of dates can be checked when they are compiled.

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

namespace daynumberdetail {

constexpr int floorDiv(int a, int b)
{
    return (a >= 0 ? a : a - b + 1) / b;
}

// Days from 0000-03-01 of the proleptic Gregorian calendar. Counting from a 1 March keeps the leap day at the
// end of the counted year, so one formula serves every month (the well-known "days from civil" construction).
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

// The count above at 1901-01-01, day 0.
constexpr int kEpochShift = daysFromMarchEpoch(1901, 1, 1);

}  // namespace daynumberdetail

constexpr bool isGregorianLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// 28 to 31; 0 for a month outside 1-12.
constexpr int gregorianMonthDays(int year, int month)
{
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isGregorianLeapYear(year) ? 29 : kDays[month - 1];
}

constexpr int gregorianYearDays(int year)
{
    return isGregorianLeapYear(year) ? 366 : 365;
}

// Days from 1901-01-01 to the date; month and day are taken as given (no validation).
constexpr int dayNumber(int year, int month, int day)
{
    return daynumberdetail::daysFromMarchEpoch(year, month, day) - daynumberdetail::kEpochShift;
}

CivilDate civilFromDayNumber(int dayNumber);

// 0 = Sunday ... 6 = Saturday.
constexpr int weekdayOfDayNumber(int number)
{
    // Day 0, 1901-01-01, was a Tuesday.
    const int w = (number + 2) % 7;
    return w < 0 ? w + 7 : w;
}

constexpr int weekdayOf(int year, int month, int day)
{
    return weekdayOfDayNumber(dayNumber(year, month, day));
}

}  // namespace vez
