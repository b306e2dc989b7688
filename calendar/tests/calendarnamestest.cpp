#include "calendar/calendardate.h"
#include "calendar/calendarnames.h"
#include "calendar/datedescription.h"
#include "calendar/festivaltable.h"
#include "calendar/solartermtable.h"

#include <gtest/gtest.h>

#include <string>

namespace vez {

namespace {

CalendarDate gregorian(int year, int month, int day)
{
    CalendarDate date;
    EXPECT_TRUE(date.setDate(CalendarDate::Kind::Gregorian, year, month, day)) << year << "-" << month << "-" << day;
    return date;
}

CalendarDate lunar(int year, int month, int day)
{
    CalendarDate date;
    EXPECT_TRUE(date.setDate(CalendarDate::Kind::Lunar, year, month, day)) << year << "/" << month << "/" << day;
    return date;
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
            EXPECT_EQ(entry / 100, (term + 1) / 2) << year << " " << term;
            const int day = entry % 100;
            EXPECT_TRUE(term % 2 ? day >= 3 && day <= 9 : day >= 18 && day <= 24) << year << " " << term;
        }
    }
    EXPECT_EQ(SolarTermTable::entry(1900, 1), 0);
    EXPECT_EQ(SolarTermTable::termOfDay(2051, 1, 5), 0);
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
        {2004, 1, 14, ""},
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

TEST(Festivals, TableRows)
{
    EXPECT_EQ(FestivalTable::rows().size(), 63u);
    const FestivalRow* aids = FestivalTable::find("世界艾滋病日");
    ASSERT_NE(aids, nullptr);
    EXPECT_EQ(aids - FestivalTable::rows().data(), 59);
    EXPECT_EQ(aids->firstYear, 1988);
    EXPECT_EQ(aids->month, 12);
    EXPECT_EQ(aids->day, 1);
    EXPECT_EQ(FestivalTable::find("消除种族岐视国际日"), nullptr);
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
        {2004, "国际建筑日", 7, 1},  {2004, "情人节", 2, 14},        {2004, "春节", 0, 0},
        {1900, "元旦", 0, 0},        {2051, "元旦", 0, 0},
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

TEST(Cycle, IndexAndText)
{
    EXPECT_EQ(vez::cycleIndexOfText("甲子"), 0);
    EXPECT_EQ(vez::cycleIndexOfText("癸亥"), 59);
    EXPECT_EQ(vez::cycleIndexOfText("庚子年"), 36);
    EXPECT_EQ(vez::cycleIndexOfText("甲丑"), -1);
    EXPECT_EQ(vez::cycleIndexOfText("甲"), -1);
    EXPECT_EQ(vez::cycleIndexOfText("子甲"), -1);
    for (int index = 0; index < 60; ++index)
        EXPECT_EQ(vez::cycleIndexOfText(vez::cycleText(index)), index);
    EXPECT_EQ(vez::cycleText(15), "己卯");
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

TEST(Names, LunarDays)
{
    const char* expected[] = {"",     "初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
                              "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十", "廿一",
                              "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
    for (int day = 1; day <= 30; ++day)
        EXPECT_EQ(vez::lunarDayName(day), expected[day]) << day;
    EXPECT_EQ(vez::lunarDayName(0), "");
    EXPECT_EQ(vez::lunarDayName(31), "");
}

TEST(Names, LunarMonths)
{
    EXPECT_EQ(vez::lunarMonthCellName(1), "正月");
    EXPECT_EQ(vez::lunarMonthCellName(11), "十一月");
    EXPECT_EQ(vez::lunarMonthCellName(-5), "五月");
    EXPECT_EQ(vez::lunarMonthCellName(0), "");
    EXPECT_EQ(vez::lunarMonthCellName(13), "");
    EXPECT_EQ(vez::lunarMonthDescriptionName(1), "一月");
    EXPECT_EQ(vez::lunarMonthDescriptionName(-5), "闰五月");
    EXPECT_EQ(vez::lunarMonthDescriptionName(12), "十二月");
    EXPECT_EQ(vez::lunarMonthDescriptionName(-13), "");
}

TEST(Names, WeekdaysAndColumns)
{
    EXPECT_STREQ(vez::weekdayName(0), "星期日");
    EXPECT_STREQ(vez::weekdayName(6), "星期六");
    EXPECT_STREQ(vez::weekdayName(7), "");
    EXPECT_STREQ(vez::weekdayColumnLabel(0), "一");
    EXPECT_STREQ(vez::weekdayColumnLabel(6), "日");
    EXPECT_STREQ(vez::zodiacName(3), "兔");
}

TEST(Names, CellLunarText)
{
    struct Case {
        int year, month, day;  // Gregorian
        const char* text;
    };
    const Case cases[] = {
        {2004, 1, 22, "正月"},  // lunar new year
        {2004, 3, 21, "二月"},  // first day of the leap second month: the plain month name
        {2004, 1, 31, "初十"}, {2004, 2, 10, "二十"}, {2004, 2, 19, "雨水"},  // solar term
        {2004, 2, 20, "二月"}, {2004, 2, 21, "初二"}, {1903, 6, 25, "五月"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vez::cellLunarText(gregorian(c.year, c.month, c.day)), c.text)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(Names, CellShowsTermOnLunarFirstDay)
{
    // Look for the first day that is both a term day and a lunar first day; its cell shows the term.
    CalendarDate date;
    bool seen = false;
    for (int year = 1901; year <= 2050 && !seen; ++year) {
        for (int term = 1; term <= 24 && !seen; ++term) {
            const int entry = SolarTermTable::entry(year, term);
            ASSERT_TRUE(date.setDate(CalendarDate::Kind::Gregorian, year, entry / 100, entry % 100));
            if (date.lunarDay() == 1) {
                seen = true;
                EXPECT_EQ(vez::cellLunarText(date), date.solarTerm());
            }
        }
    }
    EXPECT_TRUE(seen);
}

TEST(Names, SpecialDayNames)
{
    const std::string festivals = *vez::specialDayNames(0);
    EXPECT_TRUE(festivals.starts_with("元旦\n情人节\n国际妇女节\n"));
    EXPECT_TRUE(festivals.ends_with("国际儿童电视日\n世界人权日\n"));
    EXPECT_EQ(std::count(festivals.begin(), festivals.end(), '\n'), 63);
    const std::string terms = *vez::specialDayNames(1);
    EXPECT_TRUE(terms.starts_with("小寒\n大寒\n立春\n"));
    EXPECT_TRUE(terms.ends_with("大雪\n冬至\n"));
    EXPECT_EQ(std::count(terms.begin(), terms.end(), '\n'), 24);
    EXPECT_FALSE(vez::specialDayNames(2).has_value());

    EXPECT_TRUE(vez::isSpecialDayName("冬至"));
    EXPECT_TRUE(vez::isSpecialDayName("世界艾滋病日"));
    EXPECT_FALSE(vez::isSpecialDayName("冬"));
}

TEST(Names, LeapMonthTexts)
{
    EXPECT_TRUE(vez::lunarMonthListText().starts_with("1月\n闰1月\n2月\n闰2月\n"));
    EXPECT_TRUE(vez::lunarMonthListText().ends_with("12月\n闰12月\n"));
    EXPECT_EQ(vez::leapMonthNote(2004), "(闰2月)");
    EXPECT_EQ(vez::leapMonthNote(2005), "");

    struct Case {
        const char* text;
        std::optional<int> month;
    };
    const Case cases[] = {
        {"5", 5},
        {"5月", 5},
        {"12月", 12},
        {"闰5月", -5},
        {"润5月", -5},
        {"闰2", -2},
        {"", std::nullopt},
        {"月", std::nullopt},
        {"13月", std::nullopt},
        {"0月", std::nullopt},
        {"闰", std::nullopt},
        {"五月", std::nullopt},
        {"-5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vez::parseLunarMonth(c.text), c.month) << vez::parseLunarMonth(c.text).value_or(99);
}

TEST(DateDescription, FourLines)
{
    const auto lines = vez::dateDescriptionLines(gregorian(2004, 2, 20));
    EXPECT_EQ(lines[0], "2004年 2月 20日 星期五");
    EXPECT_EQ(lines[1], "甲申（猴）年 二月 初一");
    EXPECT_EQ(lines[2], "甲申年 丁卯月 己巳日");
    EXPECT_EQ(lines[3], "");

    // A leap month is marked once; a term day names the term on lines 2 and 4.
    const auto leap = vez::dateDescriptionLines(lunar(2004, -2, 1));
    EXPECT_EQ(leap[1], "甲申（猴）年 闰二月 初一");

    const auto both = vez::dateDescriptionLines(gregorian(2004, 6, 5));
    EXPECT_EQ(both[1], "甲申（猴）年 四月 十八 芒种");
    EXPECT_EQ(both[3], "世界环境日\n 芒种");

    const auto festival = vez::dateDescriptionLines(gregorian(2004, 10, 1));
    EXPECT_EQ(festival[3], "中华人民共和国国庆节\n国际音乐日\n国际老人节");
}

}  // namespace

}  // namespace vez
