#pragma once

namespace vez {

// The programs place their own windows (the desktop calendar's panel in a corner of the screen, the organizer
// and the companions at the rectangle their command line gives), which Wayland lets no program do. Under a
// Wayland session they therefore run on its X server (XWayland) through Qt's X11 platform.

// True when the X11 platform is to be asked for: a Wayland session, an X display beside it, Qt's X11 platform
// plugin installed, and no platform chosen by the user (QT_QPA_PLATFORM empty or unset).
bool wantsX11UnderWayland(const char* waylandDisplay, const char* x11Display, const char* chosenPlatform,
                          bool xcbPluginPresent);

// Sets QT_QPA_PLATFORM=xcb when wantsX11UnderWayland says so for this process's environment. Called before
// the application object is made.
void preferX11UnderWayland();

}  // namespace vez
