/*
 * Tests a field that pairs an edit box with a button strip, which opens a date picker or a list
 * box below the field. The layout function is checked on its own. The fixture then creates a 200 x
 * 22 field in a window under a fake clock set to 20 February 2004, so the picker opens on that
 * day. Tests press the button, take the opened box from PopupStack::top, drive it with clicks and
 * check the field's text. TearDown closes any boxes that remain before it removes the clock.
 */
#include "widgets/dropdownfield.h"

#include "platform/core/fakeclock.h"
#include "testsupport/testapplication.h"
#include "widgets/czrctrlcal.h"
#include "widgets/monthcalendar.h"
#include "widgets/monthgrid.h"
#include "widgets/popupstack.h"
#include "widgets/textpopbox.h"
#include "widgets/widgetmessages.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vez {

namespace {

TEST(DropDownFieldLayoutTest, ButtonStripOnTheRightUnlessPlainOrNarrow)
{
    const struct {
        QSize size;
        int kind;
        QRect edit;
        QRect button;
    } cases[] = {
        {QSize(200, 22), DropDownField::List, QRect(0, 0, 183, 22), QRect(183, 0, 17, 22)},
        {QSize(200, 22), DropDownField::Date, QRect(0, 0, 183, 22), QRect(183, 0, 17, 22)},
        {QSize(200, 22), DropDownField::PlainText, QRect(0, 0, 200, 22), QRect()},
        {QSize(12, 22), DropDownField::List, QRect(0, 0, 0, 22), QRect(0, 0, 12, 22)},
    };
    // The button is 17 wide on the right and the edit takes the rest, 200 - 17 = 183. PlainText
    // has no button. A field only 12 wide, narrower than the strip, gives all of it to the button
    // and leaves the edit 0 wide.
    for (const auto& c : cases) {
        const vez::DropDownFieldLayout layout = vez::dropDownFieldLayout(c.size, c.kind, 17);
        EXPECT_EQ(layout.edit, c.edit) << c.kind << " " << c.size.width();
        EXPECT_EQ(layout.button, c.button) << c.kind << " " << c.size.width();
    }
}

// A field of 200 x 22 in a window, on 20 February 2004.
class DropDownFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vez::LocalClock::install(&clock_);
        window_.resize(320, 300);
        field_ = new DropDownField;
        field_->create(QRect(10, 10, 200, 22), &window_);
        window_.show();
    }

    void TearDown() override
    {
        // Closes boxes from the top of the stack until none is left; processEvents then runs their
        // deferred deletions so none outlives the fixture's window.
        while (QWidget* popup = PopupStack::top())
            popup->close();
        QCoreApplication::processEvents();
        vez::LocalClock::install(nullptr);
    }

    // Clicks the middle of the button strip as it is laid out at that moment, so it follows
    // setKind.
    void pressButton() { QTest::mouseClick(field_, Qt::LeftButton, {}, field_->layout().button.center()); }

    // Switches to Date first, since the kind decides what the button opens; returns null when the
    // top box is not a picker.
    CZRCtrlCal* openPicker()
    {
        field_->setKind(DropDownField::Date);
        pressButton();
        return qobject_cast<CZRCtrlCal*>(PopupStack::top());
    }

    // The centre of the day's cell, computed from the grid's rectangle and the shown month's first
    // weekday, so it follows the month the calendar shows.
    static QPoint dayPoint(MonthCalendar* calendar, int day)
    {
        const MonthGrid& grid = *calendar->grid();
        return vez::monthGridDayCell(grid.rect, grid.firstWeekday(), day).center();
    }

    static void doubleClickDay(MonthCalendar* calendar, int day)
    {
        QTest::mouseClick(calendar, Qt::LeftButton, {}, dayPoint(calendar, day));
        QTest::mouseDClick(calendar, Qt::LeftButton, {}, dayPoint(calendar, day));
    }

    // First: the widgets below need the application.
    QApplication& application_ = testApplication();
    vez::FakeClock clock_{2004, 2, 20};
    QWidget window_;
    DropDownField* field_ = nullptr;
};

