#include "interchange/icalendar.h"

namespace vez {

// Placeholder until the import is written.
ForeignRead readCalendarText(std::string_view utf8)
{
    return {};
}

}  // namespace vez
