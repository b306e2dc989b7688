#pragma once

#include "interchange/foreignread.h"

#include <string>
#include <string_view>

namespace vez {

class PersonalDocument;

// The years an iCalendar export covers: the plans dated in them, and the dates of the lunar anniversaries
// (which no recurrence rule can say, so they are written as the explicit dates of these years). The
// long-term goal and the other important days are written whatever the years.
struct CalendarRange {
    int fromYear = 1901;
    int toYear = 2050;
};

// The document as an iCalendar object (RFC 5545), UTF-8 with CR LF line ends and folded lines, written
// through libical. The same document gives the same text, UIDs included, so that another program re-importing
// it updates what it has instead of doubling it.
std::string calendarText(const PersonalDocument& document, CalendarRange range = {});

// An iCalendar object (UTF-8) read through libical into the organizer's records.
ForeignRead readCalendarText(std::string_view utf8);

}  // namespace vez
