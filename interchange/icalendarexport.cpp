#include "interchange/icalendar.h"

#include "datalib/personaldocument.h"

namespace vez {

// Placeholder until the export is written.
std::string calendarText(const PersonalDocument& document, CalendarRange range)
{
    return {};
}

}  // namespace vez
