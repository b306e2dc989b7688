#pragma once

#include "datetimevalue.h"
#include "markuprecord.h"
#include "ownedlist.h"
#include "todoitem.h"

// A day's journal (element Log).
class PlanLog : public MarkupRecord {
public:
    void AppendText(std::string& out) const override;
    bool ReadNode(const MarkupNode& node, std::string_view tagName) override;

    DateTimeValue time;
    OwnedList<ToDoItem> entries;
};
