/*
 * Exercises the pop-up choice boxes in two ways: first the plain helpers that split entry text,
 * read numbers, lay out rows and cells and map points to entries, then live number and text boxes
 * opened over a window that counts clicks. Each live test opens its box with openBox at (400, 50),
 * to the right of the 300-pixel owner, so clicks at (150, 150) land outside the box. It drives the
 * box with pointer events or scroll-bar actions, then runs flushDeletes so boxes that closed
 * themselves are destroyed and their QPointers read null. PopupStack is checked as the shared
 * record of the open boxes and of whether outside clicks are still watched.
 */
#include "widgets/czrpopbox.h"

#include "platform/gui/qttext.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"
#include "widgets/numberpopbox.h"
#include "widgets/popupstack.h"
#include "widgets/textpopbox.h"
#include "widgets/widgetmessages.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vez {

using Entries = std::vector<std::string>;

namespace {

// Joins format applied to each number from from to to inclusive; with "%2d\n" and 1 to 12 it gives
// " 1\n 2\n ... 12\n", the padded month entries. Each item must fit the 16-byte buffer, or
// snprintf cuts it short.
std::string numberItems(int from, int to, const char* format)
{
    std::string text;
    char item[16];
    for (int i = from; i <= to; ++i) {
        std::snprintf(item, sizeof item, format, i);
        text += item;
    }
    return text;
}

// A window under the box that counts the clicks reaching it.
class ClickTarget : public QWidget {
public:
    // Shows itself at 300 x 300 and waits until exposed, so synthetic clicks reach it and a box
    // placed at x 400 sits clear of it.
    ClickTarget()
    {
        setGeometry(0, 0, 300, 300);
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }
    // These grow only for events that get past an open box; outside-click tests expect them to
    // stay at 0 when the box swallows the click.
    int presses = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// Creates a Box owned by owner, places it at (400, 50) and shows it with the given command, entry
// text, column count, width and height. It waits for exposure so pointer events hit a mapped
// window. The box deletes itself on closing, so callers that check this hold the returned pointer
// in a QPointer.
template <typename Box>
Box* openBox(QWidget* owner, int command, const std::string& text, int columns, int width, int height)
{
    auto* box = new Box(owner);
    box->move(400, 50);
    box->show(command, text, columns, true, width, height);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
    return box;
}

// Runs pending deleteLater deletions at once, without an event loop, so QPointer checks and
// PopupStack::top treat boxes that closed themselves as gone.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

TEST(PopBoxText, SplitsAtLineFeeds)
{
    // A final line feed ends the last entry without adding an empty one, so "a\n" gives one entry
    // and "" gives none, while "\n" is a single empty entry; blank lines in between and leading
    // spaces are kept.
    const std::pair<const char*, Entries> cases[] = {
        {"a\n", {"a"}}, {"a\n\nb", {"a", "", "b"}}, {"", {}},
        {"\n", {""}},   {"男\n女\n", {"男", "女"}}, {" 1\n 2\n12", {" 1", " 2", "12"}},
    };
    for (const auto& [text, entries] : cases)
        EXPECT_EQ(vez::splitPopBoxText(text), entries) << text;
}

TEST(PopBoxText, ReadsEntriesAsAtoiDoes)
{
    // Leading spaces are skipped and reading stops at the first non-digit, so "2004年" gives 2004
    // and text with no digits gives 0; a value past int's range is clamped to 2147483647.
    EXPECT_EQ(vez::readDecimal(" 5"), 5);
    EXPECT_EQ(vez::readDecimal("12"), 12);
    EXPECT_EQ(vez::readDecimal("2004年"), 2004);
    EXPECT_EQ(vez::readDecimal("男"), 0);
    EXPECT_EQ(vez::readDecimal(""), 0);
    EXPECT_EQ(vez::readDecimal("-3"), -3);
    EXPECT_EQ(vez::readDecimal("99999999999999999999"), 2147483647);
}

TEST(PopBoxLayout, RowsScrollBarAndCells)
{
    struct Case {
        const char* what;
        int entries, columns, width, height;
        int rows, visibleRows;
        bool scrollBar;
        int cellWidth;
    };
    // Rows are the entries divided by the columns, rounded up. The visible rows are the height
    // less 5 pixels top and bottom, divided by the 16-pixel row height. A bar appears only when
    // the rows outnumber the visible rows. Year chooser: 150 / 5 = 30 rows and (200 - 10) / 16 =
    // 11 visible, so a bar; cells are (240 - 10 - 20) / 5 = 42 wide, 20 being what the bar takes
    // here. Twelve entries in one column need 12 rows, one more than fit, which brings the bar and
    // narrows the cell from 230 to 210; zero columns acts as one.
    const Case cases[] = {
        {"year chooser", 150, 5, 240, 200, 30, 11, true, 42},     {"month chooser", 12, 3, 100, 100, 4, 5, false, 30},
        {"a field's list", 7, 1, 240, 200, 7, 11, false, 230},    {"exactly full", 11, 1, 240, 200, 11, 11, false, 230},
        {"one row too many", 12, 1, 240, 200, 12, 11, true, 210}, {"no columns given", 3, 0, 100, 100, 3, 5, false, 90},
    };
    for (const Case& c : cases) {
        const vez::PopBoxLayout layout = vez::popBoxLayout(c.entries, c.columns, c.width, c.height, 16);
        EXPECT_EQ(layout.rows, c.rows) << c.what;
        EXPECT_EQ(layout.visibleRows, c.visibleRows) << c.what;
        EXPECT_EQ(layout.scrollBar, c.scrollBar) << c.what;
        EXPECT_EQ(layout.cellWidth, c.cellWidth) << c.what;
    }

    const vez::PopBoxLayout years = vez::popBoxLayout(150, 5, 240, 200, 16);
    // Cells are offset by the first visible row: entry 103 is row 20, column 3, so with row 20
    // first it sits at x 5 + 3 * 42 = 131, y 5; entry 107 is row 21, column 2, at x 89, y 21.
    EXPECT_EQ(vez::popBoxCell(years, 0, 0), QRect(5, 5, 42, 16));
    EXPECT_EQ(vez::popBoxCell(years, 103, 20), QRect(131, 5, 42, 16));
    EXPECT_EQ(vez::popBoxCell(years, 107, 20), QRect(89, 21, 42, 16));
    EXPECT_EQ(vez::popBoxEntryAt(years, 150, 20, QPoint(131, 5)), 103);
    // The reverse mapping: (130, 20) is column (130 - 5) / 42 = 2 and row (20 - 5) / 16 = 0, which
    // with row 20 first is entry 20 * 5 + 2 = 102.
    EXPECT_EQ(vez::popBoxEntryAt(years, 150, 20, QPoint(130, 20)), 102);
    EXPECT_EQ(vez::popBoxEntryAt(years, 150, 0, QPoint(4, 10)), -1);    // the margin
    // x 215 gives (215 - 5) / 42 = 5, a sixth column that does not exist.
    EXPECT_EQ(vez::popBoxEntryAt(years, 150, 0, QPoint(215, 10)), -1);  // right of the fifth column
    // The partly shown row under the visible ones still answers.
    EXPECT_EQ(vez::popBoxEntryAt(years, 150, 0, QPoint(6, 5 + 11 * 16)), 55);
    // Row 12 starts at y 197, outside the area the rows use, so no entry answers.
    EXPECT_EQ(vez::popBoxEntryAt(years, 150, 0, QPoint(6, 5 + 12 * 16)), -1);
    EXPECT_EQ(vez::popBoxEntryAt(years, 150, 28, QPoint(6, 5 + 2 * 16)), -1);  // past the last entry
}

TEST(PopBoxYearChooser, OpensScrolledToTheCurrentYearsRow)
{
    testApplication();
    ClickTarget owner;
    auto* box = openBox<NumberPopBox>(&owner, vez::kYearChooserCommand, numberItems(1901, 2050, "%d\n"), 5, 240, 200);
    box->selectValue(2004);
    EXPECT_EQ(box->entryTexts().size(), 150u);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("6001"));
    EXPECT_EQ(box->currentIndex(), 103);
    // 2004 - 1901 = 103 is the current index, in row 103 / 5 = 20; opening puts that row at the
    // top, though 19 is the last start that fills all 11 visible rows of the 30.
    EXPECT_EQ(box->firstVisibleRow(), 20);
    ASSERT_TRUE(box->scrollBar()->isVisible());
    EXPECT_EQ(box->scrollBar()->value(), 20);
    EXPECT_EQ(box->scrollBar()->pageStep(), 11);
    // The bar takes its width out of the client area, and the cells share the rest.
    EXPECT_EQ(box->clientRect().width(), 240 - box->scrollBar()->width());

