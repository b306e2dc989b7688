/*
 * Exercises MonthCalendar: a header strip with two arrows and year and month labels above a
 * MonthGrid, inside a parent window. A fake clock fixes today's date, so the calendar starts on a
 * known day. Changes to the chosen date arrive as a posted chosenDateChanged signal, which only
 * reaches a spy once events are processed. Range and invalid-date errors go to recorded messages
 * instead of real dialogs. The year and month labels open NumberPopBox popups on PopupStack, which
 * TearDown closes before the fake clock is uninstalled.
 */
#include "widgets/monthcalendar.h"

#include "calendar/calendarexception.h"
#include "platform/core/fakeclock.h"
#include "testsupport/recordedmessages.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"
#include "widgets/monthgrid.h"
#include "widgets/numberpopbox.h"
#include "widgets/popupstack.h"
#include "widgets/widgetmessages.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vez {

namespace {

// A calendar of the main window's size, 240 x 165, shown in a parent window, on 20 February 2004.
class MonthCalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is installed before the calendar is created, so the calendar starts on the
        // clock's date.
        vez::LocalClock::install(&clock_);
        parent_.resize(300, 200);
        calendar_ = new MonthCalendar;
        // The calendar is placed at (30, 20) in a 300 x 200 parent, so its own coordinates run
        // from 0 to 240 by 0 to 165.
        calendar_->createOrPlace(QRect(30, 20, 240, 165), &parent_);
        calendar_->giveGrid(std::make_unique<MonthGrid>());
        parent_.show();
    }

    void TearDown() override
    {
        // Any popup a test left open is closed here, so none outlives the fixture's widgets.
        while (QWidget* popup = PopupStack::top())
            popup->close();
        // Processing events delivers the close events before the clock goes.
        QCoreApplication::processEvents();
        // clock_ is destroyed with the fixture, so it is uninstalled here.
        vez::LocalClock::install(nullptr);
    }

    void click(const QPoint& point) { QTest::mouseClick(calendar_, Qt::LeftButton, {}, point); }

    QPoint dayPoint(int day) const
    {
        const MonthGrid& grid = *calendar_->grid();
        // The centre of a day's cell is found from the grid rectangle and the month's first
        // weekday, so the test needs no pixel numbers.
        return vez::monthGridDayCell(grid.rect, grid.firstWeekday(), day).center();
    }

    void expectChosen(int year, int month, int day)
    {
        EXPECT_EQ(calendar_->chosenYear(), year);
        EXPECT_EQ(calendar_->chosenMonth(), month);
        EXPECT_EQ(calendar_->chosenDay(), day);
        // The header follows the chosen month.
        EXPECT_EQ(calendar_->header().shownYear(), year);
        EXPECT_EQ(calendar_->header().shownMonth(), month);
    }

    // The notifications that arrived once the posted ones were delivered.
    int notifications(QSignalSpy& spy)
    {
        // The change signal is posted, so the count is read only after pending events are
        // delivered.
        QCoreApplication::processEvents();
        return static_cast<int>(spy.count());
    }

    // First: the widgets below need the application.
    QApplication& application_ = testApplication();
    // This is the date the calendar starts on: 20 February 2004.
    vez::FakeClock clock_{2004, 2, 20};
    RecordedMessages messages_;
    QWidget parent_;
    MonthCalendar* calendar_ = nullptr;
};

TEST_F(MonthCalendarTest, StartsOnTodayWithHeaderAboveGrid)
{
    expectChosen(2004, 2, 20);
    // The grid starts at y 19, so it shares one row with the 20-pixel header. 19 + 146 = 165 fills
    // the calendar.
    EXPECT_EQ(calendar_->grid()->rect, QRect(0, 19, 240, 146));
    EXPECT_EQ(calendar_->header().rect(), QRect(0, 0, 240, 20));
    // Both arrow zones sit 4 pixels in from the edges: the right zone's left edge is 240 - 4 - 16
    // = 220.
    EXPECT_EQ(calendar_->header().leftArrowZone(), QRect(4, 4, 16, 12));
    EXPECT_EQ(calendar_->header().rightArrowZone(), QRect(220, 4, 16, 12));
    EXPECT_EQ(calendar_->header().yearLabel().text, std::string("2004年"));
    // The month number is padded to two characters, so single-digit months keep their width.
    EXPECT_EQ(calendar_->header().monthLabel().text, std::string(" 2月"));

    // The texts stand 20 pixels apart, the pair centred in the strip.
    const QRect year = calendar_->header().yearLabel().rect;
    const QRect month = calendar_->header().monthLabel().rect;
    // The month label's left edge is 20 pixels past the year label's right edge.
    EXPECT_EQ(month.left() - (year.left() + year.width()), 20);
    EXPECT_LE(std::abs(year.left() - (240 - (month.left() + month.width()))), 1);
    EXPECT_LE(std::abs(year.center().y() - 10), 1);
}

