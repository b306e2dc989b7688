#pragma once

#include <chrono>
#include <compare>

namespace vez {

// A Gregorian date with its weekday (0 = Sunday ... 6 = Saturday). The weekday is carried, not derived:
// setChecked leaves it alone (callers take it from a CalendarDate), shift moves it along with the date.
class GregorianDate {
public:
    GregorianDate() = default;
    GregorianDate(int year, int month, int day, int weekday) : year_(year), month_(month), day_(day), weekday_(weekday)
    {
    }

    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }
    int weekday() const { return weekday_; }

    // The local date of `now` (the clock is a parameter so tests can fix it), with its weekday.
    void setToday(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
    // Validates year 1901-2050, month, day; keeps the old value and answers false when invalid.
    bool setChecked(int year, int month, int day);
    void setWeekday(int weekday);

    // By year, then month, then day; the weekday takes no part.
    std::strong_ordering operator<=>(const GregorianDate& other) const;
    bool operator==(const GregorianDate& other) const;

    // Signed days from `other` to this date (positive when this one is later).
    int daysBetween(const GregorianDate& other) const;
    // Moves the date by `days`; the weekday moves by the same amount, taken into 0-6.
    void shift(int days);
    // The Monday of the week that holds this date, judged by the carried weekday (a Sunday belongs to the
    // week that began six days before).
    GregorianDate weekStart() const;
    // True when year-month-day is a valid date from this date's Monday through the following Sunday.
    bool inSameWeek(int year, int month, int day) const;

    // Days since 1901-01-01 (see daynumber.h).
    int dayNumber() const;

private:
    int year_ = 0;
    int month_ = 0;
    int day_ = 0;
    int weekday_ = 0;
};

}  // namespace vez
