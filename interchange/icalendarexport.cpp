/*
 * Writes a PersonalDocument as one iCalendar object through libical. calendarText builds an
 * Exporter, whose text() creates the VCALENDAR and walks the long-term goal, the year, month and
 * day plans, the week plans, the important days and each contact's days. It adds a VTODO, VEVENT
 * or VJOURNAL for each item it writes. Every component gets a UID that uids_ makes from a key of
 * its list, date, title and contact, plus the fixed stamp. X-VEZ properties are added only where
 * the import would otherwise read back a different value, and the serialised text is given CR LF
 * line ends before the libical tree is freed.
 */
#include "calendar/daynumber.h"
#include "calendar/lunaryeartable.h"
#include "datalib/personaldocument.h"
#include "datalib/weekday.h"
#include "interchange/icalendar.h"
#include "interchange/icalendarfields.h"
#include "interchange/stableuids.h"
#include "platform/core/version.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace vez {

namespace {

using namespace icalendarfields;

// Builds a DATE value with no time part; starting from libical's null date leaves only year, month
// and day set.
icaltimetype dateOf(int year, int month, int day)
{
    icaltimetype time = icaltime_null_date();
    time.year = year;
    time.month = month;
    time.day = day;
    return time;
}

// Builds a DATE-TIME with no zone, since the null time carries none; an unset (negative) minute or
// second becomes 0.
icaltimetype dateTimeOf(int year, int month, int day, int hour, int minute, int second)
{
    icaltimetype time = icaltime_null_time();
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = std::max(minute, 0);
    time.second = std::max(second, 0);
    return time;
}

// Works through day numbers so that month and year ends roll over; for example 2003/12/29 plus 6
// days gives 2004/1/4.
icaltimetype dayAfter(int year, int month, int day, int days)
{
    const CivilDate date = civilFromDayNumber(dayNumber(year, month, day) + days);
    return dateOf(date.year, date.month, date.day);
}

// Minutes since day 0 of a date and time with the hour set (an unset minute counts as 0).
long long minuteNumber(const DateTimeValue& time)
{
    // Example: 2003/1/6 9:15 gives that day's number times 1440, plus 555.
    return static_cast<long long>(dayNumber(time.year, time.month, time.day)) * 1440 + time.hour * 60
           + std::max(time.minute, 0);
}

bool hasDate(const DateTimeValue& time)
{
    return isValidDate(time.year, time.month, time.day);
}

bool hasDateTime(const DateTimeValue& time)
{
    // An unset (negative) minute still passes, because dateTimeOf and minuteNumber count it as 0.
    return hasDate(time) && time.hour >= 0 && time.hour < 24 && time.minute < 60;
}

icaldurationtype durationOfMinutes(long long minutes)
{
    // libical durations are whole seconds, so -15 minutes becomes -900, a trigger before the
    // start.
    return icaldurationtype_from_int(static_cast<int>(minutes * 60));
}

void addX(icalcomponent* component, const char* name, const std::string& value)
{
    // The value goes in as given; callers that write free text escape it with xValueText first.
    icalproperty* property = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(property, name);
    icalcomponent_add_property(component, property);
}

void addDisplayAlarm(icalcomponent* component, const std::string& description, icaldurationtype trigger)
{
    // A DISPLAY alarm whose trigger is a duration relative to the component's start; the trigger
    // is built from 0 and then only its duration is set.
    icalcomponent* alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_description(description.c_str()));
    icaltriggertype triggerValue = icaltriggertype_from_int(0);
    triggerValue.duration = trigger;
    icalcomponent_add_property(alarm, icalproperty_new_trigger(triggerValue));
    icalcomponent_add_component(component, alarm);
}

