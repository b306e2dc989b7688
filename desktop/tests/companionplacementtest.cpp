#include "desktop/companionplacement.h"

#include "desktop/barlayout.h"
#include "desktop/panellayout.h"
#include "testsupport/rectedges.h"

#include <QRect>
#include <QString>

#include <gtest/gtest.h>

namespace vez {

namespace {

TEST(CompanionPlacement, OrganizerLeavesThePanelsColumnFree)
{
    const struct Case {
        QRect screen;
        const char* argument;
    } cases[] = {
        {QRect(0, 0, 1024, 768), "0,0,894,743"},
        {QRect(0, 0, 1920, 1080), "0,0,1790,1055"},
        {QRect(1920, 0, 1280, 1024), "1920,0,3070,999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(rectArgument(organizerRect(c.screen, kPanelWidth)), QString::fromLatin1(c.argument));
    }
}

TEST(CompanionPlacement, OpensBesideThePanelOrInTheCornerWhenHidden)
{
    const QRect screen(0, 0, 1024, 768);
    const QRect start = panelStartRect(screen);
    const QRect withBar = start.united(barPlacement(start, screen).rect);
    const QRect leftPanel(100, 300, 120, 240);
    const struct Case {
        const char* name;
        QRect reference, screen;
        bool visible;
        const char* argument;
    } cases[] = {
        {"panel in the right half", start, screen, true, "502,500,902,740,1"},
        {"panel and open bar in the right half", withBar, screen, true, "502,262,902,740,1"},
        {"panel dragged to the left half", leftPanel, screen, true, "220,300,620,540,0"},
        {"panel hidden", leftPanel, screen, false, "624,500,1024,740,1"},
        // The half is that of the panel's own screen, not of a screen at the origin.
        {"right screen, its left half", QRect(2000, 300, 120, 240), QRect(1920, 0, 1280, 1024), true,
         "2120,300,2520,540,0"},
        {"right screen, hidden", leftPanel, QRect(1920, 0, 1280, 1024), false, "2800,756,3200,996,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompanionPlacement placement = companionPlacement(c.reference, c.screen, c.visible);
        EXPECT_EQ(placementArgument(placement), QString::fromLatin1(c.argument));
        EXPECT_EQ(placement.rect.width(), kCompanionWidth);
    }
}

}  // namespace

}  // namespace vez
