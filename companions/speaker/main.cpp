// speaker, the notice viewer: "speaker left,top,right,bottom,side,title". Shows what the desktop calendar
// sends it under the title (today's events, an alarm's notice); one viewer per title.
#include "companions/companionarguments.h"
#include "companions/speaker/speakerwindow.h"
#include "platform/core/programdirectory.h"
#include "platform/gui/ipc.h"
#include "platform/gui/resourcebundle.h"
#include "platform/gui/songtifont.h"
#include "platform/gui/windowsystem.h"
#include "skin/skinpainter.h"

#include <QApplication>
#include <QScreen>

namespace {

// Brings the viewer already showing `title` to the front; false when none answers.
bool restoreRunning(const std::string& title, int waitMs)
{
    const auto running = vez::findWindow(title, waitMs);
    return running && vez::sendSysCommand(*running, vez::kRestoreWindowCommand);
}

}  // namespace

int main(int argc, char** argv)
{
    // The window opens at the rectangle of its command line, beside the panel: a place only X lets it choose.
    vez::preferX11UnderWayland();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("speaker"));
    vez::installSongtiSubstitution();
    const vez::CompanionArguments arguments =
        vez::parseCompanionArguments(vez::companionParameter(QApplication::arguments()));
    if (!arguments.title.empty() && restoreRunning(arguments.title, 0))
        return 0;

    const std::string programDir = vez::programDirectory();
    // Without the resource bundle the buttons have no icons; the notice is still worth showing.
    vez::registerResourceBundle(vez::resourceBundlePath(programDir));
    const vez::SkinPainter skin(programDir);
    vez::SpeakerWindow window(arguments, &skin);
    if (!arguments.title.empty() && !window.isRegistered()) {
        // Another viewer of the same title took it while this one was starting: that one shows the notice.
        restoreRunning(arguments.title, vez::kSendTimeoutMs);
        return 0;
    }
    window.setGeometry(vez::companionGeometry(arguments, QApplication::primaryScreen()->geometry()));
    window.show();
    return app.exec();
}
