#pragma once

#include "datalib/ownedlist.h"
#include "datalib/planlistkind.h"
#include "datalib/todoitem.h"

#include <optional>
#include <string_view>

namespace vez {

// The rules behind the to-do editor that need no window: which plan an editor's caption names and how its
// start time is read. Which list of the plan tree an entry is filed in is the plan tree's rule
// (vez::planListFor in datalib/plantree.h).

// What an editor's caption says the entry belongs to: the panel caption comes first in it ("日计划 -
// 2024年3月5日"), and the find dialog captions its editors with the kind of list the entry was found in.
enum class OwnerKind {
    Unknown,
    Goal,     // "长期目标"
    Year,     // "年计划"
    Month,    // "月计划"
    Week,     // "周计划"
    Day,      // "日计划"
    Journal,  // "日  志", with two blanks, as the journal panel is captioned
    Address,  // "通讯录"
};

// The kind named by the first of the captions above (in the order listed) found in `caption`, matching
// whole GBK characters only; Unknown when none is there.
OwnerKind ownerKindOfCaption(std::string_view caption);

// The panel, and the plan list, of an owner kind; none for the address book and an unknown owner.
std::optional<PlanListKind> panelOfOwnerKind(OwnerKind kind);

// The date in an editor's caption, read from the text after its first "-": "%d年%d月%d日" when it holds
// "日", else "%d年%d月" when it holds "月", else "%d年" when it holds "年", the way sscanf reads them. Parts
// that are not read stay 0.
struct CaptionDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const CaptionDate&) const = default;
};
CaptionDate captionDate(std::string_view caption);

// A to-do item's start time as stored: the timetable has half-hour rows, so minutes are kept as 0 or 30.
struct StartTime {
    int hour = 0;
    int minute = 0;
    bool operator==(const StartTime&) const = default;
};

// The editor's "时间：" field. An empty field (blanks only) is no time. Otherwise it must be two decimal
// numbers joined by ":" or by the full-width "：" that Chinese input methods type (blanks around the whole
// allowed), hour 0-23 and minute 0-59; anything else is not a time (`valid` false). A minute of 30 or more
// is stored as 30, any other as 0.
struct StartTimeReading {
    bool valid = false;
    std::optional<StartTime> time;  // empty for an empty field
};
StartTimeReading readStartTime(std::string_view text);

// Sets an item's time of day from the editor: hour and minute when there is a time (the date part is left as
// it is), otherwise the whole time is cleared.
void setStartTime(ToDoItem& item, const std::optional<StartTime>& time);

}  // namespace vez
