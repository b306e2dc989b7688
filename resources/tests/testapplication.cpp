/*
 * Lazily creates the single QApplication shared by the tests.
 */
#include "resources/tests/testapplication.h"

QApplication& testApplication()
{
    static int argc = 1;
    static char name[] = "resources_tests";
    static char* argv[] = {name, nullptr};
    // Set before construction, when the platform plugin is chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}
