#pragma once

#include <QRect>
#include <QString>

namespace vez {

// Where the programs the desktop calendar starts are to open. Each takes its rectangle on the command line as
// "left,top,right,bottom" in screen pixels, right and bottom one past the last pixel.

// The organizer leaves the panel's column free: the screen with its right edge moved left by the panel's width
// and 10 more, and its bottom edge 25 up (clear of a task bar). On 1024 x 768: 0,0,894,743.
QRect organizerRect(const QRect& screen, int panelWidth);

// On which side of a companion window (the alarm settings, the notice viewer) the calendar panel lies; the
// numbers are the side flag of the companion's command line.
enum class PanelSide { Left = 0, Right = 1 };

struct CompanionPlacement {
    QRect rect;
    PanelSide panelSide;
};

constexpr int kCompanionWidth = 400;

// A companion is 400 pixels wide. Beside `reference` (the panel, with the button bar when it is open, in global
// coordinates) on the side with more room: right of a panel in the left half of `screen`, left of one in the
// right half. With the panel hidden, in the screen's bottom-right corner where the panel starts.
CompanionPlacement companionPlacement(const QRect& reference, const QRect& screen, bool panelVisible);

// "left,top,right,bottom" and "left,top,right,bottom,side", as the programs read them.
QString rectArgument(const QRect& rect);
QString placementArgument(const CompanionPlacement& placement);

}  // namespace vez
