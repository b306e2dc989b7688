#include "calendar/calendarnames.h"

#include "calendar/calendardate.h"
#include "calendar/festivaltable.h"
#include "calendar/lunaryeartable.h"
#include "calendar/solartermtable.h"

#include <cstdio>

namespace vez {

namespace {

constexpr const char* kStems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr const char* kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
constexpr const char* kAnimals[] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
constexpr const char* kTerms[] = {"小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
                                  "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
                                  "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};
constexpr const char* kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
// Lunar days are counted 初一-初十, 十一-十九 (with 二十 between), 廿一-廿九, 三十.
constexpr const char* kDayTens[] = {"初", "十", "廿"};
// The first month is 正月 on a calendar page and 一月 when a date is spelled out.
constexpr const char* kCellMonths[] = {"正月", "二月", "三月", "四月", "五月",   "六月",
                                       "七月", "八月", "九月", "十月", "十一月", "十二月"};
constexpr const char* kDescriptionMonths[] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                              "七月", "八月", "九月", "十月", "十一月", "十二月"};
constexpr const char* kWeekdays[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
constexpr const char* kColumnLabels[] = {"一", "二", "三", "四", "五", "六", "日"};
// Older texts print the leap marker with the look-alike 润; both are read.
constexpr std::string_view kOldLeapMarker = "润";

template <std::size_t N>
const char* pick(const char* const (&names)[N], int index)
{
    return index >= 0 && index < static_cast<int>(N) ? names[index] : "";
}

template <std::size_t N>
int indexOf(const char* const (&names)[N], std::string_view text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (text == names[i])
            return static_cast<int>(i);
    return -1;
}

}  // namespace

const char* const kLeapMarker = "闰";

const char* stemName(int index)
{
    return pick(kStems, index);
}

const char* branchName(int index)
{
    return pick(kBranches, index);
}

const char* zodiacName(int index)
{
    return pick(kAnimals, index);
}

const char* solarTermName(int term)
{
    return pick(kTerms, term - 1);
}

std::string cycleText(int index)
{
    if (index < 0)
        return {};
    return std::string(kStems[index % 10]) + kBranches[index % 12];
}

int cycleIndexOfText(std::string_view text)
{
    if (text.size() < 4)
        return -1;
    const int stem = indexOf(kStems, text.substr(0, 2));
    const int branch = indexOf(kBranches, text.substr(2, 2));
    // Stems and branches advance together, so only pairs of the same parity occur in the cycle.
    if (stem < 0 || branch < 0 || stem % 2 != branch % 2)
        return -1;
    for (int index = branch; index < 60; index += 12)
        if (index % 10 == stem)
            return index;
    return -1;
}

std::optional<std::string> specialDayNames(int kind)
{
    std::string names;
    if (kind == 0) {
        for (const FestivalRow& row : FestivalTable::rows())
            names.append(row.name).append("\n");
    } else if (kind == 1) {
        for (const char* term : kTerms)
            names.append(term).append("\n");
    } else {
        return std::nullopt;
    }
    return names;
}

bool isSpecialDayName(std::string_view name)
{
    return indexOf(kTerms, name) >= 0 || FestivalTable::find(name) != nullptr;
}

std::string lunarDayName(int day)
{
    if (day < 1 || day > 30)
        return {};
    if (day == 10)
        return "初十";
    if (day == 20)
        return "二十";
    if (day == 30)
        return "三十";
    return std::string(kDayTens[day / 10]) + kDigits[day % 10];
}

std::string lunarMonthCellName(int month)
{
    return pick(kCellMonths, (month < 0 ? -month : month) - 1);
}

std::string lunarMonthDescriptionName(int month)
{
    if (month < 0) {
        const char* name = pick(kDescriptionMonths, -month - 1);
        return *name ? std::string(kLeapMarker) + name : std::string();
    }
    return pick(kDescriptionMonths, month - 1);
}

const char* weekdayName(int weekday)
{
    return pick(kWeekdays, weekday);
}

const char* weekdayColumnLabel(int column)
{
    return pick(kColumnLabels, column);
}

std::string cellLunarText(const CalendarDate& date)
{
    if (date.solarTermNumber() != 0)
        return date.solarTerm();
    if (date.lunarDay() == 1)
        return lunarMonthCellName(date.lunarMonth());
    return lunarDayName(date.lunarDay());
}

std::string lunarMonthListText()
{
    std::string text;
    char line[32];
    for (int month = 1; month <= 12; ++month) {
        std::snprintf(line, sizeof line, "%d月\n%s%d月\n", month, kLeapMarker, month);
        text += line;
    }
    return text;
}

std::string leapMonthNote(int year)
{
    const int leap = LunarYearTable::leapMonth(year);
    if (leap == 0)
        return {};
    char note[32];
    std::snprintf(note, sizeof note, "(%s%d月)", kLeapMarker, leap);
    return note;
}

std::optional<int> parseLunarMonth(std::string_view text)
{
    bool leap = false;
    if (text.starts_with(kLeapMarker) || text.starts_with(kOldLeapMarker)) {
        leap = true;
        text.remove_prefix(kOldLeapMarker.size());
    }
    if (text.ends_with("月"))
        text.remove_suffix(std::string_view("月").size());
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int month = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        month = month * 10 + (c - '0');
    }
    if (month < 1 || month > 12)
        return std::nullopt;
    return leap ? -month : month;
}

}  // namespace vez
