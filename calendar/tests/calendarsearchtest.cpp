#include "calendar/calendarsearch.h"

#include "calendar/calendardate.h"
#include "calendar/calendarnames.h"
#include "calendar/daynumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace vez {

namespace {

using Rows = std::vector<std::string>;

std::string dayText(int year, int month, int day)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d年%d月%d日", year, month, day);
    return text;
}

// Reads a row "%d年%d月%d日" back into a day number; -1 when the row is not one date.
int dayNumberOfRow(const std::string& row)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int used = 0;
    if (std::sscanf(row.c_str(), "%d年%d月%d日%n", &year, &month, &day, &used) != 3
        || static_cast<std::size_t>(used) != row.size())
        return -1;
    return vez::dayNumber(year, month, day);
}

LunarCriteria lunarOf(std::optional<int> year, std::optional<int> month, std::optional<int> day)
{
    return {year, month, day};
}

TEST(LunarSearch, RowsOfEachCombinationOfGivenParts)
{
    struct Case {
        const char* what;
        LunarCriteria criteria;
        int from, to;
        Rows expected;
    };
    // clang-format off
    const Case cases[] = {
        {"year, month and day: that one day, range ignored", lunarOf(2004, -2, 15), 1950, 1950, {dayText(2004, 4, 4)}},
        {"month and day over a range", lunarOf({}, 8, 15), 2003, 2005,
         {dayText(2003, 9, 11), dayText(2004, 9, 28), dayText(2005, 9, 18)}},
        {"a leap month and day: only the years that have that leap month", lunarOf({}, -2, 1), 2000, 2010,
         {dayText(2004, 3, 21)}},
        {"year and month: the month's span", lunarOf(2004, 1, {}), 0, 0,
         {dayText(2004, 1, 22) + " - " + dayText(2004, 2, 19)}},
        {"year and the leap month", lunarOf(2004, -2, {}), 0, 0, {dayText(2004, 3, 21) + " - " + dayText(2004, 4, 18)}},
        {"month alone: its span in every year", lunarOf({}, 1, {}), 2004, 2005,
         {dayText(2004, 1, 22) + " - " + dayText(2004, 2, 19), dayText(2005, 2, 9) + " - " + dayText(2005, 3, 9)}},
        {"year alone: the whole year with its leap month", lunarOf(2004, {}, {}), 0, 0,
         {dayText(2004, 1, 22) + " - " + dayText(2005, 2, 8) + "(闰2月)"}},
        {"a year without a leap month has no note", lunarOf(2005, {}, {}), 0, 0,
         {dayText(2005, 2, 9) + " - " + dayText(2006, 1, 28)}},
        {"a date that does not exist", lunarOf(2005, -2, 1), 0, 0, {}},
        {"day 30 of a short month", lunarOf(2004, 1, 30), 0, 0, {}},
        {"lunar 2050-11-20 lies past 2050-12-31: skipped, no throw", lunarOf(2050, 11, 20), 0, 0, {}},
        {"lunar 2050-12-1 likewise", lunarOf(2050, 12, 1), 0, 0, {}},
        {"the span of lunar 2050 runs past the calendar", lunarOf(2050, {}, {}), 0, 0, {}},
        {"an end before the start", lunarOf({}, 1, 1), 2005, 2004, {}},
        {"a start below 1", lunarOf({}, 1, 1), 0, 2004, {}},
        {"a range wholly after the calendar", lunarOf({}, 1, 1), 3000, 4000, {}},
        {"nothing given", lunarOf({}, {}, {}), 2004, 2004, {}},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(findLunarDates(c.criteria, c.from, c.to), c.expected) << c.what;
}

// Day 15 of every month of lunar 2004, the leap second month right after the second.
TEST(LunarSearch, DayOfEveryMonthIncludesTheLeapMonth)
{
    const Rows rows = findLunarDates(lunarOf({}, {}, 15), 2004, 2004);
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0], dayText(2004, 2, 5));
    EXPECT_EQ(rows[1], dayText(2004, 3, 5));
    EXPECT_EQ(rows[2], dayText(2004, 4, 4));  // the leap second month
    EXPECT_EQ(rows[8], dayText(2004, 9, 28));
    EXPECT_EQ(rows[12], dayText(2005, 1, 24));
    EXPECT_EQ(findLunarDates(lunarOf(2004, {}, 15), 1, 1), rows) << "the year given instead of the range";
}

