/*
 * Checks the day list in two ways: the free geometry functions (hit test, half-row and hour-box
 * rectangles, timetable top, which items are timed), with worked pixel numbers, and a DayList
 * widget that is rendered, double-clicked, hovered and scrolled. The fixture gives the list a
 * title and a fixed date so that edit captions are predictable, and it records every editRequested
 * signal. All positions follow one layout with lines kD high: untimed entries two lines each from
 * y 0, then the add row, a five-pixel gap, and 48 half-hour rows, where row 2·hour is :00 and
 * 2·hour+1 is the lower half. The opening tests install their own clock to fix the current hour,
 * and remove it before they end.
 */
#include "organizer/planner/daylist.h"

#include "organizer/tests/plannertestsupport.h"
#include "platform/core/fakeclock.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace vez {

namespace {

// The line height the list is expected to use; every expected y below is built from it.
constexpr int kD = 20;

class DayListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list_.setTitle("日计划");
        list_.setDateSource([] { return DateTimeValue(2024, 3, 5); });
        // Tall enough for the whole timetable below a few untimed entries.
        list_.resize(360, 1200);
        QObject::connect(&list_, &PlanList::editRequested,
                         [this](const vez::ToDoEditRequest& request) { requests_.push_back(request); });
    }

    void show()
    {
        list_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list_));
    }

    // The viewport width less its two one-pixel border columns.
    int right() const { return list_.viewport()->width() - 2; }

    // The point in the middle of the title column of half-row `row`, below `untimed` entries.
    QPoint inRow(int row, int untimed, int x = 100) const
    {
        return QPoint(x, vez::halfRowRect(row, untimed, kD, right()).center().y());
    }

    vez::ToDoEditRequest doubleClick(const QPoint& point)
    {
        requests_.clear();
        QTest::mouseDClick(list_.viewport(), Qt::LeftButton, {}, point);
        // A double click must give exactly one request; an empty request is returned when none
        // came, so the checks that follow fail instead of calling back() on an empty vector.
        EXPECT_EQ(requests_.size(), 1u);
        return requests_.empty() ? vez::ToDoEditRequest{} : requests_.back();
    }

    // Members are built in order and destroyed in reverse: the application exists before the list
    // and outlives it, and items_ outlives the list that points at it without owning it.
    WithTestApplication application_;
    OwnedList<ToDoItem> items_;
    DayList list_;
    std::vector<vez::ToDoEditRequest> requests_;
};

TEST(DayListGeometryTest, HitTestNamesEntriesAndHalfHourRows)
{
    using Slot = vez::TimeSlot;
    struct Case {
        int y;
        int untimed;
        int index;
        std::optional<Slot> slot;
    };
    // With no untimed entries the timetable starts under the add row (y 0 to kD-1) and a
    // five-pixel gap, at 25; with two entries it starts at 2·2·kD + kD + 5 = 105.
    const int top0 = kD + 5;               // the timetable under the add row alone
    const int top2 = 2 * kD * 2 + kD + 5;  // under two entries and the add row
    // Row indices count the untimed entries first: top0 + 17·kD is half-row 17 (8:30) with index
    // 17, while below two entries the same row has index 19; top0 + 48·kD is past row 47 and hits
    // nothing.
    const Case cases[] = {
        {-1, 0, -1, {}},
        {0, 0, -1, {}},       // the add row
        {kD + 4, 0, -1, {}},  // the gap above the timetable
        {top0, 0, 0, Slot{0, 0}},
        {top0 + 16 * kD, 0, 16, Slot{8, 0}},
        {top0 + 17 * kD - 1, 0, 16, Slot{8, 0}},
        {top0 + 17 * kD, 0, 17, Slot{8, 30}},
        {top0 + 48 * kD - 1, 0, 47, Slot{23, 30}},
        {top0 + 48 * kD, 0, -1, {}},
        {0, 2, 0, {}},
        {4 * kD - 1, 2, 1, {}},
        {4 * kD, 2, -1, {}},      // the add row
        {5 * kD + 2, 2, -1, {}},  // the gap: no row, whatever the number of entries
        {top2, 2, 2, Slot{0, 0}},
        {top2 + 17 * kD, 2, 2 + 17, Slot{8, 30}},
    };
    for (const Case& c : cases) {
        const vez::DayListHit hit = vez::dayListHit(c.y, kD, c.untimed);
        EXPECT_EQ(hit.index, c.index) << "y " << c.y << " below " << c.untimed;
        EXPECT_EQ(hit.slot, c.slot) << "y " << c.y << " below " << c.untimed;
    }
}

