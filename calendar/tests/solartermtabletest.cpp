/*
 * Checks the solar term table against two full rows and checks that every term of 1901 to 2050
 * lands in its expected month and part of that month. It also checks the zero results outside the
 * table.
 */
#include "calendar/solartermtable.h"

#include <gtest/gtest.h>

namespace vez {

namespace {

TEST(SolarTerms, TableRows)
{
    // clang-format off
    const int row2000[] = {106, 121, 204, 219, 305, 320, 404, 420, 505, 521, 605, 621,
                           707, 722, 807, 823, 907, 923, 1008, 1023, 1107, 1122, 1207, 1221};
    const int row2049[] = {105, 119, 203, 218, 305, 320, 404, 419, 505, 520, 605, 621,
                           706, 722, 807, 822, 907, 922, 1008, 1023, 1107, 1122, 1207, 1221};
    // clang-format on
    for (int term = 1; term <= 24; ++term) {
        EXPECT_EQ(SolarTermTable::entry(2000, term), row2000[term - 1]) << term;
        EXPECT_EQ(SolarTermTable::entry(2049, term), row2049[term - 1]) << term;
    }
    // Every term falls in its month, the odd ones early and the even ones late.
    for (int year = 1901; year <= 2050; ++year) {
        for (int term = 1; term <= 24; ++term) {
            const int entry = SolarTermTable::entry(year, term);
            // Entries read as month * 100 + day, so term 3 in 2000 is 204, the 4th of February,
            // and (3 + 1) / 2 = 2 is its month.
            EXPECT_EQ(entry / 100, (term + 1) / 2) << year << " " << term;
            const int day = entry % 100;
            EXPECT_TRUE(term % 2 ? day >= 3 && day <= 9 : day >= 18 && day <= 24) << year << " " << term;
        }
    }
    // Years outside the table give 0, both for an entry and for the term of a day.
    EXPECT_EQ(SolarTermTable::entry(1900, 1), 0);
    EXPECT_EQ(SolarTermTable::termOfDay(2051, 1, 5), 0);
}

}  // namespace

}  // namespace vez
