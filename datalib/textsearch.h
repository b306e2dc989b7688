#pragma once

#include "datalib/ownedlist.h"
#include "datalib/planlistkind.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

class MarkupRecord;
class PersonalDocument;
class ToDoItem;

// What a find result is, numbered as the result list's icons are: a plan item (journal entries included), a
// personal contact, an organization, a custom date of the document, or a date of the calendar searches.
enum class FindKind { PlanItem = 0, Contact = 1, Organization = 2, CustomDate = 3, Date = 4 };

// One record whose text contains the query. The pointers are borrowed from the document and may go stale
// when a window deletes or moves the record: ask locateHit before using them.
struct TextHit {
    FindKind kind = FindKind::PlanItem;
    std::string entry;  // GBK: the item's title, the contact's or organization's name, the date's description
    std::string category;  // GBK: "长期目标", "年计划 - 2004年", ..., "日志   2004年3月5日", "个人通讯录", ...
    int index = -1;  // plan items: the item's position in its list when found; -1 for the other kinds
    PlanListKind listKind = PlanListKind::Goal;  // plan items: which panel's list holds it
    MarkupRecord* record = nullptr;              // the item, contact, organization or important day itself (identity)
};

// Every record whose text contains `query` (GBK), in the order plan items (goal, year, month, week, day plans
// and journals, list by list), contacts, organizations, the document's own important days. A record is listed
// once however often it matches. Plan items, journal entries, contacts and organizations are compared in
// their markup text as the data file holds it, so the query is looked for in its escaped form; a custom date
// by its description. A match counts only where a character begins: a query never matches the second half
// of one character and the first half of the next. An empty query finds nothing.
std::vector<TextHit> findText(PersonalDocument& document, std::string_view query);

// Where a hit's record is now, or nullopt when it has left the document (deleted by another window).
// For a plan item: the list that holds the item now and its position there; for the other kinds the list
// is null and the index -1.
struct HitLocation {
    OwnedList<ToDoItem>* list = nullptr;
    int index = -1;
};
std::optional<HitLocation> locateHit(PersonalDocument& document, const TextHit& hit);

}  // namespace vez