    const QImage image = renderWidget(*box);
    // A black frame pixel at the corner and white fill inside it; only the current entry's cell is
    // shaded grey, so the cell in the row below is white.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(131, 20), QColor(192, 192, 192));  // 2004, first row, fourth column
    EXPECT_EQ(image.pixelColor(131, 36), QColor(Qt::white));

    // Lines scroll up to the first row and down until the last row is shown (row 20 already shows it).
    QScrollBar* bar = box->scrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(box->firstVisibleRow(), 20);
    for (int i = 0; i < 30; ++i)
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(box->firstVisibleRow(), 0);
    EXPECT_EQ(bar->value(), 0);
    for (int i = 0; i < 30; ++i)
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Stepping down stops at 30 - 11 = 19, the first start that shows row 29 as the last of 11.
    EXPECT_EQ(box->firstVisibleRow(), 19);
    EXPECT_EQ(bar->value(), 19);
    box->close();
    flushDeletes();
}

TEST(PopBoxYearChooser, MonthsFitWithoutScrollBar)
{
    testApplication();
    ClickTarget owner;
    auto* box = openBox<NumberPopBox>(&owner, vez::kMonthChooserCommand, numberItems(1, 12, "%2d\n"), 3, 100, 100);
    box->selectValue(7);
    // selectValue(7) lands on " 7" despite its padding space, at index 6.
    EXPECT_EQ(box->currentIndex(), 6);
    EXPECT_EQ(box->firstVisibleRow(), 0);
    // Twelve entries in three columns make 4 rows, fewer than the 5 that fit in 100 pixels, so
    // there is no bar and the client area is the whole box.
    EXPECT_FALSE(box->scrollBar()->isVisible());
    EXPECT_EQ(box->clientRect(), QRect(0, 0, 100, 100));
    box->close();
    flushDeletes();
}

TEST(PopBoxPick, MonthTwelveSendsCommand6002With12)
{
    testApplication();
    ClickTarget owner;
    QPointer<NumberPopBox> box =
        openBox<NumberPopBox>(&owner, vez::kMonthChooserCommand, numberItems(1, 12, "%2d\n"), 3, 100, 100);
    QSignalSpy picks(box.data(), &NumberPopBox::numberPicked);
    // Entry 11 (" 12") is in row 3, column 2: x 65 to 95, y 53 to 69.
    movePointer(box, QPoint(70, 60));
    // Hovering marks the entry as hot before the click.
    EXPECT_EQ(box->hotIndex(), 11);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(70, 60));
    ASSERT_EQ(picks.count(), 1);
    // numberPicked carries the command and the number read from " 12"; commandParam packs them as
    // value * 65536 + command, with the value in the high 16 bits.
    EXPECT_EQ(picks[0][0].toInt(), 6002);
    EXPECT_EQ(picks[0][1].toInt(), 12);
    EXPECT_EQ(vez::commandParam(6002, 12), 12u * 65536u + 6002u);
    flushDeletes();
    // The pick closes the box, which is destroyed once posted deletions run; the click never
    // reaches the owner.
    EXPECT_TRUE(box.isNull());  // auto-delete
    EXPECT_EQ(owner.presses, 0);
}

