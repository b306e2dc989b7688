#include "desktop/monthface.h"

#include "calendar/calendardate.h"
#include "calendar/calendarnames.h"
#include "calendar/daynumber.h"
#include "skin/skinpainter.h"
#include "widgets/fonts.h"

#include <QPainter>

#include <cstdio>
#include <cstring>

namespace vez {

// The leap marker is the calendar's own "闰", the same character the organizer's date header shows; "润"
// (moist), which older texts print by a look-alike slip, would make the two programs disagree.
const char* const kFaceLeapMarker = kLeapMarker;

namespace {

// The page says "星期天" for Sunday where the organizer's description says "星期日".
constexpr const char* kFaceWeekdays[] = {"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};

// Fonts of the page's items: pixel height and weight.
constexpr int kHeaderHeight = 14;
constexpr int kBigDayHeight = 24;
constexpr int kBigDayWeight = 900;
constexpr int kWeekdayHeight = 12;
constexpr int kYearNameHeight = 14;
constexpr int kLunarDateHeight = 14;
constexpr int kTermHeight = 12;
constexpr int kTermWeight = 500;
constexpr int kNormalWeight = 400;

// The year name and the lunar date share one row, each 5 pixels in from its side of the face; a gap this wide
// keeps the two halves apart at the face's centre line.
constexpr int kRowInset = 5;
constexpr int kRowGap = 4;
// The year name takes three blanks instead of one when "stem-branch animal" is longer than this many bytes.
constexpr std::size_t kShortYearNameBytes = 9;

bool isShortMonth(int month)
{
    return month == 2 || month == 4 || month == 6 || month == 9 || month == 11;
}

std::string marqueeLine(const CalendarDate& date)
{
    std::string line;
    for (const char* festival : date.festivals()) {
        if (!line.empty())
            line += ' ';
        line += festival;
    }
    if (!line.empty() && date.solarTermNumber() != 0)
        line += std::string(" ") + date.solarTerm();
    return line;
}

std::string yearNameText(const CalendarDate& date)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s %s", date.yearStemBranch(), date.zodiac());
    const char* const format = std::strlen(text) <= kShortYearNameBytes ? "%s年 %s" : "%s年   %s";
    std::snprintf(text, sizeof text, format, date.yearStemBranch(), date.zodiac());
    return text;
}

void setUpLabel(TextLabel& label, int height, int weight)
{
    label.fontHeight = height;
    label.fontWeight = weight;
    label.createFont();
}

}  // namespace

FaceTexts faceTexts(int year, int month, int day)
{
    FaceTexts texts;
    char text[64];
    std::snprintf(text, sizeof text, "%d年 %d月%s", year, month, isShortMonth(month) ? "小" : "大");
    texts.header = text;
    texts.bigDay = std::to_string(day);
    texts.weekday = kFaceWeekdays[weekdayOf(year, month, day)];

    CalendarDate date;
    // Outside 1901-2050 (or on a day that does not exist) the engine answers false and throws nothing.
    if (!date.setDate(CalendarDate::Kind::Gregorian, year, month, day))
        return texts;
    texts.lunarDate = (date.isLeapMonth() ? std::string(kFaceLeapMarker) : std::string())
                      + lunarMonthCellName(date.lunarMonth()) + " " + lunarDayName(date.lunarDay());
    texts.yearName = yearNameText(date);
    texts.term = date.solarTerm();
    texts.marquee = marqueeLine(date);
    return texts;
}

MonthFace::MonthFace()
{
    setUpLabel(header_, kHeaderHeight, kNormalWeight);
    setUpLabel(bigDay_, kBigDayHeight, kBigDayWeight);
    setUpLabel(weekday_, kWeekdayHeight, kNormalWeight);
    setUpLabel(yearName_, kYearNameHeight, kNormalWeight);
    setUpLabel(lunarDate_, kLunarDateHeight, kNormalWeight);
    setUpLabel(term_, kTermHeight, kTermWeight);
}

void MonthFace::recomputeTexts(const LocalTime& time)
{
    texts_ = faceTexts(time.year, time.month, time.day);
    textYear_ = time.year;
    textMonth_ = time.month;
    textDay_ = time.day;
    header_.text = texts_.header;
    bigDay_.text = texts_.bigDay;
    weekday_.text = texts_.weekday;
    yearName_.text = texts_.yearName;
    lunarDate_.text = texts_.lunarDate;
    term_.text = texts_.term;
    if (!faceRect_.isEmpty())
        placeItems();
}

void MonthFace::setTime(const LocalTime& time)
{
    shownTime_ = time;
}

bool MonthFace::showsDayOf(const LocalTime& time) const
{
    return textYear_ != 0 && time.year == textYear_ && time.month == textMonth_ && time.day == textDay_;
}

void MonthFace::layout(const QRect& faceRect)
{
    faceRect_ = faceRect;
    placeItems();
}

void MonthFace::placeItems()
{
    // Edges as the page's figures are written: right and bottom one past the last pixel.
    const int left = faceRect_.left();
    const int top = faceRect_.top();
    const int right = faceRect_.left() + faceRect_.width();
    const int bottom = faceRect_.top() + faceRect_.height();
    const int centre = (left + right) / 2;
    constexpr int kCentreTop = TextLabel::AlignCenter | TextLabel::AlignTop;

    // Every step down the page is counted in the header's text height, so the page keeps its proportions.
    const int h = textHeight(header_.font());
    header_.place(centre, top + 5, kCentreTop);
    const int a = top + h + 5;
    bigDay_.place(centre, a + h, kCentreTop);
    const int w = a + h + textHeight(bigDay_.font()) + h;
    weekday_.place(centre, w, kCentreTop);
    term_.place(centre, w + 2 * h, kCentreTop);
    // The term's height counts also on days without a term, so the festival line does not jump.
    const int marqueeTop = w + 2 * h + textHeight(term_.font()) + 10;
    marqueeRect_ = QRect(left, marqueeTop, right - left, h);

    // Two 14-pixel texts at the row's two ends do not both fit 110 pixels ("癸丑年 牛" beside "闰十一月 廿九"):
    // each is narrowed to its half of the row.
    yearName_.fitTo(centre - kRowGap / 2 - (left + kRowInset));
    yearName_.place(left + kRowInset, a + 8, TextLabel::AlignLeft | TextLabel::AlignTop);
    lunarDate_.fitTo(right - kRowInset - (centre + kRowGap / 2));
    lunarDate_.place(right - kRowInset, a + 8, TextLabel::AlignRight | TextLabel::AlignTop);

    clockRect_ = QRect(left, bottom - 17, right - left, 17);
    const int pictureTop = marqueeTop + h + 5;
    pictureRect_ = QRect(left, pictureTop, right - left, bottom - 22 - pictureTop);
}

void MonthFace::draw(QPainter& painter, const SkinPainter& skin) const
{
    if (faceRect_.isEmpty())
        return;
    painter.save();
    painter.fillRect(faceRect_, Qt::white);

    header_.draw(painter);
    if (!header_.rect.isEmpty()) {
        const QRect& r = header_.rect;
        const int lineY = r.top() + r.height() + 1;
        painter.setPen(Qt::black);
        painter.drawLine(r.left(), lineY, r.left() + r.width() - 1, lineY);
    }
    bigDay_.draw(painter);
    weekday_.draw(painter);
    yearName_.draw(painter);
    lunarDate_.draw(painter);
    term_.draw(painter);

    // Skin bars frame the festival line above and below, and sit on top of the clock.
    const int k = skin.barWidth(0);
    const int left = faceRect_.left();
    const int width = faceRect_.width();
    const int marqueeBottom = marqueeRect_.top() + marqueeRect_.height();
    skin.paintBar(&painter, 0, left, marqueeRect_.top() - k, width);
    skin.paintBar(&painter, 0, left, marqueeBottom, width);
    skin.paintBar(&painter, 0, left, clockRect_.top() - k, width);

    const int right = left + width;
    painter.fillRect(QRect(QPoint(left + 10, marqueeBottom + 10), QPoint(right - 10 - 1, clockRect_.top() - 5 - 1)),
                     Qt::white);
    painter.restore();
}

const TextLabel& MonthFace::label(FaceItem item) const
{
    switch (item) {
    case FaceItem::Header:
        return header_;
    case FaceItem::BigDay:
        return bigDay_;
    case FaceItem::Weekday:
        return weekday_;
    case FaceItem::YearName:
        return yearName_;
    case FaceItem::LunarDate:
        return lunarDate_;
    case FaceItem::Term:
        break;
    }
    return term_;
}

QRect MonthFace::itemRect(FaceItem item) const
{
    return label(item).rect;
}

QFont MonthFace::itemFont(FaceItem item) const
{
    return label(item).font();
}

}  // namespace vez
