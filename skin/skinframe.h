#pragma once

class QPainter;
class QSize;

namespace vez {

class SkinPainter;

// The skin's window frame: a horizontal bar along the top and the bottom edge, and a vertical bar along the
// left and the right edge, of a window of `size`. The skinned windows draw it inside their own area, over
// the edges of the skin panel, since the window manager owns the real frame here.
void paintSkinFrame(const SkinPainter& skin, QPainter& painter, const QSize& size);

}  // namespace vez