TEST(PopBoxPick, AClickWithoutAMoveFirstPicksTheEntryUnderIt)
{
    testApplication();
    ClickTarget owner;
    QPointer<NumberPopBox> box =
        openBox<NumberPopBox>(&owner, vez::kMonthChooserCommand, numberItems(1, 12, "%2d\n"), 3, 100, 100);
    QSignalSpy picks(box.data(), &NumberPopBox::numberPicked);
    // A press alone, with no hover before it, picks entry 0 at (10, 10), the number 1.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(picks.count(), 1);
    EXPECT_EQ(picks[0][1].toInt(), 1);
    flushDeletes();
}

TEST(PopBoxPick, AClickOnNoEntryClosesWithoutAChoice)
{
    testApplication();
    ClickTarget owner;
    QPointer<NumberPopBox> box =
        openBox<NumberPopBox>(&owner, vez::kMonthChooserCommand, numberItems(1, 12, "%2d\n"), 3, 100, 100);
    QSignalSpy picks(box.data(), &NumberPopBox::numberPicked);
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(50, 90));  // under the four rows
    EXPECT_EQ(picks.count(), 0);
    flushDeletes();
    // The press closes the box even though it made no pick.
    EXPECT_TRUE(box.isNull());
}

TEST(PopBoxPick, TextBoxFillsTheEditBox)
{
    testApplication();
    ClickTarget owner;
    QLineEdit edit(&owner);
    auto* box = new TextPopBox(&owner, &edit);
    box->move(400, 50);
    box->show(vez::kNoControlId, "男\n女\n", 1, true, 240, 200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    QSignalSpy picks(box, &TextPopBox::textPicked);
    // Entries "男" and "女" sit in one column; y 5 + 16 + 3 lands in the second row, so "女" is
    // written into edit.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 5 + 16 + 3));
    EXPECT_EQ(picks.count(), 1);
    EXPECT_EQ(vez::fromQt(edit.text()), "女");
    flushDeletes();
}

TEST(PopBoxPick, AnOwnerThatGoesAwayOnThePickTakesTheBoxWithIt)
{
    testApplication();
    QWidget elsewhere;
    // For each kind, the pick handler deletes the owner the box was created with. The box is
    // expected to be gone as soon as mousePress returns, before flushDeletes, so the pick must not
    // use the box after the signal is emitted.
    for (bool textBox : {false, true}) {
        SCOPED_TRACE(textBox ? "text box" : "number box");
        auto* owner = new ClickTarget;
        auto* edit = new QLineEdit(owner);
        CZRPopBox* box = textBox ? static_cast<CZRPopBox*>(new TextPopBox(owner, edit)) : new NumberPopBox(owner);
        if (textBox)
            QObject::connect(static_cast<TextPopBox*>(box), &TextPopBox::textPicked, [owner] { delete owner; });
        else
            QObject::connect(static_cast<NumberPopBox*>(box), &NumberPopBox::numberPicked, [owner] { delete owner; });
        box->move(400, 50);
        box->show(vez::kMonthChooserCommand, numberItems(1, 12, "%2d\n"), 3, true, 100, 100);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        const QPointer<CZRPopBox> alive(box);
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_TRUE(alive.isNull());
        // QTest keeps the button down after a press; let it go where nothing listens.
        QTest::mouseRelease(&elsewhere, Qt::LeftButton, {}, QPoint(1, 1));
        flushDeletes();
    }
    // Destroying the box along with its owner also takes it off the popup stack.
    EXPECT_EQ(PopupStack::top(), nullptr);
}

TEST(PopBoxHover, HighlightsTheCellUnderThePointer)
{
    testApplication();
    ClickTarget owner;
    QPointer<NumberPopBox> box =
        openBox<NumberPopBox>(&owner, vez::kMonthChooserCommand, numberItems(1, 12, "%2d\n"), 3, 100, 100);
    box->selectValue(1);
    movePointer(box, QPoint(40, 25));  // entry 4 (" 5"): row 1, column 1
    ASSERT_EQ(box->hotIndex(), 4);
    QImage image = renderWidget(*box);
    // Entry 4's cell spans x 35 to 65 and y 21 to 37, and is painted blue while hot.
    EXPECT_EQ(image.pixelColor(64, 35), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(6, 6), QColor(192, 192, 192));  // the current entry stays shaded
    int reddish = 0;
    for (int y = 21; y < 37; ++y)
        for (int x = 35; x < 65; ++x)
            reddish += qRed(image.pixel(x, y)) > 128;
    EXPECT_GT(reddish, 0);  // the text over it is red

    // Moving to the padding keeps the highlight; moving to another entry moves it.
    movePointer(box, QPoint(98, 98));
    EXPECT_EQ(box->hotIndex(), 4);
    movePointer(box, QPoint(10, 60));
    // (10, 60) is column 0, row (60 - 5) / 16 = 3, which is entry 9; entry 4's cell goes back to
    // white.
    EXPECT_EQ(box->hotIndex(), 9);
    image = renderWidget(*box);
    EXPECT_EQ(image.pixelColor(64, 35), QColor(Qt::white));
    box->close();
    flushDeletes();
}

TEST(PopBoxOutside, AClickOutsideClosesTheBoxAndGoesNoFurther)
{
    testApplication();
    ClickTarget target;
    QPointer<NumberPopBox> box =
        openBox<NumberPopBox>(&target, vez::kMonthChooserCommand, numberItems(1, 12, "%2d\n"), 3, 100, 100);
    QSignalSpy picks(box.data(), &NumberPopBox::numberPicked);
    // Opening the box makes it the top of the popup stack.
    ASSERT_EQ(PopupStack::top(), box.data());

    // A left press outside the box closes it and is swallowed, so the target counts no press.
    QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(target.presses, 0);
    EXPECT_EQ(picks.count(), 0);
    flushDeletes();
    EXPECT_TRUE(box.isNull());
    EXPECT_EQ(PopupStack::top(), nullptr);

    // The next click is the target's again, and the watcher goes away.
    QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(target.presses, 1);
    EXPECT_FALSE(PopupStack::watching());
}

TEST(PopBoxOutside, RightButtonClosesOnItsRelease)
{
    testApplication();
    ClickTarget target;
    QPointer<NumberPopBox> box =
        openBox<NumberPopBox>(&target, vez::kMonthChooserCommand, numberItems(1, 12, "%2d\n"), 3, 100, 100);
    // A right press passes through to the target and leaves the box open; the release then closes
    // it and is the event swallowed.
    QTest::mousePress(&target, Qt::RightButton, {}, QPoint(150, 150));
    EXPECT_EQ(target.presses, 1);
    EXPECT_TRUE(box->isVisible());
    QTest::mouseRelease(&target, Qt::RightButton, {}, QPoint(150, 150));
    EXPECT_EQ(target.releases, 0);
    flushDeletes();
    EXPECT_TRUE(box.isNull());
}

TEST(PopBoxOutside, WhichMouseEventsClose)
{
    struct Case {
        QEvent::Type type;
        Qt::MouseButton button;
        bool closes;
    };
    // Left and middle presses, double clicks and non-client presses close; the right button closes
    // only on release; other releases and moves never close.
    const Case cases[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton, true},
        {QEvent::MouseButtonDblClick, Qt::LeftButton, true},
        {QEvent::MouseButtonRelease, Qt::LeftButton, false},
        {QEvent::MouseButtonPress, Qt::RightButton, false},
        {QEvent::MouseButtonRelease, Qt::RightButton, true},
        {QEvent::MouseButtonPress, Qt::MiddleButton, true},
        {QEvent::MouseButtonRelease, Qt::MiddleButton, false},
        {QEvent::NonClientAreaMouseButtonPress, Qt::LeftButton, true},
        {QEvent::MouseMove, Qt::NoButton, false},
    };
    for (const Case& c : cases) {
        // Every case uses the same points, so only the type and the button vary.
        const QMouseEvent event(c.type, QPointF(1, 1), QPointF(1, 1), c.button, c.button, Qt::NoModifier);
        EXPECT_EQ(PopupStack::closesPopup(event), c.closes) << c.type << " " << c.button;
    }
}

