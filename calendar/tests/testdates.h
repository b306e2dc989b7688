#pragma once

#include "calendar/calendardate.h"

#include <gtest/gtest.h>

namespace vez {

// A day as written in the tables of cases: year, month and day, the month negative for a lunar leap month.
struct Day {
    int year, month, day;
};

// The day set in the given calendar; a failure names the day the calendar refused.
inline CalendarDate gregorian(int year, int month, int day)
{
    CalendarDate date;
    EXPECT_TRUE(date.setDate(CalendarDate::Kind::Gregorian, year, month, day)) << year << "-" << month << "-" << day;
    return date;
}

inline CalendarDate lunar(int year, int month, int day)
{
    CalendarDate date;
    EXPECT_TRUE(date.setDate(CalendarDate::Kind::Lunar, year, month, day)) << year << "/" << month << "/" << day;
    return date;
}

}  // namespace vez
