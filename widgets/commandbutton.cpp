/*
 * Lays out, tracks and paints an icon-and-caption button that lives inside an owner widget rather
 * than being one. setRect runs commandButtonLayout to split the button rectangle into icon and
 * caption rectangles, which the button keeps alongside its caption TextLabel. The mouse handlers
 * change the state only through setState, which repaints the button rectangle on the owner only
 * when the state actually changes. draw reads that state: a button that is not Normal lightens
 * what the owner already painted under it and shifts its icon on hover, then the caption is drawn
 * on top.
 */
#include "widgets/commandbutton.h"

#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <utility>

namespace vez {

CommandButtonLayout commandButtonLayout(const QRect& rect, CommandButton::Arrangement arrangement)
{
    const int l = rect.left();
    const int t = rect.top();
    const int r = l + rect.width();
    const int b = t + rect.height();
    const int w = rect.width();
    const int h = rect.height();
    const int s = CommandButton::kIconSize;
    CommandButtonLayout layout;
    // Icon centred horizontally 3 pixels below the top, caption from y 27 down to 2 above the
    // bottom: the default 50 x 50 rect at the origin gives icon (13, 3, 24, 24) and caption (0,
    // 27, 50, 21).
    if (arrangement == CommandButton::Arrangement::IconAboveCaption) {
        layout.icon = QRect(l + (w - s) / 2, t + 3, s, s);
        layout.caption = QRect(l, t + 27, r - l, (b - 2) - (t + 27));
        layout.captionAlign = TextLabel::AlignCenter | TextLabel::AlignBottom;
    } else {
        // Icon 2 pixels in from the left and centred vertically, caption from x 28 over the full
        // height: a 100 x 30 rect at the origin gives icon (2, 3, 24, 24) and caption (28, 0, 72,
        // 30).
        layout.icon = QRect(l + 2, t + (h - s) / 2, s, s);
        layout.caption = QRect(l + 28, t, r - (l + 28), b - t);
        layout.captionAlign = TextLabel::AlignLeft | TextLabel::AlignVCenter;
    }
    return layout;
}

QRect commandButtonIconAt(const QRect& iconRect, int state)
{
    return state == CommandButton::Hover ? iconRect.translated(-4, -2) : iconRect;
}

int lightenChannel(int value)
{
    // Maps 0..255 onto 127..255: 0 gives 127, 100 gives 177, 255 gives 255.
    return static_cast<int>(value * 0.5 + 127.5);
}

QImage lightenedButtonImage(const QImage& image, const QColor& outline)
{
    // ARGB32 lets each scan line be walked as 32-bit QRgb values; alpha is carried over unchanged.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(lightenChannel(qRed(p)), lightenChannel(qGreen(p)), lightenChannel(qBlue(p)), qAlpha(p));
        }
    }
    // A null image, such as the copy of an empty rectangle, gets no painter; the outline is drawn
    // after the loop so it is not lightened itself.
    if (!result.isNull()) {
        QPainter painter(&result);
        painter.setPen(QPen(outline, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, result.width() - 1, result.height() - 1);
    }
    return result;
}

namespace {

// Lightens what is already painted under `rect`: the pixels are read back from the image the painter draws
// on, changed one by one and put back, as the programs did with a compatible bitmap. A painter on a device
// that cannot be read (none of the raster ones) gets the same look from a screen blend.
void lightenUnder(QPainter& painter, const QRect& rect)
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    const QColor outline = painter.pen().color();
    // Only an image device has pixels that can be copied back here; any other device type takes
    // the blend path below.
    if (device && device->devType() == QInternal::Image) {
        const auto* target = static_cast<const QImage*>(device);
        // The logical rectangle is mapped through the device transform so the copy covers the same
        // pixels at any translation or device pixel ratio.
        const QRect deviceRect = painter.deviceTransform().mapRect(QRectF(rect)).toAlignedRect();
        QImage part = vez::lightenedButtonImage(target->copy(deviceRect), outline);
        part.setDevicePixelRatio(target->devicePixelRatio());
        painter.save();
        // Source mode replaces the pixels outright instead of blending the lightened copy over the
        // original.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(rect), part);
        painter.restore();
        return;
    }
    painter.save();
    // Screen with grey 127 gives d + s - d*s with s near 0.5, about d/2 + 127, close to what
    // lightenChannel produces.
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    painter.fillRect(rect, QColor(127, 127, 127));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(outline, 0));
    painter.setBrush(Qt::NoBrush);
    // The -1 adjustment keeps the outline on the rectangle's last row and column, as the image
    // path does.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

}  // namespace

CommandButton::CommandButton(QWidget* owner, std::string caption, QIcon icon) : owner(owner), icon_(std::move(icon))
{
    captionLabel_.text = std::move(caption);
    captionLabel_.fontHeight = 12;
    captionLabel_.fontWeight = 400;
    captionLabel_.labelText = Qt::black;
    captionLabel_.createFont();
    setRect(QRect(0, 0, 50, 50), Arrangement::IconAboveCaption);
}

// The arrangement is not stored; each call recomputes the icon and caption rectangles from
// scratch.
void CommandButton::setRect(const QRect& rect, Arrangement arrangement)
{
    buttonRect_ = rect;
    const vez::CommandButtonLayout layout = vez::commandButtonLayout(rect, arrangement);
    iconRectangle_ = layout.icon;
    captionLabel_.rect = layout.caption;
    captionLabel_.align = layout.captionAlign;
}

bool CommandButton::contains(const QPoint& point) const
{
    return buttonRect_.contains(point);
}

void CommandButton::mouseMove(const QPoint& point)
{
    setState(contains(point) ? Hover : Normal);
}

void CommandButton::leftButtonDown(const QPoint& point)
{
    setState(contains(point) ? Pressed : Normal);
}

// A release over a pressed button leaves it in Hover, since the pointer is still on it; a hovering
// button stays as it is, and a release anywhere else returns it to Normal.
void CommandButton::leftButtonUp(const QPoint& point)
{
    if (!contains(point))
        setState(Normal);
    else if (buttonState_ == Pressed)
        setState(Hover);
}

void CommandButton::setState(int state)
{
    if (state == buttonState_)
        return;
    buttonState_ = state;
    // Only the button's rectangle is invalidated; without an owner the state still changes but
    // nothing is repainted.
    if (owner)
        owner->update(buttonRect_);
}

void CommandButton::draw(QPainter& painter) const
{
    // Lightening comes first so the icon and caption are painted over the lightened background
    // rather than lightened with it.
    if (buttonState_ != Normal)
        lightenUnder(painter, buttonRect_);
    if (!icon_.isNull()) {
        const QSize size(kIconSize, kIconSize);
        painter.drawPixmap(vez::commandButtonIconAt(iconRectangle_, buttonState_), icon_.pixmap(size));
    }
    captionLabel_.draw(painter);
}

}  // namespace vez
