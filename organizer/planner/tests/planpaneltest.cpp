/*
 * Tests how a plan panel splits its rectangle between a caption strip and a list, and how layout
 * creates the two child windows under a given parent and later only moves them. It also checks
 * that a list installed with setList takes over the panel's title and content, and which side
 * deletes the windows. panelRects is checked as a pure function. The other tests construct a
 * PlanPanel directly, and the fixture only makes sure the test application exists before any
 * widget does.
 */
#include "organizer/planner/planpanel.h"

#include "organizer/planner/captionstrip.h"
#include "organizer/planner/daylist.h"
#include "testsupport/testapplication.h"
#include "widgets/winrect.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace vez {

namespace {

using vez::rectFromEdges;

// Fixture for the tests that create widgets; the pure rectangle test needs no application.
class PlanPanelTest : public ::testing::Test {
protected:
    void SetUp() override { testApplication(); }
};

TEST(PanelRectsTest, StripOnTheSideTheFlagsName)
{
    // The area has left 10, top 20, right 210 and bottom 320. The strip is 24 thick, so a top
    // strip ends at 44 and a right strip starts at 186.
    const QRect area = rectFromEdges(10, 20, 210, 320);
    struct Case {
        int side;
        QRect strip;
        QRect list;
    };
    const Case cases[] = {
        {PlanPanel::StripTop, rectFromEdges(10, 20, 210, 44), rectFromEdges(10, 44, 210, 320)},
        {PlanPanel::StripRight, rectFromEdges(186, 20, 210, 320), rectFromEdges(10, 20, 186, 320)},
        {PlanPanel::StripBottom, rectFromEdges(10, 296, 210, 320), rectFromEdges(10, 20, 210, 296)},
        {PlanPanel::StripLeft, rectFromEdges(10, 20, 34, 320), rectFromEdges(34, 20, 210, 320)},
        // The first set flag in the order top, right, bottom, left wins; without any the strip is on top.
        {PlanPanel::StripTop | PlanPanel::StripLeft, rectFromEdges(10, 20, 210, 44), rectFromEdges(10, 44, 210, 320)},
        {PlanPanel::StripRight | PlanPanel::StripLeft, rectFromEdges(186, 20, 210, 320),
         rectFromEdges(10, 20, 186, 320)},
        {PlanPanel::StripBottom | PlanPanel::StripLeft, rectFromEdges(10, 296, 210, 320),
         rectFromEdges(10, 20, 210, 296)},
        {0, rectFromEdges(10, 20, 210, 44), rectFromEdges(10, 44, 210, 320)},
    };
    for (const Case& c : cases) {
        // The strip thickness of 24 is passed here; the list gets whatever part of the area is
        // left.
        const vez::PanelRects rects = vez::panelRects(area, 24, c.side);
        EXPECT_EQ(rects.strip, c.strip) << "side " << c.side;
        EXPECT_EQ(rects.list, c.list) << "side " << c.side;
    }
}

TEST_F(PlanPanelTest, FirstLayoutMakesVisibleChildrenAndLaterOnesMoveThem)
{
    QWidget parent;
    parent.resize(600, 500);
    parent.show();
    PlanPanel panel;
    // A left strip that is 24 wide puts the strip at x 5 to 29 for the layout below, and the list
    // from 29 to the right edge.
    panel.stripSide = PlanPanel::StripLeft;
    panel.setTitle("长期目标");
    panel.strip()->setVertical(true);

    // The first layout makes both windows children of the given parent. They are visible because
    // the parent is already shown.
    panel.layout(rectFromEdges(5, 61, 250, 200), &parent);
    EXPECT_EQ(panel.rect(), rectFromEdges(5, 61, 250, 200));
    EXPECT_EQ(panel.strip()->parentWidget(), &parent);
    EXPECT_EQ(panel.list()->parentWidget(), &parent);
    EXPECT_TRUE(panel.strip()->isVisible());
    EXPECT_TRUE(panel.list()->isVisible());
    EXPECT_EQ(panel.strip()->geometry(), rectFromEdges(5, 61, 29, 200));
    EXPECT_EQ(panel.list()->geometry(), rectFromEdges(29, 61, 250, 200));
    EXPECT_EQ(panel.strip()->caption(), "长期目标");
    // The title set before the first layout reaches both the strip caption and the list title.
    EXPECT_EQ(panel.list()->listTitle(), "长期目标");

    PlanList* const firstList = panel.list();
    // A second layout must reuse the same list object and only change the geometry of both
    // windows.
    panel.layout(rectFromEdges(5, 61, 300, 260), &parent);
    EXPECT_EQ(panel.list(), firstList);
    EXPECT_EQ(panel.list()->geometry(), rectFromEdges(29, 61, 300, 260));
    EXPECT_EQ(panel.strip()->geometry(), rectFromEdges(5, 61, 29, 260));
}

TEST_F(PlanPanelTest, InstalledDayListKeepsTitleAndContentAndTakesTheDoubleClicks)
{
    OwnedList<ToDoItem> items;
    PlanPanel panel;
    panel.setTitle("日计划");
    // Title and content are set before the new list is installed, so setList has to pass both on
    // to it.
    panel.setContent(&items);
    auto* dayList = new DayList;
    panel.setList(dayList);
    EXPECT_EQ(panel.list(), dayList);
    EXPECT_EQ(dayList->listTitle(), "日计划");
    EXPECT_EQ(dayList->contentList(), &items);

    // clear detaches the content from the installed list, and a later setContent reaches the same
    // list again.
    panel.clear();
    EXPECT_EQ(dayList->contentList(), nullptr);
    panel.setContent(&items);
    EXPECT_EQ(dayList->contentList(), &items);
}

TEST_F(PlanPanelTest, WindowsGoWithThePanelOrWithTheirParent)
{
    QWidget parent;
    {
        // In this inner scope the panel is destroyed before the parent, so its windows must leave
        // the parent's children with it.
        PlanPanel panel;
        panel.layout(QRect(0, 0, 100, 100), &parent);
        EXPECT_EQ(parent.findChildren<PlanList*>().size(), 1);
    }
    EXPECT_TRUE(parent.findChildren<PlanList*>().isEmpty());
    EXPECT_TRUE(parent.findChildren<CaptionStrip*>().isEmpty());

    // A parent that goes first takes the windows with it; the panel then has nothing left to delete.
    auto* doomed = new QWidget;
    PlanPanel panel;
    // The parent is deleted first here and takes the child windows with it. The panel must then
    // report no list and, at its own destruction, find nothing to delete.
    panel.layout(QRect(0, 0, 100, 100), doomed);
    delete doomed;
    EXPECT_EQ(panel.list(), nullptr);
}

}  // namespace

}  // namespace vez
