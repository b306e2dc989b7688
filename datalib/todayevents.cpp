#include "datalib/todayevents.h"

#include "datalib/personaldocument.h"
#include "datalib/plantree.h"

namespace vez {

const PlanNode* shownDayPlan(const PersonalDocument& document, int year, int month, int day)
{
    // shownPlanList only looks; it takes the tree by non-const reference for the panels, which edit the list.
    PlanTree& plan = const_cast<PlanTree&>(document.plan);
    const OwnedList<ToDoItem>* shown = vez::shownPlanList(plan, PlanListKind::Day, year, month, day);
    if (!shown)
        return plan.FindNode(year, month, day);
    for (const auto& yearNode : plan.years) {
        if (yearNode->date.year != year)
            continue;
        for (const auto& monthNode : yearNode->children) {
            if (monthNode->date.month != month)
                continue;
            for (const auto& dayNode : monthNode->children)
                if (&dayNode->todos == shown)
                    return dayNode.get();
        }
    }
    return nullptr;
}

TodayEventList TodayEventList::forDay(const PersonalDocument& document, int year, int month, int day)
{
    TodayEventList list;
    list.date = YearMonthDay{year, month, day};
    if (const PlanNode* plan = vez::shownDayPlan(document, year, month, day))
        list.dayPlan = *plan;
    for (const auto& item : document.importantDays)
        if (item->OccursOn(year, month, day))
            list.importantDays.push_back(std::make_unique<ImportantDayItem>(*item));
    for (const auto& contact : document.addressBook.contacts)
        for (const auto& item : contact->importantDays)
            if (item->OccursOn(year, month, day))
                list.importantDays.push_back(std::make_unique<ImportantDayItem>(*item));
    return list;
}

std::string TodayEventList::toText() const
{
    std::string out;
    appendText(out);
    return out;
}

void TodayEventList::appendText(std::string& out) const
{
    out += "<TodayEvent>\r\n<ImportantDays>\r\n";
    for (const auto& item : importantDays)
        item->appendText(out);
    out += "</ImportantDays>\r\n";
    if (dayPlan)
        dayPlan->appendText(out);
    out += "<ToDoList>\r\n";
    for (const auto& todo : toDoList)
        todo->appendText(out);
    out += "</ToDoList>\r\n</TodayEvent>\r\n";
}

}  // namespace vez
