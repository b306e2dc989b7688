#pragma once

#include "calendar/gregoriandate.h"
#include "calendar/lunardate.h"

#include <string>
#include <string_view>
#include <vector>

namespace vez {

// One day of the calendar with everything a Chinese calendar prints for it: the Gregorian and lunar dates,
// the stem-branch names of its year, month and day, the zodiac animal, the solar term and the weekday.
// Texts are GBK, NUL-terminated, sized as the organizer's data and drawing code expect. A freshly made
// CalendarDate holds no defined date; set one before reading.
class CalendarDate {
public:
    // The calendar a date given to setDate is counted in.
    enum class Kind { Gregorian, Lunar };

    // What festivalText gives.
    enum class FestivalText { FestivalsOnly, SolarTermOnly, FestivalsAndSolarTerm };

    CalendarDate() = default;
    virtual ~CalendarDate();

    // A Gregorian date, or a lunar date (month negative for a leap month). Fills every field
    // for that day and answers true; an invalid date answers false and leaves the object as it was. A valid
    // lunar date whose Gregorian day lies after 2050-12-31 throws CCalendarException (range text).
    bool setDate(Kind kind, int year, int month, int day);

    int gregorianYear() const { return gregorian_.year(); }
    int gregorianMonth() const { return gregorian_.month(); }
    int gregorianDay() const { return gregorian_.day(); }
    int lunarYear() const { return lunar_.year(); }
    int lunarMonth() const { return lunar_.month(); }  // negative for a leap month
    int lunarDay() const { return lunar_.day(); }
    bool isLeapMonth() const { return lunar_.isLeapMonth(); }
    int weekday() const { return gregorian_.weekday(); }  // 0 = Sunday
    int solarTermNumber() const { return lunar_.solarTerm(); }
    int yearCycleIndex() const { return lunar_.yearCycleIndex(); }
    int monthCycleIndex() const { return lunar_.monthCycleIndex(); }
    int dayCycleIndex() const { return lunar_.dayCycleIndex(); }
    int dayNumber() const { return dayNumber_; }  // days since 1901-01-01
    const GregorianDate& gregorian() const { return gregorian_; }
    const LunarDate& lunar() const { return lunar_; }

    const char* yearStemBranch() const { return yearStemBranch_; }
    const char* monthStemBranch() const { return monthStemBranch_; }
    const char* dayStemBranch() const { return dayStemBranch_; }
    const char* zodiac() const { return zodiac_; }
    const char* solarTerm() const { return solarTerm_; }  // empty when the day has no term

    // The names of the day's festivals, in table order: the Gregorian commemoration days, then the
    // traditional festivals of the lunar calendar.
    std::vector<const char*> festivals() const;
    std::vector<const char*> gregorianFestivals() const;
    std::vector<const char*> lunarFestivals() const;
    // FestivalsOnly: each festival name followed by "\n"; SolarTermOnly: the solar term's name alone;
    // FestivalsAndSolarTerm: the festival names (each followed by "\n") and then the term's name. Empty when
    // the day has none.
    std::string festivalText(FestivalText kind) const;
    // Sets this object (as a Gregorian date) to the day that bears `name` (a solar term or a festival, exact
    // GBK text) in `year`; false when the year is outside 1901-2050, the name is unknown, or the festival
    // does not fall in that year. Years are Gregorian for every kind: the 除夕 of 2025 is the one in 2025's
    // January (2025-01-28, the eve of lunar 2025), and a lunar festival that a Gregorian year holds twice
    // (腊八节 on 2022-01-10 and 2022-12-30) gives its first day here; specialDayNumbers gives both.
    bool findSpecialDay(int year, std::string_view name);
    // The day numbers of every day in Gregorian `year` (1901-2050) that bears `name`, in date order: none or
    // one for a solar term or a Gregorian festival, up to two for a lunar one.
    static std::vector<int> specialDayNumbers(int year, std::string_view name);

    // Operations that use no field of the object.
    // 28-31; a month outside 1-12 throws CCalendarException ("不存在的日期").
    static int gregorianMonthLength(int year, int month);
    // 29 or 30 (month negative for a leap month); 0 for a month the year lacks or a year outside the table.
    static int lunarMonthLength(int year, int month);
    // The month the year's leap month follows, 1-12; 0 for none and for a year outside the table.
    static int leapMonth(int year);
    static int gregorianYearLength(int year);

private:
    void fillFromDayNumber(int dayNumber);

    GregorianDate gregorian_;
    LunarDate lunar_;
    int dayNumber_ = -1;
    char yearStemBranch_[10] = {};
    char monthStemBranch_[10] = {};
    char dayStemBranch_[10] = {};
    char zodiac_[5] = {};
    char solarTerm_[5] = {};
};

}  // namespace vez
