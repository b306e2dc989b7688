#pragma once

#include "datalib/planlistkind.h"

#include <QRect>
#include <QSize>

#include <array>

namespace vez {

// Where the main window's parts go in its client rectangle. The command buttons run across the top; a skin
// bar at y 55 separates them from the date header and the month calendar, centred in a column of their own;
// the goal and year panels stand left of the calendar, the month and week panels right of it, splitting the
// height down to the calendar's bottom; the day plan and the journal share the rest of the window.

struct MainWindowLayout {
    QRect dateHeader;
    QRect calendar;
    std::array<QRect, kPlanListKindCount> panels;  // in panel order (indexOf)
};

// `client` is the client rectangle, `horizontalBar` and `verticalBar` the skin bar thicknesses (3 without
// the skin painter). Integer division truncates, as everywhere in the window's arithmetic.
MainWindowLayout mainWindowLayout(const QRect& client, int horizontalBar, int verticalBar, int calendarWidth = 240,
                                  int calendarHeight = 160);

// The command buttons' rectangles: from x 7, the first three 40 pixels wide, the others 65, from y 6 to 54.
QRect mainWindowButtonRect(int index);

// The smallest client size at which the window is still usable: all `buttonCount` command buttons lie inside
// the frame with the margin the first one has on the left, and every panel keeps its caption strip
// (`stripSize` thick: at the side of the four upper panels, on top of the two lower ones) beside a list of at
// least `listSize`. Found with mainWindowLayout itself, so it follows the layout wherever that changes.
QSize mainWindowMinimumSize(int horizontalBar, int verticalBar, int buttonCount, int stripSize, const QSize& listSize,
                            int calendarWidth = 240, int calendarHeight = 160);

}  // namespace vez