TEST_F(MonthCalendarTest, PaintsHeaderArrowsAndChosenDay)
{
    const QImage image = renderWidget(*calendar_);
    // These two points near the corners of the strip sample the header background.
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 136));
    EXPECT_EQ(image.pixel(237, 17), qRgb(255, 255, 136));
    // Triangles outlined with the black pen and filled with the white brush.
    EXPECT_EQ(image.pixel(20, 10), qRgb(0, 0, 0));
    // Each pair takes one point on a triangle's outline and one inside it.
    EXPECT_EQ(image.pixel(17, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(220, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(223, 10), qRgb(255, 255, 255));
    // The day cell is computed with first weekday 0 to locate the highlighted 20th.
    const QRect chosen = vez::monthGridDayCell(calendar_->grid()->rect, 0, 20);
    // Both corners of the chosen cell carry the highlight, so the whole cell is filled.
    EXPECT_EQ(image.pixel(chosen.topLeft()), qRgb(88, 120, 55));
    EXPECT_EQ(image.pixel(chosen.bottomRight()), qRgb(88, 120, 55));
}

TEST_F(MonthCalendarTest, ClickOnADayChoosesItAndPostsTheChange)
{
    QSignalSpy spy(calendar_, &MonthCalendar::chosenDateChanged);
    click(dayPoint(5));
    EXPECT_EQ(spy.count(), 0);  // posted: it arrives after the click
    EXPECT_EQ(notifications(spy), 1);
    expectChosen(2004, 2, 5);

    // The labels row and the empty cells choose nothing.
    click(QPoint(5, 19 + 5));
    // Neither the labels row nor an empty cell changes the date, so no second notification
    // arrives.
    click(QPoint(5, 19 + 20 + 5));
    EXPECT_EQ(notifications(spy), 1);
    expectChosen(2004, 2, 5);
}

struct StepCase {
    int year, month, day;
    bool right;
    int toYear, toMonth, toDay;
};

TEST_F(MonthCalendarTest, ArrowsStepMonthsAndCutTheDayToTheMonth)
{
    // The cases cover the 31st stepping into a 30-day month, February in a leap year (29) and a
    // common year (28), and stepping across a year end in both directions.
    const StepCase cases[] = {
        {2004, 3, 31, true, 2004, 4, 30},  {2004, 3, 31, false, 2004, 2, 29},  {2003, 3, 31, false, 2003, 2, 28},
        {2004, 12, 31, true, 2005, 1, 31}, {2004, 1, 15, false, 2003, 12, 15}, {2004, 6, 1, true, 2004, 7, 1},
    };
    QSignalSpy spy(calendar_, &MonthCalendar::chosenDateChanged);
    int expected = 0;
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << (c.right ? " right" : " left"));
        ASSERT_TRUE(calendar_->setChosenDate(c.year, c.month, c.day));
        click(c.right ? calendar_->header().rightArrowZone().center() : calendar_->header().leftArrowZone().center());
        expectChosen(c.toYear, c.toMonth, c.toDay);
        // Each arrow click posts exactly one notification, so the running count grows by one per
        // case.
        EXPECT_EQ(notifications(spy), ++expected);
    }
    // Clamping the day is silent and shows no message.
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(MonthCalendarTest, SteppingOutOfTheRangeReportsItAndShowsNoDays)
{
    // This date is in the first month of the range, 1901 to 2050, so one step left leaves the
    // range.
    ASSERT_TRUE(calendar_->setChosenDate(1901, 1, 10));
    click(calendar_->header().leftArrowZone().center());
    // The step still happens, and the chosen date is left outside the range.
    expectChosen(1900, 12, 10);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].caption, "");
    EXPECT_EQ(messages_.shown[0].text, CCalendarException::kRangeText);
    EXPECT_EQ(messages_.shown[0].buttons, vez::MessageButtons::Ok);

    // Outside the range the grid draws no day numbers or highlight, so everything below the labels
    // row and inside the border stays white.
    const QImage image = renderWidget(*calendar_);
    // The area checked is y 40 to 163 and x 1 to 238, inside the one-pixel border and below the
    // labels row.
    for (int y = 40; y < 164; ++y)
        for (int x = 1; x < 239; ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;

    // Stepping back into the range reports nothing new.
    click(calendar_->header().rightArrowZone().center());
    expectChosen(1901, 1, 10);
    EXPECT_EQ(messages_.shown.size(), 1u);
}

