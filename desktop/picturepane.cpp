#include "desktop/picturepane.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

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

PicturePane::PicturePane(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setInterval(kFrameIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &PicturePane::advance);
}

PicturePane::~PicturePane() = default;

PicturePane::LoadResult PicturePane::load(const QString& path)
{
    clear();
    update();
    if (!QFileInfo::exists(path))
        return LoadResult::Missing;

    // Only a GIF, known by its signature: nothing is guessed from other contents.
    QImageReader reader(path, "gif");
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead())
        return LoadResult::Unreadable;
    // The header's size and the count of image blocks are read without decoding a frame, so an oversized
    // picture is refused before anything of its size is allocated.
    const QSize size = reader.size();
    const int count = reader.imageCount();
    if (!withinCaps(size) || count < 1 || count > kMaxFrames)
        return LoadResult::Unreadable;

    const QSize kept = keptSourceSize(size, count);
    std::vector<QImage> frames;
    frames.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        QImage frame;
        // Each frame arrives composed at the picture's size: earlier frames, disposal and transparency applied.
        if (!reader.read(&frame) || frame.size() != size)
            return LoadResult::Unreadable;
        if (kept != size)
            frame = frame.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        frames.push_back(std::move(frame));
    }

    pictureSize_ = size;
    frameCount_ = count;
    sourceFrames_ = std::move(frames);
    prepareFrames();
    timer_.start();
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
    timer_.stop();
    pictureSize_ = QSize();
    frameCount_ = 0;
    counter_ = 0;
    sourceFrames_.clear();
    paneFrames_.clear();
}

void PicturePane::prepareFrames()
{
    paneFrames_.clear();
    if (!isLoaded() || size().isEmpty())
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
