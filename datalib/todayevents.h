#pragma once

#include "datalib/importantdayitem.h"
#include "datalib/ownedlist.h"
#include "datalib/plannode.h"
#include "datalib/todoitem.h"
#include "datalib/weekday.h"

#include <optional>
#include <string>

namespace vez {

class PersonalDocument;

// What concerns one day, as the desktop calendar shows it in a notice and uses it for alarms: a copy of the
// day's plan, the important days that fall on it, and (in an alarm's notice) the to-dos that fall due. It
// travels to the notice viewer as the TodayEvent text.
class TodayEventList {
public:
    // The list of `document` for the date: the day plan the organizer's day panel shows for it (copied with
    // its items and journal), then every important day that falls on the date, the document's own first and
    // then each contact's, in order. The to-do list stays empty.
    static TodayEventList forDay(const PersonalDocument& document, int year, int month, int day);

    // The TodayEvent text: the important days, the day plan when there is one, the to-dos, each as its
    // record writer gives it, inside the fixed framing lines.
    std::string toText() const;
    void appendText(std::string& out) const;

    bool operator==(const TodayEventList& other) const { return toText() == other.toText(); }

    // The day the list was made for (all 0 for a list made for no day: an alarm's notice).
    YearMonthDay date;
    std::optional<PlanNode> dayPlan;
    OwnedList<ImportantDayItem> importantDays;
    OwnedList<ToDoItem> toDoList;
};

// The day plan whose items the organizer's day panel shows for the date (shownPlanList's rule), else the
// first day plan of the date (one with a journal only); null when the date has none.
const PlanNode* shownDayPlan(const PersonalDocument& document, int year, int month, int day);

}  // namespace vez
