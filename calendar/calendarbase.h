#pragma once

#include "calendar/gregoriandate.h"
#include "calendar/lunardate.h"

namespace vez {

// The anchor that ties the two calendars together and the conversions that count days from it.
// Gregorian 1901-01-01, a Tuesday, is lunar 1900, month 11, day 11, in the year 庚子 (cycle 36) on the day
// 己卯 (cycle 15). The handled range is Gregorian 1901-01-01 through 2050-12-31; the Gregorian bound governs.
class CalendarBase {
public:
    static constexpr int kAnchorWeekday = 2;
    static constexpr int kAnchorLunarYear = 1900;
    static constexpr int kAnchorLunarMonth = 11;
    static constexpr int kAnchorLunarDay = 11;
    static constexpr int kAnchorYearCycle = 36;
    static constexpr int kAnchorDayCycle = 15;
    static constexpr int kFirstYear = 1901;
    static constexpr int kLastYear = 2050;
    static constexpr int kLastDayNumber = 54786;  // 2050-12-31

    // The checks the conversions use: they throw CCalendarException with the range text or the
    // "不存在的日期" text. A lunar date that passes may still lie after 2050-12-31 in Gregorian terms.
    static void checkGregorian(int year, int month, int day);
    static void checkLunar(int year, int month, int day);
    static bool isValidGregorian(int year, int month, int day);
    static bool isValidLunar(int year, int month, int day);

    // Days from the anchor (negative never happens for a valid date). Both throw like the checks above.
    static int gregorianDaysFromAnchor(int year, int month, int day);
    static int lunarDaysFromAnchor(int year, int month, int day);

    // Both throw like the checks above. lunarToGregorian may answer a day in 2051 for the last weeks of
    // lunar 2050; setting a CalendarDate from such a day throws the range text.
    static LunarDate gregorianToLunar(int year, int month, int day);
    static GregorianDate lunarToGregorian(int year, int month, int day);
};

}  // namespace vez
