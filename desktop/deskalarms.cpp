#include "desktop/deskalarms.h"

#include "platform/core/programdirectory.h"

namespace vez {

DeskAlarms::DeskAlarms(const std::string& programDirectory, std::function<CompanionPlacement()> placement,
                       QObject* parent)
    : DeskAlarms(programDirectory, programDirectory, std::move(placement), parent)
{
}

DeskAlarms::DeskAlarms(const std::string& programDirectory, const std::string& dataDirectory,
                       std::function<CompanionPlacement()> placement, QObject* parent)
    : QObject(parent),
      alarmFilePath_(vez::pathInDirectory(dataDirectory, AlarmSchedule::kFileName)),
      todayEvents_(vez::pathInDirectory(dataDirectory, kDataFileName)),
      check_(schedule_, todayEvents_.events()),
      chime_(vez::pathInDirectory(programDirectory, Chime::kSoundFileName)),
      launcher_(programDirectory, std::move(placement))
{
    connect(&launcher_, &NoticeLauncher::viewerUnavailable, this, &DeskAlarms::noticeUnavailable);
}

void DeskAlarms::start()
{
    reloadTodayEvents();
    (void)reloadAlarms();
}

void DeskAlarms::tick(const LocalTime& now)
{
    // At midnight the new day's events first, so that the first minute of the day rings from them.
    todayEvents_.followDay(now);
    const AlarmTickResult result = check_.tick(now);
    if (result.chime)
        chime_.ring();
    for (const Notice& notice : result.notices)
        launcher_.showNotice(notice.title, notice.text);
}

void DeskAlarms::reloadTodayEvents()
{
    todayEvents_.reload();
}

AlarmSchedule::LoadResult DeskAlarms::reloadAlarms()
{
    return schedule_.load(alarmFilePath_);
}

void DeskAlarms::showTodayEvents()
{
    launcher_.showNotice(kTodayEventsTitle, todayEvents_.events().toText());
}

void DeskAlarms::showAbout()
{
    launcher_.showNotice(kAboutTitle, std::nullopt);
}

}  // namespace vez
