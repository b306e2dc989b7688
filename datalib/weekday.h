#pragma once

#include <optional>

namespace vez {

// Weekday arithmetic on the dates of the data file (proleptic Gregorian, any year), over the calendar
// engine's day numbers.

struct YearMonthDay {
    int year = 0;
    int month = 0;
    int day = 0;
};

bool isValidDate(int year, int month, int day);
// 0 Sunday ... 6 Saturday; nothing for a date that does not exist.
std::optional<int> weekdayOfDate(int year, int month, int day);
// The Monday that begins the week of the date; a Sunday belongs to the week that began six days earlier.
// Dates that do not exist are first normalised by day count (2003/2/30 is taken as 2003/3/2).
YearMonthDay mondayOfWeek(int year, int month, int day);

}  // namespace vez
