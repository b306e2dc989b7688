#include "organizer/mainwindowlayout.h"

#include "widgets/winrect.h"

#include <algorithm>

namespace vez {

MainWindowLayout mainWindowLayout(const QRect& client, int horizontalBar, int verticalBar, int calendarWidth,
                                  int calendarHeight)
{
    const int width = client.width();
    const int left = client.left();
    const int top = client.top();
    const int right = left + width;
    const int bottom = top + client.height();

    MainWindowLayout layout;
    const int x0 = (width - calendarWidth) / 2;
    const int x1 = x0 + calendarWidth;
    const int y = top + 55 + horizontalBar + 1;
    layout.dateHeader = rectFromEdges(x0, y, x1, y + 80);
    const int calendarBottom = y + 80 + calendarHeight + 25;
    layout.calendar = rectFromEdges(x0, y + 85, x1, calendarBottom);

    const int xl = left + verticalBar + 1;
    const int xr = right - verticalBar - 2;
    const int yt = top + 55 + 6;
    const int ym = (calendarBottom - yt) / 2 + yt - 5;
    layout.panels[indexOf(PlanListKind::Goal)] = rectFromEdges(xl, yt, x0 - 5, ym);
    layout.panels[indexOf(PlanListKind::Year)] = rectFromEdges(xl, ym + 5, x0 - 5, calendarBottom);
    layout.panels[indexOf(PlanListKind::Month)] = rectFromEdges(x1 + 5, yt, xr, ym);
    layout.panels[indexOf(PlanListKind::Week)] = rectFromEdges(x1 + 5, ym + 5, xr, calendarBottom);
    const int xm = (width - 10) / 2 + xl - 5;
    layout.panels[indexOf(PlanListKind::Day)] = rectFromEdges(xl, calendarBottom + 5, xm, bottom - 5);
    layout.panels[indexOf(PlanListKind::Journal)] = rectFromEdges(xm + 5, calendarBottom + 5, xr, bottom - 5);
    return layout;
}

QRect mainWindowButtonRect(int index)
{
    int x = 7;
    for (int i = 0; i < index; ++i)
        x += i < 3 ? 40 : 65;
    return rectFromEdges(x, 6, x + (index < 3 ? 40 : 65), 54);
}

QSize mainWindowMinimumSize(int horizontalBar, int verticalBar, int buttonCount, int stripSize, const QSize& listSize,
                            int calendarWidth, int calendarHeight)
{
    const int buttonsRight = buttonCount > 0 ? mainWindowButtonRect(buttonCount - 1).right() + 1 : 0;
    // The first button starts this far inside the frame's left bar; the last one keeps as much on the right.
    const int buttonMargin = mainWindowButtonRect(0).left() - verticalBar;
    const auto usable = [&](const MainWindowLayout& layout, PlanListKind panel) {
        const QRect area = layout.panels[indexOf(panel)];
        const bool sideStrip = panel != PlanListKind::Day && panel != PlanListKind::Journal;
        return area.width() >= listSize.width() + (sideStrip ? stripSize : 0)
               && area.height() >= listSize.height() + (sideStrip ? 0 : stripSize);
    };
    constexpr int kLargest = 4096;
    int width = std::max(buttonsRight + buttonMargin + verticalBar, calendarWidth);
    for (; width < kLargest; ++width) {
        const MainWindowLayout layout =
            mainWindowLayout(QRect(0, 0, width, kLargest), horizontalBar, verticalBar, calendarWidth, calendarHeight);
        if (std::all_of(kPlanListKinds.begin(), kPlanListKinds.end(),
                        [&](PlanListKind panel) { return usable(layout, panel); }))
            break;
    }
    int height = 1;
    for (; height < kLargest; ++height) {
        const MainWindowLayout layout =
            mainWindowLayout(QRect(0, 0, width, height), horizontalBar, verticalBar, calendarWidth, calendarHeight);
        if (usable(layout, PlanListKind::Day) && usable(layout, PlanListKind::Journal))
            break;
    }
    return {width, height};
}

}  // namespace vez
