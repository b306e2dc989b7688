/*
 * Drives PopupCalendar windows through real mouse and key events while a fake clock stands in for
 * the date. The fixture records each opened window in a QPointer so that TearDown can close
 * whatever is left, popup lists first and then the calendars, and then flush deferred deletes
 * before the clock is uninstalled. The tests cover the window's fixed geometry and colours, month
 * stepping with the arrows, the year and month choosers, dragging the window, and closing it with
 * Escape.
 */
#include "desktop/popupcalendar.h"

#include "platform/core/fakeclock.h"
#include "testsupport/recordedmessages.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"
#include "widgets/monthcalendar.h"
#include "widgets/monthgrid.h"
#include "widgets/numberpopbox.h"
#include "widgets/popupstack.h"
#include "widgets/widgetmessages.h"
#include "widgets/yearmonthheader.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace vez {

namespace {

class PopupCalendarTest : public ::testing::Test, public WithTestApplication {
protected:
    // The fake clock is installed before any window opens, so everything that asks for the local
    // date sees 2004-02-20.
    void SetUp() override { vez::LocalClock::install(&clock_); }

    void TearDown() override
    {
        // The top of PopupStack is closed until none is left; a list opened by a test would
        // otherwise stay open into the next one.
        while (QWidget* popup = PopupStack::top())
            popup->close();
        // QPointer becomes null for windows that are already deleted, such as the one closed by
        // Escape, so only live windows are closed.
        for (const QPointer<PopupCalendar>& popup : opened_)
            if (popup)
                popup->close();
        // The windows delete themselves on close through deleteLater, so this delivers the
        // deletions before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Uninstalled last, after every window that might read the clock is gone.
        vez::LocalClock::install(nullptr);
    }

    PopupCalendar* open(int year, int month, int day)
    {
        PopupCalendar* popup = PopupCalendar::open(year, month, day);
        opened_.push_back(popup);
        return popup;
    }

    static void expectChosen(const MonthCalendar& calendar, int year, int month, int day)
    {
        EXPECT_EQ(calendar.chosenYear(), year);
        EXPECT_EQ(calendar.chosenMonth(), month);
        EXPECT_EQ(calendar.chosenDay(), day);
        EXPECT_EQ(calendar.header().shownYear(), year);
        EXPECT_EQ(calendar.header().shownMonth(), month);
    }

