#pragma once

#include "datalib/datetimevalue.h"
#include "datalib/markuprecord.h"

#include <string>

namespace vez {

// An important day or a routine affair (element ImportantDay), of the owner or of a contact.
class ImportantDayItem : public MarkupRecord {
public:
    // How often the day recurs. The numbers are the ones the data file stores (attribute frequence); a file
    // may hold another number, which is kept as it is and written back unchanged.
    enum class Frequency : int { Once = 0, EveryYear = 1, EveryMonth = 2, EveryWeek = 3 };

    void appendText(std::string& out) const override;
    bool ReadNode(const MarkupNode& node, std::string_view tagName) override;

    // Whether the item falls on the given date: once on its own date, every year on its month and day, every
    // month on its day, every week on its weekday (a date that does not exist has none). Items with an unknown
    // recurrence or without a date never occur. The one rule for the organizer's calendar marks and the
    // desktop calendar's today's events.
    bool OccursOn(int year, int month, int day) const;

    DateTimeValue time;  // only year, month and day are meaningful
    std::string description;
    int alert = 0;
    DateTimeValue alertTime;
    Frequency frequence = Frequency::EveryYear;
    int type = 0;  // tells important days from routine affairs
};

}  // namespace vez
