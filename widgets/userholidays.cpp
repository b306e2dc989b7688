#include "widgets/userholidays.h"

#include "calendar/holidaycalendar.h"
#include "platform/core/gbktext.h"
#include "platform/core/programdirectory.h"
#include "platform/gui/messagebox.h"

#include <vector>

namespace vez {

bool readUserHolidays(const std::string& dataDir, HolidayCalendar& holidays)
{
    const std::string path = vez::pathInDirectory(dataDir, HolidayCalendar::kFileName);
    const std::vector<HolidayRowError> errors = holidays.addFile(path);
    if (errors.empty())
        return true;
    vez::showMessage(vez::holidayErrorText(vez::gbkFromUtf8(path), errors), vez::MessageButtons::Ok,
                     vez::MessageIcon::Warning);
    return false;
}

}  // namespace vez
