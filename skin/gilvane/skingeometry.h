#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where the skin painter puts its bitmaps, as pure functions of the call's arguments and the bitmap sizes.
namespace vez {

// The rectangle a panel covers; tiling starts with a whole tile at its top-left corner and tiles running
// past its edges are cut. Nothing when it is empty or inverted.
std::optional<QRect> panArea(int left, int top, int right, int bottom);

// A bar: its body is covered by tiles laid one after another from the body's top-left corner, the last one
// cut to the length that remains; then the end cap is copied whole, then the start cap whole, each over
// what lies beneath. The end cap sits flush with the bar's far end even when the bar is shorter than the
// caps, so short bars draw their caps beyond their length.
struct BarLayout {
    QRect body;
    QPoint endCap;
    QPoint startCap;
};

// kind 0 is a horizontal bar, any other kind a vertical one; tile and endCap are the sizes of the bar
// tile and end cap bitmaps of that kind. Nothing when the length is not positive or the bar's far end lies
// beyond the coordinate range.
std::optional<BarLayout> barLayout(int kind, int x, int y, int length, QSize tile, QSize endCap);

}  // namespace vez
