#include "desktop/alarmcheck.h"

#include "datalib/clockalarm.h"
#include "datalib/todoitem.h"

#include <algorithm>
#include <cstdio>

namespace vez {

namespace {

// Days since 1970/1/1 of a proleptic Gregorian date (Howard Hinnant's days_from_civil), and back. Minutes are
// counted on this scale so that catching up across midnight or a month's end is plain arithmetic.
long long daysFromCivil(int year, int month, int day)
{
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

LocalTime civilFromDays(long long days)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    LocalTime time;
    time.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    time.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    time.year = static_cast<int>(yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0));
    // 1970/1/1 was a Thursday.
    time.dayOfWeek = static_cast<int>(((days - 719468) % 7 + 11) % 7);
    return time;
}

long long minuteNumber(const LocalTime& time)
{
    return daysFromCivil(time.year, time.month, time.day) * 1440 + time.hour * 60 + time.minute;
}

LocalTime timeOfMinute(long long minute)
{
    const long long days = (minute >= 0 ? minute : minute - 1439) / 1440;
    LocalTime time = civilFromDays(days);
    const long long inDay = minute - days * 1440;
    time.hour = static_cast<int>(inDay / 60);
    time.minute = static_cast<int>(inDay % 60);
    return time;
}

bool atMinute(const AlarmItem& item, const LocalTime& minute)
{
    return item.hour == minute.hour && item.minute == minute.minute;
}

// The to-do a notice shows for an alarm: its hour, minute and text; every other field unset.
void addAlarmToDo(TodayEventList& list, const AlarmItem& item)
{
    if (item.text.empty())
        return;
    ToDoItem* todo = list.toDoList.appendNew();
    todo->time = DateTimeValue(-1, -1, -1, item.hour, item.minute, -1);
    todo->title = item.text;
}

}  // namespace

TodayEventList dueInMinute(const AlarmSchedule& schedule, const TodayEventList& today, const LocalTime& minute)
{
    TodayEventList due;
    const bool planIsToday =
        today.date.year == minute.year && today.date.month == minute.month && today.date.day == minute.day;
    if (planIsToday && today.dayPlan) {
        for (const auto& todo : today.dayPlan->todos)
            if (todo->time.hour == minute.hour && todo->time.minute == minute.minute)
                due.toDoList.push_back(std::make_unique<ToDoItem>(*todo));
    }
    const auto daily = std::find_if(schedule.perDay.begin(), schedule.perDay.end(),
                                    [&](const AlarmItem& item) { return atMinute(item, minute); });
    if (daily != schedule.perDay.end())
        addAlarmToDo(due, *daily);
    const int dayOfWeek = minute.dayOfWeek + 1;  // the file counts Sunday as 1
    const auto weekly = std::find_if(schedule.perWeek.begin(), schedule.perWeek.end(), [&](const AlarmItem& item) {
        return atMinute(item, minute) && item.dayOfWeek == dayOfWeek;
    });
    if (weekly != schedule.perWeek.end())
        addAlarmToDo(due, *weekly);
    for (const AlarmItem& item : schedule.perMonth)
        if (atMinute(item, minute) && item.day == minute.day)
            addAlarmToDo(due, item);
    return due;
}

std::string noticeTitle(const ToDoItem& first)
{
    char title[64];
    std::snprintf(title, sizeof title, "%d:%d提示", first.time.hour, first.time.minute);
    return title;
}

AlarmCheck::AlarmCheck(const AlarmSchedule& schedule, const TodayEventList& todayEvents)
    : schedule_(schedule),
      todayEvents_(todayEvents)
{
}

AlarmTickResult AlarmCheck::tick(const LocalTime& now)
{
    AlarmTickResult result;

    const long long current = minuteNumber(now);
    if (now.minute == 59 && now.second == 50) {
        const long long hour = current / 60;
        if (lastChimedHour_ != hour) {
            lastChimedHour_ = hour;
            result.chime = true;
        }
    }

    if (!lastCheckedMinute_ || current < *lastCheckedMinute_)
        lastCheckedMinute_ = now.second == 0 ? current - 1 : current;
    if (current == *lastCheckedMinute_)
        return result;
    const long long first = std::max(*lastCheckedMinute_ + 1, current - kMaxCheckedMinutes + 1);
    lastCheckedMinute_ = current;
    for (long long minute = first; minute <= current; ++minute) {
        const TodayEventList due = dueInMinute(schedule_, todayEvents_, timeOfMinute(minute));
        if (!due.toDoList.empty())
            result.notices.push_back(Notice{noticeTitle(*due.toDoList.front()), due.toText()});
    }
    return result;
}

}  // namespace vez