// Every range is cut to 1901-2050 before the search, so a huge end year answers as fast as 2050 does, and
// the last weeks of lunar 2050 (past 2050-12-31) are left out instead of stopping the search.
TEST(LunarSearch, RangesAreClampedToTheCalendar)
{
    const Rows full = findLunarDates(lunarOf({}, 12, 1), kFirstSearchYear, kLastSearchYear);
    EXPECT_EQ(full.size(), 149u) << "lunar 2050-12-1 is in 2051";
    for (int end : {99999999, INT_MAX})
        EXPECT_EQ(findLunarDates(lunarOf({}, 12, 1), 1, end), full) << end;
    const Rows days = findLunarDates(lunarOf({}, {}, 1), 1901, INT_MAX);
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(days.front(), dayText(1901, 2, 19));
    EXPECT_LE(dayNumberOfRow(days.back()), vez::dayNumber(2050, 12, 31));
}

TEST(CycleSearch, DaysOfOneYearComeInDateOrderSixtyDaysApart)
{
    const Rows rows = findCycleDates({{}, {}, 0}, 2004, 2004);
    ASSERT_GE(rows.size(), 6u);
    ASSERT_LE(rows.size(), 7u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int number = dayNumberOfRow(rows[i]);
        ASSERT_GE(number, vez::dayNumber(2004, 1, 22)) << rows[i];
        ASSERT_LE(number, vez::dayNumber(2005, 2, 8)) << rows[i];
        if (i > 0) {
            EXPECT_EQ(number - dayNumberOfRow(rows[i - 1]), 60) << rows[i];
        }
    }
}

// Over the whole calendar: every 甲子 day of lunar 1901 to the calendar's end, no day twice, none missed.
TEST(CycleSearch, DaysOverTheWholeCalendar)
{
    const Rows rows = findCycleDates({{}, {}, 0}, kFirstSearchYear, kLastSearchYear);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(findCycleDates({{}, {}, 0}, 1, 99999999), rows);
    CalendarDate date;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const vez::CivilDate civil = vez::civilFromDayNumber(dayNumberOfRow(rows[i]));
        ASSERT_TRUE(date.setDate(CalendarDate::Kind::Gregorian, civil.year, civil.month, civil.day)) << rows[i];
        ASSERT_STREQ(date.dayStemBranch(), "甲子") << rows[i];
        if (i > 0) {
            ASSERT_EQ(dayNumberOfRow(rows[i]) - dayNumberOfRow(rows[i - 1]), 60) << rows[i];
        }
    }
    EXPECT_LT(dayNumberOfRow(rows.front()) - vez::dayNumber(1901, 2, 19), 60);
    EXPECT_GT(dayNumberOfRow(rows.back()) + 60, vez::dayNumber(2050, 12, 31));
}