TEST_F(MonthCalendarTest, SetChosenDateReportsADayThatDoesNotExist)
{
    // An invalid day makes the call return false and shows the does-not-exist message.
    EXPECT_FALSE(calendar_->setChosenDate(2004, 2, 30));
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, CCalendarException::kNotExistText);
    // 31 December 2050 is the last date accepted, and the next day is out of range.
    EXPECT_TRUE(calendar_->setChosenDate(2050, 12, 31));
    EXPECT_FALSE(calendar_->setChosenDate(2051, 1, 1));
    EXPECT_EQ(messages_.shown.size(), 2u);
    EXPECT_EQ(messages_.shown[1].text, CCalendarException::kRangeText);
}

TEST_F(MonthCalendarTest, YearListPicksAYearAndCutsTheTwentyNinthOfFebruary)
{
    // The 29th is chosen so that a move to a common year has to clamp the day.
    ASSERT_TRUE(calendar_->setChosenDate(2004, 2, 29));
    const TextLabel& yearLabel = calendar_->header().yearLabel();
    click(yearLabel.rect.center());
    auto* box = qobject_cast<NumberPopBox*>(PopupStack::top());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->command(), vez::kYearChooserCommand);
    // The list holds one entry per year from 1901 to 2050, which is 150 entries.
    ASSERT_EQ(box->entryTexts().size(), 150u);
    EXPECT_EQ(box->entryTexts().front(), "1901");
    EXPECT_EQ(box->entryTexts().back(), "2050");
    EXPECT_EQ(box->boxLayout().columns, 5);
    EXPECT_EQ(box->size(), QSize(240, 200));
    // The current entry is the chosen year's offset from 1901, here 103.
    EXPECT_EQ(box->currentIndex(), 2004 - 1901);
    // The popup opens directly under the label's bottom-left corner, given in global coordinates.
    EXPECT_EQ(box->pos(),
              calendar_->mapToGlobal(QPoint(yearLabel.rect.left(), yearLabel.rect.top() + yearLabel.rect.height())));

    QSignalSpy spy(calendar_, &MonthCalendar::chosenDateChanged);
    // Index 104 is 2005. firstVisibleRow is passed so that a scrolled list still yields the right
    // cell.
    const QRect cell = vez::popBoxCell(box->boxLayout(), 2005 - 1901, box->firstVisibleRow());
    QTest::mouseClick(box, Qt::LeftButton, {}, cell.center());
    expectChosen(2005, 2, 28);
    EXPECT_EQ(notifications(spy), 1);
}

TEST_F(MonthCalendarTest, MonthListPicksAMonth)
{
    ASSERT_TRUE(calendar_->setChosenDate(2004, 3, 31));
    const TextLabel& monthLabel = calendar_->header().monthLabel();
    click(monthLabel.rect.center());
    auto* box = qobject_cast<NumberPopBox*>(PopupStack::top());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->command(), vez::kMonthChooserCommand);
    ASSERT_EQ(box->entryTexts().size(), 12u);
    // Month entries are padded to two characters like the header label.
    EXPECT_EQ(box->entryTexts().front(), " 1");
    EXPECT_EQ(box->boxLayout().columns, 3);
    EXPECT_EQ(box->size(), QSize(100, 100));
    // The current index is the chosen month minus one: March is 2.
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(box->pos(),
              calendar_->mapToGlobal(QPoint(monthLabel.rect.left(), monthLabel.rect.top() + monthLabel.rect.height())));

    QSignalSpy spy(calendar_, &MonthCalendar::chosenDateChanged);
    // Index 3 is April, so 31 March is clamped to 30 April.
    QTest::mouseClick(box, Qt::LeftButton, {}, vez::popBoxCell(box->boxLayout(), 3, box->firstVisibleRow()).center());
    expectChosen(2004, 4, 30);
    EXPECT_EQ(notifications(spy), 1);
}

