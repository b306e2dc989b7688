#pragma once

#include "datalib/todayevents.h"
#include "platform/core/localclock.h"

#include <optional>
#include <string>
#include <vector>

namespace vez {

class AlarmSchedule;
class ToDoItem;

// A notice to show: its title (the viewer's window title, GBK) and its TodayEvent text (GBK).
struct Notice {
    std::string title;
    std::string text;
};

// What one tick of the desktop calendar's clock brings: the hourly chime, the notices that fell due.
struct AlarmTickResult {
    bool chime = false;
    std::vector<Notice> notices;
};

// The alarms and to-dos due in one minute, as the to-do list of a notice (nothing else of the list is filled):
// the timed to-dos of today's plan (only when `today` was made for the minute's date, so yesterday's plan
// never rings today), the first daily alarm of the minute, the first weekly one of the minute and weekday
// (DayOfWeek 1 = Sunday), every monthly one of the minute and day of the month. The first daily or weekly
// alarm ends its scan even when its text is empty (it then adds nothing); interval alarms never match.
// `minute` gives the date, weekday, hour and minute; its seconds are not looked at.
TodayEventList dueInMinute(const AlarmSchedule& schedule, const TodayEventList& today, const LocalTime& minute);

// "%d:%d提示" with the first to-do's hour and minute, without leading zeros (8:05 gives "8:5提示").
std::string noticeTitle(const ToDoItem& first);

// The desktop calendar's alarm clock, called on every tick (about ten a second) with the current time. It
// looks at each minute once, on the first tick in it, so a tick that misses second 0 (a stall, a busy
// machine) loses nothing and no notice is made twice. After a gap (a suspend, a stall) it catches up the
// minutes it missed, at most the last kMaxCheckedMinutes including the current one; when the clock goes back
// it starts over from the current minute. The first tick after start-up checks its minute only when it falls
// in the minute's second 0, so an alarm whose minute had already begun before the program started does not
// ring late.
//
// The hourly chime is due ten seconds before each full hour (hh:59:50), once per hour: the hour it rang for is
// remembered here, on the thread that ticks, so a second tick in the same second never rings again.
//
// The schedule and the list are borrowed from the desktop calendar's window, which keeps them up to date
// (reloads replace their contents, never the objects).
class AlarmCheck {
public:
    static constexpr int kMaxCheckedMinutes = 10;

    AlarmCheck(const AlarmSchedule& schedule, const TodayEventList& todayEvents);

    AlarmTickResult tick(const LocalTime& now);

private:
    const AlarmSchedule& schedule_;
    const TodayEventList& todayEvents_;
    std::optional<long long> lastCheckedMinute_;
    std::optional<long long> lastChimedHour_;
};

}  // namespace vez
