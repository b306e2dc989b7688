#include "platform/gui/windowsystem.h"

#include <gtest/gtest.h>

namespace vez {

TEST(WindowSystem, RunsOnTheXServerOfAWaylandSession)
{
    const struct {
        const char* name;
        const char* wayland;
        const char* x11;
        const char* chosen;
        bool plugin;
        bool wantsX11;
    } cases[] = {
        {"Wayland session with XWayland", "wayland-0", ":0", nullptr, true, true},
        {"an empty platform choice is none", "wayland-0", ":0", "", true, true},
        {"plain X session", nullptr, ":0", nullptr, true, false},
        {"Wayland without an X server", "wayland-0", nullptr, nullptr, true, false},
        {"the X plugin is not installed", "wayland-0", ":0", nullptr, false, false},
        {"the user chose a platform", "wayland-0", ":0", "wayland", true, false},
        {"the tests' offscreen platform", "wayland-0", ":0", "offscreen", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wantsX11UnderWayland(c.wayland, c.x11, c.chosen, c.plugin), c.wantsX11) << c.name;
}

}  // namespace vez
