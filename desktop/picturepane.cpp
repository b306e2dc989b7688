#include "desktop/picturepane.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vez {

namespace {

// All decoded frames together stay under this many pixels (64 MiB at 4 bytes a pixel): a picture within the
// caps can have 256 frames of 2048 x 2048, a gigabyte of pixels, of which the pane shows a corner's worth.
// Beyond it the kept frames are reduced by one common factor; pictures of a sensible size are kept whole.
constexpr std::int64_t kSourcePixelBudget = std::int64_t{16} * 1024 * 1024;

QSize keptSourceSize(const QSize& picture, int frameCount)
{
    const std::int64_t pixels = std::int64_t{picture.width()} * picture.height() * frameCount;
    if (pixels <= kSourcePixelBudget)
        return picture;
    const double factor = std::sqrt(static_cast<double>(kSourcePixelBudget) / static_cast<double>(pixels));
    return QSize(std::max(1, static_cast<int>(picture.width() * factor)),
                 std::max(1, static_cast<int>(picture.height() * factor)));
}

bool withinCaps(const QSize& size)
{
    return !size.isEmpty() && size.width() <= PicturePane::kMaxSide && size.height() <= PicturePane::kMaxSide;
}

// What the block structure of a GIF says, read without decoding any image: the logical screen's size from the
// header, the image blocks and how far they reach, and whether every block that begins also ends. The reader's
// own size is that of the first image, not of the screen its frames are composed on, so a header claiming a
// huge screen around a one-pixel image would be found out only once a frame of the claimed size was allocated.
struct GifOutline {
    bool signature = false;
    QSize screen;
    int frames = 0;
    QSize extent;        // the farthest right and bottom edge of any image block
    bool whole = false;  // every block complete; the trailer may be missing after a complete block
};

GifOutline gifOutline(const uchar* data, qint64 size)
{
    GifOutline outline;
    qint64 at = 0;
    auto byteAt = [&](qint64 offset) { return static_cast<int>(data[offset]); };
    auto wordAt = [&](qint64 offset) { return byteAt(offset) | byteAt(offset + 1) << 8; };
    // Skips a chain of data sub-blocks up to and including its empty terminator; false when the data ends first.
    auto skipSubBlocks = [&] {
        while (at < size) {
            const int length = byteAt(at);
            at += 1 + length;
            if (length == 0)
                return true;
        }
        return false;
    };
    if (size < 13 || (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0))
        return outline;
    outline.signature = true;
    outline.screen = QSize(wordAt(6), wordAt(8));
    const int screenFlags = byteAt(10);
    at = 13 + ((screenFlags & 0x80) ? 3 * (2 << (screenFlags & 7)) : 0);
    int right = 0;
    int bottom = 0;
    while (at < size) {
        const int introducer = byteAt(at);
        if (introducer == 0x3b) {
            outline.whole = true;
            break;
        }
        if (introducer == 0x21) {
            at += 2;  // the introducer and the label
            if (!skipSubBlocks())
                return outline;
        } else if (introducer == 0x2c) {
            if (at + 10 > size)
                return outline;
            right = std::max(right, wordAt(at + 1) + wordAt(at + 5));
            bottom = std::max(bottom, wordAt(at + 3) + wordAt(at + 7));
            const int imageFlags = byteAt(at + 9);
            at += 10 + ((imageFlags & 0x80) ? 3 * (2 << (imageFlags & 7)) : 0);
            at += 1;  // the LZW minimum code size
            if (!skipSubBlocks())
                return outline;
            ++outline.frames;
        } else {
            return outline;  // not a block of the format: damaged
        }
    }
    if (at > size)
        return outline;
    outline.extent = QSize(right, bottom);
    // Ending after a complete block without the trailer loses nothing.
    outline.whole = true;
    return outline;
}

}  // namespace

QRect pictureTargetRect(const QSize& picture, const QSize& pane)
{
    if (picture.isEmpty() || pane.isEmpty())
        return QRect();
    QSize drawn = picture;
    if (picture.width() > pane.width() && picture.height() > pane.height()) {
        const int paneQuotient = pane.width() / pane.height();
        const int pictureQuotient = picture.width() / picture.height();
        // Both sides are at most 2048 in practice, but the products are taken wide all the same.
        const std::int64_t pictureCross = std::int64_t{picture.width()} * pane.height();
        const std::int64_t paneCross = std::int64_t{pane.width()} * picture.height();
        const bool relativelyWider =
            pictureQuotient != paneQuotient ? pictureQuotient > paneQuotient : pictureCross > paneCross;
        if (relativelyWider)
            drawn =
                QSize(pane.width(), static_cast<int>(std::int64_t{picture.height()} * pane.width() / picture.width()));
        else
            drawn = QSize(static_cast<int>(std::int64_t{picture.width()} * pane.height() / picture.height()),
                          pane.height());
        drawn = drawn.expandedTo(QSize(1, 1));
    }
    return QRect(QPoint((pane.width() - drawn.width()) / 2, (pane.height() - drawn.height()) / 2), drawn);
}

