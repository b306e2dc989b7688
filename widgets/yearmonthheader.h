#pragma once

#include "widgets/textlabel.h"

#include <QPolygon>
#include <QRect>
#include <QSize>

class QPainter;

namespace vez {

// The header strip of a month calendar: the year and month texts side by side, 20 pixels apart, the pair
// centred in the strip; a triangle arrow at each end, whose zone is the arrow's bounding box.
struct YearMonthHeaderLayout {
    QPoint yearCentre;   // the year text is centred on this point
    QPoint monthCentre;  // and the month text on this one
    QRect leftArrow;
    QRect rightArrow;
    QPolygon leftTriangle;
    QPolygon rightTriangle;
};

// `header` is a Windows-style rectangle; `yearText` and `monthText` are the measured sizes of the texts.
YearMonthHeaderLayout yearMonthHeaderLayout(const QRect& header, const QSize& yearText, const QSize& monthText);

// The year-and-month strip above a month grid ("%d年" and "%2d月", arrows to step months). A member of its
// MonthCalendar, which places and draws it and asks it what a click hit.
class YearMonthHeader {
public:
    static const QColor kBackground;  // RGB(255, 255, 136)

    enum class Hit { None, LeftArrow, YearText, MonthText, RightArrow };

    // Sets the shown year and month and their texts.
    void setShown(int year, int month);
    // Places the texts and arrows in `header` (Windows-style, in the owner's client coordinates).
    void place(const QRect& header);
    // Fills the strip, draws the texts and the arrows (outlined with the painter's pen, filled with its brush).
    void draw(QPainter& painter) const;
    // What a point hits, tested in the order left arrow, year text, month text, right arrow.
    Hit hitTest(const QPoint& point) const;

    int shownYear() const { return year_; }
    int shownMonth() const { return month_; }
    const QRect& rect() const { return headerRect_; }
    const TextLabel& yearLabel() const { return yearText_; }
    const TextLabel& monthLabel() const { return monthText_; }
    const QRect& leftArrowZone() const { return layout_.leftArrow; }
    const QRect& rightArrowZone() const { return layout_.rightArrow; }

private:
    TextLabel yearText_;
    TextLabel monthText_;
    int year_ = 0;
    int month_ = 0;
    QRect headerRect_;
    vez::YearMonthHeaderLayout layout_;
};

}  // namespace vez
