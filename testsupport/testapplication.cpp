#include "testsupport/testapplication.h"

#include "platform/gui/songtifont.h"

namespace vez {

QApplication& testApplication()
{
    // A test may have made its own application (the organizer's start-up runs the program's): use that one.
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "vez_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* app = new QApplication(argc, argv);
    vez::installSongtiSubstitution();
    return *app;
}

}  // namespace vez
