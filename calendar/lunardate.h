#pragma once

#include <string>

namespace vez {

// A Chinese lunar date with the day's derived facts, as the conversion from a Gregorian day fills it.
// A leap month is stored as the negative of the month it follows: the leap fifth month is -5.
// The cycle indexes run 0-59 over the sexagenary cycle (0 = 甲子); the year's index changes at the lunar
// new year, not at 立春.
class LunarDate {
public:
    LunarDate() = default;

    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }
    int weekday() const { return weekday_; }
    int yearCycleIndex() const { return yearCycle_; }
    int dayCycleIndex() const { return dayCycle_; }
    int solarTerm() const { return solarTerm_; }  // 0 for none, 1-24
    bool isLeapMonth() const { return month_ < 0; }
    // The month's stem-branch as a cycle index; a leap month takes the index of the month it follows.
    int monthCycleIndex() const;

    // Validates against the lunar table (year 1900-2050, lunar 1900-11-11 onwards); keeps the old value and
    // answers false when invalid. Only year, month and day are set.
    bool setChecked(int year, int month, int day);
    // Fills every field from a day number (days since Gregorian 1901-01-01, 0 to the last day of 2050).
    void setFromDayNumber(int dayNumber);

    // Signed days from `other` to this date over the lunar table; both must be valid.
    int daysBetween(const LunarDate& other) const;

    // GBK texts: stem-branch of the year, month and day ("庚子"), the zodiac animal ("鼠"), and the solar
    // term's name (empty for none).
    std::string yearStemBranch() const;
    std::string monthStemBranch() const;
    std::string dayStemBranch() const;
    std::string zodiac() const;
    std::string solarTermName() const;

private:
    int year_ = 0;
    int month_ = 0;
    int day_ = 0;
    int weekday_ = 0;
    int yearCycle_ = 0;
    int dayCycle_ = 0;
    int solarTerm_ = 0;
};

}  // namespace vez
