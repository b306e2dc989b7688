#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

// The calendar searches of the find dialog and of `vezdata find`: which Gregorian days carry a lunar date,
// a stem-branch date, a solar term or a festival over a range of years. Every row is a GBK text as the result
// list shows it: one day ("2004年2月5日") or a span ("2004年1月22日 - 2005年2月8日", a whole lunar year
// followed by "(闰2月)" when it has a leap month). No search fails: a date the calendar does not have gives
// no row, and every range is first clamped to the years the calendar covers.

inline constexpr int kFirstSearchYear = 1901;
inline constexpr int kLastSearchYear = 2050;

// The parts of a lunar date that were given; a month is negative for a leap month.
struct LunarCriteria {
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    bool any() const { return year || month || day; }
};

// The stem-branch names that were given, as cycle indexes 0-59 (0 is 甲子).
struct CycleCriteria {
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    bool any() const { return year || month || day; }
};

// The criteria page's texts: "2004年" or "2004", "闰2月"/"润2月"/"2月", "15日"; "甲子年", "丙寅月", "甲子日".
// An empty or unreadable part is not given.
LunarCriteria parseLunarCriteria(std::string_view yearPart, std::string_view monthPart, std::string_view dayPart);
CycleCriteria parseCycleCriteria(std::string_view yearPart, std::string_view monthPart, std::string_view dayPart);
// A range year ("2004年" or "2004"); an empty or unreadable text is `currentYear`.
int parseSearchYear(std::string_view text, int currentYear);

std::vector<std::string> findLunarDates(const LunarCriteria& criteria, int fromYear, int toYear);
std::vector<std::string> findCycleDates(const CycleCriteria& criteria, int fromYear, int toYear);
// The days of each Gregorian year that bear the solar term or festival `name` (exact GBK text), in date
// order; nothing for an empty or unknown name.
std::vector<std::string> findSpecialDays(std::string_view name, int fromYear, int toYear);

// The lunar page's search: the numeric search when any part of the lunar date is given, else the stem-branch
// search when any name is given, else the special day.
std::vector<std::string> findLunarPage(const LunarCriteria& lunar, const CycleCriteria& cycle,
                                       std::string_view specialDay, int fromYear, int toYear);

}  // namespace vez
