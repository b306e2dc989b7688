#include "organizer/tests/plannertestsupport.h"

namespace vez {

std::unique_ptr<ToDoItem> makeItem(const char* title, int hour, int minute)
{
    auto item = std::make_unique<ToDoItem>();
    item->title = title;
    if (hour >= 0) {
        item->time.hour = hour;
        item->time.minute = minute;
    }
    return item;
}

PlanNode* addWeekPlanDated(PlanTree& plan, int year, int month, int day, const char* title)
{
    auto node = std::make_unique<PlanNode>(PlanNode::Kind::Week);
    node->date = DateTimeValue(year, month, day);
    node->todos.appendNew()->title = title;
    plan.weeks.push_back(std::move(node));
    return plan.weeks.back().get();
}

}  // namespace vez