TEST(DayListGeometryTest, TimedTitlesGoToTheHalfOfTheirHour)
{
    const int right = 300;
    // The 40 pixels taken off the left are the hour-box column, so the title part of row 16 is 260
    // wide at y 25 + 16·20 = 345.
    const QRect upper8 = vez::halfRowRect(16, 0, kD, right).adjusted(40, 0, 0, 0);
    const QRect lower8 = vez::halfRowRect(17, 0, kD, right).adjusted(40, 0, 0, 0);
    EXPECT_EQ(upper8, QRect(40, 25 + 320, 260, 20));
    EXPECT_EQ(vez::timedTitleRect(8, 0, 0, kD, right), upper8);
    // Only minute 0 takes the upper half; any other minute, including -1 for none, is written in
    // the lower half.
    for (int minute : {30, 15, 59, -1})
        EXPECT_EQ(vez::timedTitleRect(8, minute, 0, kD, right), lower8) << minute;
    // Each untimed entry pushes the timetable down two lines.
    EXPECT_EQ(vez::timetableTop(0, kD), 25);
    EXPECT_EQ(vez::timetableTop(3, kD), 25 + 6 * kD);
    EXPECT_EQ(vez::hourRowRect(8, 3, kD, right), QRect(0, 25 + 6 * kD + 16 * kD, 300, 40));
    // The hover band starts one pixel below its row's top and leaves out the hour column.
    EXPECT_EQ(vez::slotHoverBand(17, 0, kD, right), QRect(40, 25 + 340 + 1, 260, 20));
    // Times read as a clock shows them: two-digit minutes.
    EXPECT_EQ(vez::slotTimeText({8, 0}), "8:00");
    EXPECT_EQ(vez::slotTimeText({8, 30}), "8:30");
    EXPECT_EQ(vez::slotTimeText({17, 0}), "17:00");
    EXPECT_EQ(vez::slotTimeText({0, 0}), "0:00");
}

TEST(DayListGeometryTest, ItemsWithoutATimetableHourStayWithTheUntimedEntries)
{
    struct Case {
        DateTimeValue time;
        bool timed;
    };
    // An item is timed only with an hour from 0 to 23; the minute may be missing, while a date
    // alone or hour 24 keeps it with the untimed entries.
    const Case cases[] = {
        {DateTimeValue(), false},
        {DateTimeValue(-1, -1, -1, 8, 30), true},
        {DateTimeValue(-1, -1, -1, 0, 0), true},
        {DateTimeValue(-1, -1, -1, 23, -1), true},
        {DateTimeValue(2024, 3, 5), false},  // a date but no hour: no row to show it in
        {DateTimeValue(-1, -1, -1, 24, 0), false},
    };
    for (const Case& c : cases) {
        ToDoItem item;
        item.time = c.time;
        EXPECT_EQ(vez::isTimetableItem(item), c.timed) << c.time.ToText();
    }
}

TEST_F(DayListTest, TimedItemsAreWrittenInTheirHalfRow)
{
    items_.push_back(makeItem("八点", 8, 0));
    items_.push_back(makeItem("十点半", 10, 30));
    items_.push_back(makeItem("十一点一刻", 11, 15));
    list_.setContent(&items_);
    const QImage image = renderWidget(list_);
    // Each row is trimmed by 41 pixels on the left and one at top and bottom, so only the title
    // column inside the row is measured.
    const auto inkIn = [&](int row) {
        return darkPixels(image, vez::halfRowRect(row, 0, kD, right()).adjusted(41, 1, 0, -1));
    };
    // 8:00 is half-row 16, 10:30 is row 21 and 11:15 is row 23 (2·11 + 1); every other row must
    // stay empty.
    EXPECT_GT(inkIn(16), 0);
    EXPECT_EQ(inkIn(17), 0);
    EXPECT_EQ(inkIn(20), 0);
    EXPECT_GT(inkIn(21), 0);
    EXPECT_EQ(inkIn(22), 0);
    EXPECT_GT(inkIn(23), 0) << "minute 15 is written in the lower half";
    for (int row = 0; row < 48; ++row) {
        if (row != 16 && row != 21 && row != 23) {
            EXPECT_EQ(inkIn(row), 0) << row;
        }
    }

    // The hour box: grey, the hour number in its left half, "00" in the right half's upper line.
    const QRect box = vez::hourRowRect(8, 0, kD, right()).adjusted(0, 1, 0, -1);
    EXPECT_EQ(QColor(image.pixel(2, box.top() + 2)), vez::kHourBoxGrey);
    EXPECT_GT(darkPixels(image, QRect(1, box.top(), 17, box.height())), 0);
    EXPECT_GT(darkPixels(image, QRect(19, box.top(), 16, kD - 1)), 0);
    EXPECT_EQ(darkPixels(image, QRect(19, box.top() + kD + 1, 16, kD - 2)), 0);
    EXPECT_GT(darkPixels(image, QRect(1, 1, right(), kD - 1)), 0) << "the untimed add row";
}

