#pragma once

#include "datalib/ownedlist.h"
#include "datalib/plantree.h"
#include "datalib/todoitem.h"
#include "testsupport/recordedmessages.h"
#include "testsupport/testapplication.h"

#include <memory>

namespace vez {

// A to-do item with a title, and a time of day when an hour is given.
std::unique_ptr<ToDoItem> makeItem(const char* title, int hour = -1, int minute = -1);

// Adds a week plan dated on the given day with one entry. Week plans are normally dated on their Monday, but
// files also hold them on another day of their week.
PlanNode* addWeekPlanDated(PlanTree& plan, int year, int month, int day, const char* title);

}  // namespace vez
