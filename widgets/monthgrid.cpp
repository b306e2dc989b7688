#include "widgets/monthgrid.h"

#include "calendar/calendarnames.h"
#include "calendar/daynumber.h"
#include "calendar/holidaycalendar.h"
#include "platform/gui/qttext.h"
#include "widgets/fonts.h"
#include "widgets/textlabel.h"

#include <QFontMetrics>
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

QRect monthGridHolidayMarkRect(const QRect& cell)
{
    const int h = cell.height();
    const int lunarHeight = std::max((h - 2) / 2, 1);
    const int size = std::max(std::min(h - lunarHeight - 4, lunarHeight), 1);
    return QRect(cell.left() + cell.width() - 2 - size, cell.top() + h - 2 - size, size, size);
}

namespace {

// Draws the 休 or 班 of a day in its corner, one glyph as high as the corner.
void drawHolidayMark(QPainter& painter, const QRect& cell, HolidayKind kind, bool chosen)
{
    const QRect corner = monthGridHolidayMarkRect(cell);
    painter.save();
    // A pixel under the corner, so that the antialiased edge of the ink stays inside it.
    painter.setFont(vez::songFont(corner.height() - 1));
    painter.setPen(chosen ? MonthGrid::kChosenDayText
                          : (kind == HolidayKind::DayOff ? MonthGrid::kDayOffMark : MonthGrid::kWorkDayMark));
    // The faces standing in for "宋体" draw their glyphs in lines taller than the pixel height: the glyph's own
    // ink box, not its line, is centred in the corner.
    const QString mark = vez::toQt(vez::holidayMarkText(kind));
    const QRect ink = QFontMetrics(painter.font()).tightBoundingRect(mark);
    const QPoint centre(corner.left() + corner.width() / 2, corner.top() + corner.height() / 2);
    painter.drawText(QPoint(centre.x() - ink.left() - ink.width() / 2, centre.y() - ink.top() - ink.height() / 2),
                     mark);
    painter.restore();
}

// Draws a placed label whole. Its rectangle is as high as the font's pixel height, the height the calendar
// is laid out in, and the label is cut at it; the faces standing in for "宋体" have taller lines and a last
// glyph whose ink may reach a pixel past the advance. The rectangle is widened away from the anchor's side
// and heightened evenly, so the text stays exactly where it was placed.
void drawUncut(QPainter& painter, TextLabel label)
{
    const int lineHeight = QFontMetrics(label.font()).height();
    const int extra = std::max(lineHeight - label.rect.height(), 0);
    const int left = label.align & TextLabel::AlignRight ? 1 : 0;
    const int right = label.align & TextLabel::AlignLeft ? 1 : 0;
    if (label.align & TextLabel::AlignTop)
        label.rect.adjust(-left, 0, right, extra);
    else
        label.rect.adjust(-left, -(extra / 2), right, extra - extra / 2);
    label.draw(painter);
}

}  // namespace

const QColor MonthGrid::kChosenDayFill(88, 120, 55);
const QColor MonthGrid::kChosenDayText(255, 255, 255);
const QColor MonthGrid::kDayOffMark(0, 150, 0);
const QColor MonthGrid::kWorkDayMark(80, 80, 80);

MonthGrid::MonthGrid() : rect(0, 0, 240, 160)
{
}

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
    const int lunarHeight = std::max((h - 2) / 2, 1);
    // The grid's frame stays whole under a chosen day in the first or last column or row.
    const QRect inside = rect.adjusted(1, 1, -1, -1);
    for (int d = 1; d <= length; ++d) {
        const QRect cell = vez::monthGridDayCell(rect, first, d);
        const int centreX = cell.left() + cell.width() / 2;
        const bool chosen = d == day;
        if (chosen)
            painter.fillRect(cell & inside, kChosenDayFill);

        // Each text keeps to its half of the cell: the number left of the centre, two pixels clear of the
        // cell's left edge (one more for the frame or the neighbour's fill), the lunar text right of it, one
        // pixel clear of the cell's right edge. A face wider than the calendar was drawn for is narrowed.
        char text[16];
        std::snprintf(text, sizeof text, "%d", d);
        number.text = text;
        number.fitTo(centreX - cell.left() - 2);
        number.labelText = chosen ? kChosenDayText : dayColor(d);
        number.place(centreX, cell.top() + cell.height() / 2, TextLabel::AlignRight | TextLabel::AlignVCenter);
        drawUncut(painter, number);
        if (dayMarked(d)) {
            const int underY = number.rect.top() + number.rect.height();
            painter.save();
            if (chosen)
                painter.setPen(QPen(kChosenDayText, 0));
            painter.drawLine(QPoint(number.rect.left(), underY),
                             QPoint(number.rect.left() + number.rect.width() - 1, underY));
            painter.restore();
        }

        date.setDate(CalendarDate::Kind::Gregorian, year, month, d);
        lunar.text = vez::cellLunarText(date);
        lunar.fontHeight = lunarHeight;
        lunar.fitTo(cell.left() + cell.width() - centreX - 1);
        lunar.labelText = chosen ? kChosenDayText : QColor(Qt::black);
        lunar.place(centreX, cell.top(), TextLabel::AlignLeft | TextLabel::AlignTop);
        drawUncut(painter, lunar);

        if (holidays) {
            const HolidayKind kind = holidays->dayOf(year, month, d).kind;
            if (kind != HolidayKind::None)
                drawHolidayMark(painter, cell, kind, chosen);
        }
    }
}

}  // namespace vez