TEST_F(DayListTest, UntimedItemsPushTheTimetableDown)
{
    // The first grey pixel in column 2 is the top of the first hour box, that is, the timetable
    // top.
    const auto firstGreyRow = [&] {
        const QImage image = renderWidget(list_);
        for (int y = 0; y < image.height(); ++y)
            if (QColor(image.pixel(2, y)) == vez::kHourBoxGrey)
                return y;
        return -1;
    };
    list_.setContent(&items_);
    const int bare = firstGreyRow();
    EXPECT_EQ(bare, kD + 5);
    // Items pushed after setContent show at the next render, because the list holds a pointer to
    // items_.
    items_.push_back(makeItem("无时间一"));
    items_.push_back(makeItem("八点", 8, 0));
    items_.push_back(makeItem("无时间二"));
    EXPECT_EQ(firstGreyRow(), bare + 4 * kD) << "two untimed items, two lines each; the timed one takes none";
}

TEST_F(DayListTest, DoubleClickOnTimetableRows)
{
    items_.push_back(makeItem("无时间", -1, -1));
    items_.push_back(makeItem("八点", 8, 0));
    items_.push_back(makeItem("八点一刻", 8, 15));
    items_.push_back(makeItem("九点半", 9, 30));
    items_[3]->detail = "开会";
    list_.setContent(&items_);
    show();
    // One untimed entry ahead of the timetable moves every half row down two lines.
    const int n = 1;

    struct Case {
        QPoint point;
        const char* time;
        int index;  // position in the document list, -1 for a new entry
    };
    const Case cases[] = {
        {inRow(16, n), "8:00", 1},
        {inRow(17, n), "8:30", -1},  // 8:15 is shown there, but the row stands for 8:30 exactly
        {inRow(19, n), "9:30", 3},
        {inRow(19, n, 10), "9:30", 3},       // the hour box column belongs to the row
        {inRow(20, n, 10), "10:00", -1},     // an empty row prefills its time
        {QPoint(100, kD), "", 0},            // the untimed entry, by its position in the whole list
        {QPoint(100, 2 * kD + 10), "", -1},  // the untimed add row
    };
    for (const Case& c : cases) {
        const vez::ToDoEditRequest request = doubleClick(c.point);
        SCOPED_TRACE(std::string("time ") + c.time);
        EXPECT_EQ(request.ownerList, &list_);
        EXPECT_EQ(request.docList, &items_);
        EXPECT_EQ(request.timeText, c.time);
        EXPECT_EQ(request.index, c.index);
        EXPECT_EQ(request.item, c.index < 0 ? nullptr : items_[c.index].get());
        EXPECT_EQ(request.titleText, c.index < 0 ? std::string() : items_[c.index]->title);
        EXPECT_EQ(request.detailText, c.index < 0 ? std::string() : items_[c.index]->detail);
        EXPECT_EQ(request.caption, "日计划 - 2024年3月5日");
    }
}

TEST_F(DayListTest, DayWithoutAPlanStillOffersItsTimetable)
{
    show();
    // Without setContent the document list is null, yet a half row still asks for a new entry at
    // its own time.
    const vez::ToDoEditRequest request = doubleClick(inRow(17, 0));
    EXPECT_EQ(request.docList, nullptr);
    EXPECT_EQ(request.index, -1);
    EXPECT_EQ(request.timeText, "8:30");
}

