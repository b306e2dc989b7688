#include "widgets/monthgrid.h"

#include "datalib/personaldocument.h"
#include "testsupport/testapplication.h"
#include "widgets/plannermonthgrid.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

// The grid of the organizer's calendar: 240 x 165 less the header strip.
const QRect kGrid(0, 19, 240, 146);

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
        return "d" + std::to_string(info.param.year) + "_" + std::to_string(info.param.month) + "_" +
               std::to_string(info.param.day);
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

QImage drawGrid(MonthGrid& grid)
{
    testApplication();
    QImage image(240, 165, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    grid.draw(painter);
    return image;
}

template <typename Test>
int countPixels(const QImage& image, const QRect& area, Test test)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(QColor(image.pixel(x, y))) ? 1 : 0;
    return count;
}

int countColour(const QImage& image, const QRect& area, QRgb colour)
{
    return countPixels(image, area, [colour](const QColor& c) { return c.rgb() == colour; });
}

// Text is drawn antialiased: a coloured number shows as pixels clearly of its hue.
int countReddish(const QImage& image, const QRect& area)
{
    return countPixels(image, area, [](const QColor& c) { return c.red() > 150 && c.green() < 120 && c.blue() < 120; });
}

int countBluish(const QImage& image, const QRect& area)
{
    return countPixels(image, area, [](const QColor& c) { return c.blue() > 150 && c.red() < 120 && c.green() < 120; });
}

// The part of a cell where the day's number is drawn: left of the cell's centre.
QRect numberArea(const QRect& cell)
{
    return QRect(cell.left(), cell.top(), cell.width() / 2, cell.height());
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
    EXPECT_EQ(image.pixel(chosen.topLeft()), MonthGrid::chosenDayFill.rgb());
    EXPECT_EQ(image.pixel(chosen.bottomRight()), MonthGrid::chosenDayFill.rgb());
    EXPECT_EQ(image.pixel(chosen.left() - 1, chosen.top() + 2), qRgb(255, 255, 255));
    // No other cell is filled.
    EXPECT_EQ(countColour(image, kGrid, MonthGrid::chosenDayFill.rgb()),
              countColour(image, chosen, MonthGrid::chosenDayFill.rgb()));
    // The frame, and the line under the weekday labels from left + 5 to right - 6 at top + h - 2.
    EXPECT_EQ(image.pixel(0, 19), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(239, 164), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(5, 19 + 18), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(234, 19 + 18), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(4, 19 + 18), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(235, 19 + 18), qRgb(255, 255, 255));
}

TEST(MonthGridDrawing, MonthOutsideTheRangeShowsNoDays)
{
    MonthGrid grid;
    grid.rect = kGrid;
    grid.year = 1900;
    grid.month = 12;
    grid.day = 31;
    const QImage image = drawGrid(grid);
    EXPECT_EQ(countColour(image, kGrid, MonthGrid::chosenDayFill.rgb()), 0);
    // Below the labels' line only the frame remains.
    EXPECT_EQ(countColour(image, QRect(1, 19 + 20, 238, 125), qRgb(255, 255, 255)), 238 * 125);
}

// A document with one of everything the planner grid looks at, in March 2004: festivals on the 8th, 12th
// and 15th; the owner's yearly date on the 15th (over a festival) and monthly one on the 17th; a contact's
// birthday on the 25th; a day plan with a to-do item on the 10th, one with only a journal entry on the 11th
// and an empty one on the 16th.
PersonalDocument plannerDocument()
{
    PersonalDocument document;
    auto addDay = [](OwnedList<ImportantDayItem>& list, DateTimeValue time,
                     ImportantDayItem::Frequency frequence) {
        ImportantDayItem* item = list.AppendNew();
        item->time = time;
        item->frequence = frequence;
        item->description = "纪念日";
    };
    addDay(document.importantDays, DateTimeValue(1990, 3, 15), ImportantDayItem::Frequency::EveryYear);
    addDay(document.importantDays, DateTimeValue(2003, 1, 17), ImportantDayItem::Frequency::EveryMonth);
    ContactEntry* contact = document.addressBook.contacts.AppendNew();
    contact->name = "张三";
    addDay(contact->importantDays, DateTimeValue(1970, 3, 25), ImportantDayItem::Frequency::EveryYear);
    document.plan.AddDay(2004, 3, 10)->todos.AppendNew()->title = "开会";
    document.plan.AddDay(2004, 3, 11)->log.entries.AppendNew()->title = "日记";
    document.plan.AddDay(2004, 3, 16);
    return document;
}

