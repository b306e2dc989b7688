#pragma once

#include "datalib/markuprecord.h"
#include "datalib/ownedlist.h"
#include "datalib/plannode.h"

// The plan tree (element Plan): the long-term goal, the year plans with their month and day plans, and the
// week plans. Years, months, days and weeks are kept in ascending order by the Add operations; reading keeps
// document order.
class PlanTree : public MarkupRecord {
public:
    PlanTree() : longTermGoal(PlanNode::Kind::LongTermGoal) {}

    void AppendText(std::string& out) const override;
    bool ReadNode(const MarkupNode& node, std::string_view tagName) override;

    // The year plan of `year` when month is 0; else its month plan of `month` when day is 0; else that month
    // plan's day plan of `day`. Null when any level is missing. Each level takes the first equal node.
    PlanNode* FindNode(int year, int month, int day) const;
    // A new year plan, before the first one with a greater year (after equal ones). It does not look for an
    // existing one: callers use FindNode first.
    PlanNode* AddYear(int year);
    // A new month plan in the year plan of `year` (added when missing), before the first greater month.
    PlanNode* AddMonth(int year, int month);
    // A new day plan in the month plan (added with its year when missing), before the first greater day.
    PlanNode* AddDay(int year, int month, int day);
    // A new week plan dated on the Monday of the date's week, before the first week plan with a later date.
    PlanNode* AddWeek(int year, int month, int day);
    // The week plan dated on the Monday of the date's week, or null.
    PlanNode* FindWeek(int year, int month, int day) const;

    PlanNode longTermGoal;
    OwnedList<PlanNode> years;
    OwnedList<PlanNode> weeks;
};
