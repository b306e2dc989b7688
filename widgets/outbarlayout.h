#pragma once

#include <QPoint>
#include <QRect>

#include <vector>

namespace vez {

// Where the outlook bar puts its folder headers and the open folder's content, in the control's own
// coordinates. Pure, so the drawer-like geometry is checked without a window.
//
// The headers of the folders up to and including the open one are stacked at the top, the others at the
// bottom; the open folder's content fills what lies between. The first header starts one row above the client
// rectangle, so its top edge is hidden under the control's border and the headers below it line up on
// multiples of the header height.

inline constexpr int kOutBarFolderHeight = 22;

// The header of folder `index` among `count` folders while folder `open` is open; right and bottom lie just
// outside, as every rectangle here.
QRect outBarHeaderRect(const QRect& client, int count, int open, int index);

// Between the last top header and the first bottom header, across the full width: the open folder's content.
// Its height is the same whichever folder is open.
QRect outBarInsideRect(const QRect& client, int count, int open);

// The folder whose header holds `point` (headers tested in index order), or -1.
int outBarHitTest(const QRect& client, int count, int open, const QPoint& point);

// The slide that opens folder `to` after folder `from` (they differ). The headers between the two travel
// together with the new content by the inside height: upwards when `to` lies below `from` (its header rises
// from the bottom stack to the top one), downwards when it lies above (the headers under it sink to the
// bottom). The headers outside that range stay where they are; everything that moves stays inside `area`.
struct OutBarSlide {
    QRect area;           // the part of the client rectangle between the headers that stay
    int firstMoving = 0;  // the travelling headers, firstMoving..lastMoving
    int lastMoving = -1;
    int direction = 0;  // -1 upwards, +1 downwards
    int distance = 0;   // pixels travelled: the inside height
};
OutBarSlide outBarSlide(const QRect& client, int count, int from, int to);

// The frames of a slide, as the distance each still has to travel: one header height less at every step,
// down to the last frame above 0 (the opened layout itself, at 0, is not a frame of the slide).
std::vector<int> outBarSlideSteps(int distance);

// The vertical shift of the travelling parts, from their place in the opened layout, in a frame that still
// has `remaining` pixels to travel.
inline int outBarSlideShift(const OutBarSlide& slide, int remaining)
{
    return -slide.direction * remaining;
}

}  // namespace vez