TEST_F(MonthCalendarTest, DoubleClickIsSentAtOnceAndChoosesNothingMore)
{
    QSignalSpy changes(calendar_, &MonthCalendar::chosenDateChanged);
    QSignalSpy doubles(calendar_, &MonthCalendar::doubleClicked);
    // A double click on the right arrow: the first press steps, the double click only reports.
    const QPoint arrow = calendar_->header().rightArrowZone().center();
    // The first click steps once, to March.
    click(arrow);
    // The double click emits doubleClicked but does not step again, so the date stays in March and
    // only one change is posted.
    QTest::mouseDClick(calendar_, Qt::LeftButton, {}, arrow);
    ASSERT_EQ(doubles.count(), 1);
    expectChosen(2004, 3, 20);
    EXPECT_EQ(notifications(changes), 1);
}

TEST_F(MonthCalendarTest, AnswersSameDayMonthYearAndWeek)
{
    // Weeks run Monday to Sunday, so the 20th lies in the week of the 16th to the 22nd.
    ASSERT_TRUE(calendar_->setChosenDate(2004, 2, 20));  // a Friday
    EXPECT_TRUE(calendar_->isChosen(2004, 2, 20));
    EXPECT_FALSE(calendar_->isChosen(2004, 2, 21));
    EXPECT_TRUE(calendar_->isInChosenMonth(2004, 2));
    EXPECT_FALSE(calendar_->isInChosenMonth(2003, 2));
    EXPECT_TRUE(calendar_->isInChosenYear(2004));
    EXPECT_FALSE(calendar_->isInChosenYear(2005));

    // The table covers the edges of the week, a chosen Sunday, a zero year, a day that does not
    // exist, and a week that starts in the previous month (26 January to 1 February).
    const struct {
        int chosenDay;
        int year, month, day;
        bool inWeek;
    } weeks[] = {
        {20, 2004, 2, 16, true}, {20, 2004, 2, 22, true},  {20, 2004, 2, 15, false}, {20, 2004, 2, 23, false},
        {22, 2004, 2, 16, true}, {22, 2004, 2, 23, false},  // a Sunday ends the week that began on Monday
        {20, 0, 2, 20, false},   {20, 2004, 2, 30, false},  // no year, no such day
        {1, 2004, 1, 26, true},  {1, 2004, 1, 25, false},   // 1 February 2004 is a Sunday
    };
    // Each row picks a new chosen day first, because the week depends on it.
    for (const auto& w : weeks) {
        ASSERT_TRUE(calendar_->setChosenDate(2004, 2, w.chosenDay));
        EXPECT_EQ(calendar_->isInChosenWeek(w.year, w.month, w.day), w.inWeek)
            << "chosen 2004-2-" << w.chosenDay << ", asked " << w.year << "-" << w.month << "-" << w.day;
    }
    // A chosen date outside the range: every date is in its week, as the main window relies on.
    calendar_->setChosenDate(1900, 12, 31);
    // This holds even for a date that is far from the chosen one.
    EXPECT_TRUE(calendar_->isInChosenWeek(2004, 2, 20));

    // This calendar was never placed or given a grid. Even with the fake clock still installed it
    // has no chosen date, and it refuses one.
    MonthCalendar empty;
    EXPECT_EQ(empty.chosenYear(), -1);
    EXPECT_EQ(empty.chosenMonth(), -1);
    EXPECT_EQ(empty.chosenDay(), -1);
    EXPECT_FALSE(empty.setChosenDate(2004, 2, 20));
}

}  // namespace

}  // namespace vez