TEST_F(DayListTest, HoverOverARowShowsTheItemAtExactlyThatTime)
{
    items_.push_back(makeItem("八点半", 8, 30));
    items_.push_back(makeItem("九点一刻", 9, 15));
    list_.setContent(&items_);
    show();

    QTest::mouseMove(list_.viewport(), inRow(17, 0));
    EXPECT_EQ(list_.hoverIndex(), 17);
    ASSERT_TRUE(list_.hoveredSlot().has_value());
    EXPECT_EQ(*list_.hoveredSlot(), (vez::TimeSlot{8, 30}));
    QImage image = renderWidget(list_);
    QRect band = vez::slotHoverBand(17, 0, kD, right());
    // More than half the band must be blue, since the title drawn over it covers part of it.
    EXPECT_GT(pixelsOf(image, band, vez::kHoverBlue), band.width() * band.height() / 2);
    EXPECT_GT(darkPixels(image, band), 0) << "the 8:30 title over the band";
    EXPECT_EQ(pixelsOf(image, QRect(1, band.top(), 39, kD), vez::kHoverBlue), 0) << "the hour column stays";

    QTest::mouseMove(list_.viewport(), inRow(19, 0));
    image = renderWidget(list_);
    band = vez::slotHoverBand(19, 0, kD, right());
    EXPECT_GT(pixelsOf(image, band, vez::kHoverBlue), band.width() * band.height() / 2);
    EXPECT_EQ(darkPixels(image, band), 0) << "9:15 is no exact match for the 9:30 row";
    EXPECT_EQ(pixelsOf(image, vez::slotHoverBand(17, 0, kD, right()), vez::kHoverBlue), 0);

    QTest::mouseMove(list_.viewport(), QPoint(100, 5));  // the add row
    EXPECT_EQ(list_.hoverIndex(), -1);
    EXPECT_FALSE(list_.hoveredSlot().has_value());
}

TEST_F(DayListTest, ScrolledTimetableShowsTheRowsInTheWindow)
{
    items_.push_back(makeItem("八点", 8, 0));
    list_.setContent(&items_);
    list_.resize(360, 200);
    list_.updateScrollBar();
    // Scroll so that the 8 o'clock row is at the top: its top is one line and five pixels below line 16.
    list_.onScroll(vez::ScrollCode::ThumbPosition, 17);
    // Scroll positions count lines: row 16 lies at 25 + 320 in the list, and 17 lines (340 pixels)
    // scrolled off put it at y 5 in the window, where hitTest at y 7 must still name row 16.
    const int rowTop = vez::timetableTop(0, kD) + 16 * kD - 17 * kD;
    EXPECT_EQ(list_.hitTest(QPoint(100, rowTop + 2)), 16);
    const QImage image = renderWidget(list_);
    EXPECT_GT(darkPixels(image, QRect(41, rowTop + 1, right() - 41, kD - 1)), 0);
    EXPECT_EQ(QColor(image.pixel(2, rowTop + 2 * kD + 2)), vez::kHourBoxGrey) << "the 9 o'clock box below it";
}

TEST_F(DayListTest, ScrollRangeCountsEveryItemAndTheTimetable)
{
    items_.push_back(makeItem("无时间"));
    items_.push_back(makeItem("八点", 8, 0));
    list_.setContent(&items_);
    list_.resize(360, 200);
    list_.updateScrollBar();
    // Two lines for each of the two items, the timed one included, plus 49 for the timetable; the
    // page is the number of whole lines in the viewport.
    EXPECT_EQ(list_.scrollMaximum(), 2 * 2 + 49);
    EXPECT_EQ(list_.scrollPage(), list_.viewport()->height() / kD);
}

