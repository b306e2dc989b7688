#pragma once

#include "datalib/datetimevalue.h"
#include "datalib/markuprecord.h"

#include <string>

namespace vez {

// A to-do item (element ToDo): of a plan, or an entry of a day's journal.
class ToDoItem : public MarkupRecord {
public:
    void appendText(std::string& out) const override;
    bool ReadNode(const MarkupNode& node, std::string_view tagName) override;

    DateTimeValue time;  // when the item is due
    int finished = 0;    // 0 or 1
    int needAlert = 0;   // 0 or 1
    DateTimeValue alertTime;
    std::string title;
    std::string detail;  // may hold line breaks
};

// The minute a to-do item keeps for a start time: the planner's timetable has half-hour rows, so a minute of
// 30 or more is kept as 30 and any other as 0. The to-do editor and the calendar import both round this way.
constexpr int plannerMinute(int minute)
{
    return minute >= 30 ? 30 : 0;
}

}  // namespace vez
