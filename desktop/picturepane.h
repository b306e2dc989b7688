#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <vector>

class QString;
class QTimer;

namespace vez {

// Where a picture of size `picture` is drawn in a pane of size `pane` (pane coordinates). A picture both wider
// and taller than the pane is shrunk to fit it with its aspect kept: the pane's and the picture's width-to-height
// ratios are compared as integer quotients (a tie, which those quotients leave open, is decided by the exact
// ratios so that the shrunk picture never sticks out of the pane), the picture fills the pane along the axis
// where it is relatively longer and is centred along the other. Any other picture keeps its size and is centred,
// so a picture only wider or only taller than the pane is cut at both ends. Empty for an empty picture or pane.
QRect pictureTargetRect(const QSize& picture, const QSize& pane);

// The frame shown at step `counter` of a picture of `frameCount` frames: counter mod frameCount, never negative;
// 0 when the picture has no frames.
int pictureFrameIndex(std::int64_t counter, int frameCount);

// The animated picture on the desktop calendar's panel (a child of the panel, placed on the rectangle the month
// face computes). It decodes a GIF once, every frame composed by the reader with its disposal and transparency,
// and keeps each frame drawn at the pane's size on white, so a step only copies one prepared image; the frames are
// prepared again when the pane's size changes. A 500 ms timer moves one frame on; the delays stored in the file
// are not used. A pane with no picture, or whose picture could not be read, is white.
//
// A right button press is not handled here: it goes on to the parent (the panel), which opens the button bar.
class PicturePane : public QWidget {
    Q_OBJECT

public:
    enum class LoadResult { Loaded, Missing, Unreadable };

    static constexpr int kFrameIntervalMs = 500;
    // Larger pictures are refused as unreadable, judged from the file's header before any frame is decoded.
    static constexpr int kMaxSide = 2048;
    static constexpr int kMaxFrames = 256;

    explicit PicturePane(QWidget* parent = nullptr);
    ~PicturePane() override;

    // Decodes every frame of the GIF at `path` once, replacing the picture shown. Missing: no file at `path`;
    // Unreadable: anything else that is not a GIF of 1 to kMaxFrames whole frames of a non-empty size of at most
    // kMaxSide x kMaxSide (the pane is then white). The counter starts again at the first frame.
    [[nodiscard]] LoadResult load(const QString& path);
    bool isLoaded() const { return frameCount_ > 0; }
    int frameCount() const { return frameCount_; }
    // The picture's size as the file gives it; empty when nothing is loaded.
    QSize pictureSize() const { return pictureSize_; }
    // The frame that the next paint shows.
    int currentFrame() const { return pictureFrameIndex(counter_, frameCount_); }

    // One frame on (also what the timer does), and a repaint.
    void advance();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void clear();
    // Draws every source frame at the pane's size on white, by the target rectangle of the picture's size;
    // nothing to do when they were drawn for this size already.
    void prepareFrames();

    QTimer* timer_ = nullptr;  // owned by the pane (Qt parent)
    QSize pictureSize_;
    int frameCount_ = 0;
    std::int64_t counter_ = 0;
    // The composed frames as decoded; reduced in resolution only when all of them together would exceed
    // kSourcePixelBudget (pictureSize_ stays the file's size, for the target rectangle).
    std::vector<QImage> sourceFrames_;
    // The frames at the pane's size, drawn on white, ready to be copied; prepared for preparedSize_.
    std::vector<QImage> paneFrames_;
    QSize preparedSize_;
};

}  // namespace vez
