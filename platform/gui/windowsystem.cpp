/*
 * Decides from the environment whether Qt should use its X11 platform inside a Wayland session,
 * and sets QT_QPA_PLATFORM to xcb when it should.
 */
#include "platform/gui/windowsystem.h"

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
    // The X11 plugin is looked for only in Qt's own plugin directory.
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqxcb.so"));
}

}  // namespace

bool wantsX11UnderWayland(const char* waylandDisplay, const char* x11Display, const char* chosenPlatform,
                          bool xcbPluginPresent)
{
    // A variable set to an empty string counts as unset, so an empty QT_QPA_PLATFORM still lets
    // xcb be chosen.
    return isSet(waylandDisplay) && isSet(x11Display) && !isSet(chosenPlatform) && xcbPluginPresent;
}

void preferX11UnderWayland()
{
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    // The plugin is looked for only in a Wayland session without a chosen platform.
    if (wantsX11UnderWayland(wayland, x11, chosen, true) && xcbPluginPresent())
        qputenv("QT_QPA_PLATFORM", "xcb");
}

}  // namespace vez
