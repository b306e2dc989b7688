#include "widgets/monthgrid.h"

#include "calendar/calendarnames.h"
#include "calendar/daynumber.h"
#include "widgets/textlabel.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace vez {

int monthGridColumnWidth(const QRect& grid)
{
    return grid.width() / 7;
}

int monthGridRowHeight(const QRect& grid)
{
    return grid.height() / 7;
}

int monthGridColumn(int weekday)
{
    return (weekday + 6) % 7;
}

int monthGridRow(int firstWeekday, int day)
{
    return (monthGridColumn(firstWeekday) + day - 1) / 7 + 1;
}

QRect monthGridCell(const QRect& grid, int row, int column)
{
    const int w = monthGridColumnWidth(grid);
    const int h = monthGridRowHeight(grid);
    return QRect(grid.left() + column * w, grid.top() + row * h, w, h);
}

QRect monthGridDayCell(const QRect& grid, int firstWeekday, int day)
{
    return monthGridCell(grid, monthGridRow(firstWeekday, day), monthGridColumn((firstWeekday + day - 1) % 7));
}

int monthGridDayAt(const QRect& grid, int firstWeekday, int monthLength, const QPoint& point)
{
    for (int day = 1; day <= monthLength; ++day)
        if (monthGridDayCell(grid, firstWeekday, day).contains(point))
            return day;
    return 0;
}

}  // namespace vez

const QColor MonthGrid::chosenDayFill(88, 120, 55);

MonthGrid::MonthGrid() : rect(0, 0, 240, 160) {}

MonthGrid::~MonthGrid() = default;

QColor MonthGrid::dayColor(int) const
{
    return QColor(0, 0, 0);
}

bool MonthGrid::dayMarked(int) const
{
    return false;
}

int MonthGrid::firstWeekday() const
{
    CalendarDate first;
    return first.setDate(CalendarDate::Kind::Gregorian, year, month, 1) ? first.weekday() : -1;
}

int MonthGrid::monthLength() const
{
    return firstWeekday() < 0 ? 0 : vez::gregorianMonthDays(year, month);
}

int MonthGrid::dayAt(const QPoint& point) const
{
    const int first = firstWeekday();
    return first < 0 ? 0 : vez::monthGridDayAt(rect, first, monthLength(), point);
}

void MonthGrid::draw(QPainter& painter)
{
    // A Windows rectangle drawn with a one-pixel pen covers left..right-1 and top..bottom-1.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));

    const int h = vez::monthGridRowHeight(rect);
    TextLabel label;
    for (int column = 0; column < 7; ++column) {
        const QRect cell = vez::monthGridCell(rect, 0, column);
        label.text = vez::weekdayColumnLabel(column);
        label.place(cell.left() + cell.width() / 2, cell.top() + cell.height() / 2,
                    TextLabel::AlignCenter | TextLabel::AlignVCenter);
        label.draw(painter);
    }
    // LineTo stops one pixel short of its end point.
    const int lineY = rect.top() + h - 2;
    painter.drawLine(QPoint(rect.left() + 5, lineY), QPoint(rect.left() + rect.width() - 5 - 1, lineY));

    if (!date.setDate(CalendarDate::Kind::Gregorian, year, month, 1))
        return;
    const int first = date.weekday();
    const int length = vez::gregorianMonthDays(year, month);

    TextLabel number;
    TextLabel lunar;
    lunar.fontHeight = std::max((h - 2) / 2, 1);
    lunar.createFont();
    for (int d = 1; d <= length; ++d) {
        const QRect cell = vez::monthGridDayCell(rect, first, d);
        const int centreX = cell.left() + cell.width() / 2;
        if (d == day)
            painter.fillRect(cell, chosenDayFill);

        char text[16];
        std::snprintf(text, sizeof text, "%d", d);
        number.text = text;
        number.labelText = dayColor(d);
        number.place(centreX, cell.top() + cell.height() / 2, TextLabel::AlignRight | TextLabel::AlignVCenter);
        number.draw(painter);
        if (dayMarked(d)) {
            const int underY = number.rect.top() + number.rect.height();
            painter.drawLine(QPoint(number.rect.left(), underY),
                             QPoint(number.rect.left() + number.rect.width() - 1, underY));
        }

        date.setDate(CalendarDate::Kind::Gregorian, year, month, d);
        lunar.text = vez::cellLunarText(date);
        lunar.place(centreX, cell.top(), TextLabel::AlignLeft | TextLabel::AlignTop);
        lunar.draw(painter);
    }
}
