#pragma once

namespace vez {

// Day numbers: the count of days since Gregorian 1901-01-01 (day 0, a Tuesday), the first day the calendar
// engine handles. They are defined for every proleptic Gregorian date, also outside 1901-2050, so callers can
// step across the range's edges and compare freely; only the engine's own setters enforce the range.

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

bool isGregorianLeapYear(int year);
// 28 to 31; 0 for a month outside 1-12.
int gregorianMonthDays(int year, int month);
int gregorianYearDays(int year);

// Days from 1901-01-01 to the date; month and day are taken as given (no validation).
int dayNumber(int year, int month, int day);
CivilDate civilFromDayNumber(int dayNumber);
// 0 = Sunday ... 6 = Saturday.
int weekdayOfDayNumber(int dayNumber);
int weekdayOf(int year, int month, int day);

}  // namespace vez
