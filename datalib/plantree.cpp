#include "datalib/plantree.h"

#include "calendar/daynumber.h"
#include "datalib/markupnode.h"
#include "datalib/weekday.h"

#include <algorithm>
#include <tuple>

namespace vez {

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

void PlanTree::appendText(std::string& out) const
{
    out += "<Plan> \r\n";
    longTermGoal.appendText(out);
    for (const auto& year : years)
        year->appendText(out);
    for (const auto& week : weeks)
        week->appendText(out);
    out += "</Plan>\r\n";
}

bool PlanTree::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    years.reserve(years.size() + node.children().size());
    weeks.reserve(weeks.size() + node.children().size());
    for (const MarkupNode& child : node.children()) {
        if (child.TagName() == "LongTermGoal")
            longTermGoal.ReadNode(child, "LongTermGoal");
        else if (child.TagName() == "YearPlan")
            years.appendNew()->ReadNode(child, "YearPlan");
        else if (child.TagName() == "WeekPlan")
            weeks.appendNew()->ReadNode(child, "WeekPlan");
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

namespace {

// Each level is searched on its own here, since FindNode stops at the level whose number is 0
// (FindNode(year, 0, 0) is the year plan): a number of 0 names a plan of that number.
PlanNode* yearPlan(PlanTree& plan, int year)
{
    if (PlanNode* node = firstWith(plan.years, &DateTimeValue::year, year))
        return node;
    return plan.AddYear(year);
}

PlanNode* monthPlan(PlanTree& plan, int year, int month)
{
    if (PlanNode* node = firstWith(yearPlan(plan, year)->children, &DateTimeValue::month, month))
        return node;
    return plan.AddMonth(year, month);
}

PlanNode* dayPlan(PlanTree& plan, int year, int month, int day)
{
    PlanNode* monthNode = monthPlan(plan, year, month);
    if (PlanNode* node = firstWith(monthNode->children, &DateTimeValue::day, day))
        return node;
    if (month != 0)
        return plan.AddDay(year, month, day);
    // AddDay would take month 0 for "the year plan itself" and file the day among the months; put it in
    // month plan 0, in day order, as AddDay does for a real month.
    return insertBefore(monthNode->children, newNode(PlanNode::Kind::Day, year, month, day),
                        [&](const PlanNode& existing) { return existing.date.day > day; });
}

}  // namespace

bool inWeekOf(int year, int month, int day, int ofYear, int ofMonth, int ofDay)
{
    const auto isDate = [](int y, int m, int d) { return y > 0 && d >= 1 && d <= gregorianMonthDays(y, m); };
    if (!isDate(year, month, day) || !isDate(ofYear, ofMonth, ofDay))
        return false;
    const int of = dayNumber(ofYear, ofMonth, ofDay);
    const int monday = of - (weekdayOfDayNumber(of) + 6) % 7;
    const int date = dayNumber(year, month, day);
    return monday <= date && date <= monday + 6;
}

bool inSamePeriod(PlanListKind kind, int year, int month, int day, int otherYear, int otherMonth, int otherDay)
{
    switch (kind) {
    case PlanListKind::Goal:
        return true;
    case PlanListKind::Year:
        return year == otherYear;
    case PlanListKind::Month:
        return year == otherYear && month == otherMonth;
    case PlanListKind::Week:
        return inWeekOf(year, month, day, otherYear, otherMonth, otherDay);
    case PlanListKind::Day:
    case PlanListKind::Journal:
        break;
    }
    return year == otherYear && month == otherMonth && day == otherDay;
}

PlanNode* weekPlanOf(const PlanTree& plan, int year, int month, int day)
{
    PlanNode* found = nullptr;
    for (const auto& week : plan.weeks) {
        if (inWeekOf(week->date.year, week->date.month, week->date.day, year, month, day))
            found = week.get();
    }
    return found;
}

OwnedList<ToDoItem>* shownPlanList(PlanTree& plan, PlanListKind kind, int year, int month, int day)
{
    if (kind == PlanListKind::Goal)
        return &plan.longTermGoal.todos;
    if (kind == PlanListKind::Week) {
        PlanNode* week = weekPlanOf(plan, year, month, day);
        return week ? &week->todos : nullptr;
    }
    OwnedList<ToDoItem>* shown = nullptr;
    for (const auto& yearNode : plan.years) {
        if (yearNode->date.year != year)
            continue;
        if (kind == PlanListKind::Year)
            shown = &yearNode->todos;
        for (const auto& monthNode : yearNode->children) {
            if (monthNode->date.month != month)
                continue;
            if (kind == PlanListKind::Month)
                shown = &monthNode->todos;
            for (const auto& dayNode : monthNode->children) {
                if (dayNode->date.day != day)
                    continue;
                if (kind == PlanListKind::Day && !dayNode->todos.empty())
                    shown = &dayNode->todos;
                if (kind == PlanListKind::Journal)
                    shown = &dayNode->log.entries;
            }
        }
    }
    return shown;
}

OwnedList<ToDoItem>& planListFor(PlanTree& plan, PlanListKind kind, int year, int month, int day)
{
    switch (kind) {
    case PlanListKind::Goal:
        return plan.longTermGoal.todos;
    case PlanListKind::Year:
        return yearPlan(plan, year)->todos;
    case PlanListKind::Month:
        return monthPlan(plan, year, month)->todos;
    case PlanListKind::Week: {
        // The week plan the week panel shows for the date, so the entry appears there. A date that is no
        // real date lies in no week; its plan is then the one keyed exactly by the Monday it gives.
        PlanNode* week = weekPlanOf(plan, year, month, day);
        if (!week)
            week = plan.FindWeek(year, month, day);
        if (!week)
            week = plan.AddWeek(year, month, day);
        return week->todos;
    }
    case PlanListKind::Day:
        return dayPlan(plan, year, month, day)->todos;
    case PlanListKind::Journal:
        break;
    }
    return dayPlan(plan, year, month, day)->log.entries;
}

}  // namespace vez
