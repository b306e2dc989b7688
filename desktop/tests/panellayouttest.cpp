/*
 * Checks the pure geometry helpers that place the panel: its start rectangle in a screen's
 * bottom-right corner, the hot spot near a screen's top-left corner, and how a panel is pulled
 * back onto a screen whose size changed.
 */
#include "desktop/panellayout.h"

#include "testsupport/rectedges.h"

#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

namespace vez {

namespace {

TEST(PanelLayout, StartsInTheBottomRightCornerOfTheScreen)
{
    // Each expected rectangle lies the same distance from its screen's bottom-right corner, so the
    // third case shows that the screen's origin (x = 1920) is added and not assumed to be zero.
    const struct Case {
        const char* name;
        QRect screen;
        Edges panel;
    } cases[] = {
        {"1024 x 768", QRect(0, 0, 1024, 768), {902, 500, 1022, 740}},
        {"1920 x 1080", QRect(0, 0, 1920, 1080), {1798, 812, 1918, 1052}},
        {"second screen right of the first", QRect(1920, 0, 1280, 1024), {3078, 756, 3198, 996}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel's size must not depend on the screen's size.
        const QRect panel = panelStartRect(c.screen);
        EXPECT_EQ(edgesOf(panel), c.panel);
        EXPECT_EQ(panel.size(), QSize(kPanelWidth, kPanelHeight));
    }
}

TEST(PanelLayout, HotSpotLiesNearTheScreensTopLeftCorner)
{
    // The hot spot covers x = 10..59 and y = 10..29 from the screen's own corner; the cases probe
    // each of its four borders.
    const QRect primary(0, 0, 1024, 768);
    const QRect second(1024, 0, 800, 600);
    const struct Case {
        const char* name;
        QPoint point;
        QRect screen;
        bool inside;
    } cases[] = {
        {"top-left pixel", {10, 10}, primary, true},
        {"bottom-right pixel", {59, 29}, primary, true},
        {"right edge is outside", {60, 20}, primary, false},
        {"bottom edge is outside", {30, 30}, primary, false},
        {"left of it", {9, 20}, primary, false},
        {"on the second screen, from its own corner", {1034, 10}, second, true},
        {"the primary's spot seen from the second screen", {10, 10}, second, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isInHotSpot(c.point, c.screen), c.inside);
    }
}

TEST(PanelLayout, KeepsThePanelOnAScreenThatChangedSize)
{
    const struct Case {
        const char* name;
        QRect panel, screen;
        // The cases show the panel keeping its size while it is moved only as far as it must go: a
        // panel too far right or down ends flush with the screen's right and bottom edges, one
        // that is off the left or top ends at 0, and when the screen is lower than the panel the
        // top edge wins.
        Edges kept;
    } cases[] = {
        {"inside stays put", QRect(300, 200, 120, 240), QRect(0, 0, 1024, 768), {300, 200, 420, 440}},
        {"start position on 1920 x 1080 after a switch to 1024 x 768",
         panelStartRect(QRect(0, 0, 1920, 1080)),
         QRect(0, 0, 1024, 768),
         {904, 528, 1024, 768}},
        {"dragged off the left and top", QRect(-50, -30, 120, 240), QRect(0, 0, 1024, 768), {0, 0, 120, 240}},
        {"on a monitor that was unplugged",
         QRect(2500, 400, 120, 240),
         QRect(0, 0, 1920, 1080),
         {1800, 400, 1920, 640}},
        {"screen lower than the panel", QRect(100, 50, 120, 240), QRect(0, 0, 640, 200), {100, 0, 220, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(edgesOf(keepPanelOnScreen(c.panel, c.screen)), c.kept);
    }
}

}  // namespace

}  // namespace vez
