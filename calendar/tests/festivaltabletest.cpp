#include "calendar/festivaltable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vez {

namespace {

TEST(Festivals, TableRows)
{
    // The 63 Gregorian commemoration days keep their places; the eleven lunar festivals follow them.
    ASSERT_EQ(FestivalTable::rows().size(), 74u);
    EXPECT_EQ(FestivalTable::rows()[62].kind, FestivalRow::kGregorian);
    EXPECT_EQ(FestivalTable::rows()[63].kind, FestivalRow::kLunar);
    EXPECT_STREQ(FestivalTable::rows()[63].name, "春节");
    const FestivalRow* aids = FestivalTable::find("世界艾滋病日");
    ASSERT_NE(aids, nullptr);
    EXPECT_EQ(aids - FestivalTable::rows().data(), 59);
    EXPECT_EQ(aids->firstYear, 1988);
    EXPECT_EQ(aids->month, 12);
    EXPECT_EQ(aids->day, 1);
    EXPECT_EQ(FestivalTable::find("消除种族岐视国际日"), nullptr);

    // A lunar row has no Gregorian day of its own.
    const FestivalRow* midAutumn = FestivalTable::find("中秋节");
    ASSERT_NE(midAutumn, nullptr);
    EXPECT_EQ(FestivalTable::dayIn(*midAutumn, 2026), 0);
}

// The lunar rows by lunar date. Lunar 2024's twelfth month has 29 days and lunar 2023's 30, so 除夕 moves
// with it; a leap month (negative) carries nothing, even on a festival's month and day.
TEST(Festivals, LunarRowsByLunarDate)
{
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        int year, month, day;
        Names names;
    };
    const Case cases[] = {
        {"new year", 2026, 1, 1, {"春节"}},
        {"lantern festival", 2026, 1, 15, {"元宵节"}},
        {"dragon raises its head", 2026, 2, 2, {"龙抬头"}},
        {"dragon boat", 2026, 5, 5, {"端午节"}},
        {"double seventh", 2026, 7, 7, {"七夕"}},
        {"ghost festival", 2026, 7, 15, {"中元节"}},
        {"mid-autumn", 2026, 8, 15, {"中秋节"}},
        {"double ninth", 2026, 9, 9, {"重阳节"}},
        {"laba", 2026, 12, 8, {"腊八节"}},
        {"little new year", 2026, 12, 23, {"小年"}},
        {"eve on 29 of a short twelfth month", 2024, 12, 29, {"除夕"}},
        {"no 30th in a short twelfth month", 2024, 12, 30, {}},
        {"29 of a long twelfth month is no eve", 2023, 12, 29, {}},
        {"eve on 30 of a long twelfth month", 2023, 12, 30, {"除夕"}},
        {"29 of another month", 2025, 11, 29, {}},
        {"leap fifth month's 5th", 2009, -5, 5, {}},
        {"leap seventh month's 7th", 2006, -7, 7, {}},
        {"leap second month's 2nd", 2023, -2, 2, {}},
        {"a plain day", 2026, 3, 3, {}},
    };
    for (const Case& c : cases) {
        const std::vector<const char*> found = FestivalTable::lunarFestivalsOf(c.year, c.month, c.day);
        EXPECT_EQ(Names(found.begin(), found.end()), c.names) << c.what;
    }
    // The Gregorian look-up never gives a lunar row.
    for (const char* name : FestivalTable::festivalsOf(2026, 9, 25))
        EXPECT_STRNE(name, "中秋节");
}

}  // namespace

}  // namespace vez
