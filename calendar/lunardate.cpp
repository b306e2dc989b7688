#include "calendar/lunardate.h"

#include "calendar/calendarbase.h"
#include "calendar/calendarnames.h"
#include "calendar/daynumber.h"
#include "calendar/lunaryeartable.h"
#include "calendar/solartermtable.h"

namespace vez {

int LunarDate::monthCycleIndex() const
{
    // The first month of a year whose stem is 甲 or 己 is 丙寅, and the months run on through the cycle
    // from there, five years making a full turn of sixty months. A leap month takes the name of the month
    // it follows.
    const int month = month_ < 0 ? -month_ : month_;
    return (month + (yearCycle_ % 5) * 12 + 1) % 60;
}

bool LunarDate::setChecked(int year, int month, int day)
{
    if (!CalendarBase::isValidLunar(year, month, day))
        return false;
    year_ = year;
    month_ = month;
    day_ = day;
    return true;
}

void LunarDate::setFromDayNumber(int dayNumber)
{
    // Lunar 1900 holds the first 49 days: month 11 from day 11, then the 30 days of month 12.
    const int firstYearDays = LunarYearTable::yearDays(CalendarBase::kAnchorLunarYear);
    const int month11Rest =
        LunarYearTable::monthDaysAtPosition(CalendarBase::kAnchorLunarYear, 11) - CalendarBase::kAnchorLunarDay + 1;
    if (dayNumber < firstYearDays) {
        year_ = CalendarBase::kAnchorLunarYear;
        month_ = dayNumber < month11Rest ? 11 : 12;
        day_ = dayNumber < month11Rest ? CalendarBase::kAnchorLunarDay + dayNumber : dayNumber - month11Rest + 1;
    } else {
        int low = LunarYearTable::kFirstYear + 1;
        int high = LunarYearTable::kLastYear;
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (LunarYearTable::yearStartDayNumber(middle) <= dayNumber)
                low = middle;
            else
                high = middle - 1;
        }
        int rest = dayNumber - LunarYearTable::yearStartDayNumber(low);
        int position = 1;
        while (position < 13 && rest >= LunarYearTable::monthDaysAtPosition(low, position)) {
            rest -= LunarYearTable::monthDaysAtPosition(low, position);
            ++position;
        }
        year_ = low;
        month_ = LunarYearTable::monthOfPosition(low, position);
        day_ = rest + 1;
    }
    // The year cycle counts lunar years, 庚子 (36) for lunar 1900; the day cycle runs on from 己卯 (15).
    yearCycle_ = (CalendarBase::kAnchorYearCycle + year_ - CalendarBase::kAnchorLunarYear) % 60;
    dayCycle_ = ((CalendarBase::kAnchorDayCycle + dayNumber) % 60 + 60) % 60;
    weekday_ = vez::weekdayOfDayNumber(dayNumber);
    const vez::CivilDate civil = vez::civilFromDayNumber(dayNumber);
    solarTerm_ = SolarTermTable::termOfDay(civil.year, civil.month, civil.day);
}

int LunarDate::daysBetween(const LunarDate& other) const
{
    return CalendarBase::lunarDaysFromAnchor(year_, month_, day_)
           - CalendarBase::lunarDaysFromAnchor(other.year_, other.month_, other.day_);
}

std::string LunarDate::yearStemBranch() const
{
    return vez::cycleText(yearCycle_);
}

std::string LunarDate::monthStemBranch() const
{
    return vez::cycleText(monthCycleIndex());
}

std::string LunarDate::dayStemBranch() const
{
    return vez::cycleText(dayCycle_);
}

std::string LunarDate::zodiac() const
{
    return vez::zodiacName(yearCycle_ % 12);
}

std::string LunarDate::solarTermName() const
{
    return vez::solarTermName(solarTerm_);
}

}  // namespace vez
