#include "widgets/dateheader.h"

#include "calendar/calendarnames.h"
#include "calendar/holidaycalendar.h"
#include "datalib/personaldocument.h"
#include "platform/core/fakeclock.h"
#include "platform/gui/qttext.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string>

namespace vez {

namespace {

// A contact whose birthday and an owner's own date both fall on 1 June.
PersonalDocument documentWithDates()
{
    PersonalDocument document;
    ContactEntry* contact = document.addressBook.contacts.appendNew();
    contact->name = "张三";
    ImportantDayItem* birthday = contact->importantDays.appendNew();
    birthday->time = DateTimeValue(1980, 6, 1);
    birthday->description = "生日";
    ImportantDayItem* own = document.importantDays.appendNew();
    own->time = DateTimeValue(2003, 6, 1);
    own->description = "儿童节活动";
    ImportantDayItem* elsewhere = document.importantDays.appendNew();
    elsewhere->time = DateTimeValue(2003, 6, 2);
    elsewhere->description = "不在这天";
    return document;
}

struct LinesCase {
    const char* what;
    int year, month, day;
    std::string lines[4];
};

TEST(DateHeaderTest, BuildsTheFourLines)
{
    testApplication();
    const PersonalDocument document = documentWithDates();
    DateHeader header(&document);
    const LinesCase cases[] = {
        {"solar term, no festival",
         2004,
         3,
         20,
         {"2004年 3月 20日 星期六", "甲申（猴）年 二月 三十 春分", "甲申年 丁卯月 戊戌日", " 春分"}},
        {"first day of a leap month",
         2004,
         3,
         21,
         {"2004年 3月 21日 星期日", std::string("甲申（猴）年 ") + vez::kLeapMarker + "二月 初一",
          "甲申年 丁卯月 己亥日", "消除种族歧视国际日"}},
        {"two festivals, a contact's birthday and an own date",
         2004,
         6,
         1,
         {"2004年 6月 1日 星期二", "甲申（猴）年 四月 十四", "甲申年 己巳月 辛亥日",
          "国际儿童节\n世界和平日 张三生日 儿童节活动"}},
        {"nothing on the day",
         2004,
         2,
         20,
         {"2004年 2月 20日 星期五", "甲申（猴）年 二月 初一", "甲申年 丁卯月 己巳日", ""}},
    };
    for (const LinesCase& c : cases) {
        header.setDate(c.year, c.month, c.day);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(header.line(i), c.lines[i]) << c.what << ", line " << i + 1;
        // Lines 1, 3 and 4 are the list's rows; the lunar line is kept apart.
        ASSERT_EQ(header.rowTexts().size(), 3u);
        EXPECT_EQ(header.rowTexts()[2], c.lines[3]);
    }
}

TEST(DateHeaderTest, WithoutADocumentShowsOnlyTheCalendarsDay)
{
    testApplication();
    DateHeader header(nullptr);
    header.setDate(2004, 6, 1);
    EXPECT_EQ(header.line(3), "国际儿童节\n世界和平日");
}

// The fourth line names the official holiday after the festivals and the solar term, before the personal dates:
// "休" on a day off, "补班" on a weekend day worked for the holiday. On the first day of the lunar year the
// festival and the holiday share the name 春节, which is shown once.
TEST(DateHeaderTest, NamesTheOfficialHoliday)
{
    testApplication();
    const HolidayCalendar holidays;
    DateHeader header(nullptr);
    header.setHolidays(&holidays);
    const struct {
        int month, day;
        const char* line;
    } cases[] = {
        {10, 1, "中华人民共和国国庆节\n国际音乐日\n国际老人节 国庆节 休"},
        {10, 10, "世界精神卫生日 国庆节 补班"},
        {2, 15, "春节 休"},
        {2, 17, "春节 休"},
        {2, 14, "情人节 春节 补班"},
        {10, 9, "世界邮政日"},
    };
    for (const auto& c : cases) {
        header.setDate(2026, c.month, c.day);
        EXPECT_EQ(header.line(3), c.line) << c.month << "-" << c.day;
    }
    header.setHolidays(nullptr);
    header.setDate(2026, 2, 15);
    EXPECT_EQ(header.line(3), "");
}

TEST(DateHeaderTest, StartsOnTodayAndEmptiesTheLinesForADateOutsideTheRange)
{
    testApplication();
    vez::FakeClock clock(2004, 2, 20);
    vez::LocalClock::install(&clock);
    DateHeader header(nullptr);
    vez::LocalClock::install(nullptr);
    EXPECT_EQ(header.year(), 2004);
    EXPECT_EQ(header.month(), 2);
    EXPECT_EQ(header.day(), 20);

    header.setDate(2004, 6, 1);
    header.setDate(1900, 12, 31);
    EXPECT_EQ(header.year(), 1900);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(header.line(i), "") << i;
}

TEST(DateHeaderTest, RowsAreAQuarterOfTheHeightButNeverLowerThanTheText)
{
    const auto tall = vez::dateHeaderRows(QRect(0, 0, 240, 80), 14);
    EXPECT_EQ(tall[0], QRect(0, 0, 240, 20));
    EXPECT_EQ(tall[3], QRect(0, 60, 240, 20));
    const auto low = vez::dateHeaderRows(QRect(0, 0, 240, 40), 14);
    EXPECT_EQ(low[1], QRect(0, 16, 240, 16));
}

TEST(DateHeaderTest, PaintsBandsWithCentredText)
{
    testApplication();
    DateHeader header(nullptr);
    header.resize(240, 80);
    header.setDate(2004, 2, 20);
    const QImage image = renderWidget(header);
    const QRgb bands[] = {qRgb(255, 255, 204), qRgb(221, 221, 136), qRgb(255, 255, 204), qRgb(221, 221, 136)};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(image.pixel(1, row * 20 + 1), bands[row]) << row;
        EXPECT_EQ(image.pixel(238, row * 20 + 18), bands[row]) << row;
    }
    // Row 1's text: its ink is as far from the left edge as from the right one.
    int left = 240, right = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 240; ++x)
            if (QColor(image.pixel(x, y)).value() < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_LT(left, right);
    EXPECT_LE(std::abs(left - (239 - right)), 3);
}

// A busy day: its festivals and a dozen contacts' birthdays make a fourth line far wider than the header.
TEST(DateHeaderTest, LongFourthLineEndsInAnEllipsisAndShowsWholeAsToolTip)
{
    testApplication();
    PersonalDocument document = documentWithDates();
    for (int i = 0; i < 12; ++i) {
        ContactEntry* contact = document.addressBook.contacts.appendNew();
        contact->name = "联系人" + std::to_string(i);
        ImportantDayItem* birthday = contact->importantDays.appendNew();
        birthday->time = DateTimeValue(1980, 6, 1);
        birthday->description = "生日";
    }
    DateHeader header(&document);
    header.resize(240, 80);
    header.setDate(2004, 6, 1);
    const QImage image = renderWidget(header);  // lays the header out at its size
    const QString whole = vez::toQt(header.line(3)).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString shown = header.shownLine(3);
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(whole.startsWith(shown.chopped(1)));
    EXPECT_EQ(header.line(3).substr(0, 10), "国际儿童节");  // the line itself stays whole

    // The row keeps its height, and its ink keeps off both ends, the ellipsis included.
    const auto rows = vez::dateHeaderRows(header.viewport()->rect(), 14);
    EXPECT_EQ(rows[3], QRect(0, 60, 240, 20));
    int left = 240, right = -1;
    for (int y = 60; y < 80; ++y)
        for (int x = 0; x < 240; ++x)
            if (QColor(image.pixel(x, y)).value() < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GE(left, 2);
    EXPECT_LE(right, 237);
    EXPECT_GT(right - left, 200) << "the row is used";

    // The whole line is the fourth row's tool tip, and only that row's.
    EXPECT_EQ(header.toolTipAt(QPoint(120, 70)), whole);
    EXPECT_EQ(header.toolTipAt(QPoint(120, 10)), QString());
    QHelpEvent help(QEvent::ToolTip, QPoint(120, 70), header.viewport()->mapToGlobal(QPoint(120, 70)));
    QCoreApplication::sendEvent(header.viewport(), &help);
    EXPECT_EQ(QToolTip::text(), whole);
    QToolTip::hideText();

    // A line that fits is shown as it is, with no tool tip.
    header.setDate(2004, 6, 2);
    EXPECT_FALSE(header.shownLine(3).contains(QChar(0x2026)));
    EXPECT_EQ(header.toolTipAt(QPoint(120, 70)), QString());
}

}  // namespace

}  // namespace vez
