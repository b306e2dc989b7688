#pragma once

#include <array>
#include <cstdint>

namespace vez {

// The lunar year table: for each lunar year 1900-2050 the lengths of its months in sequence order and the
// place of its leap month, as almanacs publish them. Months are counted here by their position in the year,
// 1 to 13: in a year whose leap month follows month L, months 1..L keep their number, the leap month is
// position L+1 and months L+1..12 are positions L+2..13.
class LunarYearTable {
public:
    // Entries 0-12: month length (29 or 30) at positions 1-13, the leap month's length negated, 0 for a
    // position the year lacks. Entry 13: the days of the year.
    using Row = std::array<std::int32_t, 14>;

    static constexpr int kFirstYear = 1900;  // partial: only months 11 (from day 11) and 12
    static constexpr int kLastYear = 2050;

    // nullptr for a year outside 1900-2050.
    static const Row* row(int year);

    // The month that the leap month follows (1-12); 0 when the year has none or lies outside the table.
    static int leapMonth(int year);
    static int yearDays(int year);
    // 29 or 30; 0 for a position the year lacks or a year outside the table.
    static int monthDaysAtPosition(int year, int position);

    // Month number (negative for the leap month) to sequence position; 0 when the year has no such month
    // (a negative month other than the year's leap month, month 0, or a position beyond 13).
    static int positionOfMonth(int year, int month);
    // Sequence position back to the month number (negative for the leap month).
    static int monthOfPosition(int year, int position);

    // Day number (days since Gregorian 1901-01-01) of the first day of lunar `year`, 1901-2051;
    // 2051 gives the day after lunar 2050 ends; any other year gives 0.
    static int yearStartDayNumber(int year);
};

}  // namespace vez
