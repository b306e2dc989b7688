#include "calendar/calendarnames.h"

#include "calendar/calendardate.h"
#include "calendar/solartermtable.h"
#include "calendar/tests/testdates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace vez {

namespace {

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
    // The lunar festivals follow the Gregorian ones, so the find dialog offers both.
    EXPECT_NE(festivals.find("国际儿童电视日\n世界人权日\n春节\n元宵节\n"), std::string::npos);
    EXPECT_TRUE(festivals.ends_with("腊八节\n小年\n除夕\n"));
    EXPECT_EQ(std::count(festivals.begin(), festivals.end(), '\n'), 74);
    const std::string terms = *vez::specialDayNames(1);
    EXPECT_TRUE(terms.starts_with("小寒\n大寒\n立春\n"));
    EXPECT_TRUE(terms.ends_with("大雪\n冬至\n"));
    EXPECT_EQ(std::count(terms.begin(), terms.end(), '\n'), 24);
    EXPECT_FALSE(vez::specialDayNames(2).has_value());

    EXPECT_TRUE(vez::isSpecialDayName("冬至"));
    EXPECT_TRUE(vez::isSpecialDayName("世界艾滋病日"));
    EXPECT_TRUE(vez::isSpecialDayName("中秋节"));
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

}  // namespace

}  // namespace vez