// The lunar anniversaries of an item from max(fromYear, its own year) to toYear: its own date and, in each
// lunar year, the day of its lunar month and day as OccursOn keeps it (the ordinary month of that number, the
// 29th for a 30th in a short month). Each candidate is checked by OccursOn, the one rule of the calendar.
std::vector<int> lunarDates(const ImportantDayItem& item, int fromYear, int toYear)
{
    std::vector<int> dates;
    // An item without a lunar month and day gets no dates at all.
    const auto origin = item.lunarMonthDay();
    if (!origin)
        return dates;
    const int first = std::max(fromYear, item.time.year);
    const int own = dayNumber(item.time.year, item.time.month, item.time.day);
    // The item's own date counts when its year lies within the range.
    if (item.time.year >= first && item.time.year <= toYear)
        dates.push_back(own);
    // Starts one lunar year before `first` because the late months of a lunar year can fall in the
    // next Gregorian year; the loop is held to 1901–2050 whatever the range.
    for (int lunarYear = std::max(first - 1, 1901); lunarYear <= std::min(toYear, 2050); ++lunarYear) {
        const int position = LunarYearTable::positionOfMonth(lunarYear, origin->month);
        // A position of 0 means this lunar year has no such month, so the year is skipped.
        if (position == 0)
            continue;
        // The month's first day is the year's first day plus the lengths of the months at the
        // positions before it.
        int start = LunarYearTable::yearStartDayNumber(lunarYear);
        for (int p = 1; p < position; ++p)
            start += LunarYearTable::monthDaysAtPosition(lunarYear, p);
        const int length = LunarYearTable::monthDaysAtPosition(lunarYear, position);
        // A day past the month's length is held to its last day, so a 30th in a 29-day month
        // becomes the 29th.
        const int number = start + std::min(origin->day, length) - 1;
        const CivilDate date = civilFromDayNumber(number);
        // Only dates after the item's own date, within the Gregorian years of the range, and
        // accepted by OccursOn are kept.
        if (number > own && date.year >= first && date.year <= toYear && item.OccursOn(date.year, date.month, date.day))
            dates.push_back(number);
    }
    // Sorting and dropping duplicates leaves each date once, in ascending order, for the RDATE
    // list.
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    return dates;
}

// calendar_ exists only during a text() call, which creates it and frees it; calendarText uses a
// fresh Exporter for each text.
class Exporter {
public:
    Exporter(const PersonalDocument& document, CalendarRange range) : document_(document), range_(range) {}

    std::string text()
    {
        calendar_ = icalcomponent_new_vcalendar();
        icalcomponent_add_property(calendar_,
                                   icalproperty_new_prodid((std::string("-//vez//vez ") + kVersion + "//ZH").c_str()));
        icalcomponent_add_property(calendar_, icalproperty_new_version("2.0"));
        icalcomponent_add_property(calendar_, icalproperty_new_calscale("GREGORIAN"));

        const PlanTree& plan = document_.plan;
        // Goal items are written without dates and without any range check.
        for (const auto& item : plan.longTermGoal.todos)
            addPlanItem(*item, "GOAL", nullptr, nullptr);
        for (const auto& year : plan.years) {
            // A year plan outside the range is skipped together with its months and days.
            if (!inRange(year->date.year))
                continue;
            const int y = year->date.year;
            // If 1 January of the year is not a valid date, the year's own items are left out, but
            // its months are still walked.
            if (isValidDate(y, 1, 1)) {
                const icaltimetype first = dateOf(y, 1, 1);
                const icaltimetype last = dateOf(y, 12, 31);
                // Year items span DTSTART 1 January to DUE 31 December.
                for (const auto& item : year->todos)
                    addPlanItem(*item, "YEAR", &first, &last);
            }
            for (const auto& month : year->children) {
                const int m = month->date.month;
                if (isValidDate(y, m, 1)) {
                    const icaltimetype first = dateOf(y, m, 1);
                    // Month items run to the month's last day, for example 2004/2/1 to 2004/2/29.
                    const icaltimetype last = dateOf(y, m, gregorianMonthDays(y, m));
                    for (const auto& item : month->todos)
                        addPlanItem(*item, "MONTH", &first, &last);
                }
                for (const auto& day : month->children) {
                    // A day that does not exist in its month is skipped with its items and its
                    // journal entries.
                    if (!isValidDate(y, m, day->date.day))
                        continue;
                    for (const auto& item : day->todos)
                        addDayItem(*item, y, m, day->date.day);
                    for (const auto& entry : day->log.entries)
                        addJournalEntry(*entry, y, m, day->date.day);
                }
            }
        }
        for (const auto& week : plan.weeks) {
            const DateTimeValue& date = week->date;
            if (!inRange(date.year) || !isValidDate(date.year, date.month, date.day))
                continue;
            const icaltimetype first = dateOf(date.year, date.month, date.day);
            // A week spans seven days, its start plus six, rolling into the next month or year
            // where needed.
            const icaltimetype last = dayAfter(date.year, date.month, date.day, 6);
            for (const auto& item : week->todos)
                addPlanItem(*item, "WEEK", &first, &last);
        }

        // Important days are not limited by the range; only the dates of lunar anniversaries are.
        for (const auto& day : document_.importantDays)
            addImportantDay(*day, nullptr);
        for (const auto& contact : document_.addressBook.contacts) {
            for (const auto& day : contact->importantDays)
                addImportantDay(*day, &contact->name);
        }

        // The string from icalcomponent_as_ical_string_r belongs to the caller and is released
        // with free.
        char* serialised = icalcomponent_as_ical_string_r(calendar_);
        std::string out = withCrLf(serialised);
        free(serialised);
        // Freeing the calendar also frees every component added to it.
        icalcomponent_free(calendar_);
        return out;
    }

private:
    bool inRange(int year) const { return year >= range_.fromYear && year <= range_.toYear; }