    // A mouse event at `local` in `widget`, with its screen position; `buttons` held.
    static void send(QWidget* widget, QEvent::Type type, const QPoint& local, Qt::MouseButton button,
                     Qt::MouseButtons buttons)
    {
        // Local and scene positions are both given as `local`, while the global position comes
        // from mapToGlobal, which is what a drag measures.
        QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(widget->mapToGlobal(local)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    vez::FakeClock clock_{2004, 2, 20};
    RecordedMessages messages_;
    std::vector<QPointer<PopupCalendar>> opened_;
};

TEST(PopupCalendarLayout, StripOnTopAndGridFivePixelsUnderIt)
{
    // The strip is inset 5 pixels and 20 high; the grid starts at 5 + 20 + 5 = 30, both 220 - 2 *
    // 5 = 210 wide.
    EXPECT_EQ(popupCalendarStripRect(QSize(220, 400)), QRect(5, 5, 210, 20));
    EXPECT_EQ(popupCalendarGridRect(QSize(220, 400)), QRect(5, 30, 210, 160));
}

TEST_F(PopupCalendarTest, OpensAFramelessWindowOnTheGivenDateEveryTime)
{
    PopupCalendar* first = open(2004, 12, 31);
    PopupCalendar* second = open(2004, 12, 31);
    // Every call opens a new window; an open one is not reused.
    EXPECT_NE(first, second);
    for (PopupCalendar* popup : {first, second}) {
        EXPECT_TRUE(popup->isWindow());
        EXPECT_TRUE(popup->isVisible());
        EXPECT_TRUE(popup->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(popup->testAttribute(Qt::WA_DeleteOnClose));
        EXPECT_EQ(popup->geometry(), QRect(100, 100, 220, 400));
        expectChosen(*popup->calendar(), 2004, 12, 31);
    }
    // The calendar's strip and grid lie where the window's layout puts them.
    const MonthCalendar& calendar = *first->calendar();
    // The header and grid rectangles are in the calendar's own coordinates, so they are moved by
    // the calendar's position to compare them with the window's layout.
    EXPECT_EQ(calendar.header().rect().translated(calendar.pos()), popupCalendarStripRect(first->size()));
    EXPECT_EQ(calendar.grid()->rect.translated(calendar.pos()), popupCalendarGridRect(first->size()));
    // Opening a valid date shows no message.
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(PopupCalendarTest, PaintsLightYellowInsideABlackFrame)
{
    PopupCalendar* popup = open(2004, 2, 20);
    const QImage image = renderWidget(*popup);
    const QRgb fill = qRgb(255, 255, 204);
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(image.pixel(0, 0), black);
    EXPECT_EQ(image.pixel(219, 399), black);
    EXPECT_EQ(image.pixel(110, 0), black);
    EXPECT_EQ(image.pixel(1, 1), fill);
    EXPECT_EQ(image.pixel(3, 100), fill);                // left of the calendar
    EXPECT_EQ(image.pixel(110, 27), fill);               // the gap between strip and grid
    EXPECT_EQ(image.pixel(110, 300), fill);              // under the grid
    EXPECT_EQ(image.pixel(8, 7), qRgb(255, 255, 136));   // the strip
    EXPECT_EQ(image.pixel(5, 30), black);                // the grid's frame
    EXPECT_EQ(image.pixel(8, 33), qRgb(255, 255, 255));  // inside the grid
}

TEST_F(PopupCalendarTest, ArrowsStepMonthsAcrossYearsAndCutTheDay)
{
    const struct Case {
        int year, month, day;
        bool right;
        int toYear, toMonth, toDay;
    } cases[] = {
        {2004, 12, 31, true, 2005, 1, 31}, {2005, 1, 31, true, 2005, 2, 28}, {2004, 1, 15, false, 2003, 12, 15},
        {2004, 3, 31, false, 2004, 2, 29}, {2004, 5, 31, true, 2004, 6, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << (c.right ? " right" : " left"));
        MonthCalendar* calendar = open(c.year, c.month, c.day)->calendar();
        const YearMonthHeader& header = calendar->header();
        QTest::mouseClick(calendar, Qt::LeftButton, {},
                          (c.right ? header.rightArrowZone() : header.leftArrowZone()).center());
        expectChosen(*calendar, c.toYear, c.toMonth, c.toDay);
    }
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(PopupCalendarTest, YearListOffersTheEnginesYearsOnly)
{
    MonthCalendar* calendar = open(2004, 2, 29)->calendar();
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->header().yearLabel().rect.center());
    auto* years = qobject_cast<NumberPopBox*>(PopupStack::top());
    ASSERT_NE(years, nullptr);
    EXPECT_EQ(years->command(), vez::kYearChooserCommand);
    // 1901 through 2050 are 150 years.
    ASSERT_EQ(years->entryTexts().size(), 150u);
    EXPECT_EQ(years->entryTexts().front(), "1901");
    EXPECT_EQ(years->entryTexts().back(), "2050");
    // The year list is closed first, so that PopupStack::top is the month list after the next
    // click.
    years->close();

    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->header().monthLabel().rect.center());
    auto* months = qobject_cast<NumberPopBox*>(PopupStack::top());
    ASSERT_NE(months, nullptr);
    EXPECT_EQ(months->command(), vez::kMonthChooserCommand);
    ASSERT_EQ(months->entryTexts().size(), 12u);
    // Months are padded to two characters, so 1 reads " 1".
    EXPECT_EQ(months->entryTexts().front(), " 1");
    EXPECT_EQ(months->entryTexts().back(), "12");
}

TEST_F(PopupCalendarTest, DraggingWithTheLeftButtonMovesTheWindow)
{
    PopupCalendar* popup = open(2004, 2, 20);
    MonthCalendar* calendar = popup->calendar();
    const struct Case {
        const char* what;
        QWidget* widget;
        QPoint press;
    } cases[] = {
        {"on the grid", calendar, QPoint(100, 100)},
        {"on the strip's middle", calendar, QPoint(105, 2)},
        {"under the grid", popup, QPoint(110, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case measures from the window's current position, since the earlier cases have
        // moved it.
        const QPoint start = popup->pos();
        send(c.widget, QEvent::MouseButtonPress, c.press, Qt::LeftButton, Qt::LeftButton);
        // Each move is taken by the pointer's travel since the last one, in screen coordinates: the window's own
        // move under the pointer does not count.
        send(c.widget, QEvent::MouseMove, c.press + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(popup->pos(), start + QPoint(30, 20));
        send(c.widget, QEvent::MouseMove, c.press + QPoint(10, 0), Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(popup->pos(), start + QPoint(40, 20));
        // Releasing ends the drag, so the next move must leave the window where it is.
        send(c.widget, QEvent::MouseButtonRelease, c.press + QPoint(10, 0), Qt::LeftButton, Qt::NoButton);
        // Without the button the pointer moves alone.
        send(c.widget, QEvent::MouseMove, c.press + QPoint(50, 50), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(popup->pos(), start + QPoint(40, 20));
    }
}

TEST_F(PopupCalendarTest, EscapeClosesAndDeletesTheWindow)
{
    QPointer<PopupCalendar> popup = open(2004, 2, 20);
    QTest::keyClick(popup, Qt::Key_Escape);
    // Escape only closes the window; the deletion it triggers is queued and runs here, after which
    // the QPointer is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
}

}  // namespace

}  // namespace vez
