#include "widgets/yearmonthheader.h"

#include <QPainter>

#include <cstdio>

namespace vez {

YearMonthHeaderLayout yearMonthHeaderLayout(const QRect& header, const QSize& yearText, const QSize& monthText)
{
    const int left = header.left();
    const int top = header.top();
    const int right = header.left() + header.width();
    const int bottom = header.top() + header.height();
    const int middle = (top + bottom) / 2;
    constexpr int kGap = 20;

    YearMonthHeaderLayout layout;
    const int yearLeft = left + (header.width() - (yearText.width() + kGap + monthText.width())) / 2;
    const int monthLeft = yearLeft + yearText.width() + kGap;
    layout.yearCentre = QPoint(yearLeft + yearText.width() / 2, middle);
    layout.monthCentre = QPoint(monthLeft + monthText.width() / 2, middle);
    layout.leftArrow = QRect(left + 4, top + 4, 16, header.height() - 8);
    layout.rightArrow = QRect(right - 20, top + 4, 16, header.height() - 8);
    layout.leftTriangle << QPoint(left + 4, middle) << QPoint(left + 20, top + 4) << QPoint(left + 20, bottom - 4);
    layout.rightTriangle << QPoint(right - 4, middle) << QPoint(right - 20, top + 4) << QPoint(right - 20, bottom - 4);
    return layout;
}

const QColor YearMonthHeader::kBackground(255, 255, 136);

void YearMonthHeader::setShown(int shownYear, int shownMonth)
{
    year_ = shownYear;
    month_ = shownMonth;
    char text[32];
    std::snprintf(text, sizeof text, "%d年", year_);
    yearText_.text = text;
    std::snprintf(text, sizeof text, "%2d月", month_);
    monthText_.text = text;
    if (!headerRect_.isNull())
        place(headerRect_);
}

void YearMonthHeader::place(const QRect& header)
{
    headerRect_ = header;
    layout_ = vez::yearMonthHeaderLayout(header, yearText_.measure().size(), monthText_.measure().size());
    constexpr int kCentred = TextLabel::AlignCenter | TextLabel::AlignVCenter;
    yearText_.place(layout_.yearCentre.x(), layout_.yearCentre.y(), kCentred);
    monthText_.place(layout_.monthCentre.x(), layout_.monthCentre.y(), kCentred);
}

void YearMonthHeader::draw(QPainter& painter) const
{
    painter.fillRect(headerRect_, kBackground);
    yearText_.draw(painter);
    monthText_.draw(painter);
    painter.drawPolygon(layout_.leftTriangle);
    painter.drawPolygon(layout_.rightTriangle);
}

YearMonthHeader::Hit YearMonthHeader::hitTest(const QPoint& point) const
{
    if (layout_.leftArrow.contains(point))
        return Hit::LeftArrow;
    if (yearText_.rect.contains(point))
        return Hit::YearText;
    if (monthText_.rect.contains(point))
        return Hit::MonthText;
    if (layout_.rightArrow.contains(point))
        return Hit::RightArrow;
    return Hit::None;
}

}  // namespace vez
