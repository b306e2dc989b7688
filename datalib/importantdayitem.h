#pragma once

#include "datalib/datetimevalue.h"
#include "datalib/markuprecord.h"

#include <optional>
#include <string>

namespace vez {

// An important day or a routine affair (element ImportantDay), of the owner or of a contact.
class ImportantDayItem : public MarkupRecord {
public:
    // How often the day recurs. The numbers are the ones the data file stores (attribute frequence); a file
    // may hold another number, which is kept as it is and written back unchanged. EveryLunarYear (4) is ours,
    // beyond the original format: its readers take it for a number they do not know, keep the day and never
    // show it.
    enum class Frequency : int { Once = 0, EveryYear = 1, EveryMonth = 2, EveryWeek = 3, EveryLunarYear = 4 };

    // The lunar month and day a lunar anniversary keeps, from the item's Gregorian date.
    struct LunarMonthDay {
        int month = 0;      // 1-12; a leap month counts as the ordinary month of its number
        int day = 0;        // 1-30
        bool leap = false;  // whether the date itself fell in the leap month
    };

    void appendText(std::string& out) const override;
    bool ReadNode(const MarkupNode& node, std::string_view tagName) override;

    // Whether the item falls on the given date: once on its own date, every year on its month and day, every
    // month on its day, every week on its weekday (a date that does not exist has none), every lunar year on
    // its lunar month and day (see lunarMonthDay; only within the calendar engine's years 1901-2050). Items
    // with an unknown recurrence or without a date never occur. The one rule for the organizer's calendar
    // marks and date header and the desktop calendar's today's events and notices.
    //
    // A lunar anniversary recurs as Chinese almanacs keep it: one from a leap month in the ordinary month of
    // that number (never in a leap month, except on the item's own date); one on the 30th on the 29th in
    // years when that month has only 29 days.
    bool OccursOn(int year, int month, int day) const;

    // The lunar month and day of the item's date; nullopt when the date is unset, does not exist or lies
    // outside 1901-2050.
    std::optional<LunarMonthDay> lunarMonthDay() const;

    DateTimeValue time;  // only year, month and day are meaningful
    std::string description;
    int alert = 0;
    DateTimeValue alertTime;
    Frequency frequence = Frequency::EveryYear;
    int type = 0;  // tells important days from routine affairs
};

}  // namespace vez