TEST(PlannerMonthGridTest, ColoursFestivalsRedAndImportantDatesBlue)
{
    const PersonalDocument document = plannerDocument();
    PlannerMonthGrid grid(document);
    grid.year = 2004;
    grid.month = 3;
    const struct {
        int day;
        QColor colour;
    } cases[] = {
        {1, Qt::black},
        {8, PlannerMonthGrid::festivalColor},
        {12, PlannerMonthGrid::festivalColor},
        {15, PlannerMonthGrid::importantDayColor},  // festival and the owner's date: blue wins
        {17, PlannerMonthGrid::importantDayColor},  // monthly routine affair
        {25, PlannerMonthGrid::importantDayColor},  // a contact's birthday
        {26, Qt::black},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.dayColor(c.day), c.colour) << "day " << c.day;

    grid.month = 4;  // the monthly affair follows the month
    EXPECT_EQ(grid.dayColor(17), PlannerMonthGrid::importantDayColor);
    EXPECT_EQ(grid.dayColor(24), QColor(Qt::black));  // the yearly dates stay in March
}

TEST(PlannerMonthGridTest, UnderlinesDaysWithToDoItemsOrJournalEntries)
{
    const PersonalDocument document = plannerDocument();
    PlannerMonthGrid grid(document);
    grid.year = 2004;
    grid.month = 3;
    EXPECT_TRUE(grid.dayMarked(10));
    EXPECT_TRUE(grid.dayMarked(11));
    EXPECT_FALSE(grid.dayMarked(16));  // a day plan with nothing in it
    EXPECT_FALSE(grid.dayMarked(9));
    grid.year = 2005;
    EXPECT_FALSE(grid.dayMarked(10));
}

TEST(PlannerMonthGridTest, SeesNewImportantDatesAfterTheDocumentChanged)
{
    PersonalDocument document = plannerDocument();
    PlannerMonthGrid grid(document);
    grid.year = 2004;
    grid.month = 3;
    EXPECT_EQ(grid.dayColor(2), QColor(Qt::black));
    ImportantDayItem* item = document.importantDays.AppendNew();
    item->time = DateTimeValue(2000, 3, 2);
    item->frequence = ImportantDayItem::Frequency::EveryYear;
    grid.documentChanged();
    EXPECT_EQ(grid.dayColor(2), PlannerMonthGrid::importantDayColor);
}

TEST(PlannerMonthGridTest, DrawsTheColoursAndTheUnderline)
{
    const PersonalDocument document = plannerDocument();
    PlannerMonthGrid grid(document);
    grid.rect = kGrid;
    grid.year = 2004;
    grid.month = 3;
    grid.day = 1;
    const QImage image = drawGrid(grid);
    const int first = grid.firstWeekday();
    auto cell = [&](int day) { return numberArea(vez::monthGridDayCell(kGrid, first, day)); };
    EXPECT_GT(countReddish(image, cell(8)), 0);
    EXPECT_EQ(countBluish(image, cell(8)), 0);
    EXPECT_GT(countBluish(image, cell(15)), 0);
    EXPECT_EQ(countReddish(image, cell(15)), 0);
    EXPECT_GT(countBluish(image, cell(25)), 0);
    EXPECT_EQ(countReddish(image, cell(9)) + countBluish(image, cell(9)), 0);
    EXPECT_GT(countPixels(image, cell(9), [](const QColor& c) { return c.value() < 100; }), 0);

    // The underline: a black run under the number, as wide as the number, that unmarked days lack.
    auto longestBlackRun = [&](const QRect& area) {
        int longest = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            int run = 0;
            for (int x = area.left(); x <= area.right(); ++x) {
                run = image.pixel(x, y) == qRgb(0, 0, 0) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    };
    EXPECT_GE(longestBlackRun(cell(10)), 10);  // "10" in 16-pixel digits
    EXPECT_GE(longestBlackRun(cell(11)), 10);
    EXPECT_LT(longestBlackRun(cell(16)), 8);
}

}  // namespace
