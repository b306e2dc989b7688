#pragma once

#include "datalib/clockalarm.h"

#include <optional>
#include <string>

namespace vez {

// What the alarm settings window edits of an alarm: its list and the fields that list matches on. The fields
// an alarm keeps without using them (year, month, interval, event, and the day or weekday another list would
// use) are not part of it, so editing an alarm leaves them as the file had them.
struct AlarmEntry {
    AlarmKind kind = AlarmKind::Daily;
    int hour = 0;       // 0-23
    int minute = 0;     // 0-59
    int dayOfWeek = 1;  // 1 Sunday ... 7 Saturday; weekly alarms
    int day = 1;        // 1-31; monthly alarms
    std::string text;   // GBK
};

// The entry of `item` in list `kind`; numbers out of their ranges (a -1 of an item written by someone else)
// come back as the smallest value of the range.
AlarmEntry alarmEntryOf(AlarmKind kind, const AlarmItem& item);

// Puts the entry's fields into `item`: hour, minute and text always, the weekday for a weekly entry, the day
// of the month for a monthly one; everything else stays.
void applyAlarmEntry(const AlarmEntry& entry, AlarmItem& item);

// A new item of the entry: the fields its list does not use are -1, as unset numbers are everywhere.
AlarmItem newAlarmItem(const AlarmEntry& entry);

// The line of the list: "每天 7:30 起床", "每周日 8:00 晨跑", "每月15日 9:05 交房租".
std::string alarmRowText(AlarmKind kind, const AlarmItem& item);

// Why the entry cannot be saved, in the words the user reads, or nothing when it can: a number out of its
// range, an empty text, a text with a line break.
std::optional<std::string> alarmEntryProblem(const AlarmEntry& entry);

inline constexpr char kAlarmTextEmpty[] = "请输入提醒内容。";
inline constexpr char kAlarmTextLineBreak[] = "提醒内容只能有一行，请去掉其中的换行。";
inline constexpr char kAlarmTimeInvalid[] = "请输入正确的时间：小时 0-23，分钟 0-59。";
inline constexpr char kAlarmDayInvalid[] = "请选择正确的日期：星期日到星期六，或每月的 1-31 日。";
inline constexpr char kAlarmBracketsReplaced[] = "提醒内容中的“<”和“>”已换成全角的“＜”和“＞”。";

}  // namespace vez
