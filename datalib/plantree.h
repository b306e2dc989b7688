#pragma once

#include "datalib/markuprecord.h"
#include "datalib/ownedlist.h"
#include "datalib/planlistkind.h"
#include "datalib/plannode.h"

namespace vez {

// The plan tree (element Plan): the long-term goal, the year plans with their month and day plans, and the
// week plans. Years, months, days and weeks are kept in ascending order by the Add operations; reading keeps
// document order.
class PlanTree : public MarkupRecord {
public:
    PlanTree() : longTermGoal(PlanNode::Kind::LongTermGoal) {}

    void appendText(std::string& out) const override;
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

// Which plan a date belongs to for each kind of list: the rules the organizer's panels, its to-do editor,
// and the desktop calendar's today's events, find and import all follow.

// Whether the date (year, month, day) lies in the Monday-to-Sunday week of (ofYear, ofMonth, ofDay). Only
// real dates of a year above 0 lie in a week: the unset date (-1, -1, -1) and a year 0 lie in none.
bool inWeekOf(int year, int month, int day, int ofYear, int ofMonth, int ofDay);

// Whether two dates share the period a list of `kind` belongs to: the goal's list belongs to every date; a
// year plan to the dates of its year, a month plan to those of its month, a week plan to the days of its
// Monday-to-Sunday week (inWeekOf), a day plan and its journal to their day.
bool inSamePeriod(PlanListKind kind, int year, int month, int day, int otherYear, int otherMonth, int otherDay);

// The week plan of a date's week as the week panel shows it: the last week plan whose stored date lies in
// that week. A week plan is normally dated on its Monday, but imported and older files also hold week plans
// dated on another day of their week. Null when there is none.
PlanNode* weekPlanOf(const PlanTree& plan, int year, int month, int day);

// The list of `kind` that is shown for the date, or null when there is none. Every plan with the date's
// numbers is looked at, at each level, and the last one found wins: the long-term goal's list; the year plan
// of the year; the month plan of the month within those year plans; the week plan of weekPlanOf; the day
// plan of the day within those month plans, for its items only when it has any; that day plan's journal.
OwnedList<ToDoItem>* shownPlanList(PlanTree& plan, PlanListKind kind, int year, int month, int day);

// The list of `kind` an entry dated (year, month, day) is filed in, found in `plan` or created there: the
// long-term goal's list; the year, month or day plan of the date (the first one with those numbers, each
// level missing added in order); the week plan the week panel shows for the date (weekPlanOf), else the one
// keyed by the Monday of the date's week, created when missing; the journal of the day plan. Each level is
// matched exactly, so a date part of 0 (an editor caption without a full date) files the entry under a plan
// of that number rather than under the level above it.
OwnedList<ToDoItem>& planListFor(PlanTree& plan, PlanListKind kind, int year, int month, int day);

}  // namespace vez