    // libical ends lines with CR LF; a line end of LF alone (as older builds write) is made CR LF here.
    static std::string withCrLf(const char* text)
    {
        std::string out;
        // A null string from libical gives an empty text.
        const std::string_view view(text ? text : "");
        // Reserves about one extra byte per 32 for the CRs that may be inserted.
        out.reserve(view.size() + view.size() / 32);
        for (std::size_t i = 0; i < view.size(); ++i) {
            // Example: "A\nB\r\n" becomes "A\r\nB\r\n"; an LF that already follows a CR is left as
            // it is.
            if (view[i] == '\n' && (i == 0 || view[i - 1] != '\r'))
                out += '\r';
            out += view[i];
        }
        return out;
    }

    icalcomponent* addComponent(icalcomponent* component, std::string_view list, const DateTimeValue& date,
                                std::string_view title, const std::string* contact)
    {
        // The key joins list, date text, title and contact with the 0x1F separator, so equal data
        // gives equal keys; uids_ turns the key into the UID.
        std::string key;
        key.reserve(64);
        key += list;
        key += '\x1f';
        date.appendText(key);
        key += '\x1f';
        key += title;
        key += '\x1f';
        if (contact)
            key += *contact;
        icalcomponent_add_property(component, icalproperty_new_uid(uids_.next(std::move(key)).c_str()));
        // RFC 5545 asks every event, to-do and journal for the moment its iCalendar object was made. The
        // organizer keeps no such moment, and the same data must give the same text, so the stamp is fixed: the
        // start of 1970 in UTC, which says "not known" to any reader.
        icalcomponent_add_property(component, icalproperty_new_dtstamp(stamp_));
        icalcomponent_add_component(calendar_, component);
        return component;
    }

    static void addTexts(icalcomponent* component, const ToDoItem& item)
    {
        // Titles and details go from GBK with CR LF line breaks to UTF-8 with LF through icalText.
        icalcomponent_add_property(component, icalproperty_new_summary(icalText(item.title).c_str()));
        if (!item.detail.empty())
            icalcomponent_add_property(component, icalproperty_new_description(icalText(item.detail).c_str()));
    }

    // The flags and times a component's standard properties do not give back.
    static void addItemExtras(icalcomponent* component, const ToDoItem& item, const DateTimeValue& readTime,
                              bool alarmWritten, const DateTimeValue& readAlertTime)
    {
        // Each extra is written only when the stored value differs from what the import would
        // rebuild from the standard properties, so a plain item carries none.
        if (item.time != readTime)
            addX(component, kTime, item.time.ToText());
        // The flag is compared with 1 when a VALARM was written and with 0 otherwise, so for
        // example a needAlert of 2 survives through kAlert.
        if (item.needAlert != (alarmWritten ? 1 : 0))
            addX(component, kAlert, std::to_string(item.needAlert));
        if (item.alertTime != readAlertTime)
            addX(component, kAlertTime, item.alertTime.ToText());
    }

