#pragma once

#include "datalib/datetimevalue.h"
#include "datalib/markuprecord.h"
#include "datalib/ownedlist.h"
#include "datalib/planlog.h"
#include "datalib/todoitem.h"

#include <string_view>

namespace vez {

// One node of the plan tree: the long-term goal, a year, month, week or day plan (elements LongTermGoal,
// YearPlan, MonthPlan, WeekPlan, DayPlan).
class PlanNode : public MarkupRecord {
public:
    // The level of the node in the tree, from the element it is read from.
    enum class Kind { LongTermGoal, Year, Month, Week, Day };

    PlanNode() = default;
    explicit PlanNode(Kind kind) : kind(kind) {}

    void appendText(std::string& out) const override;
    // The expected tag name sets `kind`.
    bool ReadNode(const MarkupNode& node, std::string_view tagName) override;

    // The first to-do item whose title equals `title` byte for byte, or null.
    ToDoItem* findToDo(std::string_view title) const;

    // The element name of a kind ("DayPlan" for Kind::Day).
    static std::string_view tagNameOf(Kind kind);

    Kind kind = Kind::LongTermGoal;
    // Year plan: only year; month plan: year and month; day plan: the day; week plan: the Monday that begins
    // the week; long-term goal: empty.
    DateTimeValue date;
    OwnedList<ToDoItem> todos;
    // The month plans of a year plan, the day plans of a month plan; empty for the other kinds.
    OwnedList<PlanNode> children;
    // Only a day plan's journal is written.
    PlanLog log;
};

}  // namespace vez
