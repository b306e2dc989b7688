#pragma once

#include "datalib/clockalarm.h"
#include "desktop/alarmcheck.h"
#include "desktop/chime.h"
#include "desktop/companionplacement.h"
#include "desktop/noticelauncher.h"
#include "desktop/todayeventsource.h"
#include "platform/core/localclock.h"

#include <QObject>

#include <functional>
#include <string>

namespace vez {

// The desktop calendar's alarms, hourly chime and today's events, for its main window to host: the window
// calls start() once it is shown, tick() from its 100 ms timer (after its own day and clock update), the
// reloads for the commands 8000/1000 and 8000/1001, and showTodayEvents()/showAbout() for "当日要务" and
// "关于". Notices go to the notice viewer; one that the viewer cannot show comes back through
// noticeUnavailable, which the window answers with a notice window of its own.
class DeskAlarms : public QObject {
    Q_OBJECT

public:
    static constexpr char kDataFileName[] = "PersonalData.dat";
    static constexpr char kTodayEventsTitle[] = "当日要务";
    static constexpr char kAboutTitle[] = "关于";

    // `programDirectory` holds gong.wav and the viewer, `dataDirectory` the data file and ClockAlarm.xml (the
    // directory platform/core/datalocation.h chooses); `placement` gives where a new viewer opens
    // (companionPlacement of the panel alone).
    DeskAlarms(const std::string& programDirectory, const std::string& dataDirectory,
               std::function<CompanionPlacement()> placement, QObject* parent = nullptr);
    // A portable copy's: the data beside the programs.
    DeskAlarms(const std::string& programDirectory, std::function<CompanionPlacement()> placement,
               QObject* parent = nullptr);

    // Start-up: today's events, then the alarm schedule (created empty when missing).
    void start();
    void tick(const LocalTime& now);
    void reloadTodayEvents();
    AlarmSchedule::LoadResult reloadAlarms();
    void showTodayEvents();
    void showAbout();

    const TodayEventList& todayEvents() const { return todayEvents_.events(); }
    const AlarmSchedule& schedule() const { return schedule_; }
    Chime& chime() { return chime_; }
    NoticeLauncher& launcher() { return launcher_; }

signals:
    // The viewer could not show the notice `title`; `eventText` is its TodayEvent text, empty for "关于".
    void noticeUnavailable(const std::string& title, const std::string& eventText);

private:
    std::string alarmFilePath_;
    AlarmSchedule schedule_;
    TodayEventSource todayEvents_;
    AlarmCheck check_;
    Chime chime_;
    NoticeLauncher launcher_;
};

}  // namespace vez
