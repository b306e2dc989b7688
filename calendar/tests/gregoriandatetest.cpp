#include "calendar/gregoriandate.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vez {

namespace {

TEST(GregorianDate, DaysBetweenAndShift)
{
    const GregorianDate first(1901, 1, 1, 2);
    const GregorianDate last(2050, 12, 31, 6);
    EXPECT_EQ(last.daysBetween(first), 54786);
    EXPECT_EQ(first.daysBetween(last), -54786);
    EXPECT_LT(first, last);
    EXPECT_EQ(GregorianDate(2004, 2, 20, 0), GregorianDate(2004, 2, 20, 5));

    GregorianDate date(2004, 2, 27, 5);
    date.shift(3);
    EXPECT_EQ(date, GregorianDate(2004, 3, 1, 1));
    EXPECT_EQ(date.weekday(), 1);
    date.shift(-1);
    EXPECT_EQ(date, GregorianDate(2004, 2, 29, 0));
    EXPECT_EQ(date.weekday(), 0);
}

TEST(GregorianDate, SetCheckedKeepsTheOldValue)
{
    GregorianDate date(2004, 2, 20, 5);
    EXPECT_FALSE(date.setChecked(2003, 2, 29));
    EXPECT_FALSE(date.setChecked(1900, 1, 1));
    EXPECT_EQ(date, GregorianDate(2004, 2, 20, 5));
    EXPECT_TRUE(date.setChecked(2004, 2, 29));
    EXPECT_EQ(date.weekday(), 5) << "the weekday is left to the caller";
}

TEST(GregorianDate, WeekStartAndSameWeek)
{
    // 2004-02-22 is a Sunday; its week began on Monday 16 February.
    EXPECT_EQ(GregorianDate(2004, 2, 22, 0).weekStart(), GregorianDate(2004, 2, 16, 1));
    EXPECT_EQ(GregorianDate(2004, 2, 16, 1).weekStart(), GregorianDate(2004, 2, 16, 1));
    EXPECT_EQ(GregorianDate(2004, 3, 3, 3).weekStart(), GregorianDate(2004, 3, 1, 1));

    const GregorianDate wednesday(2004, 2, 18, 3);
    EXPECT_TRUE(wednesday.inSameWeek(2004, 2, 16));
    EXPECT_TRUE(wednesday.inSameWeek(2004, 2, 22));
    EXPECT_FALSE(wednesday.inSameWeek(2004, 2, 15));
    EXPECT_FALSE(wednesday.inSameWeek(2004, 2, 23));
    EXPECT_FALSE(wednesday.inSameWeek(2004, 2, 30));
}

TEST(GregorianDate, TodayFromTheGivenClock)
{
    // Noon UTC keeps the local date the same in every time zone from UTC-11 to UTC+11.
    const auto noon = std::chrono::sys_days(std::chrono::year(2004) / 2 / 20) + std::chrono::hours(12);
    GregorianDate today;
    today.setToday(noon);
    EXPECT_EQ(today, GregorianDate(2004, 2, 20, 5));
    EXPECT_EQ(today.weekday(), 5);
}

}  // namespace

}  // namespace vez
