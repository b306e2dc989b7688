#include "desktop/deskapp.h"

#include "calendar/holidaycalendar.h"
#include "desktop/deskwindow.h"
#include "desktop/trayicon.h"
#include "platform/core/datalocation.h"
#include "platform/core/programdirectory.h"
#include "platform/gui/ipc.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/resourcebundle.h"
#include "platform/gui/songtifont.h"
#include "platform/gui/windowsystem.h"
#include "skin/skinpainter.h"
#include "widgets/userholidays.h"

#include <QApplication>

namespace vez {

namespace {

// The desktop calendar answering under its title on this display is brought forward; true when one answered.
bool restoreRunningCalendar()
{
    const auto running = vez::findWindow(vez::kDesktopCalendarTitle);
    return running && vez::sendSysCommand(*running, vez::kRestoreWindowCommand).has_value();
}

}  // namespace

void DeskApp::nameApplication()
{
    QApplication::setApplicationName(QStringLiteral("Dallowen"));
}

DeskApp::StartStatus DeskApp::prepare(const std::string& programDir)
{
    // A second desktop calendar would ring every chime and raise every alarm twice.
    if (restoreRunningCalendar())
        return StartStatus::AlreadyRunning;
    if (!vez::registerResourceBundle(vez::resourceBundlePath(programDir))) {
        vez::showMessage("资源文件丢失!");
        return StartStatus::ResourcesMissing;
    }
    return StartStatus::Ready;
}

int DeskApp::run(int argc, char** argv)
{
    // The panel lives in a corner of the screen, a place only X lets a program choose.
    vez::preferX11UnderWayland();
    QApplication app(argc, argv);
    nameApplication();
    vez::installSongtiSubstitution();
    // The program ends when the panel closes, not when its last visible window goes: the panel may be hidden
    // while a pop-up calendar is closed.
    QApplication::setQuitOnLastWindowClosed(false);

    const std::string programDir = vez::programDirectory();
    if (prepare(programDir) != StartStatus::Ready)
        return 0;
    // The data file and the alarms: beside the programs in a portable copy, in the user's data directory
    // otherwise, which must exist before anything is read from it or written there.
    const DataDirectoryResult dataDir = vez::dataDirectoryFor(programDir);
    if (!dataDir.ok()) {
        vez::showMessage(vez::dataDirectoryErrorText(dataDir.error), vez::MessageButtons::Ok,
                         vez::MessageIcon::Warning);
        return 1;
    }
    QApplication::setWindowIcon(vez::iconById(vez::kProgramIconId));

    const SkinPainter skin(programDir);
    DeskWindow window(programDir, dataDir.directory, skin, TrayIcon::isAvailable());
    // Two starts at the same moment both find nobody; the one that lost the title to the other ends.
    if (!window.isRegistered() && restoreRunningCalendar())
        return 0;
    // The official holidays of the pop-up calendar: the built-in table and the user's rows.
    HolidayCalendar holidays;
    (void)vez::readUserHolidays(dataDir.directory, holidays);
    HolidayCalendar::install(&holidays);
    QObject::connect(&window, &DeskWindow::closed, &app, &QApplication::quit);
    window.start();
    const int code = app.exec();
    HolidayCalendar::install(nullptr);
    return code;
}

}  // namespace vez
