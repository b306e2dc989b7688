#include "widgets/monthgrid.h"

#include "calendar/calendarnames.h"
#include "calendar/daynumber.h"
#include "calendar/holidaycalendar.h"
#include "platform/core/gbktext.h"
#include "testsupport/testapplication.h"
#include "widgets/monthcalendar.h"
#include "widgets/tests/monthgridimage.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace vez {

namespace {

struct CellCase {
    const char* what;
    int year;
    int month;
    int day;
    int row;
    int column;
};

class MonthGridGeometry : public ::testing::TestWithParam<CellCase> {};

TEST_P(MonthGridGeometry, PlacesTheDayInItsRowAndColumn)
{
    const CellCase& c = GetParam();
    MonthGrid grid;
    grid.year = c.year;
    grid.month = c.month;
    const int first = grid.firstWeekday();
    ASSERT_GE(first, 0);
    EXPECT_EQ(vez::monthGridRow(first, c.day), c.row);
    EXPECT_EQ(vez::monthGridColumn((first + c.day - 1) % 7), c.column);
    // 240 / 7 = 34 wide and 146 / 7 = 20 high, from the grid's top-left.
    const QRect cell = vez::monthGridDayCell(kGrid, first, c.day);
    EXPECT_EQ(cell, QRect(c.column * 34, 19 + c.row * 20, 34, 20));
}

INSTANTIATE_TEST_SUITE_P(
    Months, MonthGridGeometry,
    ::testing::Values(
        // 1 February 2004 was a Sunday: the first day sits in the last column of the first day row.
        CellCase{"sunday first", 2004, 2, 1, 1, 6}, CellCase{"sunday first, day 2", 2004, 2, 2, 2, 0},
        CellCase{"sunday first, last day", 2004, 2, 29, 5, 6},
        // August 2004 starts on a Sunday and has 31 days: it needs the sixth row.
        CellCase{"31 days from sunday", 2004, 8, 31, 6, 1},
        // May 2004 starts on a Saturday: so does its sixth row.
        CellCase{"saturday first", 2004, 5, 1, 1, 5}, CellCase{"31 days from saturday", 2004, 5, 31, 6, 0},
        // March 2004 starts on a Monday.
        CellCase{"monday first", 2004, 3, 1, 1, 0}, CellCase{"monday first, last day", 2004, 3, 31, 5, 2}),
    [](const ::testing::TestParamInfo<CellCase>& info) {
        return "d" + std::to_string(info.param.year) + "_" + std::to_string(info.param.month) + "_"
               + std::to_string(info.param.day);
    });

TEST(MonthGridGeometryTest, ColumnAndRowSizesRoundDown)
{
    EXPECT_EQ(vez::monthGridColumnWidth(QRect(0, 0, 240, 160)), 34);
    EXPECT_EQ(vez::monthGridRowHeight(QRect(0, 0, 240, 160)), 22);
    EXPECT_EQ(vez::monthGridCell(QRect(10, 5, 240, 160), 0, 0), QRect(10, 5, 34, 22));
}

TEST(MonthGridGeometryTest, HitsOnlyTheDaysOfTheMonth)
{
    MonthGrid grid;
    grid.rect = kGrid;
    grid.year = 2004;
    grid.month = 2;  // starts on Sunday
    EXPECT_EQ(grid.dayAt(QPoint(6 * 34 + 5, 19 + 20 + 5)), 1);
    EXPECT_EQ(grid.dayAt(QPoint(5, 19 + 40 + 5)), 2);
    // The weekday labels, the empty cells before the 1st and after the 29th, and the column beyond the
    // seventh (240 - 7 * 34 = 2 pixels) hold no day.
    EXPECT_EQ(grid.dayAt(QPoint(5, 19 + 5)), 0);
    EXPECT_EQ(grid.dayAt(QPoint(5, 19 + 20 + 5)), 0);
    EXPECT_EQ(grid.dayAt(QPoint(5, 19 + 5 * 20 + 5)), 23);
    EXPECT_EQ(grid.dayAt(QPoint(5, 19 + 6 * 20 + 5)), 0);
    EXPECT_EQ(grid.dayAt(QPoint(239, 19 + 20 + 5)), 0);

    grid.year = 1900;
    grid.month = 12;
    EXPECT_EQ(grid.firstWeekday(), -1);
    EXPECT_EQ(grid.monthLength(), 0);
    EXPECT_EQ(grid.dayAt(QPoint(5, 19 + 40 + 5)), 0);
}

TEST(MonthGridDrawing, FillsOnlyTheChosenDayAndDrawsFrameAndLine)
{
    MonthGrid grid;
    grid.rect = kGrid;
    grid.year = 2004;
    grid.month = 2;
    grid.day = 20;
    const QImage image = drawGrid(grid);
    const QRect chosen = vez::monthGridDayCell(kGrid, 0, 20);
    EXPECT_EQ(image.pixel(chosen.topLeft()), MonthGrid::kChosenDayFill.rgb());
    EXPECT_EQ(image.pixel(chosen.bottomRight()), MonthGrid::kChosenDayFill.rgb());
    EXPECT_EQ(image.pixel(chosen.left() - 1, chosen.top() + 2), qRgb(255, 255, 255));
    // No other cell is filled.
    EXPECT_EQ(countColour(image, kGrid, MonthGrid::kChosenDayFill.rgb()),
              countColour(image, chosen, MonthGrid::kChosenDayFill.rgb()));
    // The frame, and the line under the weekday labels from left + 5 to right - 6 at top + h - 2.
    EXPECT_EQ(image.pixel(0, 19), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(239, 164), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(5, 19 + 18), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(234, 19 + 18), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(4, 19 + 18), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(235, 19 + 18), qRgb(255, 255, 255));
}

// Every day of a month in red, so that a cell's number (red) and lunar text (black) tell apart by hue.
class RedDayGrid : public MonthGrid {
public:
    QColor dayColor(int) const override { return QColor(255, 0, 0); }
};

bool isRedInk(const QColor& c)
{
    return c.red() - c.green() > 40;
}
bool isBlackInk(const QColor& c)
{
    return !isRedInk(c) && c.value() < 200;
}

// At the main window's default size (750 x 550) the calendar is 240 x 180; its cells are 34 x 23 and the
// lunar texts 10 pixels high. Over three years of months, which hold the widest texts in every column
// (two-digit days, three-character month names such as "十一月", terms such as "立春"), each cell's number
// keeps left of the centre and its lunar text right of it, both clear of the cell's first and last pixel
// columns, so nothing runs into the neighbour or under the frame; the chosen day's number is white.
TEST(MonthGridDrawing, TextsKeepToTheirHalfOfTheCellAtTheDefaultSize)
{
    const QRect grid = vez::monthCalendarGridRect(QSize(240, 180));
    ASSERT_EQ(vez::monthGridColumnWidth(grid), 34);
    ASSERT_EQ(vez::monthGridRowHeight(grid), 23);
    std::set<std::string> widestSeen;
    std::set<int> twoDigitColumns;
    for (int year = 2024; year <= 2026; ++year) {
        for (int month = 1; month <= 12; ++month) {
            RedDayGrid days;
            days.rect = grid;
            days.year = year;
            days.month = month;
            days.day = 0;  // no chosen day: every cell on white
            const QImage image = drawGrid(days, 180);
            const int first = days.firstWeekday();
            for (int d = 1; d <= vez::gregorianMonthDays(year, month); ++d) {
                CalendarDate date;
                ASSERT_TRUE(date.setDate(CalendarDate::Kind::Gregorian, year, month, d));
                const std::string lunar = vez::cellLunarText(date);
                SCOPED_TRACE(testing::Message() << year << "-" << month << "-" << d << " " << vez::utf8FromGbk(lunar));
                const QRect cell = vez::monthGridDayCell(grid, first, d);
                const int centreX = cell.left() + cell.width() / 2;
                if (lunar == "十一月" || lunar == "立春" || lunar == "廿八")
                    widestSeen.insert(lunar);
                const int column = vez::monthGridColumn(date.weekday());
                if (d >= 10 && (column == 0 || column == 6))
                    twoDigitColumns.insert(column);
                int red = 0;
                int black = 0;
                // The whole cell but the grid's frame line (the first column's left edge, the last row's
                // bottom edge).
                const QRect area = cell & grid.adjusted(1, 1, -1, -1);
                for (int y = area.top(); y <= area.bottom(); ++y) {
                    for (int x = area.left(); x <= area.right(); ++x) {
                        const QColor c(image.pixel(x, y));
                        const bool edge = x <= cell.left() + 1 || x == cell.left() + cell.width() - 1;
                        if (isRedInk(c)) {
                            ++red;
                            EXPECT_LT(x, centreX) << "number right of the centre at " << x << "," << y;
                            EXPECT_FALSE(edge) << "number at the cell's edge at " << x << "," << y;
                        } else if (isBlackInk(c)) {
                            ++black;
                            EXPECT_GE(x, centreX) << "lunar text left of the centre at " << x << "," << y;
                            EXPECT_FALSE(edge) << "lunar text at the cell's edge at " << x << "," << y;
                        }
                    }
                }
                EXPECT_GT(red, 10) << "the number is drawn";
                EXPECT_GT(black, 10) << "the lunar text is drawn";
            }
        }
    }
    EXPECT_EQ(widestSeen, (std::set<std::string>{"十一月", "立春", "廿八"}));
    EXPECT_EQ(twoDigitColumns, (std::set<int>{0, 6}));
}

TEST(MonthGridDrawing, ChosenDayNumberIsWhiteOnItsFill)
{
    testApplication();
    const QRect grid = vez::monthCalendarGridRect(QSize(240, 180));
    // 2024-11-24 is a Sunday (last column) with two digits; 2024-11-11 a Monday (first column).
    for (int day : {24, 11}) {
        SCOPED_TRACE(day);
        RedDayGrid days;
        days.rect = grid;
        days.year = 2024;
        days.month = 11;
        days.day = day;
        const QImage image = drawGrid(days, 180);
        const QRect cell = vez::monthGridDayCell(grid, days.firstWeekday(), day);
        const QRect number(cell.left() + 1, cell.top(), cell.width() / 2 - 1, cell.height() - 1);
        const int white =
            countPixels(image, number, [](const QColor& c) { return c.value() > 200 && c.saturation() < 60; });
        const int fill = countColour(image, number, MonthGrid::kChosenDayFill.rgb());
        EXPECT_GT(white, 15) << "the number shows light on the fill";
        EXPECT_GT(fill, number.width() * number.height() / 2);
        EXPECT_EQ(countPixels(image, number, isRedInk), 0) << "no red number on the dark fill";
        // The frame stays whole beside a chosen day in the first or last column.
        EXPECT_EQ(image.pixel(grid.left(), cell.center().y()), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(grid.left() + grid.width() - 1, cell.center().y()), qRgb(0, 0, 0));
    }
}

TEST(MonthGridDrawing, MonthOutsideTheRangeShowsNoDays)
{
    MonthGrid grid;
    grid.rect = kGrid;
    grid.year = 1900;
    grid.month = 12;
    grid.day = 31;
    const QImage image = drawGrid(grid);
    EXPECT_EQ(countColour(image, kGrid, MonthGrid::kChosenDayFill.rgb()), 0);
    // Below the labels' line only the frame remains.
    EXPECT_EQ(countColour(image, QRect(1, 19 + 20, 238, 125), qRgb(255, 255, 255)), 238 * 125);
}

// October 2026 drawn with and without the holidays: the marks change nothing but the corners of the days they
// mark (the number and the lunar text stay exactly as they were): 休 in green on 1-7 October, 班 in grey on
// the working Saturday 10 October, white on the chosen day's fill.
TEST(MonthGridDrawing, HolidayMarksKeepToTheirCorner)
{
    const HolidayCalendar calendar;
    const QRect grid = vez::monthCalendarGridRect(QSize(240, 180));
    for (const int chosen : {0, 1}) {
        SCOPED_TRACE(chosen);
        MonthGrid plain;
        plain.rect = grid;
        plain.year = 2026;
        plain.month = 10;
        plain.day = chosen;
        const QImage without = drawGrid(plain, 180);
        plain.holidays = &calendar;
        const QImage with = drawGrid(plain, 180);
        const int first = plain.firstWeekday();
        for (int d = 1; d <= 31; ++d) {
            SCOPED_TRACE(d);
            const QRect cell = vez::monthGridDayCell(grid, first, d);
            const QRect corner = vez::monthGridHolidayMarkRect(cell);
            ASSERT_TRUE(cell.contains(corner));
            ASSERT_GE(corner.left(), cell.left() + cell.width() / 2);
            ASSERT_GE(corner.height(), 8) << "a glyph still to be read";
            int changed = 0;
            for (int y = cell.top(); y < cell.top() + cell.height(); ++y)
                for (int x = cell.left(); x < cell.left() + cell.width(); ++x)
                    if (with.pixel(x, y) != without.pixel(x, y)) {
                        ++changed;
                        EXPECT_TRUE(corner.contains(x, y)) << "mark outside its corner at " << x << "," << y;
                    }
            const HolidayKind kind = calendar.dayOf(2026, 10, d).kind;
            if (kind == HolidayKind::None) {
                EXPECT_EQ(changed, 0);
                continue;
            }
            EXPECT_GT(changed, 8) << "the mark is drawn";
            const auto ofMark = [kind, d, chosen](const QColor& c) {
                if (d == chosen)
                    return c.value() > 200 && c.saturation() < 60;
                if (kind == HolidayKind::DayOff)
                    return c.green() - std::max(c.red(), c.blue()) > 30;
                return c.saturation() < 30 && c.value() < 200;
            };
            EXPECT_GT(countPixels(with, corner, ofMark), 4) << "the mark in its colour";
            // Nothing of the day's own texts lies under the mark: the corner was blank (or all fill) before.
            const QRgb background = d == chosen ? MonthGrid::kChosenDayFill.rgb() : qRgb(255, 255, 255);
            EXPECT_EQ(countColour(without, corner, background), corner.width() * corner.height());
        }
    }
}

}  // namespace

}  // namespace vez
