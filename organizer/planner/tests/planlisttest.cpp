/*
 * Tests the planner list widget and the free functions behind it: the title split that fits whole
 * characters into a width, the two-line entry geometry and its hit test, the editor caption, and
 * the widget's drawing, hover, double-click requests and line-based scrolling. Geometry tests call
 * the pure functions directly with kD. Widget tests use a fixture list titled 年计划, with a fixed
 * date source and a 300 by 200 size. They fill items_, point the list at it with setContent, and
 * then render the widget, or show it before driving the mouse. Every editRequested signal lands in
 * requests_ in the order it was emitted.
 */
#include "organizer/planner/planlist.h"

#include "organizer/tests/plannertestsupport.h"
#include "platform/core/gbktext.h"
#include "platform/gui/qttext.h"
#include "platform/gui/songtifont.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace vez {

namespace {

// Each entry spans two of these lines, so entry i starts at y = 2 * i * kD, for example entry 2 at
// 80.
constexpr int kD = 20;  // the line height: the 16-pixel device font plus 4

// Widget fixture: one list per test, sized and titled before any test body runs, with its requests
// collected.
class PlanListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list_.setTitle("年计划");
        // A fixed date keeps the request captions predictable: every caption checked below is "年计划
        // - 2024年3月5日".
        list_.setDateSource([] { return DateTimeValue(2024, 3, 5); });
        list_.resize(300, 200);
        // Requests are appended in signal order, so a test that double-clicks twice reads the
        // first click at index 0.
        QObject::connect(&list_, &PlanList::editRequested,
                         [this](const vez::ToDoEditRequest& request) { requests_.push_back(request); });
    }

    // Mouse events from QTest need an exposed window, so the hover and click tests call this
    // first; the pure rendering tests don't.
    void show()
    {
        list_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list_));
    }

    // Drawing regions below are measured against the viewport width, not the widget width.
    int width() const { return list_.viewport()->width(); }

    // Members are built in declaration order, so the test application exists before list_ is
    // constructed and outlives it.
    WithTestApplication application_;
    // Declared before list_ so the list is destroyed first, while the content it points at still
    // exists.
    OwnedList<ToDoItem> items_;
    PlanList list_;
    std::vector<vez::ToDoEditRequest> requests_;
};

// Checks properties instead of fixed offsets: the prefix fits, never ends inside a two-byte
// character, and adding the next whole character would no longer fit, so it is the longest such
// prefix.
TEST(TitleSplitTest, LongestPrefixOfWholeCharactersThatFits)
{
    testApplication();
    const QFontMetrics metrics(vez::songtiFont(12));
    // Twenty two-byte characters. The widths 100 and 101 probe the boundary where one more
    // character may or may not fit.
    const std::string twenty = "一二三四五六七八九十一二三四五六七八九十";
    struct Case {
        std::string title;
        int width;
    };
    const Case cases[] = {
        {"", 100},
        {"短标题", 200},
        {twenty, 100},
        {twenty, 101},
        {"ab中文cd中文ef中文gh中文", 60},
        {"ab中文cd中文ef中文gh中文", 61},
        {"中文", 0},
    };
    for (const Case& c : cases) {
        const std::size_t split = vez::titleSplit(c.title, c.width, metrics);
        // The split is a byte offset into the GBK title, so the prefix is cut by bytes and
        // converted for measuring.
        const QString prefix = vez::toQt(c.title.substr(0, split));
        SCOPED_TRACE(c.title + " in " + std::to_string(c.width));
        ASSERT_LE(split, c.title.size());
        EXPECT_LE(metrics.horizontalAdvance(prefix), c.width);
        // Never inside a two-byte character: the prefix converts back to the same bytes.
        EXPECT_EQ(vez::fromQt(prefix), c.title.substr(0, split));
        // Only when something is left over: the next character is measured whole. For a split of 2
        // in "ab中文…", 中 is two bytes, so next is 4.
        if (split < c.title.size()) {
            const std::size_t next = split + vez::gbkCharLength(c.title, split);
            EXPECT_GT(metrics.horizontalAdvance(vez::toQt(c.title.substr(0, next))), c.width);
        }
    }
    // Two fixed answers: a short title inside a wide width keeps all its bytes, and a zero width
    // keeps none.
    EXPECT_EQ(vez::titleSplit("短标题", 200, metrics), std::string("短标题").size());
    EXPECT_EQ(vez::titleSplit("中文", 0, metrics), 0u);
}

