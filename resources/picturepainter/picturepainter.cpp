// Draws the desktop calendar's default picture, pic.gif: a small golden sun whose rays turn, on a transparent
// background that lets the white picture pane show through.
//
// Run at build time: picturepainter OUTFILE. Twelve frames of 100 x 70 pixels; the eight rays repeat every 45
// degrees, so turning them 45 / 12 degrees a frame closes the loop seamlessly. Every frame covers the whole
// picture and is disposed of to the background, so no ray of a frame remains under the next one's transparent
// pixels. The shapes are drawn without antialiasing in the palette's own colours, so each pixel maps to its
// index exactly.

#include "resources/picturepainter/gifwriter.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 70;
constexpr int kFrames = 12;
constexpr int kRays = 8;
constexpr int kTransparent = 0;

// Index 0 is the transparent colour; the others are the sun's.
const std::vector<std::uint32_t> kPalette = {
    0xffffff,  // transparent
    0xb8660b,  // rim and outline: dark gold
    0xf0a020,  // rays: orange gold
    0xfcd23c,  // disc: gold
    0xfff09a,  // highlight: pale gold
    0xe0503c,  // cheeks
    0x5a3410,  // eyes and smile
    0xffffff,  // unused
};

QColor paletteColor(int index)
{
    return QColor::fromRgb(kPalette[static_cast<std::size_t>(index)]);
}

QImage drawFrame(int frame)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPointF centre(kWidth / 2.0, kHeight / 2.0);
    const double turn = 45.0 * frame / kFrames;

    // Rays: long and short triangles alternating, turning around the disc.
    p.setPen(QPen(paletteColor(1), 1));
    p.setBrush(paletteColor(2));
    for (int ray = 0; ray < kRays; ++ray) {
        const double length = ray % 2 == 0 ? 32.0 : 25.0;
        QTransform at;
        at.translate(centre.x(), centre.y());
        at.rotate(turn + ray * 360.0 / kRays);
        p.drawPolygon(at.map(QPolygonF({QPointF(-5, -17), QPointF(0, -length), QPointF(5, -17)})));
    }

    // The disc with a rim, a highlight, and a quiet face.
    p.setPen(QPen(paletteColor(1), 2));
    p.setBrush(paletteColor(3));
    p.drawEllipse(centre, 18, 18);
    p.setPen(Qt::NoPen);
    p.setBrush(paletteColor(4));
    p.drawEllipse(QPointF(centre.x() - 7, centre.y() - 8), 5, 3);
    p.setBrush(paletteColor(5));
    p.drawEllipse(QPointF(centre.x() - 10, centre.y() + 4), 3, 2);
    p.drawEllipse(QPointF(centre.x() + 10, centre.y() + 4), 3, 2);
    p.setBrush(paletteColor(6));
    // The eyes blink on one frame of the twelve.
    const double eyeHeight = frame == kFrames / 2 ? 0.5 : 2.5;
    p.drawEllipse(QPointF(centre.x() - 6, centre.y() - 2), 2, eyeHeight);
    p.drawEllipse(QPointF(centre.x() + 6, centre.y() - 2), 2, eyeHeight);
    p.setPen(QPen(paletteColor(6), 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(centre.x() - 7, centre.y() - 1, 14, 10), 200 * 16, 140 * 16);
    p.end();
    return image;
}

// The palette index of every pixel: transparent where nothing was drawn, else the nearest palette colour
// (exact for the unantialiased shapes above).
std::vector<std::uint8_t> toIndices(const QImage& image)
{
    std::vector<std::uint8_t> indices;
    indices.reserve(static_cast<std::size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 128) {
                indices.push_back(kTransparent);
                continue;
            }
            int best = 1;
            int bestDistance = -1;
            for (int i = 1; i < static_cast<int>(kPalette.size()); ++i) {
                const QColor c = paletteColor(i);
                const int dr = c.red() - qRed(pixel), dg = c.green() - qGreen(pixel), db = c.blue() - qBlue(pixel);
                const int distance = dr * dr + dg * dg + db * db;
                if (bestDistance < 0 || distance < bestDistance) {
                    best = i;
                    bestDistance = distance;
                }
            }
            indices.push_back(static_cast<std::uint8_t>(best));
        }
    }
    return indices;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: picturepainter OUTFILE\n");
        return 2;
    }
    vez::GifPicture picture;
    picture.width = kWidth;
    picture.height = kHeight;
    picture.palette = kPalette;
    for (int frame = 0; frame < kFrames; ++frame) {
        vez::GifFrame gifFrame;
        gifFrame.width = kWidth;
        gifFrame.height = kHeight;
        gifFrame.indices = toIndices(drawFrame(frame));
        gifFrame.delayCentiseconds = 50;  // what the pane shows anyway: one frame per 500 ms
        gifFrame.disposal = 2;
        gifFrame.transparentIndex = kTransparent;
        picture.frames.push_back(std::move(gifFrame));
    }
    const std::string bytes = vez::encodeGif(picture);
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        std::fprintf(stderr, "picturepainter: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
