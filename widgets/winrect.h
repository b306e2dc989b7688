#pragma once

#include <QRect>

namespace vez {

// The layouts of these widgets are written with Windows rectangles: left, top, right, bottom, where right and
// bottom lie just outside. QRect(l, t, r - l, b - t) holds the same pixels.

inline QRect rectFromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace vez
