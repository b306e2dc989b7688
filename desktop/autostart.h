#pragma once

#include "platform/core/fileerror.h"

#include <optional>
#include <string>
#include <string_view>

namespace vez {

// The desktop calendar starting with the user's session ("开机启动"): a desktop entry named
// kAutostartEntryName in the user's autostart directory, which every freedesktop session reads at log-in.

inline constexpr char kAutostartCaption[] = "开机启动";
inline constexpr char kAutostartEntryName[] = "dallowen.desktop";
// The starter an install puts in <prefix>/bin beside <prefix>/lib/vez, the installed program directory.
inline constexpr char kInstalledStarterName[] = "dallowen";
// The program icon's name in the icon theme (hicolor) of an installed copy.
inline constexpr char kAutostartIconName[] = "dallowen";

// $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when XDG_CONFIG_HOME is unset, empty or relative; empty
// when neither says where.
std::string autostartDirectory(const std::optional<std::string>& xdgConfigHome, const std::optional<std::string>& home);
// The same for the running program's environment.
std::string autostartDirectory();

// The command the session runs: the installed starter when `programDir` is an installed program directory
// (<prefix>/lib/vez with an executable <prefix>/bin/dallowen), otherwise the full path of `programDir`'s
// Dallowen, so that a copy started from a build or a portable folder starts itself again.
std::string autostartCommand(const std::string& programDir);

// One argument of an Exec line: quoted when it holds a character the desktop entry rules reserve, with '"',
// '`', '$' and '\' escaped inside the quotes; then '\' escaped once more and '%' doubled, since the Exec key
// is a string value with field codes.
std::string desktopExecArgument(std::string_view argument);

// The entry's text (UTF-8, as desktop entries are): Type=Application, the name "Sundrift 桌面日历" (also
// under Name[zh_CN]), Exec `command`, the icon, X-GNOME-Autostart-enabled=true.
std::string autostartEntryText(const std::string& command);

// Whether `directory` holds our entry and the entry is not switched off (Hidden=true, or
// X-GNOME-Autostart-enabled=false, as a session's settings dialog leaves it).
bool isAutostartEnabled(const std::string& directory);

// Writes the entry for `command` into `directory` (created when missing) or removes it. A missing entry
// removed is no error.
[[nodiscard]] FileError setAutostart(const std::string& directory, bool enabled, const std::string& command);

}  // namespace vez
