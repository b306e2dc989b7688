#pragma once

#include "testsupport/testapplication.h"
#include "widgets/monthgrid.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>

namespace vez {

// A month grid drawn into an image, and the pixels of a part of it counted: what the month grid's and the
// planner grid's drawing tests look at.

// The grid of the organizer's calendar: 240 x 165 less the header strip.
inline const QRect kGrid(0, 19, 240, 146);

inline QImage drawGrid(MonthGrid& grid, int height = 165)
{
    testApplication();
    QImage image(240, height, QImage::Format_ARGB32);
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

inline int countColour(const QImage& image, const QRect& area, QRgb colour)
{
    return countPixels(image, area, [colour](const QColor& c) { return c.rgb() == colour; });
}

// Text is drawn antialiased: a coloured number shows as pixels clearly of its hue.
inline int countReddish(const QImage& image, const QRect& area)
{
    return countPixels(image, area, [](const QColor& c) { return c.red() > 150 && c.green() < 120 && c.blue() < 120; });
}

inline int countBluish(const QImage& image, const QRect& area)
{
    return countPixels(image, area, [](const QColor& c) { return c.blue() > 150 && c.red() < 120 && c.green() < 120; });
}

// The part of a cell where the day's number is drawn: left of the cell's centre.
inline QRect numberArea(const QRect& cell)
{
    return QRect(cell.left(), cell.top(), cell.width() / 2, cell.height());
}

}  // namespace vez
