#pragma once

namespace vez {

// The Gregorian dates of the 24 solar terms for each year 1901-2050, in China Standard Time. Term t
// (1 = 小寒 ... 24 = 冬至) always falls in month ceil(t/2): odd terms early in the month, even terms late.
class SolarTermTable {
public:
    static constexpr int kFirstYear = 1901;
    static constexpr int kLastYear = 2050;
    static constexpr int kTermCount = 24;

    // month * 100 + day of term `term` (1-24) in `year`; 0 outside the table.
    static int entry(int year, int term);
    // The term (1-24) that falls on the date, 0 for none or a date outside the table.
    static int termOfDay(int year, int month, int day);
};

}  // namespace vez
