#include "desktop/barlayout.h"

#include "desktop/panellayout.h"
#include "testsupport/rectedges.h"

#include <QRect>
#include <QSize>

#include <gtest/gtest.h>

namespace vez {

namespace {

TEST(BarLayout, OpensAboveAtTheStartAndBelowNearTheTop)
{
    const QRect screen(0, 0, 1024, 768);
    const struct Case {
        const char* name;
        QRect panel;
        Edges bar;
        BarSide side;
    } cases[] = {
        {"start position", panelStartRect(screen), {902, 262, 1022, 500}, BarSide::Above},
        {"dragged to the top", QRect(300, 0, 120, 240), {300, 240, 420, 478}, BarSide::Below},
        // 768 - 480 - 238 = 50 pixels free below: not more than 50, so above.
        {"exactly 50 free below", QRect(300, 240, 120, 240), {300, 2, 420, 240}, BarSide::Above},
        {"51 free below", QRect(300, 239, 120, 240), {300, 479, 420, 717}, BarSide::Below},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BarPlacement bar = barPlacement(c.panel, screen);
        EXPECT_EQ(edgesOf(bar.rect), c.bar);
        EXPECT_EQ(bar.side, c.side);
        EXPECT_EQ(static_cast<int>(bar.side), c.side == BarSide::Above ? 2 : 3);
    }
}

TEST(BarLayout, SlidesOutFromUnderThePanelEdgeAndBackIn)
{
    const QRect screen(0, 0, 1024, 768);
    const BarPlacement above = barPlacement(panelStartRect(screen), screen);
    const BarPlacement below = barPlacement(QRect(300, 0, 120, 240), screen);
    ASSERT_EQ(above.side, BarSide::Above);
    ASSERT_EQ(below.side, BarSide::Below);

    // clang-format off
    const struct Case {
        int tenths;
        Edges aboveShown, aboveSource, belowShown, belowSource;
    } cases[] = {
        {0,  {902, 500, 1022, 500}, {0, 0, 120, 0},   {300, 240, 420, 240}, {0, 238, 120, 238}},
        {1,  {902, 477, 1022, 500}, {0, 0, 120, 23},  {300, 240, 420, 263}, {0, 215, 120, 238}},
        {5,  {902, 381, 1022, 500}, {0, 0, 120, 119}, {300, 240, 420, 359}, {0, 119, 120, 238}},
        {10, {902, 262, 1022, 500}, {0, 0, 120, 238}, {300, 240, 420, 478}, {0, 0, 120, 238}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tenths);
        const BarSlideFrame a = barSlideFrame(above, c.tenths);
        const BarSlideFrame b = barSlideFrame(below, c.tenths);
        EXPECT_EQ(edgesOf(a.shown), c.aboveShown);
        EXPECT_EQ(edgesOf(a.source), c.aboveSource);
        EXPECT_EQ(edgesOf(b.shown), c.belowShown);
        EXPECT_EQ(edgesOf(b.source), c.belowSource);
    }

    // Every step: the shown part touches the panel, grows with the tenths, and is drawn from a part of the
    // image of the same size that touches the image's far edge.
    int previous = -1;
    for (int tenths : barSlideSteps(true)) {
        for (const BarPlacement& bar : {above, below}) {
            const BarSlideFrame f = barSlideFrame(bar, tenths);
            EXPECT_EQ(f.shown.size(), f.source.size());
            EXPECT_EQ(f.shown.left(), bar.rect.left());
            if (bar.side == BarSide::Above) {
                EXPECT_EQ(f.shown.top() + f.shown.height(), bar.rect.top() + bar.rect.height());
                EXPECT_EQ(f.source.top(), 0);
            } else {
                EXPECT_EQ(f.shown.top(), bar.rect.top());
                EXPECT_EQ(f.source.top() + f.source.height(), bar.rect.height());
            }
        }
        EXPECT_GT(tenths, previous);
        previous = tenths;
    }
}

TEST(BarLayout, OpensInTenStepsAndClosesInTheMirrorImage)
{
    const std::array<int, 10> opening{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::array<int, 10> closing{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    EXPECT_EQ(barSlideSteps(true), opening);
    EXPECT_EQ(barSlideSteps(false), closing);
}

TEST(BarLayout, StacksSevenButtonsInsideTheFrame)
{
    const QSize size(kPanelWidth, barHeight(kBarButtonCount));
    EXPECT_EQ(size.height(), 238);
    EXPECT_EQ(edgesOf(barButtonRect(size, 0)), (Edges{5, 7, 115, 37}));
    EXPECT_EQ(edgesOf(barButtonRect(size, 1)), (Edges{5, 37, 115, 67}));
    const QRect last = barButtonRect(size, kBarButtonCount - 1);
    EXPECT_EQ(edgesOf(last), (Edges{5, 187, 115, 217}));
    EXPECT_LE(last.top() + last.height(), size.height() - 5);
}

}  // namespace

}  // namespace vez
