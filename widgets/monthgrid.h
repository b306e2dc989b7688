#pragma once

#include "calendar/calendardate.h"

#include <QColor>
#include <QPoint>
#include <QRect>

class QPainter;

namespace vez {

class HolidayCalendar;

// Where the days of a month go in a seven-column month grid that starts its weeks on Monday. Row 0 holds the
// weekday labels, rows 1 to 6 the days; a 31-day month whose 1st is a Saturday or Sunday reaches row 6.
// Rectangles are Windows-style (right and bottom just outside), held in QRect as winrect.h describes.

// Column width and row height: a seventh of the grid's width and height, rounded down.
int monthGridColumnWidth(const QRect& grid);
int monthGridRowHeight(const QRect& grid);
// The column of a weekday (0 = Sunday): Monday is column 0, Sunday column 6.
int monthGridColumn(int weekday);
// The row (1-6) of day `day` in a month whose 1st falls on `firstWeekday`.
int monthGridRow(int firstWeekday, int day);
// The cell at `row` and `column`.
QRect monthGridCell(const QRect& grid, int row, int column);
// The cell of day `day` in a month whose 1st falls on `firstWeekday`.
QRect monthGridDayCell(const QRect& grid, int firstWeekday, int day);
// The day (1..monthLength) whose cell holds `point`; 0 when the point is on no day.
int monthGridDayAt(const QRect& grid, int firstWeekday, int monthLength, const QPoint& point);
// The corner of a day's cell that carries its official-holiday mark (休 or 班): a small square in the lower
// right, under the lunar text (the upper half of the cell's right half) and right of the number (which keeps
// to the left half), two pixels clear of the cell's right and bottom edges.
QRect monthGridHolidayMarkRect(const QRect& cell);

// The month grid of a month calendar: a plain object owned by its MonthCalendar, which draws the month of the
// chosen date with the Gregorian day number and one lunar text in each cell, each in its half of the cell
// (narrowed where the face is too wide for it), and the chosen day's texts in white on its fill. Subclasses colour and
// mark days (PlannerMonthGrid); this grid draws every day black and unmarked, as the date picker wants.
class MonthGrid {
public:
    static const QColor kChosenDayFill;  // RGB(88, 120, 55)
    static const QColor kChosenDayText;  // white: the chosen day's texts on its dark fill
    static const QColor kDayOffMark;     // RGB(0, 150, 0): 休
    static const QColor kWorkDayMark;    // RGB(80, 80, 80): 班

    MonthGrid();
    virtual ~MonthGrid();

    // The colour of day `day` of the shown month's number (black here).
    virtual QColor dayColor(int day) const;
    // Whether day `day` of the shown month gets a line under its number (never here).
    virtual bool dayMarked(int day) const;

    // Draws the frame with the painter's pen and brush, the weekday labels and their line, and, when the
    // shown month lies in the calendar's range, its days.
    void draw(QPainter& painter);

    // The 1st of the shown month's weekday; -1 when the month lies outside the calendar's range.
    int firstWeekday() const;
    // The days of the shown month; 0 when it lies outside the calendar's range.
    int monthLength() const;
    // The day whose cell holds `point`, 0 for none.
    int dayAt(const QPoint& point) const;

    // The grid rectangle, in the owner's client coordinates.
    QRect rect;
    // The chosen date (Gregorian); its month is the month shown.
    int year = 0;
    int month = 0;
    int day = 0;
    // Scratch for the day being drawn; the owner also sets it to the chosen date.
    CalendarDate date;
    // The official holidays whose days off and working weekend days are marked in their cells; null: no marks.
    // Not owned: the program's calendar outlives the grid.
    const HolidayCalendar* holidays = nullptr;
};

}  // namespace vez