TEST_F(DropDownFieldTest, DateButtonOpensThePickerUnderTheField)
{
    QPointer<CZRCtrlCal> picker = openPicker();
    ASSERT_FALSE(picker.isNull());
    // The picker is 220 x 200 with its top-left at the field's bottom-left on screen; the calendar
    // fills it below the 20-pixel strip, as pickerCalendarRect gives.
    EXPECT_EQ(picker->geometry(), QRect(field_->mapToGlobal(QPoint(0, 22)), QSize(220, 200)));
    MonthCalendar* calendar = picker->calendar();
    EXPECT_EQ(calendar->geometry(), QRect(0, 20, 220, 180));
    EXPECT_EQ(calendar->chosenYear(), 2004);
    EXPECT_EQ(calendar->chosenMonth(), 2);
    EXPECT_EQ(calendar->chosenDay(), 20);
}

TEST_F(DropDownFieldTest, DoubleClickOnADayFillsTheFieldAndClosesThePicker)
{
    QPointer<CZRCtrlCal> picker = openPicker();
    ASSERT_FALSE(picker.isNull());
    doubleClickDay(picker->calendar(), 20);
    QCoreApplication::processEvents();
    // A double click picks the day and writes it in pickerDateText's form.
    EXPECT_EQ(field_->text(), "2004年2月20日");
    EXPECT_TRUE(picker.isNull() || !picker->isVisible());
}

TEST_F(DropDownFieldTest, ArrowsKeepThePickerOpen)
{
    QPointer<CZRCtrlCal> picker = openPicker();
    ASSERT_FALSE(picker.isNull());
    MonthCalendar* calendar = picker->calendar();
    // The right arrow moves to March and a single click on day 9 only selects it; neither action
    // closes the picker or writes the field.
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->header().rightArrowZone().center());
    QTest::mouseClick(calendar, Qt::LeftButton, {}, dayPoint(calendar, 9));
    QCoreApplication::processEvents();
    ASSERT_FALSE(picker.isNull());
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(field_->text(), "");
    doubleClickDay(calendar, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(field_->text(), "2004年3月1日");
}

TEST_F(DropDownFieldTest, DoubleClickOnTheEmptyStripEmptiesTheField)
{
    field_->setText("2003年1月1日");
    QPointer<CZRCtrlCal> picker = openPicker();
    ASSERT_FALSE(picker.isNull());
    // (110, 10) lies in the strip that pickerNullStripRect gives, y 0 to 20, above the calendar.
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(110, 10));
    QTest::mouseDClick(picker, Qt::LeftButton, {}, QPoint(110, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(field_->text(), "");
    EXPECT_TRUE(picker.isNull() || !picker->isVisible());
}

TEST_F(DropDownFieldTest, ListButtonOffersTheItemsAndReportsThePick)
{
    field_->setListItems("甲\n乙\n丙\n");
    pressButton();
    auto* box = qobject_cast<TextPopBox*>(PopupStack::top());
    ASSERT_NE(box, nullptr);
    // A list box carries kNoControlId and is 240 x 200 at the field's bottom-left, with its three
    // entries laid out in three columns.
    EXPECT_EQ(box->command(), vez::kNoControlId);
    ASSERT_EQ(box->entryTexts().size(), 3u);
    EXPECT_EQ(box->boxLayout().columns, 3);
    EXPECT_EQ(box->size(), QSize(240, 200));
    EXPECT_EQ(box->pos(), field_->mapToGlobal(QPoint(0, 22)));

    QSignalSpy spy(field_, &DropDownField::listChoiceMade);
    // With no scrolling, entry 1 is "乙"; picking it writes it into the field and emits
    // listChoiceMade once.
    QTest::mouseClick(box, Qt::LeftButton, {}, vez::popBoxCell(box->boxLayout(), 1, 0).center());
    EXPECT_EQ(field_->text(), "乙");
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(DropDownFieldTest, PlainAndDisabledFieldsOpenNothing)
{
    field_->setKind(DropDownField::PlainText);
    EXPECT_TRUE(field_->layout().button.isEmpty());
    EXPECT_EQ(field_->editBox()->geometry(), QRect(0, 0, 200, 22));
    // (195, 11) is where the button would be; with PlainText that spot belongs to the edit and
    // opens nothing.
    QTest::mouseClick(field_, Qt::LeftButton, {}, QPoint(195, 11));
    EXPECT_EQ(PopupStack::top(), nullptr);

    field_->setKind(DropDownField::Date);
    // Disabling reaches the edit box and stops the button from opening the picker.
    field_->enable(false);
    EXPECT_FALSE(field_->editBox()->isEnabled());
    pressButton();
    EXPECT_EQ(PopupStack::top(), nullptr);
    field_->enable(true);
    EXPECT_TRUE(field_->editBox()->isEnabled());
}

}  // namespace

}  // namespace vez
