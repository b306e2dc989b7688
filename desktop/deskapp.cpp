#include "desktop/deskapp.h"

#include "desktop/deskwindow.h"
#include "desktop/trayicon.h"
#include "platform/core/programdirectory.h"
#include "platform/gui/ipc.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/resourcebundle.h"
#include "platform/gui/songtifont.h"
#include "skin/skinpainter.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>

#include <cstdlib>

namespace vez {

namespace {

bool isSet(const char* value)
{
    return value && *value;
}

bool xcbPluginPresent()
{
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqxcb.so"));
}

// The desktop calendar answering under its title on this display is brought forward; true when one answered.
bool restoreRunningCalendar()
{
    const auto running = vez::findWindow(vez::kDesktopCalendarTitle);
    return running && vez::sendSysCommand(*running, vez::kRestoreWindowCommand).has_value();
}

}  // namespace

bool DeskApp::wantsX11(const char* waylandDisplay, const char* x11Display, const char* chosenPlatform,
                       bool xcbPluginPresent)
{
    return isSet(waylandDisplay) && isSet(x11Display) && !isSet(chosenPlatform) && xcbPluginPresent;
}

void DeskApp::chooseWindowSystem()
{
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    // The plugin is looked for only in a Wayland session without a chosen platform.
    if (wantsX11(wayland, x11, chosen, true) && xcbPluginPresent())
        qputenv("QT_QPA_PLATFORM", "xcb");
}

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
    chooseWindowSystem();
    QApplication app(argc, argv);
    nameApplication();
    vez::installSongtiSubstitution();
    // The program ends when the panel closes, not when its last visible window goes: the panel may be hidden
    // while a pop-up calendar is closed.
    QApplication::setQuitOnLastWindowClosed(false);

    const std::string programDir = vez::programDirectory();
    if (prepare(programDir) != StartStatus::Ready)
        return 0;
    QApplication::setWindowIcon(vez::iconById(vez::kProgramIconId));

    const SkinPainter skin(programDir);
    DeskWindow window(programDir, skin, TrayIcon::isAvailable());
    // Two starts at the same moment both find nobody; the one that lost the title to the other ends.
    if (!window.isRegistered() && restoreRunningCalendar())
        return 0;
    QObject::connect(&window, &DeskWindow::closed, &app, &QApplication::quit);
    window.start();
    return app.exec();
}

}  // namespace vez
