#pragma once

#include <QPoint>
#include <QRect>

namespace vez {

// The calendar panel: a 120 x 240 page that starts in the bottom-right corner of the screen, 2 pixels from
// its right edge and 28 above its bottom edge (clear of a task bar there), and can be dragged anywhere.

constexpr int kPanelWidth = 120;
constexpr int kPanelHeight = 240;

// The panel's start position on `screen` (the screen's geometry in global coordinates): right and bottom one
// past the last pixel at (right - 2, bottom - 28), i.e. (W - 122, H - 268)-(W - 2, H - 28) on a screen at the
// origin.
QRect panelStartRect(const QRect& screen);

// The hot spot that opens the pop-up month calendar: (10, 10)-(60, 30) from the screen's top-left corner,
// right and bottom outside. It is never drawn; a click reaches it only where the panel or the button bar has
// been dragged over the screen's top-left corner.
QRect hotSpotRect(const QRect& screen);
bool isInHotSpot(const QPoint& globalPoint, const QRect& screen);

// The panel after the screen changed size (a monitor unplugged, the resolution lowered): moved the least
// distance that brings it wholly inside `screen`; a panel already inside stays where the user put it. A
// screen smaller than the panel keeps the panel's top-left corner on the screen.
QRect keepPanelOnScreen(const QRect& panel, const QRect& screen);

}  // namespace vez
