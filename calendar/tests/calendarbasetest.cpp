#include "calendar/calendarbase.h"

#include "calendar/calendarexception.h"
#include "calendar/tests/testdates.h"

#include <gtest/gtest.h>

namespace vez {

namespace {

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

}  // namespace

}  // namespace vez
