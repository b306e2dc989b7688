#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

class QWidget;

namespace vez {

// What `widget` shows, rendered offscreen at its own size on white.
QImage renderWidget(QWidget& widget);

// Pixels of `area` whose every channel is below the middle: black ink, not the highlight blue.
int darkPixels(const QImage& image, const QRect& area);
// Pixels of `area` with exactly this colour.
int pixelsOf(const QImage& image, const QRect& area, const QColor& color);

// Moves the pointer over `widget` to `pos` (widget coordinates) as a window-system event delivered at once,
// on every platform (QTest moves a widget's pointer by warping the cursor, which some platforms report late).
void movePointer(QWidget* widget, const QPoint& pos);

}  // namespace vez
