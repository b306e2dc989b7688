// libGilvane.so, the skin painter: panels tiled with a golden texture and bevelled bars with distinct start
// and end caps. It keeps nothing between calls: each call takes the bitmaps it needs from the artwork built
// into the library, draws and lets them go.

#include "skin/gilvane/gilvaneapi.h"
#include "skin/gilvane/skinbitmaps.h"
#include "skin/gilvane/skingeometry.h"

#include <QBrush>
#include <QPainter>

namespace vez {
namespace {

// Draws through the caller's painter without leaving a trace in its state. The skin's copies are opaque
// block copies, so whatever pen, opacity or blending the caller had set does not apply to them.
class OpaqueCopy {
public:
    explicit OpaqueCopy(QPainter& painter) : painter_(painter)
    {
        painter_.save();
        painter_.setOpacity(1.0);
        painter_.setCompositionMode(QPainter::CompositionMode_Source);
        painter_.setPen(Qt::NoPen);
    }
    ~OpaqueCopy() { painter_.restore(); }
    OpaqueCopy(const OpaqueCopy&) = delete;
    OpaqueCopy& operator=(const OpaqueCopy&) = delete;

    // Fills area with copies of tile laid side by side from the area's top-left corner; the copies along
    // the right and bottom edges are cut to what fits.
    void tile(const QRect& area, const QImage& tile)
    {
        painter_.setBrushOrigin(area.topLeft());
        painter_.fillRect(area, QBrush(tile));
    }

    void copy(const QPoint& at, const QImage& image) { painter_.drawImage(at, image); }

private:
    QPainter& painter_;
};

bool canDraw(const QPainter* dc)
{
    return dc != nullptr && dc->isActive();
}

}  // namespace
}  // namespace vez

using namespace vez;

extern "C" GILVANE_EXPORT int PutPan(QPainter* dc, std::int32_t left, std::int32_t top, std::int32_t right,
                                     std::int32_t bottom)
{
    const std::optional<QImage> texture = loadSkinBitmap(kPanTexture);
    if (!texture)
        return 0;
    const std::optional<QRect> area = panArea(left, top, right, bottom);
    if (!area || !canDraw(dc))
        return 0;
    OpaqueCopy(*dc).tile(*area, *texture);
    return 1;
}

extern "C" GILVANE_EXPORT int PutBar(QPainter* dc, int kind, int x, int y, int length)
{
    const bool horizontal = kind == 0;
    const std::optional<QImage> tile = loadSkinBitmap(horizontal ? kHorizontalTile : kVerticalTile);
    if (!tile || !canDraw(dc))
        return 0;
    const std::optional<QImage> endCap = loadSkinBitmap(horizontal ? kHorizontalEndCap : kVerticalEndCap);
    const std::optional<BarLayout> layout =
        barLayout(kind, x, y, length, tile->size(), endCap ? endCap->size() : QSize());
    if (!layout)
        return 0;

    OpaqueCopy copy(*dc);
    copy.tile(layout->body, *tile);
    // Without an end cap the bar stays uncapped at both ends.
    if (!endCap)
        return 1;
    copy.copy(layout->endCap, *endCap);
    const std::optional<QImage> startCap = loadSkinBitmap(horizontal ? kHorizontalStartCap : kVerticalStartCap);
    if (startCap)
        copy.copy(layout->startCap, *startCap);
    return 1;
}

extern "C" GILVANE_EXPORT int GetBarWidth(int kind)
{
    const std::optional<QImage> tile = loadSkinBitmap(kind == 0 ? kHorizontalTile : kVerticalTile);
    if (!tile)
        return 0;
    return kind == 0 ? tile->height() : tile->width();
}
