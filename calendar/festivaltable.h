#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace vez {

// The commemoration days a day's description lists: fixed Gregorian dates and "n-th weekday of a month"
// rules, in the order they are listed (by month and day).
struct FestivalRow {
    const char* name;  // GBK
    int kind;          // 0: month and day are Gregorian (every row)
    int firstYear;     // the row applies from this year on; negative: every year
    int month;         // 1-12
    int day;           // 1-31, or -1 for a weekday rule
    int week;          // weekday rule: the n-th occurrence, 1-5
    int weekday;       // weekday rule: 0 = Sunday ... 6 = Saturday
};

class FestivalTable {
public:
    static std::span<const FestivalRow> rows();

    // Names of the rows that fall on the date, in table order.
    static std::vector<const char*> festivalsOf(int year, int month, int day);
    // The first row with exactly this name; nullptr when none.
    static const FestivalRow* find(std::string_view name);
    // The day of month on which `row` falls in year/its month; 0 when the row does not apply that year or
    // its weekday rule passes the month's end.
    static int dayIn(const FestivalRow& row, int year);
};

}  // namespace vez
