#include "calendar/calendardate.h"

#include "calendar/calendarbase.h"
#include "calendar/calendarexception.h"
#include "calendar/calendarnames.h"
#include "calendar/daynumber.h"
#include "calendar/festivaltable.h"
#include "calendar/lunaryeartable.h"
#include "calendar/solartermtable.h"

#include <cstring>

namespace vez {

namespace {

template <std::size_t N>
void copyText(char (&target)[N], const std::string& text)
{
    const std::size_t length = std::min(text.size(), N - 1);
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

}  // namespace

CalendarDate::~CalendarDate() = default;

bool CalendarDate::setDate(Kind kind, int year, int month, int day)
{
    if (kind == Kind::Gregorian) {
        if (!CalendarBase::isValidGregorian(year, month, day))
            return false;
        fillFromDayNumber(vez::dayNumber(year, month, day));
        return true;
    }
    if (kind == Kind::Lunar) {
        if (!CalendarBase::isValidLunar(year, month, day))
            return false;
        const int number = CalendarBase::lunarDaysFromAnchor(year, month, day);
        // The last weeks of lunar 2050 fall in Gregorian 2051, past the range.
        if (number > CalendarBase::kLastDayNumber)
            throw CCalendarException(CCalendarException::kRangeText);
        fillFromDayNumber(number);
        return true;
    }
    return false;
}

void CalendarDate::fillFromDayNumber(int dayNumber)
{
    const vez::CivilDate civil = vez::civilFromDayNumber(dayNumber);
    dayNumber_ = dayNumber;
    gregorian_ = GregorianDate(civil.year, civil.month, civil.day, vez::weekdayOfDayNumber(dayNumber));
    lunar_.setFromDayNumber(dayNumber);
    copyText(yearStemBranch_, lunar_.yearStemBranch());
    copyText(monthStemBranch_, lunar_.monthStemBranch());
    copyText(dayStemBranch_, lunar_.dayStemBranch());
    copyText(zodiac_, lunar_.zodiac());
    copyText(solarTerm_, lunar_.solarTermName());
}

std::vector<const char*> CalendarDate::festivals() const
{
    std::vector<const char*> names = gregorianFestivals();
    const std::vector<const char*> lunar = lunarFestivals();
    names.insert(names.end(), lunar.begin(), lunar.end());
    return names;
}

std::vector<const char*> CalendarDate::gregorianFestivals() const
{
    return FestivalTable::festivalsOf(gregorianYear(), gregorianMonth(), gregorianDay());
}

std::vector<const char*> CalendarDate::lunarFestivals() const
{
    return FestivalTable::lunarFestivalsOf(lunarYear(), lunarMonth(), lunarDay());
}

std::string CalendarDate::festivalText(FestivalText kind) const
{
    std::string text;
    if (kind != FestivalText::SolarTermOnly)
        for (const char* name : festivals())
            text.append(name).append("\n");
    if (kind != FestivalText::FestivalsOnly)
        text.append(solarTerm_);
    return text;
}

bool CalendarDate::findSpecialDay(int year, std::string_view name)
{
    const std::vector<int> days = specialDayNumbers(year, name);
    if (days.empty())
        return false;
    fillFromDayNumber(days.front());
    return true;
}

std::vector<int> CalendarDate::specialDayNumbers(int year, std::string_view name)
{
    std::vector<int> days;
    if (year < CalendarBase::kFirstYear || year > CalendarBase::kLastYear)
        return days;
    for (int term = 1; term <= SolarTermTable::kTermCount; ++term) {
        if (name == vez::solarTermName(term)) {
            const int entry = SolarTermTable::entry(year, term);
            days.push_back(vez::dayNumber(year, entry / 100, entry % 100));
            return days;
        }
    }
    const FestivalRow* row = FestivalTable::find(name);
    if (!row)
        return days;
    if (row->kind == FestivalRow::kGregorian) {
        if (const int day = FestivalTable::dayIn(*row, year))
            days.push_back(vez::dayNumber(year, row->month, day));
        return days;
    }
    // A lunar year begins in January or February, so the days of Gregorian `year` belong to the lunar year
    // before it (until the new year) or to the lunar year of the same number: look at the row's day in both.
    const int firstDay = vez::dayNumber(year, 1, 1);
    const int lastDay = vez::dayNumber(year, 12, 31);
    for (const int lunarYear : {year - 1, year}) {
        if (row->firstYear > 0 && lunarYear < row->firstYear)
            continue;
        const int day = row->day > 0 ? row->day : lunarMonthLength(lunarYear, row->month);
        if (!CalendarBase::isValidLunar(lunarYear, row->month, day))
            continue;
        const int number = CalendarBase::lunarDaysFromAnchor(lunarYear, row->month, day);
        if (number >= firstDay && number <= lastDay && number <= CalendarBase::kLastDayNumber)
            days.push_back(number);
    }
    return days;
}

int CalendarDate::gregorianMonthLength(int year, int month)
{
    if (month < 1 || month > 12)
        throw CCalendarException(CCalendarException::kNotExistText);
    return vez::gregorianMonthDays(year, month);
}

int CalendarDate::lunarMonthLength(int year, int month)
{
    const int position = LunarYearTable::positionOfMonth(year, month);
    return position ? LunarYearTable::monthDaysAtPosition(year, position) : 0;
}

int CalendarDate::leapMonth(int year)
{
    return LunarYearTable::leapMonth(year);
}

int CalendarDate::gregorianYearLength(int year)
{
    return vez::gregorianYearDays(year);
}

}  // namespace vez