TEST(PopBoxOutside, SwitchingToAnotherApplicationClosesEveryBox)
{
    testApplication();
    ClickTarget target;
    // Two plain boxes with two entries in one column each; each opening adds one to the stack.
    QPointer<CZRPopBox> first = openBox<CZRPopBox>(&target, 1, "a\nb\n", 1, 100, 100);
    QPointer<CZRPopBox> second = openBox<CZRPopBox>(&target, 2, "c\nd\n", 1, 100, 100);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    // Sending ApplicationDeactivate to the application closes both boxes, not only the top one.
    QCoreApplication::sendEvent(qApp, &deactivate);
    flushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST(PopBoxOutside, TheMostRecentBoxClosesFirst)
{
    testApplication();
    ClickTarget target;
    QPointer<CZRPopBox> first = openBox<CZRPopBox>(&target, 1, "a\nb\n", 1, 100, 100);
    QPointer<CZRPopBox> second = openBox<CZRPopBox>(&target, 2, "c\nd\n", 1, 100, 100);
    // Each outside click closes only the top box and is swallowed, so the target never sees either
    // click.
    QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(150, 150));
    flushDeletes();
    EXPECT_FALSE(first.isNull());
    EXPECT_TRUE(second.isNull());
    QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(150, 150));
    flushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(target.presses, 0);
}

}  // namespace vez
