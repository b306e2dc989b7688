/*
 * The journal record: a time and its owned to-do entries, written and read through the
 * MarkupRecord interface; each PlanNode keeps one.
 */
#pragma once

#include "datalib/datetimevalue.h"
#include "datalib/markuprecord.h"
#include "datalib/ownedlist.h"
#include "datalib/todoitem.h"

namespace vez {

// A day's journal (element Log).
class PlanLog : public MarkupRecord {
public:
    void appendText(std::string& out) const override;
    bool ReadNode(const MarkupNode& node, std::string_view tagName) override;

    DateTimeValue time;
    OwnedList<ToDoItem> entries;
};

}  // namespace vez