// Where a day opens: a short panel (about four hours of timetable) painted for the first time on a date.
TEST(DayListOpeningTest, OpensWhereTheDayIs)
{
    WithTestApplication application;
    // The installed clock fixes the current hour at 10 for every case.
    vez::FakeClock clock(2024, 3, 13, 10, 20);
    vez::LocalClock::install(&clock);
    struct Timed {
        int hour, minute;
    };
    struct Case {
        const char* what;
        DateTimeValue date;
        int untimed;
        std::vector<Timed> timed;
        int hourInView;  // -1: not scrolled at all
    };
    const DateTimeValue today(2024, 3, 13);
    const DateTimeValue other(2024, 3, 5);
    // The first timed entry is the earliest, not the first pushed: 8:30 beats 15:00, and 14:30
    // beats 16:00; today opens at the later of the current hour and that entry. In the 1:30 case,
    // hour 1's box begins at 65 + 2·40 = 145, within the first 200 pixels, so the list stays at
    // the top.
    const Case cases[] = {
        {"today without entries: the current hour", today, 0, {}, 10},
        {"today: the current hour when the first entry is earlier", today, 1, {{15, 0}, {8, 30}}, 10},
        {"today: the first entry when it is later", today, 2, {{16, 0}, {14, 30}}, 14},
        {"another date: its first timed entry", other, 0, {{16, 0}, {9, 30}}, 9},
        {"another date below untimed entries", other, 3, {{7, 0}}, 7},
        {"another date without timed entries stays at the top", other, 2, {}, -1},
        {"an early hour already in view keeps the untimed entries in view", other, 1, {{1, 30}}, -1},
        {"the last hour", other, 0, {{23, 30}}, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnedList<ToDoItem> items;
        for (int i = 0; i < c.untimed; ++i)
            items.push_back(makeItem("无时间"));
        for (const Timed& t : c.timed)
            items.push_back(makeItem("有时间", t.hour, t.minute));
        DayList list;
        list.setDateSource([&c] { return c.date; });
        list.setContent(&items);
        list.resize(360, 200);
        // The first paint on a date is where the opening line is chosen, so the scroll position is
        // read only after rendering.
        const QImage image = renderWidget(list);
        // The view height leaves out the two border rows; shownTop turns the line position into
        // pixels.
        const int viewHeight = list.viewport()->height() - 2;
        const int shownTop = list.scrollPosition() * kD;
        if (c.hourInView < 0) {
            EXPECT_EQ(list.scrollPosition(), 0);
            continue;
        }
        const QRect hour = vez::hourRowRect(c.hourInView, c.untimed, kD, 300);
        EXPECT_GE(hour.top(), shownTop);
        EXPECT_LE(hour.top() + hour.height(), shownTop + viewHeight);
        // Its grey hour box is painted where the row shows.
        EXPECT_EQ(QColor(image.pixel(3, hour.top() - shownTop + 3)), vez::kHourBoxGrey);
    }
    // The clock is removed so that no later test keeps it.
    vez::LocalClock::install(nullptr);
}

// The opening place is chosen once per date: the user's scrolling and a change to the same day's entries
// keep the list where it is; another date opens anew.
TEST(DayListOpeningTest, StaysWhereTheUserScrolledUntilTheDateChanges)
{
    WithTestApplication application;
    vez::FakeClock clock(2024, 3, 13, 18, 0);
    vez::LocalClock::install(&clock);
    DateTimeValue date(2024, 3, 13);
    OwnedList<ToDoItem> items;
    DayList list;
    list.setDateSource([&date] { return date; });
    list.setContent(&items);
    list.resize(360, 200);
    renderWidget(list);
    const int opened = list.scrollPosition();
    // At 18:00 with no entries the day opens on hour 18, which lies below the top.
    EXPECT_GT(opened, 0);

    list.onScroll(vez::ScrollCode::ThumbPosition, 3);
    items.push_back(makeItem("新的", 9, 0));
    renderWidget(list);
    EXPECT_EQ(list.scrollPosition(), 3);

    date = DateTimeValue(2024, 3, 14);
    OwnedList<ToDoItem> nextDay;
    nextDay.push_back(makeItem("早", 6, 0));
    list.setContent(&nextDay);
    renderWidget(list);
    // The next date has one entry at 6:00, half-row 12 (2·6), and no untimed entries, so it opens
    // where timetableOpeningLine puts that row for the current view height.
    EXPECT_EQ(list.scrollPosition(), vez::timetableOpeningLine(12, 0, kD, list.viewport()->height() - 2));

    date = DateTimeValue(2024, 3, 13);
    list.setContent(&items);
    renderWidget(list);
    EXPECT_EQ(list.scrollPosition(), opened);
    vez::LocalClock::install(nullptr);
}

}  // namespace

}  // namespace vez
