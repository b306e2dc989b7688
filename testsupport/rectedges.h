#pragma once

#include <QRect>

#include <ostream>

namespace vez {

// A rectangle as its four edges, right and bottom one past the last pixel, the way the window's figures are
// written down; compared and printed whole, so a failing layout check shows every edge at once.
struct Edges {
    int left, top, right, bottom;
    bool operator==(const Edges&) const = default;
};
inline Edges edgesOf(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
inline std::ostream& operator<<(std::ostream& out, const Edges& e)
{
    return out << "(" << e.left << ", " << e.top << ", " << e.right << ", " << e.bottom << ")";
}

}  // namespace vez
