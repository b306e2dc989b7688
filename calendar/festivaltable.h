#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace vez {

// The commemoration days a day's description lists, in the order they are listed. Two kinds: the
// Gregorian rows (fixed dates and "n-th weekday of a month" rules, by month and day) and after them the
// traditional festivals, which keep a lunar month and day. A lunar festival never falls in a leap month:
// the leap fifth month repeats the fifth month's number, but 端午 is kept in the ordinary one only.
struct FestivalRow {
    static constexpr int kGregorian = 0;
    static constexpr int kLunar = 1;

    const char* name;  // GBK
    int kind;          // kGregorian or kLunar: which calendar month and day are counted in
    int firstYear;     // the row applies from this year on; negative: every year
    int month;         // 1-12
    int day;           // Gregorian 1-31, or -1 for a weekday rule; lunar 1-30, or -1 for the month's last day
    int week;          // weekday rule: the n-th occurrence, 1-5
    int weekday;       // weekday rule: 0 = Sunday ... 6 = Saturday
};

class FestivalTable {
public:
    // Every row: the Gregorian rows first, then the lunar ones.
    static std::span<const FestivalRow> rows();

    // Names of the Gregorian rows that fall on the Gregorian date, in table order.
    static std::vector<const char*> festivalsOf(int year, int month, int day);
    // Names of the lunar rows that fall on the lunar date (month negative for a leap month, which carries
    // none), in table order; `year` gives the length of the month for the rows kept on its last day.
    static std::vector<const char*> lunarFestivalsOf(int year, int month, int day);
    // The first row with exactly this name; nullptr when none.
    static const FestivalRow* find(std::string_view name);
    // The day of month on which the Gregorian `row` falls in year/its month; 0 when the row does not apply
    // that year, its weekday rule passes the month's end, or it is a lunar row.
    static int dayIn(const FestivalRow& row, int year);
};

}  // namespace vez
