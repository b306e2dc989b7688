#include "calendar/daynumber.h"

#include <gtest/gtest.h>

namespace vez {

namespace {

TEST(DayNumber, AgreesWithTheCalendarOutsideTheRange)
{
    // The helper is proleptic: it serves widgets stepping just outside 1901-2050.
    EXPECT_EQ(vez::dayNumber(1900, 12, 31), -1);
    EXPECT_EQ(vez::weekdayOf(1900, 12, 31), 1);
    EXPECT_EQ(vez::dayNumber(2051, 1, 1), 54787);
    EXPECT_EQ(vez::weekdayOf(2000, 1, 1), 6);
    EXPECT_EQ(vez::weekdayOf(1600, 3, 1), 3);
    for (int number : {-200000, -1, 0, 59, 365, 54786, 200000}) {
        const vez::CivilDate civil = vez::civilFromDayNumber(number);
        EXPECT_EQ(vez::dayNumber(civil.year, civil.month, civil.day), number);
    }
}

}  // namespace

}  // namespace vez
