#include "datalib/plantree.h"

#include "datalib/markupnode.h"
#include "datalib/weekday.h"

#include <algorithm>
#include <tuple>

namespace {

PlanNode* firstWith(const OwnedList<PlanNode>& nodes, int DateTimeValue::*field, int value)
{
    for (const auto& node : nodes) {
        if (node->date.*field == value)
            return node.get();
    }
    return nullptr;
}

// Inserts before the first node for which `later` holds (at the end when there is none).
template <typename Later>
PlanNode* insertBefore(OwnedList<PlanNode>& nodes, std::unique_ptr<PlanNode> node, Later later)
{
    const auto at = std::find_if(nodes.begin(), nodes.end(), [&](const auto& existing) { return later(*existing); });
    return nodes.insert(at, std::move(node))->get();
}

std::unique_ptr<PlanNode> newNode(PlanNode::Kind kind, int year, int month, int day)
{
    auto node = std::make_unique<PlanNode>(kind);
    node->date.year = year;
    node->date.month = month;
    node->date.day = day;
    return node;
}

}  // namespace

void PlanTree::AppendText(std::string& out) const
{
    out += "<Plan> \r\n";
    longTermGoal.AppendText(out);
    for (const auto& year : years)
        year->AppendText(out);
    for (const auto& week : weeks)
        week->AppendText(out);
    out += "</Plan>\r\n";
}

bool PlanTree::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    years.reserve(years.size() + node.Children().size());
    weeks.reserve(weeks.size() + node.Children().size());
    for (const MarkupNode& child : node.Children()) {
        if (child.TagName() == "LongTermGoal")
            longTermGoal.ReadNode(child, "LongTermGoal");
        else if (child.TagName() == "YearPlan")
            years.AppendNew()->ReadNode(child, "YearPlan");
        else if (child.TagName() == "WeekPlan")
            weeks.AppendNew()->ReadNode(child, "WeekPlan");
    }
    return true;
}

PlanNode* PlanTree::FindNode(int year, int month, int day) const
{
    PlanNode* yearPlan = firstWith(years, &DateTimeValue::year, year);
    if (!yearPlan || month == 0)
        return yearPlan;
    PlanNode* monthPlan = firstWith(yearPlan->children, &DateTimeValue::month, month);
    if (!monthPlan || day == 0)
        return monthPlan;
    return firstWith(monthPlan->children, &DateTimeValue::day, day);
}

PlanNode* PlanTree::AddYear(int year)
{
    return insertBefore(years, newNode(PlanNode::Kind::Year, year, -1, -1),
                        [&](const PlanNode& existing) { return existing.date.year > year; });
}

PlanNode* PlanTree::AddMonth(int year, int month)
{
    PlanNode* yearPlan = FindNode(year, 0, 0);
    if (!yearPlan)
        yearPlan = AddYear(year);
    return insertBefore(yearPlan->children, newNode(PlanNode::Kind::Month, year, month, -1),
                        [&](const PlanNode& existing) { return existing.date.month > month; });
}

PlanNode* PlanTree::AddDay(int year, int month, int day)
{
    PlanNode* monthPlan = FindNode(year, month, 0);
    if (!monthPlan)
        monthPlan = AddMonth(year, month);
    return insertBefore(monthPlan->children, newNode(PlanNode::Kind::Day, year, month, day),
                        [&](const PlanNode& existing) { return existing.date.day > day; });
}

PlanNode* PlanTree::AddWeek(int year, int month, int day)
{
    const vez::YearMonthDay monday = vez::mondayOfWeek(year, month, day);
    const auto key = std::tie(monday.year, monday.month, monday.day);
    return insertBefore(weeks, newNode(PlanNode::Kind::Week, monday.year, monday.month, monday.day),
                        [&](const PlanNode& existing) {
                            return std::tie(existing.date.year, existing.date.month, existing.date.day) > key;
                        });
}

PlanNode* PlanTree::FindWeek(int year, int month, int day) const
{
    const vez::YearMonthDay monday = vez::mondayOfWeek(year, month, day);
    for (const auto& week : weeks) {
        if (week->date.year == monday.year && week->date.month == monday.month && week->date.day == monday.day)
            return week.get();
    }
    return nullptr;
}
