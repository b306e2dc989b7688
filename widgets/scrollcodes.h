#pragma once

#include <functional>

class QScrollBar;

namespace vez {

// The lists and the pop-up box scroll the way a Windows scroll bar tells its window to: by line, by page or
// to the thumb's final position, and each window decides for itself what a code does (most ignore paging).
// These helpers give a QScrollBar those semantics: its range is the Windows range 0..maximum with a page,
// and every user action reaches the window as the matching code before the bar moves.

enum class ScrollCode { LineUp = 0, LineDown = 1, PageUp = 2, PageDown = 3, ThumbPosition = 4, ThumbTrack = 5 };

// Range 0..maximum with `page` rows visible: the thumb can go from 0 to maximum - page + 1.
void setScrollRange(QScrollBar* bar, int maximum, int page);

// Routes the bar's actions to `handler` as scroll codes. The bar stays where it was unless the handler moves
// it (with QScrollBar::setValue); while the thumb is dragged it follows the pointer, and the final position
// arrives as ThumbPosition when it is let go. `position` is the thumb's position for the thumb codes and
// the bar's current position for the others.
void routeScrollCodes(QScrollBar* bar, std::function<void(ScrollCode code, int position)> handler);

}  // namespace vez
