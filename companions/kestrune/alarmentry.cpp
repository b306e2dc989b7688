/*
 * Converts between a stored alarm item and the fields the settings window edits, formats a list
 * line for an item, and checks an entry before it is saved. Reading an entry resets bad numbers,
 * and writing it back touches only the fields its list uses.
 */
#include "companions/kestrune/alarmentry.h"

namespace vez {

namespace {

// Sunday first, indexed by dayOfWeek - 1.
const char* const kWeekdayNames[] = {"日", "一", "二", "三", "四", "五", "六"};

int inRange(int value, int low, int high)
{
    // Out of range becomes the low end, not the nearer end: hour 25 and hour -1 both give 0, and
    // weekday 9 gives 1.
    return value < low || value > high ? low : value;
}

std::string timeText(int hour, int minute)
{
    // Only minutes 0 to 9 get a leading zero, so 7 and 30 give "7:30" and 9 and 5 give "9:05".
    return std::to_string(hour) + ":" + (minute >= 0 && minute < 10 ? "0" : "") + std::to_string(minute);
}

}  // namespace

AlarmEntry alarmEntryOf(AlarmKind kind, const AlarmItem& item)
{
    AlarmEntry entry;
    entry.kind = kind;
    entry.hour = inRange(item.hour, 0, 23);
    entry.minute = inRange(item.minute, 0, 59);
    entry.dayOfWeek = inRange(item.dayOfWeek, 1, 7);
    entry.day = inRange(item.day, 1, 31);
    entry.text = item.text;
    return entry;
}

void applyAlarmEntry(const AlarmEntry& entry, AlarmItem& item)
{
    item.hour = entry.hour;
    item.minute = entry.minute;
    item.text = entry.text;
    // A daily entry sets no day field, and each list leaves the other list's day field as it was.
    if (entry.kind == AlarmKind::Weekly)
        item.dayOfWeek = entry.dayOfWeek;
    else if (entry.kind == AlarmKind::Monthly)
        item.day = entry.day;
}

AlarmItem newAlarmItem(const AlarmEntry& entry)
{
    AlarmItem item;
    applyAlarmEntry(entry, item);
    return item;
}

std::string alarmRowText(AlarmKind kind, const AlarmItem& item)
{
    std::string when;
    switch (kind) {
    case AlarmKind::Daily:
        when = "每天";
        break;
    case AlarmKind::Weekly:
        // An item's weekday is not reset here, so an out-of-range value shows as "每周?" instead of
        // indexing past the names.
        when = item.dayOfWeek >= 1 && item.dayOfWeek <= 7 ? std::string("每周") + kWeekdayNames[item.dayOfWeek - 1]
                                                          : std::string("每周?");
        break;
    case AlarmKind::Monthly:
        // The day is printed as stored, without range checks.
        when = "每月" + std::to_string(item.day) + "日";
        break;
    case AlarmKind::Interval:
        when = "间隔";
        break;
    }
    return when + " " + timeText(item.hour, item.minute) + " " + item.text;
}

std::optional<std::string> alarmEntryProblem(const AlarmEntry& entry)
{
    // The checks run in this order and the first failure is reported, so a text that is only a
    // line break reports the line break, not an empty text.
    if (entry.hour < 0 || entry.hour > 23 || entry.minute < 0 || entry.minute > 59)
        return std::string(kAlarmTimeInvalid);
    if ((entry.kind == AlarmKind::Weekly && (entry.dayOfWeek < 1 || entry.dayOfWeek > 7))
        || (entry.kind == AlarmKind::Monthly && (entry.day < 1 || entry.day > 31)))
        return std::string(kAlarmDayInvalid);
    if (vez::alarmTextHasLineBreak(entry.text))
        return std::string(kAlarmTextLineBreak);
    // Only blanks count as empty; a text of tabs passes.
    if (entry.text.find_first_not_of(' ') == std::string::npos)
        return std::string(kAlarmTextEmpty);
    return std::nullopt;
}

}  // namespace vez