    void addDayItem(const ToDoItem& item, int year, int month, int day)
    {
        const DateTimeValue date(year, month, day);
        // An hour outside 0–23 or a minute past 59 means there is no usable time, so the item
        // becomes a VTODO due on its day rather than a timed event.
        if (item.time.hour < 0 || item.time.hour > 23 || item.time.minute > 59) {
            icalcomponent* todo = addComponent(icalcomponent_new_vtodo(), "DAY", date, item.title, nullptr);
            icalcomponent_add_property(todo, icalproperty_new_due(dateOf(year, month, day)));
            addTexts(todo, item);
            icalcomponent_add_property(
                todo, icalproperty_new_status(item.finished ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
            // STATUS says only finished or not, so any other finished value is kept in kFinished.
            if (item.finished != 0 && item.finished != 1)
                addX(todo, kFinished, std::to_string(item.finished));
            // An untimed to-do gives back an empty time and alert time, so any stored ones go into
            // kTime and kAlertTime.
            addItemExtras(todo, item, DateTimeValue(), false, DateTimeValue());
            return;
        }
        // An unset minute starts the event on the hour.
        const DateTimeValue start(year, month, day, item.time.hour, std::max(item.time.minute, 0), 0);
        icalcomponent* event = addComponent(icalcomponent_new_vevent(), "DAY", date, item.title, nullptr);
        icalcomponent_add_property(event,
                                   icalproperty_new_dtstart(dateTimeOf(year, month, day, start.hour, start.minute, 0)));
        // Every timed event gets a fixed duration of 30 minutes.
        icalcomponent_add_property(event, icalproperty_new_duration(durationOfMinutes(30)));
        addTexts(event, item);
        // Events carry no STATUS, so any nonzero finished value goes into kFinished.
        if (item.finished != 0)
            addX(event, kFinished, std::to_string(item.finished));
        DateTimeValue readAlertTime;
        const bool alarm = item.needAlert != 0;
        if (alarm) {
            long long minutes = 0;
            // Without a full alert date and time the alarm fires at the start; otherwise, for
            // example, an alert at 8:45 for a 9:00 start gives -15 minutes.
            if (hasDateTime(item.alertTime))
                minutes = minuteNumber(item.alertTime) - minuteNumber(start);
            // readAlertTime is what the import will compute from the trigger, so kAlertTime is
            // written only when the stored value differs from it.
            readAlertTime = dateTimeAfter(start, minutes * 60);
            addDisplayAlarm(event, icalText(item.title), durationOfMinutes(minutes));
        }
        // The import reads the minute back through plannerMinute, so a minute that would change on
        // the way back ends up in kTime.
        const DateTimeValue readTime(year, month, day, start.hour, plannerMinute(start.minute), 0);
        addItemExtras(event, item, readTime, alarm, readAlertTime);
    }

    void addPlanItem(const ToDoItem& item, const char* plan, const icaltimetype* first, const icaltimetype* last)
    {
        // Goal items have no first date: their UID key holds an empty date, and they get no
        // DTSTART or DUE.
        const DateTimeValue date = first ? DateTimeValue(first->year, first->month, first->day) : DateTimeValue();
        icalcomponent* todo = addComponent(icalcomponent_new_vtodo(), plan, date, item.title, nullptr);
        if (first) {
            icalcomponent_add_property(todo, icalproperty_new_dtstart(*first));
            icalcomponent_add_property(todo, icalproperty_new_due(*last));
        }
        addTexts(todo, item);
        icalcomponent_add_property(
            todo, icalproperty_new_status(item.finished ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
        // kPlan tells the import which plan list the to-do goes back to.
        addX(todo, kPlan, plan);
        if (item.finished != 0 && item.finished != 1)
            addX(todo, kFinished, std::to_string(item.finished));
        addItemExtras(todo, item, DateTimeValue(), false, DateTimeValue());
    }

    void addJournalEntry(const ToDoItem& entry, int year, int month, int day)
    {
        const DateTimeValue date(year, month, day);
        icalcomponent* journal = addComponent(icalcomponent_new_vjournal(), "LOG", date, entry.title, nullptr);
        DateTimeValue readTime;
        // A time is written only when hour, minute and second are all in range; otherwise DTSTART
        // is a plain date and readTime stays empty.
        if (entry.time.hour >= 0 && entry.time.hour < 24 && entry.time.minute < 60 && entry.time.second < 60) {
            readTime = DateTimeValue(year, month, day, entry.time.hour, std::max(entry.time.minute, 0),
                                     std::max(entry.time.second, 0));
            icalcomponent_add_property(journal, icalproperty_new_dtstart(dateTimeOf(year, month, day, readTime.hour,
                                                                                    readTime.minute, readTime.second)));
        } else {
            icalcomponent_add_property(journal, icalproperty_new_dtstart(dateOf(year, month, day)));
        }
        addTexts(journal, entry);
        // Journals are given no STATUS, so any nonzero finished value goes into kFinished.
        if (entry.finished != 0)
            addX(journal, kFinished, std::to_string(entry.finished));
        addItemExtras(journal, entry, readTime, false, DateTimeValue());
    }

    void addImportantDay(const ImportantDayItem& item, const std::string* contact)
    {
        const DateTimeValue& time = item.time;
        if (!hasDate(time))
            return;  // a day without a date has no place in any calendar
        const DateTimeValue date(time.year, time.month, time.day);
        // A contact's day uses its own list name and puts the contact's name in the UID key, so
        // the same description under two contacts gives two keys.
        icalcomponent* event = addComponent(icalcomponent_new_vevent(), contact ? "CONTACTDAY" : "IMPORTANTDAY", date,
                                            item.description, contact);
        icalcomponent_add_property(event, icalproperty_new_dtstart(dateOf(time.year, time.month, time.day)));
        icalcomponent_add_property(event, icalproperty_new_summary(icalText(item.description).c_str()));
        // A cleared rule has no frequency, so the cases that set none add no RRULE.
        icalrecurrencetype rule;
        icalrecurrencetype_clear(&rule);
        switch (item.frequence) {
        case ImportantDayItem::Frequency::EveryYear:
            rule.freq = ICAL_YEARLY_RECURRENCE;
            break;
        case ImportantDayItem::Frequency::EveryMonth:
            rule.freq = ICAL_MONTHLY_RECURRENCE;
            break;
        case ImportantDayItem::Frequency::EveryWeek:
            rule.freq = ICAL_WEEKLY_RECURRENCE;
            break;
        case ImportantDayItem::Frequency::EveryLunarYear:
            // No RRULE can express a lunar anniversary, so its dates from lunarDates are written
            // as RDATEs and kRecur marks the event.
            addX(event, kRecur, "LUNAR");
            for (const int number : lunarDates(item, range_.fromYear, range_.toYear)) {
                const CivilDate on = civilFromDayNumber(number);
                icaldatetimeperiodtype rdate{};
                rdate.time = dateOf(on.year, on.month, on.day);
                rdate.period = icalperiodtype_null_period();
                icalcomponent_add_property(event, icalproperty_new_rdate(rdate));
            }
            break;
        case ImportantDayItem::Frequency::Once:
            break;
        // A frequency number outside the known cases is kept in kFrequence, with no RRULE.
        default:
            addX(event, kFrequence, std::to_string(static_cast<int>(item.frequence)));
            break;
        }
        if (rule.freq != ICAL_NO_RECURRENCE)
            icalcomponent_add_property(event, icalproperty_new_rrule(rule));
        addX(event, kDayType, std::to_string(item.type));
        if (contact)
            addX(event, kContact, xValueText(icalText(*contact)));
        DateTimeValue readAlertTime;
        if (item.alert != 0) {
            int days = 0;
            // The alert offset is counted in whole days from the day itself; for example, an alert
            // on 2003/1/3 for a day on 2003/1/6 gives -3 days, a trigger of -259200 seconds.
            if (hasDate(item.alertTime))
                days = dayNumber(item.alertTime.year, item.alertTime.month, item.alertTime.day)
                       - dayNumber(time.year, time.month, time.day);
            const icaltimetype on = dayAfter(time.year, time.month, time.day, days);
            readAlertTime = DateTimeValue(on.year, on.month, on.day);
            addDisplayAlarm(event, icalText(item.description), icaldurationtype_from_int(days * 86400));
        }
        // A VALARM says only on or off, so alert values other than 0 and 1 go into kAlert.
        if (item.alert != 0 && item.alert != 1)
            addX(event, kAlert, std::to_string(item.alert));
        // An alert time without an alert, or one that the day offset would not give back, is
        // written in kAlertTime.
        if (item.alertTime != readAlertTime)
            addX(event, kAlertTime, item.alertTime.ToText());
    }

    const PersonalDocument& document_;
    CalendarRange range_;
    icaltimetype stamp_ = icaltime_from_timet_with_zone(0, 0, icaltimezone_get_utc_timezone());
    icalcomponent* calendar_ = nullptr;
    // Gives each component its UID from the key built in addComponent.
    StableUids uids_;
};

}  // namespace

std::string calendarText(const PersonalDocument& document, CalendarRange range)
{
    return Exporter(document, range).text();
}

}  // namespace vez
