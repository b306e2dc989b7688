#pragma once

#include <string>
#include <string_view>

namespace vez {

// A point in time as the data file stores it: six integers, each -1 when unset, written "%d/%d/%d %d:%d:%d"
// (a date of 6 January 2003 without a time is "2003/1/6 -1:-1:-1").
class DateTimeValue {
public:
    DateTimeValue() = default;
    DateTimeValue(int year, int month, int day, int hour = -1, int minute = -1, int second = -1)
        : year(year),
          month(month),
          day(day),
          hour(hour),
          minute(minute),
          second(second)
    {
    }

    void clear();
    // True when all six fields are -1.
    bool isEmpty() const;

    std::string ToText() const;
    void appendText(std::string& out) const;
    // Scans "%d/%d/%d %d:%d:%d" the way sscanf does: scanning stops at the first mismatch and the remaining
    // fields keep their values (the text "2003" sets only the year).
    void FromText(std::string_view text);
    // Scans "%d/%d/%d" into year, month and day; the time fields stay as they are.
    void fromDateText(std::string_view text);

    bool operator==(const DateTimeValue&) const = default;

    int year = -1;
    int month = -1;  // 1-12
    int day = -1;
    int hour = -1;
    int minute = -1;
    int second = -1;
};

}  // namespace vez