TEST(PlanListGeometryTest, EntriesAreTwoLinesAndTheHitTestFollowsThem)
{
    // An entry is 2 * kD high at y = 2 * index * kD. Its two text lines start at x 20 and are 20
    // narrower than the entry.
    EXPECT_EQ(vez::planEntryRect(0, kD, 280), QRect(0, 0, 280, 40));
    EXPECT_EQ(vez::planEntryRect(2, kD, 280), QRect(0, 80, 280, 40));
    EXPECT_EQ(vez::entryFirstLine(80, kD, 280), QRect(20, 80, 260, 20));
    EXPECT_EQ(vez::entrySecondLine(80, kD, 280), QRect(20, 100, 260, 20));
    // The hover band is the entry rectangle moved one pixel right and down.
    EXPECT_EQ(vez::entryHoverBand(2, kD, 280), QRect(1, 81, 280, 40));
    // The add row sits right after the last entry and is one line high: three entries end at 120.
    EXPECT_EQ(vez::addRowRect(3, kD, 280), QRect(0, 120, 280, 20));

    struct Case {
        int y;
        int count;
        int index;
    };
    // Hits cover [0, 2 * kD * count): y 119 of three entries is entry 2, y 120 is the add row and
    // gives -1, and an empty list never hits.
    const Case cases[] = {{-1, 3, -1}, {0, 3, 0}, {39, 3, 0}, {40, 3, 1}, {119, 3, 2}, {120, 3, -1}, {0, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(vez::planListHit(c.y, kD, c.count), c.index) << "y " << c.y << " of " << c.count;
}

TEST(PlanListGeometryTest, EditorCaptionNamesThePanelAndTheDate)
{
    // The caption is the panel title, " - ", and the date with no zero padding, so month 1 and day
    // 6 stay single digits.
    EXPECT_EQ(vez::editorCaption("日  志", DateTimeValue(2003, 1, 6)), "日  志 - 2003年1月6日");
}

TEST_F(PlanListTest, DrawsEntriesWrappedAndTheAddRowBelowThem)
{
    items_.push_back(makeItem("短"));
    // This title needs more than two lines. The third line must be clipped, which the empty area
    // below the add row then confirms.
    items_.push_back(makeItem("一个很长很长的标题，一行写不下，第二行还要继续写下去，直到第三行也写不完为止。"
                              "第三行的字都剪掉了，不画到别的地方去"));
    list_.setContent(&items_);
    const QImage image = renderWidget(list_);
    const int w = width();

    EXPECT_GT(darkPixels(image, QRect(20, 1, w - 21, kD)), 0) << "short title on the first line";
    EXPECT_EQ(darkPixels(image, QRect(20, kD + 1, w - 21, kD - 1)), 0) << "and nothing on the second";
    EXPECT_GT(darkPixels(image, QRect(20, 2 * kD + 1, w - 21, kD)), 0);
    EXPECT_GT(darkPixels(image, QRect(20, 3 * kD + 1, w - 21, kD - 1)), 0) << "the rest goes to the second line";
    EXPECT_EQ(darkPixels(image, QRect(1, 1, 19, 4 * kD)), 0) << "the left column stays empty";
    EXPECT_GT(darkPixels(image, QRect(1, 4 * kD + 1, w - 2, kD - 1)), 0) << "the add row follows the entries";
    EXPECT_EQ(darkPixels(image, QRect(1, 5 * kD + 1, w - 2, 200 - 5 * kD - 2)), 0);
    // The rules between entries are light grey, the one under the first line starts at the column.
    EXPECT_EQ(QColor(image.pixel(30, 2 * kD)), vez::kRuleGrey);
    // The rule at y = kD separates the two lines of entry 0. It is grey at x 30 but not at x 10,
    // left of the text column.
    EXPECT_EQ(QColor(image.pixel(30, kD)), vez::kRuleGrey);
    EXPECT_NE(QColor(image.pixel(10, kD)), vez::kRuleGrey);
}

TEST_F(PlanListTest, WithoutContentOnlyTheAddRowShows)
{
    const QImage image = renderWidget(list_);
    EXPECT_GT(darkPixels(image, QRect(1, 1, width() - 2, kD - 1)), 0);
    EXPECT_EQ(darkPixels(image, QRect(1, kD + 1, width() - 2, 200 - kD - 2)), 0);
    EXPECT_EQ(list_.hitTest(QPoint(50, 5)), -1);
}

TEST_F(PlanListTest, HoverHighlightsTheEntryUnderThePointer)
{
    items_.push_back(makeItem("第一"));
    items_.push_back(makeItem("第二"));
    list_.setContent(&items_);
    show();

    // y = 50 lies in entry 1, which spans 40 to 79.
    QTest::mouseMove(list_.viewport(), QPoint(60, 2 * kD + 10));
    EXPECT_EQ(list_.hoverIndex(), 1);
    QImage image = renderWidget(list_);
    const QRect band = vez::entryHoverBand(1, kD, width() - 2);
    // More than half the band in the hover colour shows the band is filled, not just outlined.
    EXPECT_GT(pixelsOf(image, band, vez::kHoverBlue), band.width() * band.height() / 2);
    EXPECT_GT(darkPixels(image, band), 0) << "the entry is drawn again on the band";
    EXPECT_EQ(pixelsOf(image, vez::entryHoverBand(0, kD, width() - 2).adjusted(0, 0, 0, -1), vez::kHoverBlue), 0);

    // y = 85 is the add row; hovering there reports no entry.
    QTest::mouseMove(list_.viewport(), QPoint(60, 4 * kD + 5));  // the add row
    EXPECT_EQ(list_.hoverIndex(), -1);
    QTest::mouseMove(list_.viewport(), QPoint(60, 10));
    EXPECT_EQ(list_.hoverIndex(), 0);
    // x = 0 is outside the entries even though y 10 lies in entry 0, and leaving all entries must
    // clear every hover pixel.
    QTest::mouseMove(list_.viewport(), QPoint(0, 10));  // on the border
    EXPECT_EQ(list_.hoverIndex(), -1);
    image = renderWidget(list_);
    EXPECT_EQ(pixelsOf(image, image.rect(), vez::kHoverBlue), 0);
}

TEST_F(PlanListTest, DoubleClickOpensTheEntryOrANewOne)
{
    items_.push_back(makeItem("第一"));
    items_.push_back(makeItem("第二"));
    // The detail is stored with CRLF and must reach the request unchanged.
    items_[1]->detail = "细节\r\n第二行";
    list_.setContent(&items_);
    show();

    // Two double-clicks: first on entry 1 (y 50), then on the add row (y 85). Their requests
    // arrive in that order.
    QTest::mouseDClick(list_.viewport(), Qt::LeftButton, {}, QPoint(60, 2 * kD + 10));
    QTest::mouseDClick(list_.viewport(), Qt::LeftButton, {}, QPoint(60, 4 * kD + 5));
    ASSERT_EQ(requests_.size(), 2u);

    const vez::ToDoEditRequest& edit = requests_[0];
    EXPECT_EQ(edit.ownerList, &list_);
    EXPECT_EQ(edit.docList, &items_);
    EXPECT_EQ(edit.item, items_[1].get());
    EXPECT_EQ(edit.index, 1);
    EXPECT_EQ(edit.titleText, "第二");
    EXPECT_EQ(edit.detailText, "细节\r\n第二行");
    // A plan list has no time, so its requests carry an empty time text.
    EXPECT_EQ(edit.timeText, "");
    EXPECT_EQ(edit.caption, "年计划 - 2024年3月5日");

    // The add-row request still names the document list, so the editor knows where a new entry
    // goes, but it has no item and index -1.
    const vez::ToDoEditRequest& added = requests_[1];
    EXPECT_EQ(added.docList, &items_);
    EXPECT_EQ(added.item, nullptr);
    EXPECT_EQ(added.index, -1);
    EXPECT_EQ(added.titleText, "");
    EXPECT_EQ(added.caption, "年计划 - 2024年3月5日");
}

TEST_F(PlanListTest, DoubleClickWithoutAListAsksForANewEntry)
{
    show();
    // With no entries y = 5 falls on the add row, which still asks for a new entry.
    QTest::mouseDClick(list_.viewport(), Qt::LeftButton, {}, QPoint(60, 5));
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].docList, nullptr);
    EXPECT_EQ(requests_[0].item, nullptr);
    EXPECT_EQ(requests_[0].index, -1);
    EXPECT_EQ(requests_[0].caption, "年计划 - 2024年3月5日");
}

