#pragma once

#include "datalib/ownedlist.h"
#include "datalib/todoitem.h"

#include <QMetaType>

#include <string>

namespace vez {

class ItemList;

// What a planner list hands to the to-do editor when it is double-clicked: everything the editor is opened
// with. The editor keeps `item` itself rather than trusting `index` alone: other editors may add or delete
// entries of the same list while it is open, so it looks the entry's position up again when it saves.
struct ToDoEditRequest {
    ItemList* ownerList = nullptr;           // the list that was double-clicked, redrawn after a save
    OwnedList<ToDoItem>* docList = nullptr;  // the document's list shown there; null when its plan node is missing
    ToDoItem* item = nullptr;                // the entry to edit; null for a new one
    int index = -1;                          // its position in docList when opened; -1 for a new entry
    std::string titleText;                   // the entry's title (GBK), empty for a new one
    std::string detailText;                  // its details
    std::string timeText;                    // a timetable row's time ("8:30", "8:00"); empty elsewhere
    std::string caption;                     // the panel caption and the chosen date: "日计划 - 2024年3月5日"
};

}  // namespace vez

Q_DECLARE_METATYPE(vez::ToDoEditRequest)