TEST(CycleSearch, RowsOfEachCombinationOfGivenNames)
{
    // Lunar 2004 is 甲申 (20); its first month 丙寅 (2), its second month and the leap second 丁卯 (3).
    struct Case {
        const char* what;
        CycleCriteria criteria;
        int from, to;
        Rows expected;
    };
    const std::string year2004 = dayText(2004, 1, 22) + " - " + dayText(2005, 2, 8) + "(闰2月)";
    // clang-format off
    const Case cases[] = {
        {"year alone: the span of each matching year", {20, {}, {}}, 1990, 2010, {year2004}},
        {"the year counts from 1901 itself, not from a base year", {cycleIndexOfText("辛丑"), {}, {}}, 1901, 1901,
         {dayText(1901, 2, 19) + " - " + dayText(1902, 2, 7)}},
        {"year and month", {20, 2, {}}, 2000, 2010, {dayText(2004, 1, 22) + " - " + dayText(2004, 2, 19)}},
        {"a leap month carries the name of the month it follows", {20, 3, {}}, 2004, 2004,
         {dayText(2004, 2, 20) + " - " + dayText(2004, 3, 20), dayText(2004, 3, 21) + " - " + dayText(2004, 4, 18)}},
        {"a year name outside the range", {20, {}, {}}, 2005, 2010, {}},
        {"nothing given", {}, 2004, 2004, {}},
        {"an end before the start", {{}, {}, 0}, 2005, 2004, {}},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(findCycleDates(c.criteria, c.from, c.to), c.expected) << c.what;
}

// A month name with a day name: only the days of the matching months; with a year too, only in that year.
TEST(CycleSearch, DayNamesWithinMatchingMonths)
{
    CalendarDate date;
    ASSERT_TRUE(date.setDate(CalendarDate::Kind::Lunar, 2004, 1, 10));
    const int day = date.dayCycleIndex();  // a day name that the first month of 2004 holds
    for (const CycleCriteria& criteria :
         {CycleCriteria{{}, 2, day}, CycleCriteria{20, {}, day}, CycleCriteria{20, 2, day}}) {
        const Rows rows = findCycleDates(criteria, 2000, 2010);
        ASSERT_FALSE(rows.empty());
        for (const std::string& row : rows) {
            const vez::CivilDate civil = vez::civilFromDayNumber(dayNumberOfRow(row));
            ASSERT_TRUE(date.setDate(CalendarDate::Kind::Gregorian, civil.year, civil.month, civil.day)) << row;
            EXPECT_EQ(date.dayCycleIndex(), day) << row;
            if (criteria.month) {
                EXPECT_EQ(date.monthCycleIndex(), 2) << row;
            }
            if (criteria.year) {
                EXPECT_EQ(date.lunarYear(), 2004) << row;
            }
        }
    }
}

TEST(SpecialDaySearch, FestivalsAndTerms)
{
    EXPECT_EQ(findSpecialDays("母亲节", 2003, 2005),
              (Rows{dayText(2003, 5, 11), dayText(2004, 5, 9), dayText(2005, 5, 8)}));
    EXPECT_EQ(findSpecialDays("母亲节", 2049, INT_MAX).size(), 2u);
    EXPECT_EQ(findSpecialDays("清明", 2004, 2004), Rows{dayText(2004, 4, 4)});
    EXPECT_TRUE(findSpecialDays("", 2004, 2004).empty());
    EXPECT_TRUE(findSpecialDays("不是节日", 2004, 2004).empty());
    EXPECT_TRUE(findSpecialDays("母亲节", 1800, 1900).empty());

    // Lunar festivals by Gregorian year: 除夕 of 2025 is the one in 2025; 腊八节 falls twice in 2022 and
    // not in 2023, and the range lists every day.
    EXPECT_EQ(findSpecialDays("除夕", 2025, 2026), (Rows{dayText(2025, 1, 28), dayText(2026, 2, 16)}));
    EXPECT_EQ(findSpecialDays("腊八节", 2022, 2024),
              (Rows{dayText(2022, 1, 10), dayText(2022, 12, 30), dayText(2024, 1, 18)}));
    EXPECT_EQ(findSpecialDays("中秋节", 2026, 2026), Rows{dayText(2026, 9, 25)});
    EXPECT_EQ(findSpecialDays("春节", 1901, 2050).size(), 150u);
}

// The lunar page tries the numeric date, then the stem-branch names, then the special day.
TEST(LunarPage, FallsThroughInOrder)
{
    const LunarCriteria lunar = lunarOf(2004, {}, {});
    const CycleCriteria cycle{20, {}, {}};
    EXPECT_EQ(findLunarPage(lunar, cycle, "清明", 2004, 2004), findLunarDates(lunar, 2004, 2004));
    EXPECT_EQ(findLunarPage({}, {{}, {}, 0}, "清明", 2004, 2004), findCycleDates({{}, {}, 0}, 2004, 2004));
    EXPECT_EQ(findLunarPage({}, {}, "清明", 2004, 2004), Rows{dayText(2004, 4, 4)});
    EXPECT_TRUE(findLunarPage({}, {}, "", 2004, 2004).empty());
}

TEST(SearchCriteria, ParsingTheCriteriaPage)
{
    struct LunarCase {
        const char *year, *month, *day;
        std::optional<int> y, m, d;
    };
    // clang-format off
    const LunarCase lunarCases[] = {
        {"2004年", "2月",   "15日", 2004, 2,  15},
        {"2004",   "2",     "15",   2004, 2,  15},
        {"",       "闰2月", "",     {},   -2, {}},
        {"",       "润2月", "",     {},   -2, {}},
        {"",       "12月",  "30日", {},   12, 30},
        {"abc年",  "13月",  "31日", {},   {}, {}},
        {"",       "0月",   "0日",  {},   {}, {}},
        {"20x4",   "闰",    "日",   {},   {}, {}},
    };
    // clang-format on
    for (const LunarCase& c : lunarCases) {
        const LunarCriteria parsed = parseLunarCriteria(c.year, c.month, c.day);
        EXPECT_EQ(parsed.year, c.y) << c.year;
        EXPECT_EQ(parsed.month, c.m) << c.month;
        EXPECT_EQ(parsed.day, c.d) << c.day;
    }

    const CycleCriteria cycle = parseCycleCriteria("甲子年", "丙寅月", "癸亥日");
    EXPECT_EQ(cycle.year, 0);
    EXPECT_EQ(cycle.month, 2);
    EXPECT_EQ(cycle.day, 59);
    const CycleCriteria bare = parseCycleCriteria("甲子", "", "甲丑日");
    EXPECT_EQ(bare.year, 0);
    EXPECT_FALSE(bare.month);
    EXPECT_FALSE(bare.day) << "no such pair";
    EXPECT_FALSE(parseCycleCriteria("甲子年年", "", "").any());

    EXPECT_EQ(parseSearchYear("2004年", 2026), 2004);
    EXPECT_EQ(parseSearchYear("2004", 2026), 2004);
    EXPECT_EQ(parseSearchYear("", 2026), 2026);
    EXPECT_EQ(parseSearchYear("二〇〇四", 2026), 2026);
    EXPECT_EQ(parseSearchYear("99999999999999999999", 2026), INT_MAX);
}

}  // namespace

}  // namespace vez
