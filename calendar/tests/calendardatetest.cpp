#include "calendar/calendardate.h"

#include "calendar/calendarbase.h"
#include "calendar/calendarexception.h"
#include "calendar/daynumber.h"
#include "calendar/festivaltable.h"
#include "calendar/gregoriandate.h"
#include "calendar/lunaryeartable.h"
#include "calendar/tests/testdates.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vez {

namespace {

// Both directions over known days: Gregorian -> lunar, and setting from the lunar date gives the same day.
TEST(Conversion, KnownDays)
{
    struct Case {
        Day gregorian;
        Day lunar;
    };
    const Case cases[] = {
        {{1901, 1, 1}, {1900, 11, 11}},
        {{1901, 1, 19}, {1900, 11, 29}},
        {{1901, 1, 20}, {1900, 12, 1}},
        {{1901, 2, 18}, {1900, 12, 30}},
        {{1901, 2, 19}, {1901, 1, 1}},
        {{1903, 6, 24}, {1903, 5, 29}},
        {{1903, 6, 25}, {1903, -5, 1}},   // the leap fifth month follows the fifth
        {{1903, 7, 23}, {1903, -5, 29}},  // and has 29 days
        {{1903, 7, 24}, {1903, 6, 1}},
        {{2004, 1, 22}, {2004, 1, 1}},
        {{2004, 3, 21}, {2004, -2, 1}},
        {{2050, 12, 31}, {2050, 11, 18}},
        // The corrected rows: new moons of 2 August 1989, 8 June 2013 and 28 April 2025.
        {{1989, 8, 1}, {1989, 6, 30}},
        {{1989, 8, 2}, {1989, 7, 1}},
        {{2013, 6, 7}, {2013, 4, 29}},
        {{2013, 6, 8}, {2013, 5, 1}},
        {{2025, 4, 27}, {2025, 3, 30}},
        {{2025, 4, 28}, {2025, 4, 1}},
        {{2025, 6, 25}, {2025, 6, 1}},
        {{2025, 7, 25}, {2025, -6, 1}},
        {{2025, 8, 23}, {2025, 7, 1}},
    };
    for (const Case& c : cases) {
        const CalendarDate date = gregorian(c.gregorian.year, c.gregorian.month, c.gregorian.day);
        EXPECT_EQ(date.lunarYear(), c.lunar.year)
            << c.gregorian.year << "-" << c.gregorian.month << "-" << c.gregorian.day;
        EXPECT_EQ(date.lunarMonth(), c.lunar.month)
            << c.gregorian.year << "-" << c.gregorian.month << "-" << c.gregorian.day;
        EXPECT_EQ(date.lunarDay(), c.lunar.day)
            << c.gregorian.year << "-" << c.gregorian.month << "-" << c.gregorian.day;

        CalendarDate back;
        ASSERT_TRUE(back.setDate(CalendarDate::Kind::Lunar, c.lunar.year, c.lunar.month, c.lunar.day));
        EXPECT_EQ(back.gregorian(), date.gregorian());
        EXPECT_EQ(back.weekday(), date.weekday());
    }
}

TEST(Conversion, AnchorDay)
{
    const CalendarDate date = gregorian(1901, 1, 1);
    EXPECT_EQ(date.weekday(), 2);
    EXPECT_STREQ(date.yearStemBranch(), "庚子");
    EXPECT_STREQ(date.dayStemBranch(), "己卯");
    EXPECT_STREQ(date.zodiac(), "鼠");
    EXPECT_STREQ(date.solarTerm(), "");
    EXPECT_EQ(date.dayNumber(), 0);
}

TEST(Conversion, SetDateRejectsWhatDoesNotExist)
{
    struct Case {
        CalendarDate::Kind kind;
        Day date;
    };
    const Case rejected[] = {
        {CalendarDate::Kind::Gregorian, {1900, 12, 31}},    {CalendarDate::Kind::Gregorian, {2051, 1, 1}},
        {CalendarDate::Kind::Gregorian, {2001, 2, 29}},     {CalendarDate::Kind::Gregorian, {2004, 13, 1}},
        {CalendarDate::Kind::Gregorian, {2004, 0, 1}},      {CalendarDate::Kind::Gregorian, {2004, 4, 31}},
        {CalendarDate::Kind::Gregorian, {2004, 4, 0}},      {CalendarDate::Kind::Lunar, {1903, -4, 1}},
        {CalendarDate::Kind::Lunar, {1901, -1, 1}},         {CalendarDate::Kind::Lunar, {1903, 13, 1}},
        {CalendarDate::Kind::Lunar, {1901, 13, 1}},         {CalendarDate::Kind::Lunar, {1901, 0, 1}},
        {CalendarDate::Kind::Lunar, {1900, 11, 10}},        {CalendarDate::Kind::Lunar, {1900, 10, 1}},
        {CalendarDate::Kind::Lunar, {1899, 12, 1}},         {CalendarDate::Kind::Lunar, {2051, 1, 1}},
        {CalendarDate::Kind::Lunar, {1901, 1, 30}},         {CalendarDate::Kind::Lunar, {1903, -5, 30}},
        {static_cast<CalendarDate::Kind>(2), {2004, 1, 1}},  // no calendar of that number
    };
    for (const Case& c : rejected) {
        CalendarDate date = gregorian(2004, 2, 20);
        EXPECT_FALSE(date.setDate(c.kind, c.date.year, c.date.month, c.date.day))
            << static_cast<int>(c.kind) << ": " << c.date.year << "/" << c.date.month << "/" << c.date.day;
        EXPECT_EQ(date.gregorian(), GregorianDate(2004, 2, 20, 5)) << "the old value is kept";
    }

    CalendarDate date;
    EXPECT_TRUE(date.setDate(CalendarDate::Kind::Gregorian, 2050, 12, 31));
    EXPECT_TRUE(date.setDate(CalendarDate::Kind::Lunar, 1900, 11, 11));
    EXPECT_EQ(date.gregorian(), GregorianDate(1901, 1, 1, 2));
}

TEST(Conversion, LunarDatePastTheRangeThrows)
{
    CalendarDate date;
    EXPECT_TRUE(date.setDate(CalendarDate::Kind::Lunar, 2050, 11, 18));
    try {
        date.setDate(CalendarDate::Kind::Lunar, 2050, 11, 19);
        FAIL() << "lunar 2050-11-19 is Gregorian 2051-01-01";
    } catch (const CCalendarException& e) {
        EXPECT_STREQ(e.message(), CCalendarException::kRangeText);
    }
    EXPECT_THROW(date.setDate(CalendarDate::Kind::Lunar, 2050, 12, 29), CCalendarException);
    EXPECT_EQ(date.gregorian(), GregorianDate(2050, 12, 31, 6));
    // The conversion itself answers the day in 2051; only setting a CalendarDate refuses it.
    const GregorianDate after = CalendarBase::lunarToGregorian(2050, 11, 19);
    EXPECT_EQ(after, GregorianDate(2051, 1, 1, 0));
    EXPECT_EQ(after.weekday(), 0);
}

// Every day of the range: Gregorian -> lunar -> Gregorian is the identity, and weekday, day cycle, lunar day
// and year cycle advance as the calendars do.
TEST(Conversion, EveryDayOfTheRangeRoundTrips)
{
    CalendarDate previous = gregorian(1901, 1, 1);
    for (int number = 1; number <= CalendarBase::kLastDayNumber; ++number) {
        const vez::CivilDate civil = vez::civilFromDayNumber(number);
        CalendarDate date;
        ASSERT_TRUE(date.setDate(CalendarDate::Kind::Gregorian, civil.year, civil.month, civil.day)) << number;
        ASSERT_EQ(date.dayNumber(), number);

        CalendarDate back;
        ASSERT_TRUE(back.setDate(CalendarDate::Kind::Lunar, date.lunarYear(), date.lunarMonth(), date.lunarDay()))
            << civil.year << "-" << civil.month << "-" << civil.day;
        ASSERT_EQ(back.gregorian(), date.gregorian()) << civil.year << "-" << civil.month << "-" << civil.day;
        ASSERT_EQ(back.lunarMonth(), date.lunarMonth());
        ASSERT_STREQ(back.dayStemBranch(), date.dayStemBranch());

        ASSERT_EQ(date.weekday(), (previous.weekday() + 1) % 7);
        ASSERT_EQ(date.dayCycleIndex(), (previous.dayCycleIndex() + 1) % 60);
        const bool newMonth = date.lunarDay() == 1;
        if (newMonth) {
            ASSERT_EQ(previous.lunarDay(), CalendarDate::lunarMonthLength(previous.lunarYear(), previous.lunarMonth()));
        } else {
            ASSERT_EQ(date.lunarDay(), previous.lunarDay() + 1);
            ASSERT_EQ(date.lunarMonth(), previous.lunarMonth());
        }
        const bool newYear = newMonth && date.lunarMonth() == 1;
        ASSERT_EQ(date.lunarYear(), previous.lunarYear() + (newYear ? 1 : 0));
        ASSERT_EQ(date.yearCycleIndex(), (previous.yearCycleIndex() + (newYear ? 1 : 0)) % 60);
        previous = date;
    }
    EXPECT_EQ(previous.gregorian(), GregorianDate(2050, 12, 31, 6));
}

TEST(CalendarDate, MonthAndYearLengths)
{
    EXPECT_EQ(CalendarDate::gregorianMonthLength(2000, 2), 29);
    EXPECT_EQ(CalendarDate::gregorianMonthLength(1900, 2), 28);
    EXPECT_EQ(CalendarDate::gregorianMonthLength(2004, 2), 29);
    EXPECT_EQ(CalendarDate::gregorianMonthLength(2003, 12), 31);
    EXPECT_THROW(CalendarDate::gregorianMonthLength(2003, 0), CCalendarException);
    EXPECT_THROW(CalendarDate::gregorianMonthLength(2003, 13), CCalendarException);
    EXPECT_EQ(CalendarDate::gregorianYearLength(2000), 366);
    EXPECT_EQ(CalendarDate::gregorianYearLength(2100), 365);

    EXPECT_EQ(CalendarDate::lunarMonthLength(1903, -5), 29);
    EXPECT_EQ(CalendarDate::lunarMonthLength(1903, 6), 30);
    EXPECT_EQ(CalendarDate::lunarMonthLength(1903, -4), 0);
    EXPECT_EQ(CalendarDate::lunarMonthLength(1901, 13), 0);
    EXPECT_EQ(CalendarDate::lunarMonthLength(2051, 1), 0);

    EXPECT_EQ(CalendarDate::leapMonth(1903), 5);
    EXPECT_EQ(CalendarDate::leapMonth(2033), 11);
    EXPECT_EQ(CalendarDate::leapMonth(1901), 0);
    // Outside the table: no leap month, and no exception.
    EXPECT_EQ(CalendarDate::leapMonth(1899), 0);
    EXPECT_EQ(CalendarDate::leapMonth(2051), 0);
}

TEST(SolarTerms, DaysThatCarryATerm)
{
    struct Case {
        int year, month, day;
        const char* term;
    };
    const Case cases[] = {
        {1901, 1, 6, "小寒"},
        {1901, 2, 4, "立春"},
        {1901, 2, 5, ""},
        {1901, 12, 22, "冬至"},
        {2000, 3, 20, "春分"},
        {2050, 12, 22, "冬至"},
        // clang-format off
        // Corrected rows: the term's real day carries it, the day older tables gave does not.
        {1904, 10, 9, "寒露"},   {1904, 10, 8, ""},
        {1929, 11, 23, "小雪"},  {1929, 11, 22, ""},
        {1949, 8, 23, "处暑"},   {1949, 8, 24, ""},
        {1954, 10, 24, "霜降"},  {1954, 10, 23, ""},
        {1962, 1, 20, "大寒"},   {1962, 1, 21, ""},
        {1973, 2, 19, "雨水"},   {1973, 2, 20, ""},
        {1976, 8, 23, "处暑"},   {1976, 8, 24, ""},
        {1977, 5, 5, "立夏"},    {1977, 5, 6, ""},
        {1981, 11, 7, "立冬"},   {1981, 11, 8, ""},
        {1991, 5, 6, "立夏"},    {1991, 5, 7, ""},
        {1995, 8, 23, "处暑"},   {1995, 8, 21, ""},
        {2033, 7, 22, "大暑"},   {2033, 7, 23, ""},
        {2034, 8, 7, "立秋"},    {2034, 8, 8, ""},
        {2049, 4, 4, "清明"},    {2049, 4, 5, ""},
        {2049, 4, 19, "谷雨"},   {2049, 4, 20, ""},
        {2050, 9, 7, "白露"},    {2050, 9, 8, ""},
        // clang-format on
    };
    for (const Case& c : cases) {
        const CalendarDate date = gregorian(c.year, c.month, c.day);
        EXPECT_STREQ(date.solarTerm(), c.term) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(date.festivalText(CalendarDate::FestivalText::SolarTermOnly), c.term);
    }
}

TEST(Festivals, ListsOfADay)
{
    struct Case {
        int year, month, day;
        const char* text;
    };
    const Case cases[] = {
        {1985, 7, 1, "中国共产党成立纪念日\n国际建筑日\n"},
        {1988, 7, 1, "中国共产党成立纪念日\n国际建筑日\n亚洲三十亿人口日\n"},
        {1991, 10, 1, "中华人民共和国国庆节\n国际音乐日\n国际老人节\n"},
        {1908, 3, 8, ""},
        {1909, 3, 8, "国际妇女节\n"},
        {1901, 9, 8, "国际扫盲日\n"},
        {2004, 2, 14, "情人节\n"},
        {2004, 1, 14, "小年\n"},  // no 情人节 in January; lunar 2003-12-23, 小年
        {1976, 3, 21, "消除种族歧视国际日\n"},
        {1987, 12, 1, ""},
        {1988, 12, 1, "世界艾滋病日\n"},
        {2003, 5, 11, "母亲节\n"},
        {2003, 5, 10, ""},
        {2005, 5, 8, "世界红十字日\n母亲节\n"},  // 1 May 2005 is a Sunday
        {2004, 6, 20, "父亲节\n"},
        {2004, 10, 4, "世界动物日\n世界住房日\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gregorian(c.year, c.month, c.day).festivalText(CalendarDate::FestivalText::FestivalsOnly), c.text)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(Festivals, TextKinds)
{
    // 世界环境日 (from 1972) and 芒种 fell together on 5 June 2004.
    const CalendarDate both = gregorian(2004, 6, 5);
    ASSERT_STREQ(both.solarTerm(), "芒种");
    EXPECT_EQ(both.festivalText(CalendarDate::FestivalText::FestivalsOnly), "世界环境日\n");
    EXPECT_EQ(both.festivalText(CalendarDate::FestivalText::SolarTermOnly), "芒种");
    EXPECT_EQ(both.festivalText(CalendarDate::FestivalText::FestivalsAndSolarTerm), "世界环境日\n芒种");
    EXPECT_EQ(gregorian(2004, 8, 2).festivalText(CalendarDate::FestivalText::FestivalsAndSolarTerm), "");
}

TEST(FindSpecialDay, ByYearAndName)
{
    struct Case {
        int year;
        const char* name;
        int month, day;  // 0: not found
    };
    const Case cases[] = {
        {2004, "父亲节", 6, 20},     {1901, "冬至", 12, 22},         {2050, "冬至", 12, 22},
        {2049, "清明", 4, 4},        {1990, "国际消除贫困日", 0, 0}, {1994, "国际消除贫困日", 10, 17},
        {2003, "母亲节", 5, 11},     {2004, "母亲节", 5, 9},         {2005, "母亲节", 5, 8},
        {2004, "国际和平日", 9, 21},  // third Tuesday of September
        {2004, "国际建筑日", 7, 1},  {2004, "情人节", 2, 14},        {2004, "春节", 1, 22},
        {1900, "元旦", 0, 0},        {2051, "元旦", 0, 0},           {2004, "不是节日", 0, 0},
    };
    for (const Case& c : cases) {
        CalendarDate date = gregorian(2000, 1, 1);
        const bool found = date.findSpecialDay(c.year, c.name);
        EXPECT_EQ(found, c.month != 0) << c.year << " " << c.name;
        if (found && c.month != 0) {
            EXPECT_EQ(date.gregorian(), GregorianDate(c.year, c.month, c.day, date.weekday())) << c.name;
        }
    }
}

// The traditional festivals over the whole range, checked against the lunar year table rather than against
// the festival rows: every lunar year's first day is its 春节 and the day before the next one its 除夕, each
// festival falls once in each lunar year, and never in a leap month.
TEST(LunarFestivals, WholeRange)
{
    const std::map<std::string, Day> lunarDays = {
        {"春节", {0, 1, 1}},    {"元宵节", {0, 1, 15}}, {"龙抬头", {0, 2, 2}},  {"端午节", {0, 5, 5}},
        {"七夕", {0, 7, 7}},    {"中元节", {0, 7, 15}}, {"中秋节", {0, 8, 15}}, {"重阳节", {0, 9, 9}},
        {"腊八节", {0, 12, 8}}, {"小年", {0, 12, 23}},
    };
    std::map<std::pair<int, std::string>, int> perYear;
    CalendarDate date;
    for (int number = 0; number <= CalendarBase::kLastDayNumber; ++number) {
        const CivilDate civil = civilFromDayNumber(number);
        ASSERT_TRUE(date.setDate(CalendarDate::Kind::Gregorian, civil.year, civil.month, civil.day));
        // The table's year starts begin with lunar 1901; lunar 1900 begins before the range.
        const bool newYear = date.lunarYear() > 1900 && number == LunarYearTable::yearStartDayNumber(date.lunarYear());
        const bool eve = number + 1 == LunarYearTable::yearStartDayNumber(date.lunarYear() + 1);
        bool sawNewYear = false;
        bool sawEve = false;
        for (const char* name : date.lunarFestivals()) {
            const std::string text = name;
            ++perYear[{date.lunarYear(), text}];
            EXPECT_FALSE(date.isLeapMonth()) << text << " on day " << number;
            sawNewYear = sawNewYear || text == "春节";
            sawEve = sawEve || text == "除夕";
            if (const auto it = lunarDays.find(text); it != lunarDays.end()) {
                EXPECT_EQ(date.lunarMonth(), it->second.month) << text << " on day " << number;
                EXPECT_EQ(date.lunarDay(), it->second.day) << text << " on day " << number;
            }
        }
        EXPECT_EQ(sawNewYear, newYear) << "day " << number;
        EXPECT_EQ(sawEve, eve) << "day " << number;
    }
    // Lunar 1901 to 2049 lie wholly in the range: each holds every festival once.
    for (int year = 1901; year <= 2049; ++year)
        for (const FestivalRow& row : FestivalTable::rows())
            if (row.kind == FestivalRow::kLunar) {
                EXPECT_EQ((perYear[{year, row.name}]), 1) << year << " " << row.name;
            }
}

// 春节 of every Gregorian year 1901-2050 is the engine's first day of that lunar year.
TEST(LunarFestivals, SpringFestivalIsTheLunarNewYear)
{
    CalendarDate date;
    for (int year = CalendarBase::kFirstYear; year <= CalendarBase::kLastYear; ++year) {
        ASSERT_TRUE(date.findSpecialDay(year, "春节")) << year;
        EXPECT_EQ(date.dayNumber(), LunarYearTable::yearStartDayNumber(year)) << year;
        EXPECT_EQ(date.gregorianYear(), year);
        EXPECT_EQ(date.lunarMonth(), 1);
        EXPECT_EQ(date.lunarDay(), 1);
    }
}

// Where the lunar festivals appear beside the Gregorian ones: after them, in table order.
TEST(LunarFestivals, ListedAfterTheGregorianFestivals)
{
    struct Case {
        int year, month, day;
        const char* text;
    };
    const Case cases[] = {
        {2026, 9, 25, "中秋节\n"},
        {2025, 1, 28, "除夕\n"},  // 廿九: lunar 2024's twelfth month is short
        {2025, 1, 29, "春节\n"},
        {2026, 2, 16, "除夕\n"},
        {2004, 1, 22, "春节\n"},
        {2026, 2, 14, "情人节\n"},
        {2020, 10, 1, "中华人民共和国国庆节\n国际音乐日\n国际老人节\n中秋节\n"},
        {2026, 8, 19, "七夕\n"},
        {2026, 8, 27, "中元节\n"},
    };
    for (const Case& c : cases) {
        const CalendarDate date = gregorian(c.year, c.month, c.day);
        EXPECT_EQ(date.festivalText(CalendarDate::FestivalText::FestivalsOnly), c.text)
            << c.year << "-" << c.month << "-" << c.day;
    }
    const CalendarDate nationalDay = gregorian(2020, 10, 1);
    EXPECT_EQ(nationalDay.gregorianFestivals().size(), 3u);
    ASSERT_EQ(nationalDay.lunarFestivals().size(), 1u);
    EXPECT_STREQ(nationalDay.lunarFestivals()[0], "中秋节");
}

// The search for a lunar festival is by Gregorian year: the day of that name that falls in the year.
TEST(LunarFestivals, FoundInTheGregorianYear)
{
    struct Case {
        const char* what;
        int year;
        const char* name;
        std::vector<Day> days;
    };
    const Case cases[] = {
        {"eve of lunar 2025, in 2025's January", 2025, "除夕", {{2025, 1, 28}}},
        {"eve of lunar 2026", 2026, "除夕", {{2026, 2, 16}}},
        {"mid-autumn 2026", 2026, "中秋节", {{2026, 9, 25}}},
        {"new year 2026", 2026, "春节", {{2026, 2, 17}}},
        {"laba twice in 2022", 2022, "腊八节", {{2022, 1, 10}, {2022, 12, 30}}},
        {"laba not in 2023", 2023, "腊八节", {}},
        {"first year: eve of lunar 1900", 1901, "除夕", {{1901, 2, 18}}},
        {"last year: lunar 2050's eve lies in 2051", 2050, "除夕", {{2050, 1, 22}}},
        {"outside the range", 2051, "春节", {}},
    };
    for (const Case& c : cases) {
        std::vector<int> expected;
        for (const Day& d : c.days)
            expected.push_back(dayNumber(d.year, d.month, d.day));
        EXPECT_EQ(CalendarDate::specialDayNumbers(c.year, c.name), expected) << c.what;
        CalendarDate date = gregorian(2000, 1, 1);
        EXPECT_EQ(date.findSpecialDay(c.year, c.name), !expected.empty()) << c.what;
        EXPECT_EQ(date.dayNumber(), expected.empty() ? dayNumber(2000, 1, 1) : expected.front()) << c.what;
    }
}

TEST(StemBranch, YearMonthDayAndZodiac)
{
    struct Case {
        int year, month, day;
        const char* yearText;
        const char* monthText;
        const char* dayText;
        const char* zodiac;
    };
    const Case cases[] = {
        {2000, 1, 1, "己卯", "丙子", "戊午", "兔"},
        {2004, 2, 20, "甲申", "丁卯", "己巳", "猴"},  // lunar 2004-02-01
        {2004, 1, 21, "癸未", "乙丑", "己亥", "羊"},  // the year changes at the lunar new year, not at 立春
        {2004, 1, 22, "甲申", "丙寅", "庚子", "猴"},  // the first month of a 甲 year is 丙寅
        {2011, 2, 3, "辛卯", "庚寅", "己丑", "兔"},
        {2004, 12, 12, "甲申", "丙子", "乙丑", "猴"},  // eleventh month of a 甲 year
        {2004, 4, 18, "甲申", "丁卯", "丁卯", "猴"},   // the leap second month takes the second's name
    };
    for (const Case& c : cases) {
        const CalendarDate date = gregorian(c.year, c.month, c.day);
        EXPECT_STREQ(date.yearStemBranch(), c.yearText) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_STREQ(date.monthStemBranch(), c.monthText) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_STREQ(date.dayStemBranch(), c.dayText) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_STREQ(date.zodiac(), c.zodiac) << c.year << "-" << c.month << "-" << c.day;
    }
}

}  // namespace

}  // namespace vez
