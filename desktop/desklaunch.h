#pragma once

#include <QRect>

#include <string>

namespace vez {

// The desktop calendar's launches of the other programs. Each first looks for the program's window by its
// title and, when some program answers under it, only restores that window (brings it back and forward);
// otherwise it starts the program from the program directory by its full path, with its placement on the
// command line as its one argument, without a shell, detached from the desktop calendar. True when the
// window was restored or the program was started; false when neither could be done (the program file is
// missing or cannot run). The programs' start-up failures are their own to report.

// "效率手册": restores "vez  效率手册", or starts `varnolet l,t,r,b` with the screen less the panel's column
// (organizerRect): "0,0,894,743" on a 1024 x 768 screen.
bool showOrganizer(const std::string& programDir, const QRect& screen);

// "闹钟设置": restores "闹钟设置", or starts `Kestrune l,t,r,b,side` beside `reference` (the panel, united with
// the open button bar; global coordinates) by the companions' placement rule (companionPlacement).
bool showAlarmSettings(const std::string& programDir, const QRect& reference, const QRect& screen, bool panelVisible);

// The programs' file names in the program directory.
inline constexpr char kOrganizerProgram[] = "varnolet";
inline constexpr char kAlarmSettingsProgram[] = "Kestrune";

}  // namespace vez
