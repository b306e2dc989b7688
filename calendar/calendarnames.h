#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vez {

class CalendarDate;

// The Chinese names a calendar prints: stems, branches, zodiac animals, solar terms, lunar month and day
// names, weekday names, and the one lunar text a month-grid cell shows. Every text is GBK.

// The leap-month marker "闰". Parsers also accept "润", the look-alike that older texts carry.
extern const char* const kLeapMarker;

const char* stemName(int index);      // 0-9: 甲 ... 癸; "" outside
const char* branchName(int index);    // 0-11: 子 ... 亥; "" outside
const char* zodiacName(int index);    // 0-11: 鼠 ... 猪, matching the branches; "" outside
const char* solarTermName(int term);  // 1-24: 小寒 ... 冬至; "" for 0 and outside

// Sexagenary cycle: index k (0-59) is stem k mod 10 followed by branch k mod 12; 0 is 甲子.
std::string cycleText(int index);
// The index whose text begins `text` (first two bytes a stem, next two a branch); -1 when either is not
// found or no index has that pair (a stem and a branch of different parity, such as 甲丑).
int cycleIndexOfText(std::string_view text);

// Kind 0: every festival name in table order, kind 1: the 24 solar terms in order, each followed by "\n".
// Any other kind: nullopt.
std::optional<std::string> specialDayNames(int kind);
// True when `name` is a solar term or a festival of the table (exact text).
bool isSpecialDayName(std::string_view name);

// 1-30: 初一 ... 初九, 初十, 十一 ... 十九, 二十, 廿一 ... 廿九, 三十; "" outside.
std::string lunarDayName(int day);
// Cell form: 正月 ... 十二月; a leap month reads as its namesake, with no mark; "" outside 1-12.
std::string lunarMonthCellName(int month);
// Description form: 一月 ... 十二月, with "闰" in front for a leap (negative) month; "" outside.
std::string lunarMonthDescriptionName(int month);
// 0-6: 星期日 ... 星期六; "" outside.
const char* weekdayName(int weekday);
// Column labels of a month grid that starts on Monday, column 0-6: 一 二 三 四 五 六 日; "" outside.
const char* weekdayColumnLabel(int column);

// The line a month grid prints under a day: the solar term if the day has one, else the lunar day name,
// and on the first day of a lunar month the month's cell name instead.
std::string cellLunarText(const CalendarDate& date);

// The find dialog's list of lunar months: "%d月\n闰%d月\n" for each month 1 to 12.
std::string lunarMonthListText();
// "(闰%d月)" for a year with a leap month, "" for a year without.
std::string leapMonthNote(int year);
// "5", "5月", "闰5月", "润5月" -> 5 or -5; nullopt for anything else or a month outside 1-12.
std::optional<int> parseLunarMonth(std::string_view text);

}  // namespace vez
