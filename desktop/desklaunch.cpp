#include "desktop/desklaunch.h"

#include "desktop/companionplacement.h"
#include "desktop/panellayout.h"
#include "platform/core/programdirectory.h"
#include "platform/gui/ipc.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace vez {

namespace {

// True when a window answers under `title` and took the restore.
bool restoreWindow(const std::string& title)
{
    const std::optional<IpcWindow> window = findWindow(title);
    // A window that went away between the look-up and the message did not restore: the program starts anew.
    return window && sendSysCommand(*window, kRestoreWindowCommand).has_value();
}

// Starts `name` from the program directory with one argument. The program runs in the program directory, where
// the files it shares with the desktop calendar lie.
bool startProgram(const std::string& programDir, const char* name, const QString& argument)
{
    const QString directory = QFile::decodeName(programDir.c_str());
    const QString program = QFile::decodeName(pathInDirectory(programDir, name).c_str());
    return QProcess::startDetached(program, QStringList{argument}, directory);
}

}  // namespace

bool showOrganizer(const std::string& programDir, const QRect& screen)
{
    if (restoreWindow(kOrganizerTitle))
        return true;
    return startProgram(programDir, kOrganizerProgram, rectArgument(organizerRect(screen, kPanelWidth)));
}

bool showAlarmSettings(const std::string& programDir, const QRect& reference, const QRect& screen, bool panelVisible)
{
    if (restoreWindow(kAlarmSettingsTitle))
        return true;
    const CompanionPlacement placement = companionPlacement(reference, screen, panelVisible);
    return startProgram(programDir, kAlarmSettingsProgram, placementArgument(placement));
}

}  // namespace vez
