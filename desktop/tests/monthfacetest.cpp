#include "desktop/monthface.h"

#include "calendar/calendardate.h"
#include "calendar/calendarnames.h"
#include "calendar/daynumber.h"
#include "desktop/panellayout.h"
#include "platform/gui/qttext.h"
#include "skin/skinpainter.h"
#include "testsupport/recordedmessages.h"
#include "testsupport/rectedges.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vez {

// GBK texts read as UTF-8 in a failure message (beside FaceTexts, where GoogleTest looks for a printer).
std::ostream& operator<<(std::ostream& out, const FaceTexts& t)
{
    auto q = [](const std::string& gbk) { return toQt(gbk).toStdString(); };
    return out << "{" << q(t.header) << " | " << q(t.bigDay) << " | " << q(t.weekday) << " | " << q(t.yearName) << " | "
               << q(t.lunarDate) << " | " << q(t.term) << " | " << q(t.marquee) << "}";
}

namespace {

LocalTime timeOf(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    LocalTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

// The panel as the desktop calendar has it: 120 x 240, the face inset by 5.
const QRect kPanel(0, 0, kPanelWidth, kPanelHeight);
const QRect kFace = kPanel.adjusted(5, 5, -5, -5);
// A colour that neither the texts' grey edges nor the skin make.
const QColor kPanelColour(1, 254, 3);

TEST(FaceTexts, DayTable)
{
    // clang-format off
    const struct Case {
        const char* name;
        int year, month, day;
        FaceTexts texts;
    } cases[] = {
        {"a February day: short month", 2004, 2, 20,
         {"2004年 2月小", "20", "星期五", "甲申年 猴", "二月 初一", "", ""}},
        {"a March day with a festival: long month", 2004, 3, 8,
         {"2004年 3月大", "8", "星期一", "甲申年 猴", "二月 十八", "", "国际妇女节"}},
        {"the first day of a leap month, a Sunday", 2004, 3, 21,
         {"2004年 3月大", "21", "星期天", "甲申年 猴", "闰二月 初一", "", "消除种族歧视国际日"}},
        {"a solar term without a festival", 2004, 2, 4,
         {"2004年 2月小", "4", "星期三", "甲申年 猴", "正月 十四", "立春", ""}},
        {"a festival on a solar term day", 2004, 6, 5,
         {"2004年 6月小", "5", "星期六", "甲申年 猴", "四月 十八", "芒种", "世界环境日 芒种"}},
        {"three festivals on one day", 2004, 10, 1,
         {"2004年 10月大", "1", "星期五", "甲申年 猴", "八月 十八", "",
          "中华人民共和国国庆节 国际音乐日 国际老人节"}},
        {"a lunar festival", 2026, 9, 25,
         {"2026年 9月小", "25", "星期五", "丙午年 马", "八月 十五", "", "中秋节"}},
        {"Gregorian festivals, then the lunar one", 2020, 10, 1,
         {"2020年 10月大", "1", "星期四", "庚子年 鼠", "八月 十五", "",
          "中华人民共和国国庆节 国际音乐日 国际老人节 中秋节"}},
        {"the long leap month of 2033", 2034, 1, 19,
         {"2034年 1月大", "19", "星期四", "癸丑年 牛", "闰十一月 廿九", "", ""}},
        {"November is short", 2010, 11, 30,
         {"2010年 11月小", "30", "星期二", "庚寅年 虎", "十月 廿五", "", ""}},
        {"after the lunar table: Gregorian only", 2051, 3, 1,
         {"2051年 3月大", "1", "星期三", "", "", "", ""}},
        {"before the lunar table: Gregorian only", 1900, 12, 31,
         {"1900年 12月大", "31", "星期一", "", "", "", ""}},
        {"the first day of the table", 1901, 1, 1,
         {"1901年 1月大", "1", "星期二", "庚子年 鼠", "十一月 十一", "", "元旦"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(faceTexts(c.year, c.month, c.day), c.texts);
    }
}

TEST(FaceTexts, EveryMonthSizeAndWeekdayName)
{
    const char* const sizes[] = {"大", "小", "大", "小", "大", "小", "大", "大", "小", "大", "小", "大"};
    for (int month = 1; month <= 12; ++month) {
        const std::string header = faceTexts(2023, month, 1).header;
        EXPECT_TRUE(header.ends_with(std::to_string(month) + "月" + sizes[month - 1])) << month;
    }
    // 2023-01-01 was a Sunday.
    const char* const weekdays[] = {"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(faceTexts(2023, 1, day).weekday, weekdays[day - 1]) << day;
}

// Every day of the lunar table, as the engine counts it: the days of leap months, and only they, carry the marker.
TEST(FaceTexts, LeapMarkerOnEveryDayOfEveryLeapMonthAndNoOtherDay)
{
    int leapDays = 0;
    for (int number = dayNumber(1901, 1, 1); number <= dayNumber(2050, 12, 31); ++number) {
        const CivilDate civil = civilFromDayNumber(number);
        CalendarDate date;
        ASSERT_TRUE(date.setDate(CalendarDate::Kind::Gregorian, civil.year, civil.month, civil.day));
        const FaceTexts texts = faceTexts(civil.year, civil.month, civil.day);
        const bool marked = texts.lunarDate.starts_with(kFaceLeapMarker);
        ASSERT_EQ(marked, date.isLeapMonth()) << civil.year << "-" << civil.month << "-" << civil.day;
        leapDays += marked;
    }
    // About one leap month in three years, 29 or 30 days each.
    EXPECT_GT(leapDays, 50 * 29);
}

struct MonthFaceTest : WithTestApplication, ::testing::Test {
    MonthFace face;
};

TEST_F(MonthFaceTest, RectanglesOfThe110By230Face)
{
    // The face of a panel at the origin and of one dragged elsewhere: every rectangle moves with it.
    const struct Case {
        const char* name;
        QPoint origin;
    } cases[] = {{"panel at the origin", QPoint(0, 0)}, {"panel dragged", QPoint(300, 41)}};
    face.recomputeTexts(timeOf(2004, 6, 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int x = c.origin.x();
        const int y = c.origin.y();
        face.layout(kFace.translated(c.origin));
        // L, T, R, B = 5, 5, 115, 235 and h = 14: a = 24, w = 76, the term at 104, the marquee at m = 126.
        EXPECT_EQ(edgesOf(face.marqueeRect()), (Edges{x + 5, y + 126, x + 115, y + 140}));
        EXPECT_EQ(edgesOf(face.clockRect()), (Edges{x + 5, y + 218, x + 115, y + 235}));
        EXPECT_EQ(edgesOf(face.pictureRect()), (Edges{x + 5, y + 145, x + 115, y + 213}));

        const struct Item {
            FaceItem item;
            int top, height;
        } centred[] = {{FaceItem::Header, 10, 14},
                       {FaceItem::BigDay, 38, 24},
                       {FaceItem::Weekday, 76, 12},
                       {FaceItem::Term, 104, 12}};
        for (const Item& item : centred) {
            const QRect r = face.itemRect(item.item);
            SCOPED_TRACE(static_cast<int>(item.item));
            EXPECT_EQ(r.top(), y + item.top);
            EXPECT_EQ(r.height(), item.height);
            EXPECT_GT(r.width(), 0);
            EXPECT_EQ(r.left(), x + 60 - r.width() / 2);
        }
        const QRect yearName = face.itemRect(FaceItem::YearName);
        const QRect lunarDate = face.itemRect(FaceItem::LunarDate);
        EXPECT_EQ(yearName.left(), x + 10);
        EXPECT_EQ(yearName.top(), y + 32);
        EXPECT_EQ(lunarDate.left() + lunarDate.width(), x + 110);
        EXPECT_EQ(lunarDate.top(), y + 32);
    }
}

TEST_F(MonthFaceTest, TextsFollowTheDayAndArePlacedAgain)
{
    EXPECT_FALSE(face.showsDayOf(timeOf(2004, 6, 5)));
    face.layout(kFace);
    face.recomputeTexts(timeOf(2004, 6, 5, 23, 59, 59));
    EXPECT_EQ(face.texts(), faceTexts(2004, 6, 5));
    EXPECT_TRUE(face.showsDayOf(timeOf(2004, 6, 5, 0, 0, 0)));
    EXPECT_FALSE(face.showsDayOf(timeOf(2004, 6, 6)));
    EXPECT_FALSE(face.showsDayOf(timeOf(2004, 7, 5)));
    EXPECT_FALSE(face.showsDayOf(timeOf(2005, 6, 5)));
    EXPECT_FALSE(face.itemRect(FaceItem::Term).isEmpty());

    // The ticks only move the time; the texts stay until they are recomputed.
    face.setTime(timeOf(2004, 6, 6, 0, 0, 1));
    EXPECT_EQ(face.shownTime().day, 6);
    EXPECT_EQ(face.texts(), faceTexts(2004, 6, 5));

    // A new day after the layout: the items are placed for the new texts without another layout.
    face.recomputeTexts(timeOf(2004, 6, 6));
    EXPECT_TRUE(face.itemRect(FaceItem::Term).isEmpty());
    const QRect bigDay = face.itemRect(FaceItem::BigDay);
    EXPECT_EQ(bigDay.left(), 60 - bigDay.width() / 2);
}

TEST_F(MonthFaceTest, ClockOutsideTheLunarYearsShowsTheGregorianTextsAndNoMessage)
{
    RecordedMessages messages;
    face.layout(kFace);
    for (const LocalTime& t : {timeOf(2051, 1, 1), timeOf(1900, 2, 28), timeOf(2199, 12, 31)}) {
        face.recomputeTexts(t);
        face.setTime(t);
        EXPECT_TRUE(face.showsDayOf(t));
        EXPECT_FALSE(face.itemRect(FaceItem::Header).isEmpty());
        EXPECT_FALSE(face.itemRect(FaceItem::BigDay).isEmpty());
        EXPECT_FALSE(face.itemRect(FaceItem::Weekday).isEmpty());
        EXPECT_TRUE(face.itemRect(FaceItem::YearName).isEmpty());
        EXPECT_TRUE(face.itemRect(FaceItem::LunarDate).isEmpty());
        EXPECT_TRUE(face.texts().marquee.empty());
        QImage image(kPanel.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        face.draw(painter, SkinPainter("/nonexistent"));
    }
    EXPECT_TRUE(messages.texts.empty());
}

// The face drawn into a panel picture of kPanelColour, as the desktop calendar's panel paints it.
QImage drawFace(const MonthFace& face, const SkinPainter& skin)
{
    QImage image(kPanel.size(), QImage::Format_RGB32);
    image.fill(kPanelColour);
    QPainter painter(&image);
    face.draw(painter, skin);
    return image;
}

int nonWhite(const QImage& image, const QRect& area)
{
    return area.width() * area.height() - pixelsOf(image, area, Qt::white);
}

TEST_F(MonthFaceTest, DrawsTheHeaderLineTheSkinBarsAndWhiteElsewhere)
{
    face.recomputeTexts(timeOf(2004, 6, 5));
    face.layout(kFace);
    const SkinPainter realSkin(VEZ_BIN_DIR);
    const SkinPainter noSkin("/nonexistent");
    for (const SkinPainter* skin : {&realSkin, &noSkin}) {
        SCOPED_TRACE(skin == &realSkin ? "skin" : "no skin");
        const QImage image = drawFace(face, *skin);
        // Nothing outside the face: the panel's frame is the panel's business.
        EXPECT_EQ(pixelsOf(image, kPanel, kPanelColour),
                  kPanel.width() * kPanel.height() - kFace.width() * kFace.height());
        EXPECT_EQ(pixelsOf(image, kFace, kPanelColour), 0);

        // One black pixel row under the header, as wide as the header's text, at header bottom + 1.
        const QRect header = face.itemRect(FaceItem::Header);
        const QRect line(header.left(), header.top() + header.height() + 1, header.width(), 1);
        EXPECT_EQ(pixelsOf(image, line, Qt::black), line.width());
        EXPECT_EQ(nonWhite(image, line.adjusted(-1, 0, -line.width(), 0)), 0) << "starts at the header's left";
        EXPECT_EQ(nonWhite(image, line.adjusted(line.width(), 0, 1, 0)), 0) << "ends at the header's right";
        // Between the line and the row of the year name, and in the margin left of the texts: white.
        EXPECT_EQ(nonWhite(image, QRect(kFace.left(), line.top() + 1, kFace.width(), 32 - line.top() - 1)), 0);
        const int k = skin->barWidth(0);
        const QRect marquee = face.marqueeRect();
        EXPECT_EQ(nonWhite(image, QRect(kFace.left(), kFace.top(), 5, marquee.top() - k - kFace.top())), 0);
        // The picture's area and the marquee's and the clock's own rectangles (their panes cover them): white.
        const QRect clock = face.clockRect();
        EXPECT_EQ(nonWhite(image, QRect(QPoint(15, marquee.bottom() + 11), QPoint(104, clock.top() - 6))), 0);
        EXPECT_EQ(nonWhite(image, marquee), 0);
        EXPECT_EQ(nonWhite(image, clock), 0);

        // The three bars: above and below the festival line and above the clock, k rows each across the face.
        const QRect bars[] = {QRect(kFace.left(), marquee.top() - k, kFace.width(), k),
                              QRect(kFace.left(), marquee.bottom() + 1, kFace.width(), k),
                              QRect(kFace.left(), clock.top() - k, kFace.width(), k)};
        // Everywhere else the face is white: no text runs out of the rectangle it was placed in.
        int stray = 0;
        for (int y = kFace.top(); y <= kFace.bottom(); ++y)
            for (int x = kFace.left(); x <= kFace.right(); ++x) {
                bool drawn = line.contains(x, y);
                for (FaceItem item : {FaceItem::Header, FaceItem::BigDay, FaceItem::Weekday, FaceItem::YearName,
                                      FaceItem::LunarDate, FaceItem::Term})
                    drawn = drawn || face.itemRect(item).contains(x, y);
                for (const QRect& bar : bars)
                    drawn = drawn || bar.contains(x, y);
                stray += !drawn && QColor(image.pixel(x, y)) != QColor(Qt::white);
            }
        EXPECT_EQ(stray, 0);
        for (const QRect& bar : bars) {
            if (skin == &realSkin)
                EXPECT_GT(nonWhite(image, bar), bar.width() * bar.height() / 2) << bar.top();
            else
                EXPECT_EQ(nonWhite(image, bar), 0) << bar.top();
        }
    }
}

TEST_F(MonthFaceTest, YearNameAndLunarDateNeverMeetOnAnyDayOfAnyLeapMonth)
{
    face.layout(kFace);
    const int centre = kFace.left() + kFace.width() / 2;
    int days = 0;
    for (int year = 1901; year <= 2050; ++year) {
        const int leap = CalendarDate::leapMonth(year);
        if (leap == 0)
            continue;
        for (int lunarDay = 1; lunarDay <= CalendarDate::lunarMonthLength(year, -leap); ++lunarDay) {
            CalendarDate day;
            ASSERT_TRUE(day.setDate(CalendarDate::Kind::Lunar, year, -leap, lunarDay));
            face.recomputeTexts(timeOf(day.gregorianYear(), day.gregorianMonth(), day.gregorianDay()));
            const QRect yearName = face.itemRect(FaceItem::YearName);
            const QRect lunarDate = face.itemRect(FaceItem::LunarDate);
            ASSERT_LT(yearName.right(), centre) << year << " " << lunarDay;
            ASSERT_GE(lunarDate.left(), centre) << year << " " << lunarDay;
            ASSERT_TRUE(kFace.contains(yearName) && kFace.contains(lunarDate)) << year << " " << lunarDay;
            ++days;
        }
    }
    EXPECT_GT(days, 50 * 29);
}

TEST_F(MonthFaceTest, YearNameAndLunarDateKeepToTheirHalvesOnEveryDayOfALongLeapMonth)
{
    // 2033 has a leap eleventh month, the longest month name a face can show ("闰十一月"), and 2034 a long year name.
    const SkinPainter noSkin("/nonexistent");
    CalendarDate first;
    ASSERT_TRUE(first.setDate(CalendarDate::Kind::Lunar, 2033, -11, 1));
    const int length = CalendarDate::lunarMonthLength(2033, -11);
    ASSERT_GE(length, 29);
    face.layout(kFace);
    const int centre = kFace.left() + kFace.width() / 2;
    for (int lunarDay = 1; lunarDay <= length; ++lunarDay) {
        CalendarDate day;
        ASSERT_TRUE(day.setDate(CalendarDate::Kind::Lunar, 2033, -11, lunarDay));
        face.recomputeTexts(timeOf(day.gregorianYear(), day.gregorianMonth(), day.gregorianDay()));
        SCOPED_TRACE(toQt(face.texts().lunarDate).toStdString());
        ASSERT_TRUE(face.texts().lunarDate.starts_with(std::string(kFaceLeapMarker) + "十一月"));

        const QRect yearName = face.itemRect(FaceItem::YearName);
        const QRect lunarDate = face.itemRect(FaceItem::LunarDate);
        EXPECT_FALSE(yearName.intersects(lunarDate));
        EXPECT_TRUE(kFace.contains(yearName));
        EXPECT_TRUE(kFace.contains(lunarDate));
        EXPECT_LT(yearName.right(), centre);
        EXPECT_GE(lunarDate.left(), centre);
        EXPECT_LE(face.itemFont(FaceItem::LunarDate).pixelSize(), 14);

        // By pixels: the row's ink lies inside the two rectangles (and the big day between them), each has ink.
        const QImage image = drawFace(face, noSkin);
        const QRect row(kFace.left(), yearName.top(), kFace.width(), yearName.height());
        const QRect bigDay = face.itemRect(FaceItem::BigDay);
        int outside = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                if (!yearName.contains(x, y) && !lunarDate.contains(x, y) && !bigDay.contains(x, y))
                    outside += QColor(image.pixel(x, y)) != QColor(Qt::white);
        EXPECT_EQ(outside, 0);
        EXPECT_GT(darkPixels(image, yearName), 0);
        EXPECT_GT(darkPixels(image, lunarDate), 0);
    }
}

}  // namespace

}  // namespace vez
