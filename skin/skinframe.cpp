/*
 * Draws the skin frame as four bars along the window edges, insetting the bottom and right ones by
 * the bar thickness.
 */
#include "skin/skinframe.h"

#include "skin/skinpainter.h"

#include <QSize>

namespace vez {

void paintSkinFrame(const SkinPainter& skin, QPainter& painter, const QSize& size)
{
    constexpr int kHorizontal = 0;
    constexpr int kVertical = 1;
    const int width = size.width();
    const int height = size.height();
    skin.paintBar(&painter, kHorizontal, 0, 0, width);
    // For example, with height 200 and thickness 5, the bottom bar starts at y 195.
    skin.paintBar(&painter, kHorizontal, 0, height - skin.barWidth(kHorizontal), width);
    skin.paintBar(&painter, kVertical, 0, 0, height);
    skin.paintBar(&painter, kVertical, width - skin.barWidth(kVertical), 0, height);
}

}  // namespace vez
