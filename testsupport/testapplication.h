#pragma once

#include <QApplication>

namespace vez {

// The one widget application of a test run: the one that exists, or a new one created on first use
// (offscreen unless the environment names another platform), with the face "宋体" mapped to an installed CJK
// font as the programs map it. Never destroyed: the input devices QTest registers must not outlive an
// application torn down by the exit handlers.
QApplication& testApplication();

// The first base or member of a fixture that holds widgets, so the application exists before they are built.
struct WithTestApplication {
    WithTestApplication() { testApplication(); }
};

}  // namespace vez
