#include "calendar/calendarsearch.h"

#include "calendar/calendarbase.h"
#include "calendar/calendardate.h"
#include "calendar/calendarexception.h"
#include "calendar/calendarnames.h"
#include "calendar/daynumber.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>

namespace vez {

namespace {

constexpr std::string_view kYearSuffix = "年";
constexpr std::string_view kMonthSuffix = "月";
constexpr std::string_view kDaySuffix = "日";
constexpr int kMonthsInYear = 12;

// The years a range search walks: none for a start or end below 1 or an end before the start, else the range
// cut to the years the calendar covers, so that a typed end year of 99999999 costs nothing.
struct YearRange {
    int first = 0;
    int last = -1;
    bool empty() const { return first > last; }
};

YearRange clampedRange(int fromYear, int toYear)
{
    if (fromYear < 1 || toYear < 1 || toYear < fromYear)
        return {};
    return {std::max(fromYear, kFirstSearchYear), std::min(toYear, kLastSearchYear)};
}

std::string_view withoutSuffix(std::string_view text, std::string_view suffix)
{
    if (text.ends_with(suffix))
        text.remove_suffix(suffix.size());
    return text;
}

// A whole non-negative number made of digits only; nullopt for anything else. Numbers beyond the int range
// read as INT_MAX: they name no date, and a range clamps them anyway.
std::optional<int> parseNumber(std::string_view text)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range || value > INT_MAX)
        return INT_MAX;
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> parseCycleName(std::string_view text, std::string_view suffix)
{
    text = withoutSuffix(text, suffix);
    // A cycle name is one stem and one branch, two GBK characters.
    if (text.size() != 4)
        return std::nullopt;
    const int index = cycleIndexOfText(text);
    return index < 0 ? std::nullopt : std::optional<int>(index);
}

std::string dateText(int dayNumber)
{
    const CivilDate civil = civilFromDayNumber(dayNumber);
    char text[64];
    std::snprintf(text, sizeof text, "%d年%d月%d日", civil.year, civil.month, civil.day);
    return text;
}

std::string spanText(int firstDayNumber, int lastDayNumber)
{
    return dateText(firstDayNumber) + " - " + dateText(lastDayNumber);
}

// The day number of a lunar date, or nullopt when the date does not exist or its Gregorian day lies outside
// 1901-2050 (the engine throws for the last weeks of lunar 2050; such a day is skipped, not reported).
std::optional<int> lunarDayNumber(int year, int month, int day)
{
    CalendarDate date;
    try {
        if (!date.setDate(CalendarDate::Kind::Lunar, year, month, day))
            return std::nullopt;
    } catch (const CCalendarException&) {
        return std::nullopt;
    }
    return date.dayNumber();
}

void addDay(std::vector<std::string>& rows, int year, int month, int day)
{
    if (const std::optional<int> number = lunarDayNumber(year, month, day))
        rows.push_back(dateText(*number));
}

// The months of a lunar year in calendar order: 1 to 12, each leap month right after the month it follows.
std::vector<int> monthsOf(int year)
{
    std::vector<int> months;
    const int leap = CalendarDate::leapMonth(year);
    for (int month = 1; month <= kMonthsInYear; ++month) {
        months.push_back(month);
        if (month == leap)
            months.push_back(-month);
    }
    return months;
}

struct DaySpan {
    int first = 0;
    int last = 0;
};

std::optional<DaySpan> monthSpan(int year, int month)
{
    const int length = CalendarDate::lunarMonthLength(year, month);
    if (length == 0)
        return std::nullopt;
    const std::optional<int> first = lunarDayNumber(year, month, 1);
    const std::optional<int> last = lunarDayNumber(year, month, length);
    if (!first || !last)
        return std::nullopt;
    return DaySpan{*first, *last};
}

void addMonthSpan(std::vector<std::string>& rows, int year, int month)
{
    if (const std::optional<DaySpan> span = monthSpan(year, month))
        rows.push_back(spanText(span->first, span->last));
}

// A lunar year from its first day to the last day of its twelfth month, with the note of its leap month.
void addYearSpan(std::vector<std::string>& rows, int year)
{
    const std::optional<int> first = lunarDayNumber(year, 1, 1);
    const std::optional<DaySpan> twelfth = monthSpan(year, kMonthsInYear);
    if (first && twelfth)
        rows.push_back(spanText(*first, twelfth->last) + leapMonthNote(year));
}

// Day D of every month of a lunar year, each leap month right after the month it follows.
void addDayOfEveryMonth(std::vector<std::string>& rows, int year, int day)
{
    for (int month : monthsOf(year))
        addDay(rows, year, month, day);
}

int yearCycleIndex(int year)
{
    // Counted straight from the engine's anchor year, whatever year the search starts at.
    return ((CalendarBase::kAnchorYearCycle + year - CalendarBase::kAnchorLunarYear) % 60 + 60) % 60;
}

// One lunar month as the stem-branch search sees it.
struct CycleMonth {
    int monthCycle = 0;  // a leap month carries the name of the month it follows
    int firstDayNumber = 0;
    int firstDayCycle = 0;  // the day cycle index of its first day
    int length = 0;
};

std::optional<CycleMonth> cycleMonth(int year, int month)
{
    CycleMonth result;
    result.length = CalendarDate::lunarMonthLength(year, month);
    if (result.length == 0)
        return std::nullopt;
    CalendarDate first;
    try {
        if (!first.setDate(CalendarDate::Kind::Lunar, year, month, 1))
            return std::nullopt;
    } catch (const CCalendarException&) {
        return std::nullopt;
    }
    result.monthCycle = first.monthCycleIndex();
    result.firstDayNumber = first.dayNumber();
    result.firstDayCycle = first.dayCycleIndex();
    return result;
}

}  // namespace

