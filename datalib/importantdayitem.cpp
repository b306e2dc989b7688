#include "datalib/importantdayitem.h"

#include "calendar/calendarbase.h"
#include "calendar/daynumber.h"
#include "calendar/lunardate.h"
#include "calendar/lunaryeartable.h"
#include "datalib/markupnode.h"
#include "datalib/markuptext.h"
#include "datalib/weekday.h"

#include <cstdlib>

namespace vez {

namespace {

// A lunar day as the anniversary rule needs it: the year, the month's place in the year's sequence (see
// LunarYearTable), the month number (negative for the leap month) and the day.
struct LunarDay {
    int year = 0;
    int position = 0;
    int month = 0;
    int day = 0;
};

// The lunar day of a Gregorian date the engine knows (1901-2050); nullopt for any other. The month calendar
// asks this for every contact's date on every day it colours, so only the year table is walked: none of the
// day's other facts (cycles, solar term) that LunarDate works out.
std::optional<LunarDay> lunarDayOf(int year, int month, int day)
{
    if (!CalendarBase::isValidGregorian(year, month, day))
        return std::nullopt;
    const int number = vez::dayNumber(year, month, day);
    LunarDay lunar;
    if (number < LunarYearTable::yearStartDayNumber(LunarYearTable::kFirstYear + 1)) {
        // The first weeks of 1901 still belong to lunar 1900, which the table holds only in part.
        LunarDate date;
        date.setFromDayNumber(number);
        lunar.year = date.year();
        lunar.month = date.month();
        lunar.position = LunarYearTable::positionOfMonth(date.year(), date.month());
        lunar.day = date.day();
        return lunar;
    }
    int low = LunarYearTable::kFirstYear + 1;
    int high = LunarYearTable::kLastYear;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (LunarYearTable::yearStartDayNumber(middle) <= number)
            low = middle;
        else
            high = middle - 1;
    }
    const LunarYearTable::Row& row = *LunarYearTable::row(low);
    int rest = number - LunarYearTable::yearStartDayNumber(low);
    int position = 1;
    // Row entries are the month lengths by position, a leap month's negated.
    while (position < 13 && rest >= std::abs(row[static_cast<std::size_t>(position - 1)])) {
        rest -= std::abs(row[static_cast<std::size_t>(position - 1)]);
        ++position;
    }
    lunar.year = low;
    lunar.position = position;
    lunar.month = LunarYearTable::monthOfPosition(low, position);
    lunar.day = rest + 1;
    return lunar;
}

// Whether the lunar day `on` is the anniversary of `origin` (an ordinary month and day) in its year.
bool isLunarAnniversary(const ImportantDayItem::LunarMonthDay& origin, const LunarDay& on)
{
    if (on.month != origin.month)  // also never in a leap month, whose number is negative
        return false;
    if (on.day == origin.day)
        return true;
    // The 30th falls on the last day of a short (29-day) month.
    return origin.day == 30 && on.day == 29 && LunarYearTable::monthDaysAtPosition(on.year, on.position) == 29;
}

}  // namespace

void ImportantDayItem::appendText(std::string& out) const
{
    out += "<ImportantDay time = \"";
    time.appendText(out);
    out += "\" description = \"";
    vez::appendAttributeValue(out, description);
    out += "\" frequence=\"";
    vez::appendInt(out, static_cast<int>(frequence));
    out += "\" type=\"";
    vez::appendInt(out, type);
    out += "\"  alert=\"";
    vez::appendInt(out, alert);
    out += "\" alerttime=\"";
    alertTime.appendText(out);
    out += "\" />";
}

bool ImportantDayItem::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    for (const MarkupAttribute& attribute : node.attributes()) {
        if (attribute.Name() == "time")
            time.fromDateText(attribute.Value());
        else if (attribute.Name() == "alerttime")
            alertTime.fromDateText(attribute.Value());
        else if (attribute.Name() == "description")
            description = attribute.Value();
        else if (attribute.Name() == "frequence")
            frequence = static_cast<Frequency>(attribute.ValueAsInt());
        else if (attribute.Name() == "type")
            type = attribute.ValueAsInt();
        else if (attribute.Name() == "alert")
            alert = attribute.ValueAsInt();
    }
    return true;
}

bool ImportantDayItem::OccursOn(int year, int month, int day) const
{
    if (time.isEmpty())
        return false;
    switch (frequence) {
    case Frequency::Once:
        return year == time.year && month == time.month && day == time.day;
    case Frequency::EveryYear:
        return month == time.month && day == time.day;
    case Frequency::EveryMonth:
        return day == time.day;
    case Frequency::EveryWeek: {
        const auto weekday = vez::weekdayOfDate(year, month, day);
        return weekday && weekday == vez::weekdayOfDate(time.year, time.month, time.day);
    }
    case Frequency::EveryLunarYear: {
        if (year == time.year && month == time.month && day == time.day)
            return lunarDayOf(year, month, day).has_value();
        const std::optional<LunarMonthDay> origin = lunarMonthDay();
        if (!origin)
            return false;
        const std::optional<LunarDay> on = lunarDayOf(year, month, day);
        return on && isLunarAnniversary(*origin, *on);
    }
    default:
        return false;
    }
}

std::optional<ImportantDayItem::LunarMonthDay> ImportantDayItem::lunarMonthDay() const
{
    if (time.isEmpty())
        return std::nullopt;
    const std::optional<LunarDay> lunar = lunarDayOf(time.year, time.month, time.day);
    if (!lunar)
        return std::nullopt;
    return LunarMonthDay{std::abs(lunar->month), lunar->day, lunar->month < 0};
}

}  // namespace vez
