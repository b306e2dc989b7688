#pragma once

#include "datalib/datetimevalue.h"
#include "datalib/markuprecord.h"

#include <string>

// An important day or a routine affair (element ImportantDay), of the owner or of a contact.
class ImportantDayItem : public MarkupRecord {
public:
    static constexpr int Once = 0;
    static constexpr int EveryYear = 1;
    static constexpr int EveryMonth = 2;
    static constexpr int EveryWeek = 3;

    void AppendText(std::string& out) const override;
    bool ReadNode(const MarkupNode& node, std::string_view tagName) override;

    // Whether the item recurs on the given date: every year on its month and day, every month on its day,
    // every week on its weekday. Items that happen once, with an unknown recurrence or without a date never
    // occur by this test.
    bool OccursOn(int year, int month, int day) const;

    DateTimeValue time;  // only year, month and day are meaningful
    std::string description;
    int alert = 0;
    DateTimeValue alertTime;
    int frequence = EveryYear;  // 0 once, 1 every year, 2 every month, 3 every week
    int type = 0;               // tells important days from routine affairs
};
