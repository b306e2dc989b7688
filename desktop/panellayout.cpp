#include "desktop/panellayout.h"

#include <algorithm>

namespace vez {

QRect panelStartRect(const QRect& screen)
{
    const int right = screen.left() + screen.width() - 2;
    const int bottom = screen.top() + screen.height() - 28;
    return QRect(right - kPanelWidth, bottom - kPanelHeight, kPanelWidth, kPanelHeight);
}

QRect hotSpotRect(const QRect& screen)
{
    return QRect(screen.left() + 10, screen.top() + 10, 50, 20);
}

bool isInHotSpot(const QPoint& globalPoint, const QRect& screen)
{
    return hotSpotRect(screen).contains(globalPoint);
}

QRect keepPanelOnScreen(const QRect& panel, const QRect& screen)
{
    // The far edge first, then the near one, so that a panel larger than the screen ends at its top-left.
    int left = std::min(panel.left(), screen.left() + screen.width() - panel.width());
    int top = std::min(panel.top(), screen.top() + screen.height() - panel.height());
    left = std::max(left, screen.left());
    top = std::max(top, screen.top());
    return QRect(left, top, panel.width(), panel.height());
}

}  // namespace vez
