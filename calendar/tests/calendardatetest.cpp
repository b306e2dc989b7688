#include "calendar/calendarbase.h"
#include "calendar/calendardate.h"
#include "calendar/calendarexception.h"
#include "calendar/daynumber.h"
#include "calendar/lunaryeartable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace vez {

namespace {

struct Day {
    int year, month, day;
};

CalendarDate gregorian(int year, int month, int day)
{
    CalendarDate date;
    EXPECT_TRUE(date.setDate(CalendarDate::Kind::Gregorian, year, month, day)) << year << "-" << month << "-" << day;
    return date;
}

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

TEST(Conversion, ChecksCarryTheEngineTexts)
{
    struct Case {
        bool lunar;
        Day date;
        const char* message;
    };
    const Case cases[] = {
        {false, {1900, 12, 31}, CCalendarException::kRangeText},
        {false, {2051, 1, 1}, CCalendarException::kRangeText},
        {false, {2003, 2, 29}, CCalendarException::kNotExistText},
        {false, {2003, 13, 1}, CCalendarException::kNotExistText},
        {true, {1900, 11, 10}, CCalendarException::kRangeText},
        {true, {1900, 10, 1}, CCalendarException::kNotExistText},
        {true, {2051, 1, 1}, CCalendarException::kRangeText},
        {true, {1903, -4, 1}, CCalendarException::kNotExistText},
    };
    for (const Case& c : cases) {
        try {
            if (c.lunar)
                CalendarBase::checkLunar(c.date.year, c.date.month, c.date.day);
            else
                CalendarBase::checkGregorian(c.date.year, c.date.month, c.date.day);
            ADD_FAILURE() << c.date.year << "/" << c.date.month << "/" << c.date.day << " passed";
        } catch (const CCalendarException& e) {
            EXPECT_STREQ(e.message(), c.message) << c.date.year << "/" << c.date.month << "/" << c.date.day;
        }
    }
    EXPECT_STREQ(CCalendarException::kRangeText, "日期超出可处理的范围（公历：1901年1月1日--2050年12月31日）");
    EXPECT_STREQ(CCalendarException::kNotExistText, "不存在的日期");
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

TEST(LunarYearTable, MonthLengthsAddUpToTheYear)
{
    for (int year = 1901; year <= 2050; ++year) {
        const LunarYearTable::Row& row = *LunarYearTable::row(year);
        int total = 0;
        int leapEntries = 0;
        for (int position = 1; position <= 13; ++position) {
            const int days = LunarYearTable::monthDaysAtPosition(year, position);
            EXPECT_TRUE(days == 29 || days == 30 || (position == 13 && days == 0)) << year << " " << position;
            total += days;
            leapEntries += row[position - 1] < 0 ? 1 : 0;
        }
        EXPECT_EQ(total, row[13]) << year;
        EXPECT_EQ(total, LunarYearTable::yearDays(year));
        EXPECT_GE(total, 353);
        EXPECT_LE(total, 385);
        EXPECT_EQ(leapEntries, LunarYearTable::leapMonth(year) ? 1 : 0) << year;
        EXPECT_EQ(row[12] != 0, LunarYearTable::leapMonth(year) != 0) << year;
    }
    EXPECT_EQ(LunarYearTable::yearDays(1900), 49);
}

TEST(LunarYearTable, RowsInStoredForm)
{
    using Row = LunarYearTable::Row;
    EXPECT_EQ(*LunarYearTable::row(1901), (Row{29, 30, 29, 29, 30, 29, 30, 29, 30, 30, 30, 29, 0, 354}));
    EXPECT_EQ(*LunarYearTable::row(1903), (Row{29, 30, 29, 30, 29, -29, 30, 29, 29, 30, 30, 29, 30, 383}));
    EXPECT_EQ(*LunarYearTable::row(2050), (Row{29, 30, 29, -30, 29, 30, 29, 30, 30, 29, 30, 30, 29, 384}));
    EXPECT_EQ(*LunarYearTable::row(1900), (Row{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 29, 30, 0, 49}));
    // Corrected rows: the sixth month of 1989 is big and the seventh small; the fourth month of 2013 is small
    // and the fifth big; the third month of 2025 is big and the fourth small.
    EXPECT_EQ(*LunarYearTable::row(1989), (Row{30, 29, 29, 30, 29, 30, 29, 30, 29, 30, 30, 30, 0, 355}));
    EXPECT_EQ(*LunarYearTable::row(2013), (Row{30, 29, 30, 29, 30, 30, 29, 30, 29, 30, 29, 30, 0, 355}));
    EXPECT_EQ(*LunarYearTable::row(2025), (Row{30, 29, 30, 29, 29, 30, -29, 30, 29, 30, 30, 30, 29, 384}));
    EXPECT_EQ(LunarYearTable::row(1899), nullptr);
    EXPECT_EQ(LunarYearTable::row(2051), nullptr);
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
    EXPECT_EQ(leap.daysBetween(fifth), 29);
}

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
