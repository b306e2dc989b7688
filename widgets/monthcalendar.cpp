#include "widgets/monthcalendar.h"

#include "calendar/calendarbase.h"
#include "calendar/calendarexception.h"
#include "calendar/daynumber.h"
#include "platform/core/localclock.h"
#include "platform/gui/messagebox.h"
#include "widgets/monthgrid.h"
#include "widgets/numberpopbox.h"
#include "widgets/widgetmessages.h"
#include "widgets/winrect.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <string>

namespace vez {

QRect monthCalendarHeaderRect(const QSize& size)
{
    return QRect(0, 0, size.width(), 20);
}

QRect monthCalendarGridRect(const QSize& size, int gap)
{
    return rectFromEdges(0, gap < 0 ? 20 - 1 : 20 + gap, size.width(), size.height());
}

namespace {

// The year and month choosers: the years the calendar can show, and the twelve months.
std::string chooserText(int command)
{
    std::string text;
    char line[16];
    if (command == vez::kYearChooserCommand) {
        for (int year = CalendarBase::kFirstYear; year <= CalendarBase::kLastYear; ++year) {
            std::snprintf(line, sizeof line, "%d\n", year);
            text += line;
        }
    } else {
        for (int month = 1; month <= 12; ++month) {
            std::snprintf(line, sizeof line, "%2d\n", month);
            text += line;
        }
    }
    return text;
}

}  // namespace

MonthCalendar::MonthCalendar(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

MonthCalendar::~MonthCalendar() = default;

void MonthCalendar::createOrPlace(const QRect& rect, QWidget* parent)
{
    if (!created_) {
        created_ = true;
        if (parent != parentWidget())
            setParent(parent);
    }
    setGeometry(rect);
    show();
}

void MonthCalendar::giveGrid(std::unique_ptr<MonthGrid> newGrid)
{
    monthGrid_ = std::move(newGrid);
    if (!monthGrid_)
        return;
    monthGrid_->rect = QRect(0, 0, 240, 160);
    const vez::LocalTime today = vez::localNow();
    setChosenDate(today.year, today.month, today.day);
    layOut();
}

void MonthCalendar::setGridGap(int pixels)
{
    gridGap_ = std::max(pixels, 0);
    // The gap is left unpainted: the parent's fill shows through it.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    layOut();
    update();
}

int MonthCalendar::chosenYear() const
{
    return monthGrid_ ? monthGrid_->year : -1;
}

int MonthCalendar::chosenMonth() const
{
    return monthGrid_ ? monthGrid_->month : -1;
}

int MonthCalendar::chosenDay() const
{
    return monthGrid_ ? monthGrid_->day : -1;
}

bool MonthCalendar::isChosen(int year, int month, int day) const
{
    return year == chosenYear() && month == chosenMonth() && day == chosenDay();
}

bool MonthCalendar::isInChosenMonth(int year, int month) const
{
    return year == chosenYear() && month == chosenMonth();
}

bool MonthCalendar::isInChosenYear(int year) const
{
    return year == chosenYear();
}

bool MonthCalendar::isInChosenWeek(int year, int month, int day) const
{
    if (year == 0)
        return false;
    CalendarDate chosen;
    if (!chosen.setDate(CalendarDate::Kind::Gregorian, chosenYear(), chosenMonth(), chosenDay()))
        return true;
    return chosen.gregorian().inSameWeek(year, month, day);
}

bool MonthCalendar::setChosenDate(int year, int month, int day)
{
    if (!monthGrid_)
        return false;
    monthGrid_->year = year;
    monthGrid_->month = month;
    monthGrid_->day = day;
    yearMonthHeader_.setShown(year, month);
    update();
    try {
        // The engine's setter only answers false; its check says why, in the words the user is shown.
        CalendarBase::checkGregorian(year, month, day);
        monthGrid_->date.setDate(CalendarDate::Kind::Gregorian, year, month, day);
        return true;
    } catch (const CCalendarException& error) {
        vez::showMessage(
            vez::MessageRequest{std::string(), error.message(), vez::MessageButtons::Ok, vez::MessageIcon::None}, this);
        return false;
    }
}

void MonthCalendar::layOut()
{
    yearMonthHeader_.place(vez::monthCalendarHeaderRect(size()));
    if (monthGrid_ && !size().isEmpty())
        monthGrid_->rect = vez::monthCalendarGridRect(size(), gridGap_);
}

void MonthCalendar::notifyChanged()
{
    QMetaObject::invokeMethod(
        this, [this] { emit chosenDateChanged(); }, Qt::QueuedConnection);
}

void MonthCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A fresh window device context: black one-pixel pen, white brush.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    yearMonthHeader_.draw(painter);
    if (monthGrid_)
        monthGrid_->draw(painter);
}

void MonthCalendar::resizeEvent(QResizeEvent*)
{
    layOut();
}

void MonthCalendar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !monthGrid_)
        return;
    const QPoint point = event->position().toPoint();
    if (const int day = monthGrid_->dayAt(point)) {
        setChosenDate(monthGrid_->year, monthGrid_->month, day);
        notifyChanged();
    }
    switch (yearMonthHeader_.hitTest(point)) {
    case YearMonthHeader::Hit::LeftArrow:
        stepMonth(-1);
        break;
    case YearMonthHeader::Hit::YearText:
        openChooser(vez::kYearChooserCommand);
        break;
    case YearMonthHeader::Hit::MonthText:
        openChooser(vez::kMonthChooserCommand);
        break;
    case YearMonthHeader::Hit::RightArrow:
        stepMonth(1);
        break;
    case YearMonthHeader::Hit::None:
        break;
    }
}

void MonthCalendar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only the message: the second press of a double click chooses nothing, as under Windows, where it
    // arrives as a double click instead of a button press.
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void MonthCalendar::showMonth(int year, int month)
{
    const int day = std::min(monthGrid_->day, vez::gregorianMonthDays(year, month));
    setChosenDate(year, month, day);
    notifyChanged();
}

void MonthCalendar::stepMonth(int delta)
{
    int year = monthGrid_->year;
    int month = monthGrid_->month + delta;
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    showMonth(year, month);
}

void MonthCalendar::openChooser(int command)
{
    const bool years = command == vez::kYearChooserCommand;
    const TextLabel& label = years ? yearMonthHeader_.yearLabel() : yearMonthHeader_.monthLabel();
    auto* box = new NumberPopBox(this);
    connect(box, &NumberPopBox::numberPicked, this, &MonthCalendar::takeChooserPick);
    box->move(mapToGlobal(QPoint(label.rect.left(), label.rect.top() + label.rect.height())));
    box->show(command, chooserText(command), years ? 5 : 3, true, years ? 240 : 100, years ? 200 : 100);
    box->selectValue(years ? monthGrid_->year : monthGrid_->month);
}

void MonthCalendar::takeChooserPick(int command, int number)
{
    if (!monthGrid_)
        return;
    if (command == vez::kYearChooserCommand)
        showMonth(number, monthGrid_->month);
    else if (command == vez::kMonthChooserCommand)
        showMonth(monthGrid_->year, number);
}

}  // namespace vez
