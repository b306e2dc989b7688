// Kestrune, the alarm settings ("闹钟设置"): "Kestrune left,top,right,bottom,side". Edits the daily, weekly and
// monthly alarms of ClockAlarm.xml in the user's data directory (beside the program in a portable copy, see
// platform/core/datalocation.h); one window per user and display.
#include "companions/companionarguments.h"
#include "companions/kestrune/alarmsettingswindow.h"
#include "datalib/clockalarm.h"
#include "platform/core/datalocation.h"
#include "platform/core/programdirectory.h"
#include "platform/gui/ipc.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/resourcebundle.h"
#include "platform/gui/songtifont.h"
#include "platform/gui/windowsystem.h"
#include "skin/skinpainter.h"

#include <QApplication>
#include <QScreen>

namespace {

// Brings the alarm settings already open to the front; false when none answers.
bool restoreRunning(int waitMs)
{
    const auto running = vez::findWindow(vez::kAlarmSettingsTitle, waitMs);
    return running && vez::sendSysCommand(*running, vez::kRestoreWindowCommand);
}

}  // namespace

int main(int argc, char** argv)
{
    // The window opens at the rectangle of its command line, beside the panel: a place only X lets it choose.
    vez::preferX11UnderWayland();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    vez::installSongtiSubstitution();
    // Two windows on one file would each write back their own copy of the schedule: the open one comes
    // forward instead.
    if (restoreRunning(0))
        return 0;
    const vez::CompanionArguments arguments =
        vez::parseCompanionArguments(vez::companionParameter(QApplication::arguments()));

    const std::string programDir = vez::programDirectory();
    // Without the resource bundle the buttons have no icons; the alarms can still be edited.
    vez::registerResourceBundle(vez::resourceBundlePath(programDir));
    const vez::DataDirectoryResult dataDir = vez::dataDirectoryFor(programDir);
    if (!dataDir.ok()) {
        vez::showMessage(vez::dataDirectoryErrorText(dataDir.error));
        return 1;
    }
    const std::string path = vez::pathInDirectory(dataDir.directory, vez::AlarmSchedule::kFileName);
    vez::AlarmSchedule schedule;
    const vez::AlarmSchedule::LoadResult loaded = schedule.load(path);
    if (loaded.status == vez::AlarmSchedule::LoadStatus::Failed) {
        // The file is there but cannot be read: editing an empty schedule would write it over the alarms.
        vez::showMessage(loaded.error.text());
        return 0;
    }
    const vez::SkinPainter skin(programDir);
    vez::AlarmSettingsWindow window(&skin, path, std::move(schedule));
    if (!window.isRegistered()) {
        // Another one took the title while this one was starting.
        restoreRunning(vez::kSendTimeoutMs);
        return 0;
    }
    window.setGeometry(vez::companionGeometry(arguments, QApplication::primaryScreen()->geometry()));
    window.show();
    return app.exec();
}