LunarCriteria parseLunarCriteria(std::string_view yearPart, std::string_view monthPart, std::string_view dayPart)
{
    LunarCriteria criteria;
    criteria.year = parseNumber(withoutSuffix(yearPart, kYearSuffix));
    criteria.month = parseLunarMonth(monthPart);
    const std::optional<int> day = parseNumber(withoutSuffix(dayPart, kDaySuffix));
    if (day && *day >= 1 && *day <= 30)
        criteria.day = day;
    return criteria;
}

CycleCriteria parseCycleCriteria(std::string_view yearPart, std::string_view monthPart, std::string_view dayPart)
{
    return {parseCycleName(yearPart, kYearSuffix), parseCycleName(monthPart, kMonthSuffix),
            parseCycleName(dayPart, kDaySuffix)};
}

int parseSearchYear(std::string_view text, int currentYear)
{
    return parseNumber(withoutSuffix(text, kYearSuffix)).value_or(currentYear);
}

std::vector<std::string> findLunarDates(const LunarCriteria& criteria, int fromYear, int toYear)
{
    std::vector<std::string> rows;
    const auto& [year, month, day] = criteria;
    if (year) {
        // A given year needs no range.
        if (month && day)
            addDay(rows, *year, *month, *day);
        else if (month)
            addMonthSpan(rows, *year, *month);
        else if (day)
            addDayOfEveryMonth(rows, *year, *day);
        else
            addYearSpan(rows, *year);
        return rows;
    }
    if (!month && !day)
        return rows;
    const YearRange range = clampedRange(fromYear, toYear);
    for (int y = range.first; y <= range.last; ++y) {
        if (month && day)
            addDay(rows, y, *month, *day);
        else if (month)
            addMonthSpan(rows, y, *month);
        else
            addDayOfEveryMonth(rows, y, *day);
    }
    return rows;
}

std::vector<std::string> findCycleDates(const CycleCriteria& criteria, int fromYear, int toYear)
{
    std::vector<std::string> rows;
    if (!criteria.any())
        return rows;
    const YearRange range = clampedRange(fromYear, toYear);
    for (int year = range.first; year <= range.last; ++year) {
        if (criteria.year && yearCycleIndex(year) != *criteria.year)
            continue;
        if (!criteria.month && !criteria.day) {
            addYearSpan(rows, year);
            continue;
        }
        for (int month : monthsOf(year)) {
            const std::optional<CycleMonth> found = cycleMonth(year, month);
            if (!found || (criteria.month && found->monthCycle != *criteria.month))
                continue;
            if (!criteria.day) {
                addMonthSpan(rows, year, month);
                continue;
            }
            // The first matching day of the month, then every sixtieth (a month has at most one or two).
            const int offset = ((*criteria.day - found->firstDayCycle) % 60 + 60) % 60;
            for (int d = offset; d < found->length; d += 60) {
                const int number = found->firstDayNumber + d;
                // The last weeks of lunar 2050 lie past the calendar's last day.
                if (number > CalendarBase::kLastDayNumber)
                    break;
                rows.push_back(dateText(number));
            }
        }
    }
    return rows;
}

std::vector<std::string> findSpecialDays(std::string_view name, int fromYear, int toYear)
{
    std::vector<std::string> rows;
    if (name.empty())
        return rows;
    const YearRange range = clampedRange(fromYear, toYear);
    // A lunar festival of the twelfth month can fall twice in one Gregorian year and not at all in the next
    // (腊八节 on 2022-01-10 and 2022-12-30, none in 2023): every day of each year is listed.
    for (int year = range.first; year <= range.last; ++year)
        for (const int number : CalendarDate::specialDayNumbers(year, name))
            rows.push_back(dateText(number));
    return rows;
}

std::vector<std::string> findLunarPage(const LunarCriteria& lunar, const CycleCriteria& cycle,
                                       std::string_view specialDay, int fromYear, int toYear)
{
    if (lunar.any())
        return findLunarDates(lunar, fromYear, toYear);
    if (cycle.any())
        return findCycleDates(cycle, fromYear, toYear);
    return findSpecialDays(specialDay, fromYear, toYear);
}

}  // namespace vez
