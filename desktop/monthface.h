#pragma once

#include "platform/core/localclock.h"
#include "widgets/textlabel.h"

#include <QFont>
#include <QRect>

#include <string>

class QPainter;

namespace vez {

class SkinPainter;

// The texts of one day on the desktop calendar's page (GBK).
struct FaceTexts {
    std::string header;     // "2004年 2月小": year, month and the month's size (小 for 2, 4, 6, 9, 11, else 大)
    std::string bigDay;     // "20"
    std::string weekday;    // "星期五"; Sunday is "星期天" on the page
    std::string yearName;   // "甲申年 猴": the lunar year's stem-branch name and its animal
    std::string lunarDate;  // "正月 初一"; a leap month carries kFaceLeapMarker before its namesake's name
    std::string term;       // the day's solar term, empty on other days
    std::string marquee;    // the festivals (separated by blanks), plus " " and the term on a day with both
    bool operator==(const FaceTexts&) const = default;
};

// The leap-month marker the page prints in front of a leap month's name ("闰二月 初一").
extern const char* const kFaceLeapMarker;

// The page's texts for a Gregorian day. Pure. The lunar calendar covers 1901-2050 only: outside those years (and
// for a day that does not exist) only header, bigDay and weekday are filled, and nothing is raised or shown, so a
// clock set far ahead still gets a page.
FaceTexts faceTexts(int year, int month, int day);

// The text items of the page, in the order they are drawn after the header.
enum class FaceItem { Header, BigDay, Weekday, YearName, LunarDate, Term };

// The tear-off calendar page of the desktop calendar's panel: today's Gregorian date, weekday, lunar date, the
// year's name and the solar term, drawn into the panel's picture; the festival line, the clock and the picture
// are child windows that the panel places on the rectangles the face hands out.
class MonthFace {
public:
    MonthFace();

    // Builds the texts for the day of `time` (at start-up and on the first tick of a new day), and places them
    // again when the face has been laid out.
    void recomputeTexts(const LocalTime& time);
    // The current time, given on every tick.
    void setTime(const LocalTime& time);
    const LocalTime& shownTime() const { return shownTime_; }
    // True when the texts describe the calendar day of `time` (same year, month and day).
    bool showsDayOf(const LocalTime& time) const;
    const FaceTexts& texts() const { return texts_; }

    // Places the texts and works out the child rectangles inside `faceRect`: the panel's rectangle inset by 5
    // pixels, in panel coordinates. Every rectangle the face gives out is in the same coordinates.
    void layout(const QRect& faceRect);
    // Fills the face white, draws the texts, the line under the header, the three skin bars around the festival
    // line and above the clock, and clears the picture's area. Does nothing before the first layout.
    void draw(QPainter& painter, const SkinPainter& skin) const;

    QRect faceRect() const { return faceRect_; }
    QRect marqueeRect() const { return marqueeRect_; }
    QRect clockRect() const { return clockRect_; }
    QRect pictureRect() const { return pictureRect_; }
    // Where a text item stands (empty for an empty text) and the font it is drawn in: the year name and the lunar
    // date are narrowed (then made smaller) where their text does not fit half the row.
    QRect itemRect(FaceItem item) const;
    QFont itemFont(FaceItem item) const;

private:
    const TextLabel& label(FaceItem item) const;
    void placeItems();

    FaceTexts texts_;
    // The day the texts were built for; 0 before the first recomputeTexts.
    int textYear_ = 0;
    int textMonth_ = 0;
    int textDay_ = 0;
    LocalTime shownTime_;
    QRect faceRect_;
    TextLabel header_;
    TextLabel bigDay_;
    TextLabel weekday_;
    TextLabel yearName_;
    TextLabel lunarDate_;
    TextLabel term_;
    QRect marqueeRect_;
    QRect clockRect_;
    QRect pictureRect_;
};

}  // namespace vez
