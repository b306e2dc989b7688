#pragma once

#include <string>

namespace vez {

class HolidayCalendar;

// Reads the user's Holidays.txt of the data directory `dataDir` (platform/core/datalocation.h) into
// `holidays`, over the built-in table, as both programs do at start. Damaged rows are skipped and said once, in
// one message box that lists them all; a missing file says nothing. True when no row was damaged.
bool readUserHolidays(const std::string& dataDir, HolidayCalendar& holidays);

}  // namespace vez
