/*
 * Computes where the skin painter draws, doing the arithmetic in 64 bits and returning nothing
 * when a width, a far edge or a cap position would not fit an int, so no QRect or QPoint is built
 * from an overflowed value.
 */
#include "skin/gilvane/skingeometry.h"

#include <cstdint>
#include <limits>

namespace vez {
namespace {

bool fitsInt(std::int64_t value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

std::optional<QRect> panArea(int left, int top, int right, int bottom)
{
    const std::int64_t width = std::int64_t{right} - left;
    const std::int64_t height = std::int64_t{bottom} - top;
    if (width <= 0 || height <= 0 || !fitsInt(width) || !fitsInt(height))
        return std::nullopt;
    return QRect(left, top, static_cast<int>(width), static_cast<int>(height));
}

std::optional<BarLayout> barLayout(int kind, int x, int y, int length, QSize tile, QSize endCap)
{
    const bool horizontal = kind == 0;
    const std::int64_t along = horizontal ? x : y;
    const std::int64_t across = horizontal ? y : x;
    const std::int64_t thickness = horizontal ? tile.height() : tile.width();
    const std::int64_t capLength = horizontal ? endCap.width() : endCap.height();
    // The end cap ends flush with the far end: x 10, length 100 and a 23-wide cap give capAt 87; a
    // length shorter than the cap puts it before the start.
    const std::int64_t capAt = along + length - capLength;
    if (length <= 0 || !fitsInt(along + length) || !fitsInt(across + thickness) || !fitsInt(capAt))
        return std::nullopt;

    BarLayout layout;
    // The start cap always sits at the bar's origin, whichever the kind.
    layout.startCap = QPoint(x, y);
    if (horizontal) {
        layout.body = QRect(x, y, length, static_cast<int>(thickness));
        layout.endCap = QPoint(static_cast<int>(capAt), y);
    } else {
        layout.body = QRect(x, y, static_cast<int>(thickness), length);
        layout.endCap = QPoint(x, static_cast<int>(capAt));
    }
    return layout;
}

}  // namespace vez