TEST_F(PlanListTest, ScrollsByLinesUntilTheLastPageShows)
{
    for (int i = 0; i < 10; ++i)
        items_.push_back(makeItem("条目"));
    list_.setContent(&items_);
    show();
    list_.updateScrollBar();
    // Scrolling counts in lines: ten entries are 20 lines, and the page is the number of whole
    // lines the viewport shows.
    const int page = list_.viewport()->height() / kD;
    EXPECT_EQ(list_.scrollMaximum(), 20);
    EXPECT_EQ(list_.scrollPage(), page);

    // Scrolling up at the top stays at 0.
    list_.onScroll(vez::ScrollCode::LineUp, 0);
    EXPECT_EQ(list_.scrollOffsetY(), 0) << "nothing above the top";
    for (int i = 0; i < 40; ++i)
        list_.onScroll(vez::ScrollCode::LineDown, 0);
    const int last = 20 - page + 1;
    EXPECT_EQ(list_.scrollPosition(), last);
    // The offset is the position in lines times kD, negated, because the content moves up.
    EXPECT_EQ(list_.scrollOffsetY(), -last * kD);
    // The hit test works in list coordinates: the top of the window now shows line `last`.
    EXPECT_EQ(list_.hitTest(QPoint(60, 5)), last / 2);

    list_.onScroll(vez::ScrollCode::ThumbPosition, 4);
    EXPECT_EQ(list_.scrollOffsetY(), -4 * kD);
    EXPECT_EQ(list_.hitTest(QPoint(60, 5)), 2);
    // Entry 2 is now at the top of the window, and every entry the window shows is drawn.
    const QImage image = renderWidget(list_);
    // Step by one entry (2 * kD) and check each first line that fits whole in the viewport has
    // text.
    for (int y = 0; y + kD <= list_.viewport()->height(); y += 2 * kD)
        EXPECT_GT(darkPixels(image, QRect(20, y + 1, width() - 21, kD - 1)), 0) << "entry at " << y;

    // Pointed at a short list the view goes back to where the bar can be.
    OwnedList<ToDoItem> one;
    one.push_back(makeItem("一"));
    // Ten lines of content shrink to three, so the stored position is now past the end.
    // updateScrollBar must pull the offset back to 0.
    list_.setContent(&one);
    list_.updateScrollBar();
    EXPECT_EQ(list_.scrollOffsetY(), 0);
    EXPECT_EQ(list_.hitTest(QPoint(60, 5)), 0);
}

}  // namespace

}  // namespace vez