int pictureFrameIndex(std::int64_t counter, int frameCount)
{
    if (frameCount <= 0)
        return 0;
    const std::int64_t index = counter % frameCount;
    return static_cast<int>(index < 0 ? index + frameCount : index);
}

PicturePane::PicturePane(QWidget* parent) : QWidget(parent), timer_(new QTimer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_->setInterval(kFrameIntervalMs);
    connect(timer_, &QTimer::timeout, this, &PicturePane::advance);
}

PicturePane::~PicturePane() = default;

PicturePane::LoadResult PicturePane::load(const QString& path)
{
    clear();
    update();
    const QFileInfo info(path);
    if (!info.exists())
        return LoadResult::Missing;
    // A directory, a pipe or a device is no picture (and reading a device such as /dev/zero would not end).
    if (!info.isFile())
        return LoadResult::Unreadable;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LoadResult::Unreadable;
    // Mapped, not read: a file within the caps can still be large, and most of it is never looked at twice.
    QByteArray bytes;
    const qint64 fileSize = file.size();
    const uchar* data = fileSize > 0 ? file.map(0, fileSize) : nullptr;
    if (data)
        bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(fileSize));
    else
        bytes = file.readAll();

    // Only a whole GIF of a sensible size, judged from its blocks before a frame is decoded, so an oversized
    // picture is refused before anything of its size is allocated.
    const GifOutline outline = gifOutline(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    if (!outline.signature || !outline.whole || !withinCaps(outline.screen) || outline.frames < 1
        || outline.frames > kMaxFrames || outline.extent.width() > kMaxSide || outline.extent.height() > kMaxSide)
        return LoadResult::Unreadable;

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    reader.setAutoDetectImageFormat(false);
    const int count = outline.frames;
    std::vector<QImage> frames;
    frames.reserve(static_cast<std::size_t>(count));
    QSize size;
    QSize kept;
    for (int i = 0; i < count; ++i) {
        QImage frame;
        // Each frame arrives composed on the logical screen: earlier frames, disposal and transparency applied.
        if (!reader.read(&frame))
            return LoadResult::Unreadable;
        if (i == 0) {
            size = frame.size();
            kept = keptSourceSize(size, count);
        }
        if (frame.size() != size || !withinCaps(size))
            return LoadResult::Unreadable;
        if (kept != size)
            frame = frame.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        frames.push_back(std::move(frame));
    }

    pictureSize_ = size;
    frameCount_ = count;
    sourceFrames_ = std::move(frames);
    prepareFrames();
    timer_->start();
    update();
    return LoadResult::Loaded;
}

void PicturePane::advance()
{
    if (!isLoaded())
        return;
    ++counter_;
    update();
}

void PicturePane::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const int index = currentFrame();
    if (isLoaded() && index < static_cast<int>(paneFrames_.size()))
        painter.drawImage(event->rect().topLeft(), paneFrames_[static_cast<std::size_t>(index)], event->rect());
    else
        painter.fillRect(event->rect(), Qt::white);
}

void PicturePane::resizeEvent(QResizeEvent*)
{
    prepareFrames();
}

void PicturePane::clear()
{
    timer_->stop();
    pictureSize_ = QSize();
    frameCount_ = 0;
    counter_ = 0;
    sourceFrames_.clear();
    paneFrames_.clear();
    preparedSize_ = QSize();
}

void PicturePane::prepareFrames()
{
    if (!isLoaded() || size() == preparedSize_)
        return;
    paneFrames_.clear();
    preparedSize_ = size();
    if (size().isEmpty())
        return;
    const QRect target = pictureTargetRect(pictureSize_, size());
    paneFrames_.reserve(sourceFrames_.size());
    for (const QImage& source : sourceFrames_) {
        QImage frame(size(), QImage::Format_RGB32);
        frame.fill(Qt::white);
        QPainter painter(&frame);
        if (source.size() == target.size()) {
            painter.drawImage(target.topLeft(), source);
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, source);
        }
        painter.end();
        paneFrames_.push_back(std::move(frame));
    }
}

}  // namespace vez
