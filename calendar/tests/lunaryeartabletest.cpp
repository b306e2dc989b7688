/*
 * Walks every full year of the lunar table and checks that its rows are consistent with the
 * derived queries. It also pins a few rows in their stored form, the partial first year, and the
 * null rows outside the table.
 */
#include "calendar/lunaryeartable.h"

#include <gtest/gtest.h>

namespace vez {

namespace {

TEST(LunarYearTable, MonthLengthsAddUpToTheYear)
{
    // 1900 is left out of the loop because its row holds only its last two months.
    for (int year = 1901; year <= 2050; ++year) {
        const LunarYearTable::Row& row = *LunarYearTable::row(year);
        int total = 0;
        int leapEntries = 0;
        for (int position = 1; position <= 13; ++position) {
            const int days = LunarYearTable::monthDaysAtPosition(year, position);
            // Position 13 is zero in a year without a leap month; every other position must be a
            // small or big month.
            EXPECT_TRUE(days == 29 || days == 30 || (position == 13 && days == 0)) << year << " " << position;
            total += days;
            // A leap month is stored as the negative of its length, at the position after the
            // month it repeats.
            leapEntries += row[position - 1] < 0 ? 1 : 0;
        }
        // The fourteenth entry stores the year's total, which must match the month sum.
        EXPECT_EQ(total, row[13]) << year;
        EXPECT_EQ(total, LunarYearTable::yearDays(year));
        EXPECT_GE(total, 353);
        EXPECT_LE(total, 385);
        EXPECT_EQ(leapEntries, LunarYearTable::leapMonth(year) ? 1 : 0) << year;
        // A thirteenth month exists exactly in years that have a leap month.
        EXPECT_EQ(row[12] != 0, LunarYearTable::leapMonth(year) != 0) << year;
    }
    // 1900 counts only its eleventh and twelfth months, 29 + 30 = 49 days.
    EXPECT_EQ(LunarYearTable::yearDays(1900), 49);
}

TEST(LunarYearTable, RowsInStoredForm)
{
    using Row = LunarYearTable::Row;
    EXPECT_EQ(*LunarYearTable::row(1901), (Row{29, 30, 29, 29, 30, 29, 30, 29, 30, 30, 30, 29, 0, 354}));
    // 1903's leap fifth month sits at position 6 as -29, pushing the twelfth month to position 13.
    EXPECT_EQ(*LunarYearTable::row(1903), (Row{29, 30, 29, 30, 29, -29, 30, 29, 29, 30, 30, 29, 30, 383}));
    EXPECT_EQ(*LunarYearTable::row(2050), (Row{29, 30, 29, -30, 29, 30, 29, 30, 30, 29, 30, 30, 29, 384}));
    EXPECT_EQ(*LunarYearTable::row(1900), (Row{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 29, 30, 0, 49}));
    // Corrected rows: the sixth month of 1989 is big and the seventh small; the fourth month of 2013 is small
    // and the fifth big; the third month of 2025 is big and the fourth small.
    EXPECT_EQ(*LunarYearTable::row(1989), (Row{30, 29, 29, 30, 29, 30, 29, 30, 29, 30, 30, 30, 0, 355}));
    EXPECT_EQ(*LunarYearTable::row(2013), (Row{30, 29, 30, 29, 30, 30, 29, 30, 29, 30, 29, 30, 0, 355}));
    EXPECT_EQ(*LunarYearTable::row(2025), (Row{30, 29, 30, 29, 29, 30, -29, 30, 29, 30, 30, 30, 29, 384}));
    // Years outside 1900 to 2050 have no row.
    EXPECT_EQ(LunarYearTable::row(1899), nullptr);
    EXPECT_EQ(LunarYearTable::row(2051), nullptr);
}

}  // namespace

}  // namespace vez
