#include "widgets/plannermonthgrid.h"

#include "datalib/personaldocument.h"
#include "widgets/monthgrid.h"
#include "widgets/tests/monthgridimage.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>

namespace vez {

namespace {

// A document with one of everything the planner grid looks at, in March 2004: festivals on the 8th, 12th
// and 15th; the owner's yearly date on the 15th (over a festival) and monthly one on the 17th; a contact's
// birthday on the 25th; a day plan with a to-do item on the 10th, one with only a journal entry on the 11th
// and an empty one on the 16th.
PersonalDocument plannerDocument()
{
    PersonalDocument document;
    auto addDay = [](OwnedList<ImportantDayItem>& list, DateTimeValue time, ImportantDayItem::Frequency frequence) {
        ImportantDayItem* item = list.appendNew();
        item->time = time;
        item->frequence = frequence;
        item->description = "纪念日";
    };
    addDay(document.importantDays, DateTimeValue(1990, 3, 15), ImportantDayItem::Frequency::EveryYear);
    addDay(document.importantDays, DateTimeValue(2003, 1, 17), ImportantDayItem::Frequency::EveryMonth);
    ContactEntry* contact = document.addressBook.contacts.appendNew();
    contact->name = "张三";
    addDay(contact->importantDays, DateTimeValue(1970, 3, 25), ImportantDayItem::Frequency::EveryYear);
    document.plan.AddDay(2004, 3, 10)->todos.appendNew()->title = "开会";
    document.plan.AddDay(2004, 3, 11)->log.entries.appendNew()->title = "日记";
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
        {8, PlannerMonthGrid::kFestivalColor},
        {12, PlannerMonthGrid::kFestivalColor},
        {15, PlannerMonthGrid::kImportantDayColor},  // festival and the owner's date: blue wins
        {17, PlannerMonthGrid::kImportantDayColor},  // monthly routine affair
        {25, PlannerMonthGrid::kImportantDayColor},  // a contact's birthday
        {26, Qt::black},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.dayColor(c.day), c.colour) << "day " << c.day;

    grid.month = 4;  // the monthly affair follows the month
    EXPECT_EQ(grid.dayColor(17), PlannerMonthGrid::kImportantDayColor);
    EXPECT_EQ(grid.dayColor(24), QColor(Qt::black));  // the yearly dates stay in March
}

// The traditional festivals colour their days red like the Gregorian ones; a leap month's namesake day
// stays black.
TEST(PlannerMonthGridTest, ColoursTheLunarFestivalsRed)
{
    const PersonalDocument document;
    PlannerMonthGrid grid(document);
    const struct {
        const char* what;
        int year, month, day;
        QColor colour;
    } cases[] = {
        {"中秋节 2026", 2026, 9, 25, PlannerMonthGrid::kFestivalColor},
        {"the day before", 2026, 9, 24, Qt::black},
        {"除夕 on 廿九", 2025, 1, 28, PlannerMonthGrid::kFestivalColor},
        {"重阳节 2026", 2026, 10, 18, PlannerMonthGrid::kFestivalColor},
        {"闰二月初二 1928", 1928, 3, 23, Qt::black},
        {"闰五月初五 1903", 1903, 6, 29, Qt::black},
        {"二月初二 2023", 2023, 2, 21, PlannerMonthGrid::kFestivalColor},
    };
    for (const auto& c : cases) {
        grid.year = c.year;
        grid.month = c.month;
        EXPECT_EQ(grid.dayColor(c.day), c.colour) << c.what;
    }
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
    ImportantDayItem* item = document.importantDays.appendNew();
    item->time = DateTimeValue(2000, 3, 2);
    item->frequence = ImportantDayItem::Frequency::EveryYear;
    grid.documentChanged();
    EXPECT_EQ(grid.dayColor(2), PlannerMonthGrid::kImportantDayColor);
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

}  // namespace vez
