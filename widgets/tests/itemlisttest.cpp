#include "widgets/itemlist.h"

#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vez {

namespace {

// A list that notes, each time it lights a row, whether its neighbour still showed a highlight.
class WatchedList : public ItemList {
public:
    using ItemList::ItemList;
    using ItemList::scrollY;

    ItemList* neighbour = nullptr;
    bool neighbourLitWhenHovered = false;

    void onHover(const QPoint& point) override
    {
        if (neighbour && neighbour->hoverIndex() >= 0)
            neighbourLitWhenHovered = true;
        ItemList::onHover(point);
    }
};

// The parent of the lists: counts the moves its lists send it to drop its own hover. Like every window that
// keeps a hover of its own, it follows the pointer.
class ListParent : public QWidget {
public:
    ListParent() { setMouseTracking(true); }
    int awayMoves = 0;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->position().toPoint() == QPoint(-1, -1))
            ++awayMoves;
    }
};

WatchedList* addList(QWidget* parent, const QRect& geometry, int rowCount)
{
    auto* list = new WatchedList(parent);
    list->setGeometry(geometry);
    for (int i = 0; i < rowCount; ++i)
        list->addString("第" + std::to_string(i) + "行");
    return list;
}

struct TwoLists {
    TwoLists()
    {
        parent.resize(400, 200);
        a = addList(&parent, QRect(10, 10, 100, 100), 4);
        b = addList(&parent, QRect(120, 10, 100, 100), 4);
        b->neighbour = a;
        parent.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    QApplication& app = testApplication();
    ListParent parent;
    WatchedList* a;
    WatchedList* b;
};

}  // namespace

TEST(ItemListHover, LeavingForAnotherListClearsTheFirstBeforeTheSecondLights)
{
    TwoLists lists;
    ASSERT_EQ(lists.a->lineHeight(), 20);  // the 16-pixel device font plus 4

    movePointer(lists.a->viewport(), QPoint(20, 25));
    EXPECT_EQ(lists.a->hoverIndex(), 1);
    EXPECT_EQ(ItemList::trackedList(), lists.a);
    EXPECT_TRUE(ItemList::trackingInstalled());
    EXPECT_GE(lists.parent.awayMoves, 1);

    movePointer(lists.b->viewport(), QPoint(20, 5));
    EXPECT_EQ(lists.a->hoverIndex(), -1);
    EXPECT_EQ(lists.b->hoverIndex(), 0);
    EXPECT_FALSE(lists.b->neighbourLitWhenHovered);
    EXPECT_EQ(ItemList::trackedList(), lists.b);

    // Out over the parent: the highlight goes and the watcher is removed.
    movePointer(&lists.parent, QPoint(300, 150));
    EXPECT_EQ(lists.b->hoverIndex(), -1);
    EXPECT_EQ(ItemList::trackedList(), nullptr);
    EXPECT_FALSE(ItemList::trackingInstalled());
}

TEST(ItemListHover, ClosingATrackedListRemovesTheWatcherOnTheNextMouseEvent)
{
    TwoLists lists;
    movePointer(lists.a->viewport(), QPoint(20, 45));
    ASSERT_EQ(ItemList::trackedList(), lists.a);
    delete lists.a;
    EXPECT_TRUE(ItemList::trackingInstalled());
    movePointer(&lists.parent, QPoint(30, 30));
    EXPECT_FALSE(ItemList::trackingInstalled());
    EXPECT_EQ(ItemList::trackedList(), nullptr);
}

TEST(ItemListHover, RowsUnderThePointerAndDoubleClicks)
{
    TwoLists lists;
    QSignalSpy doubleClicks(lists.a, &ItemList::rowDoubleClicked);
    // QTest's widget double click leaves its button down; each is let go, so later pointer moves carry none.
    QTest::mouseDClick(lists.a->viewport(), Qt::LeftButton, {}, QPoint(30, 65));
    QTest::mouseRelease(lists.a->viewport(), Qt::LeftButton, {}, QPoint(30, 65));
    QTest::mouseDClick(lists.a->viewport(), Qt::LeftButton, {}, QPoint(30, 95));  // below the four rows
    QTest::mouseRelease(lists.a->viewport(), Qt::LeftButton, {}, QPoint(30, 95));
    ASSERT_EQ(doubleClicks.count(), 2);
    EXPECT_EQ(doubleClicks[0][0].toInt(), 3);
    EXPECT_EQ(doubleClicks[1][0].toInt(), -1);
}

TEST(ItemListScroll, LinesStopAtTheTopAndAtTheLastPage)
{
    testApplication();
    WatchedList list;
    list.resize(100, 60);
    for (int i = 0; i < 10; ++i)
        list.addString("行");
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list.setScrollInfo(10, 3);
    QScrollBar* bar = list.verticalScrollBar();
    const int d = list.lineHeight();

    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(list.scrollY, 0);
    EXPECT_EQ(list.scrollPosition(), 0);

    for (int i = 0; i < 20; ++i)
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Down only while maximum >= position + page: the last step goes from 7 to 8.
    EXPECT_EQ(list.scrollPosition(), 8);
    EXPECT_EQ(list.scrollY, -8 * d);
    EXPECT_EQ(list.hitTest(QPoint(5, 5)), 8);

    // Paging is not one of the list's codes: nothing moves.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(list.scrollPosition(), 8);
    EXPECT_EQ(list.scrollY, -8 * d);

    // The thumb let go at row 2.
    bar->setSliderDown(true);
    bar->setSliderPosition(2);
    EXPECT_EQ(list.scrollY, -8 * d);  // dragging alone does not scroll
    bar->setSliderDown(false);
    EXPECT_EQ(list.scrollPosition(), 2);
    EXPECT_EQ(list.scrollY, -2 * d);
    EXPECT_EQ(list.hitTest(QPoint(5, 5)), 2);
    EXPECT_EQ(list.hitTest(QPoint(5, 5 + d)), 3);

    for (int i = 0; i < 5; ++i)
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(list.scrollY, 0);
    EXPECT_EQ(list.scrollPosition(), 0);
}

TEST(ItemListDraw, BackgroundWithAndWithoutBorder)
{
    testApplication();
    ItemList list;
    list.resize(80, 50);
    list.setBackColor(QColor(255, 255, 204));
    QImage image = renderWidget(list);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(79, 49), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(40, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 255, 204));
    EXPECT_EQ(image.pixelColor(78, 48), QColor(255, 255, 204));

    list.setBordered(false);
    image = renderWidget(list);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 204));
    EXPECT_EQ(image.pixelColor(79, 49), QColor(255, 255, 204));
}

TEST(ItemListDraw, HoveredRowIsHighlighted)
{
    TwoLists lists;
    movePointer(lists.a->viewport(), QPoint(20, 45));
    ASSERT_EQ(lists.a->hoverIndex(), 2);
    const QImage image = renderWidget(*lists.a);
    // Row 2 spans logical y 40 to 60, drawn one pixel in from the border.
    EXPECT_EQ(image.pixelColor(90, 41 + 1), QColor(0, 0, 238));
    EXPECT_EQ(image.pixelColor(90, 20), QColor(Qt::white));
    movePointer(&lists.parent, QPoint(300, 150));
}

}  // namespace vez
