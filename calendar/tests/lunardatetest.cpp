/*
 * Checks that LunarDate refuses a leap month the year lacks or a day before the table, and that
 * daysBetween counts this date minus the other, across years and leap months.
 */
#include "calendar/lunardate.h"

#include <gtest/gtest.h>

namespace vez {

namespace {

TEST(LunarDate, SetCheckedAndDaysBetween)
{
    LunarDate first;
    ASSERT_TRUE(first.setChecked(1900, 11, 11));
    LunarDate date = first;
    EXPECT_FALSE(date.setChecked(1903, -4, 1));
    EXPECT_FALSE(date.setChecked(1900, 11, 10));
    ASSERT_TRUE(date.setChecked(1901, 1, 1));
    EXPECT_EQ(date.daysBetween(first), 49);
    EXPECT_EQ(first.daysBetween(date), -49);

    LunarDate leap;
    ASSERT_TRUE(leap.setChecked(1903, -5, 1));
    LunarDate fifth;
    ASSERT_TRUE(fifth.setChecked(1903, 5, 1));
    // In 1903 the leap month follows the fifth, whose 29 days put the two first days 29 apart.
    EXPECT_EQ(leap.daysBetween(fifth), 29);
}

}  // namespace

}  // namespace vez
