/*
 * Checks the main window's layout function against fixed edges at two window sizes and two pairs
 * of bar thicknesses, then against the rules those figures follow. The rules are a calendar 240
 * wide and centred, side panels 5 pixels off it, and halves 5 apart. A second test checks the nine
 * command button rectangles, which depend only on the button's index.
 */
#include "organizer/mainwindowlayout.h"

#include "testsupport/rectedges.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdlib>

namespace vez {

namespace {

TEST(MainWindowLayout, PlacesTheCalendarColumnAndThePanelsAtTwoSizes)
{
    // One window size, the bar thicknesses passed to mainWindowLayout, and the expected edges;
    // panel edges are indexed by indexOf of each PlanListKind.
    const struct Case {
        QSize size;
        int horizontalBar, verticalBar;
        Edges header, calendar;
        std::array<Edges, vez::kPlanListKindCount> panels;
    } cases[] = {
        {{750, 550},
         3,
         3,
         {255, 59, 495, 139},
         {255, 144, 495, 324},
         {{{4, 61, 250, 187},
           {4, 192, 250, 324},
           {500, 61, 745, 187},
           {500, 192, 745, 324},
           {4, 329, 369, 545},
           {374, 329, 745, 545}}}},
        {{1024, 768},
         5,
         4,
         {392, 61, 632, 141},
         {392, 146, 632, 326},
         {{{5, 61, 387, 188},
           {5, 193, 387, 326},
           {637, 61, 1018, 188},
           {637, 193, 1018, 326},
           {5, 331, 507, 763},
           {512, 331, 1018, 763}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        const vez::MainWindowLayout layout =
            vez::mainWindowLayout(QRect(QPoint(0, 0), c.size), c.horizontalBar, c.verticalBar);
        EXPECT_EQ(edgesOf(layout.dateHeader), c.header);
        EXPECT_EQ(edgesOf(layout.calendar), c.calendar);
        for (std::size_t i = 0; i < vez::kPlanListKindCount; ++i)
            EXPECT_EQ(edgesOf(layout.panels[i]), c.panels[i]) << "panel " << i;

        // What the figures mean: the calendar centred and 240 wide; the four side panels share the height
        // from below the button bar down to the calendar's bottom in two halves with a gap between them,
        // and stand 5 pixels off the calendar column.
        EXPECT_EQ(layout.calendar.width(), 240);
        // The two side margins may differ by one pixel: at 750 wide the calendar spans 255 to 495,
        // so the left margin is 255 and the right one is 750 - 495 - 1 = 254.
        EXPECT_LE(std::abs(layout.calendar.left() - (c.size.width() - layout.calendar.right() - 1)), 1);
        const Edges goal = edgesOf(layout.panels[vez::indexOf(vez::PlanListKind::Goal)]);
        const Edges year = edgesOf(layout.panels[vez::indexOf(vez::PlanListKind::Year)]);
        EXPECT_EQ(year.bottom, edgesOf(layout.calendar).bottom);
        EXPECT_EQ(year.top - goal.bottom, 5);
        // At 750x550 the goal half is 187 - 61 = 126 high and the year half is 324 - 192 = 132, a
        // difference of 6.
        EXPECT_LE(std::abs((goal.bottom - goal.top) - (year.bottom - year.top)), 6);
        EXPECT_EQ(edgesOf(layout.calendar).left - goal.right, 5);
        EXPECT_EQ(edgesOf(layout.panels[vez::indexOf(vez::PlanListKind::Month)]).left - edgesOf(layout.calendar).right,
                  5);
    }
}

TEST(MainWindowLayout, ButtonsRunFromSevenThreeNarrowThenWide)
{
    // Each button starts where the one before it ends: the first three step by 40 pixels, the
    // other six by 65.
    const Edges expected[] = {{7, 6, 47, 54},    {47, 6, 87, 54},   {87, 6, 127, 54},
                              {127, 6, 192, 54}, {192, 6, 257, 54}, {257, 6, 322, 54},
                              {322, 6, 387, 54}, {387, 6, 452, 54}, {452, 6, 517, 54}};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(edgesOf(vez::mainWindowButtonRect(i)), expected[i]) << "button " << i;
}

}  // namespace

}  // namespace vez
