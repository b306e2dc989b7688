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
    constexpr int gap = 20;

    YearMonthHeaderLayout layout;
    const int yearLeft = left + (header.width() - (yearText.width() + gap + monthText.width())) / 2;
    const int monthLeft = yearLeft + yearText.width() + gap;
    layout.yearCentre = QPoint(yearLeft + yearText.width() / 2, middle);
    layout.monthCentre = QPoint(monthLeft + monthText.width() / 2, middle);
    layout.leftArrow = QRect(left + 4, top + 4, 16, header.height() - 8);
    layout.rightArrow = QRect(right - 20, top + 4, 16, header.height() - 8);
    layout.leftTriangle << QPoint(left + 4, middle) << QPoint(left + 20, top + 4) << QPoint(left + 20, bottom - 4);
    layout.rightTriangle << QPoint(right - 4, middle) << QPoint(right - 20, top + 4) << QPoint(right - 20, bottom - 4);
    return layout;
}

const QColor YearMonthHeader::background(255, 255, 136);

void YearMonthHeader::setShown(int shownYear, int shownMonth)
{
    year = shownYear;
    month = shownMonth;
    char text[32];
    std::snprintf(text, sizeof text, "%d年", year);
    yearText.text = text;
    std::snprintf(text, sizeof text, "%2d月", month);
    monthText.text = text;
    if (!headerRect.isNull())
        place(headerRect);
}

void YearMonthHeader::place(const QRect& header)
{
    headerRect = header;
    layout = vez::yearMonthHeaderLayout(header, yearText.measure().size(), monthText.measure().size());
    constexpr int centred = TextLabel::AlignCenter | TextLabel::AlignVCenter;
    yearText.place(layout.yearCentre.x(), layout.yearCentre.y(), centred);
    monthText.place(layout.monthCentre.x(), layout.monthCentre.y(), centred);
}

void YearMonthHeader::draw(QPainter& painter) const
{
    painter.fillRect(headerRect, background);
    yearText.draw(painter);
    monthText.draw(painter);
    painter.drawPolygon(layout.leftTriangle);
    painter.drawPolygon(layout.rightTriangle);
}

YearMonthHeader::Hit YearMonthHeader::hitTest(const QPoint& point) const
{
    if (layout.leftArrow.contains(point))
        return Hit::LeftArrow;
    if (yearText.rect.contains(point))
        return Hit::YearText;
    if (monthText.rect.contains(point))
        return Hit::MonthText;
    if (layout.rightArrow.contains(point))
        return Hit::RightArrow;
    return Hit::None;
}

}  // namespace vez
