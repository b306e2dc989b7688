#include "calendar/datedescription.h"

#include "calendar/calendardate.h"
#include "calendar/calendarnames.h"

#include <cstdio>

namespace vez {

std::array<std::string, 4> dateDescriptionLines(const CalendarDate& date)
{
    std::array<std::string, 4> lines;
    char text[128];

    std::snprintf(text, sizeof text, "%d年 %d月 %d日 %s", date.gregorianYear(), date.gregorianMonth(),
                  date.gregorianDay(), weekdayName(date.weekday()));
    lines[0] = text;

    // The description-form month name already carries the leap marker, printed once.
    std::snprintf(text, sizeof text, "%s（%s）年 ", date.yearStemBranch(), date.zodiac());
    lines[1] = text;
    lines[1] += lunarMonthDescriptionName(date.lunarMonth());
    lines[1] += " " + lunarDayName(date.lunarDay());
    if (date.solarTermNumber() != 0)
        lines[1] += std::string(" ") + date.solarTerm();

    std::snprintf(text, sizeof text, "%s年 %s月 %s日", date.yearStemBranch(), date.monthStemBranch(),
                  date.dayStemBranch());
    lines[2] = text;

    lines[3] = date.festivalText(CalendarDate::FestivalText::FestivalsOnly);
    if (date.solarTermNumber() != 0)
        lines[3] += std::string(" ") + date.solarTerm();
    const std::size_t end = lines[3].find_last_not_of(" \t\r\n");
    lines[3].erase(end == std::string::npos ? 0 : end + 1);
    return lines;
}

}  // namespace vez
