/*
 * Exercises PicturePane: loading GIFs that are written on the fly into a temporary directory, how
 * load failures are told apart, the animation timer and frame stepping, frame disposal, scaling to
 * the pane, and forwarding right presses to the parent panel. The pictures come from the project's
 * own GIF writer, built from palette indices by the helpers here, so each expected colour follows
 * from the picture's indices. The free functions pictureTargetRect and pictureFrameIndex are
 * checked on their own, without a widget.
 */
#include "desktop/picturepane.h"

#include "resources/picturepainter/gifwriter.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vez {

namespace {

// Opaque ARGB values as QImage::pixel returns them from a rendered pane, so they can be compared
// directly.
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kBlue = 0xff0000ff;
constexpr QRgb kGreen = 0xff00ff00;

// Palette of the test pictures: 0 is the transparent entry (white when shown), then red, blue, green.
const std::vector<std::uint32_t> kPalette = {0xffffff, 0xff0000, 0x0000ff, 0x00ff00};

GifFrame solidFrame(int width, int height, std::uint8_t index)
{
    GifFrame frame;
    frame.width = width;
    frame.height = height;
    // Every pixel takes the same palette index, so each frame is one flat colour.
    frame.indices.assign(static_cast<std::size_t>(width * height), index);
    return frame;
}

// A picture of `frames` frames of width x height in one colour each (red, blue, green, red, ...).
GifPicture plainPicture(int width, int height, int frames)
{
    GifPicture picture;
    picture.width = width;
    picture.height = height;
    picture.palette = kPalette;
    for (int i = 0; i < frames; ++i)
        picture.frames.push_back(solidFrame(width, height, static_cast<std::uint8_t>(1 + i % 3)));
    return picture;
}

// A 4 x 4 picture of two frames over a transparent background: the first red in its left half (the right half
// transparent), disposed of by `firstDisposal`; the second blue in its top row only.
GifPicture overlayPicture(int firstDisposal)
{
    GifPicture picture;
    picture.width = 4;
    picture.height = 4;
    picture.palette = kPalette;
    GifFrame first = solidFrame(4, 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            first.indices[static_cast<std::size_t>(y * 4 + x)] = 1;
    // With 0 transparent, the unset right half lets the pane or the previous frame show through.
    first.transparentIndex = 0;
    first.disposal = firstDisposal;
    GifFrame second = solidFrame(4, 4, 0);
    for (int x = 0; x < 4; ++x)
        second.indices[static_cast<std::size_t>(x)] = 2;
    second.transparentIndex = 0;
    picture.frames = {first, second};
    return picture;
}

// The panel under the pane: where a right button press reached it.
class PressRecorder : public QWidget {
public:
    // (-1, -1) stands for no right press received yet.
    QPoint rightPressAt{-1, -1};

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // The position is in this widget's coordinates, so a forwarded press must arrive already
        // mapped into the panel.
        if (event->button() == Qt::RightButton)
            rightPressAt = event->position().toPoint();
    }
};

class PicturePaneTest : public ::testing::Test, public WithTestApplication {
protected:
    // Writes `bytes` to a file of the temporary directory and returns its path.
    QString write(const char* name, const std::string& bytes)
    {
        const QString path = directory_.filePath(QString::fromLatin1(name));
        QFile file(path);
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // value; the path is returned even when opening fails.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    // Encodes the picture with the project's writer before writing it out.
    QString write(const char* name, const GifPicture& picture) { return write(name, encodeGif(picture)); }

    // QTemporaryDir removes itself and its files when the fixture is destroyed.
    QTemporaryDir directory_;
};

struct LoadCase {
    const char* what;
    std::string bytes;  // empty: no file at all
    PicturePane::LoadResult result;
    int frames;
    QSize size;
};

TEST_F(PicturePaneTest, LoadsOnlyWholeGifsOfSensibleSize)
{
    using Result = PicturePane::LoadResult;
    const std::string good = encodeGif(plainPicture(6, 5, 3));
    std::string signature87 = good;
    // Only the six signature bytes change, so the rest of the file stays identical to the good
    // one.
    signature87.replace(0, 6, "GIF87a");
    GifPicture noFrames = plainPicture(6, 5, 0);
    GifPicture noHeight = plainPicture(6, 5, 1);
    noHeight.height = 0;
    // The frame is 1 x 1 while the header claims 5000 x 5000, so the size check has to act on the
    // header alone.
    GifPicture hugeHeader = plainPicture(1, 1, 1);
    hugeHeader.width = 5000;
    hugeHeader.height = 5000;
    GifPicture tooWide = plainPicture(1, 1, 1);
    tooWide.width = 2049;
    // 2048 x 2048 must still load while 2049 wide does not, which pins the limit to 2048 on each
    // side; 256 and 257 frames do the same for the frame count.
    GifPicture widest = plainPicture(1, 1, 1);
    widest.width = 2048;
    widest.height = 2048;

    // clang-format off
    const LoadCase cases[] = {
        {"good",                        good,                               Result::Loaded,     3,   QSize(6, 5)},
        {"GIF87a signature",            signature87,                        Result::Loaded,     3,   QSize(6, 5)},
        {"no trailer, frames whole",    good.substr(0, good.size() - 1),    Result::Loaded,     3,   QSize(6, 5)},
        {"one frame",                   encodeGif(plainPicture(6, 5, 1)),   Result::Loaded,     1,   QSize(6, 5)},
        {"the largest allowed",         encodeGif(widest),                  Result::Loaded,     1,   QSize(2048, 2048)},
        {"256 frames",                  encodeGif(plainPicture(2, 2, 256)), Result::Loaded,     256, QSize(2, 2)},
        {"not a GIF",                   "\x89PNG\r\n\x1a\n and then some",  Result::Unreadable, 0,   QSize()},
        {"a text",                      "GIF is not here\n",                Result::Unreadable, 0,   QSize()},
        {"one byte",                    "G",                                Result::Unreadable, 0,   QSize()},
        {"truncated in the last frame", good.substr(0, good.size() - 12),   Result::Unreadable, 0,   QSize()},
        {"cut after the header",        good.substr(0, 13),                 Result::Unreadable, 0,   QSize()},
        {"no frames",                   encodeGif(noFrames),                Result::Unreadable, 0,   QSize()},
        {"zero height",                 encodeGif(noHeight),                Result::Unreadable, 0,   QSize()},
        {"header says 5000 x 5000",     encodeGif(hugeHeader),              Result::Unreadable, 0,   QSize()},
        {"2049 wide",                   encodeGif(tooWide),                 Result::Unreadable, 0,   QSize()},
        {"257 frames",                  encodeGif(plainPicture(2, 2, 257)), Result::Unreadable, 0,   QSize()},
    };
    // clang-format on
    PicturePane pane;
    // One pane is reused for every case, so each failing case also checks that a failed load
    // clears the picture that an earlier case loaded.
    pane.resize(110, 50);
    int fileNumber = 0;
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own numbered file, 1.gif, 2.gif and so on, so no case can read an
        // earlier case's bytes.
        const QString path = write(std::to_string(++fileNumber).append(".gif").c_str(), c.bytes);
        EXPECT_EQ(pane.load(path), c.result);
        EXPECT_EQ(pane.isLoaded(), c.result == Result::Loaded);
        EXPECT_EQ(pane.frameCount(), c.frames);
        // On failure the pane reports 0 frames and a null size, not the previous picture's values.
        EXPECT_EQ(pane.pictureSize(), c.size);
    }
}

TEST_F(PicturePaneTest, MissingIsNoFileAndAnythingElseIsUnreadable)
{
    PicturePane pane;
    // A path that does not exist, and an empty path, count as Missing; anything that exists but is
    // no GIF counts as Unreadable.
    EXPECT_EQ(pane.load(directory_.filePath("pic.gif")), PicturePane::LoadResult::Missing);
    EXPECT_EQ(pane.load(QString()), PicturePane::LoadResult::Missing);
    ASSERT_TRUE(QDir(directory_.path()).mkdir("folder.gif"));
    EXPECT_EQ(pane.load(directory_.filePath("folder.gif")), PicturePane::LoadResult::Unreadable);
    EXPECT_EQ(pane.load(write("empty.gif", std::string())), PicturePane::LoadResult::Unreadable);
    // /dev/zero is an endless stream of zero bytes, so the load has to return, here with
    // Unreadable.
    EXPECT_EQ(pane.load(QStringLiteral("/dev/zero")), PicturePane::LoadResult::Unreadable);
    EXPECT_FALSE(pane.isLoaded());
}

TEST_F(PicturePaneTest, AFailedLoadAfterAGoodOneLeavesThePaneWhiteAndStill)
{
    PicturePane pane;
    pane.resize(20, 10);
    // The pane's animation timer is found among its children; it must stay idle until a picture is
    // loaded.
    auto* timer = pane.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());

    ASSERT_EQ(pane.load(write("good.gif", plainPicture(8, 8, 2))), PicturePane::LoadResult::Loaded);
    // The 8 x 8 picture is centred in the 20 x 10 pane at x = 6..13 and y = 1..8, so (10, 5) shows
    // the first frame's red.
    EXPECT_EQ(renderWidget(pane).pixel(10, 5), kRed);
    EXPECT_TRUE(timer->isActive());
    // With two frames the pane steps every 500 ms.
    EXPECT_EQ(timer->interval(), 500);

    const std::string good = encodeGif(plainPicture(8, 8, 2));
    EXPECT_EQ(pane.load(write("damaged.gif", good.substr(0, good.size() / 2))), PicturePane::LoadResult::Unreadable);
    EXPECT_FALSE(pane.isLoaded());
    // A failed load stops the timer, so nothing keeps animating.
    EXPECT_FALSE(timer->isActive());
    const QImage image = renderWidget(pane);
    // All 20 * 10 = 200 pixels are white, so no trace of the old picture remains.
    EXPECT_EQ(pixelsOf(image, image.rect(), Qt::white), 20 * 10);
    pane.advance();
    // Advancing with nothing loaded must not move the frame.
    EXPECT_EQ(pane.currentFrame(), 0);
}

TEST(PictureTargetRect, ShrinksOnlyAPictureWiderAndTallerThanThePane)
{
    const struct Case {
        const char* what;
        QSize picture, pane;
        // Worked examples from the cases: 40 x 30 in 110 x 50 sits at ((110 - 40) / 2, (50 - 30) /
        // 2) = (35, 10); 400 x 100 scaled to a width of 110 is 27 high, at y = (50 - 27) / 2 = 11;
        // 190 x 100 in 100 x 60 becomes 52 high, at y = 4; 30000 x 101 would become less than a
        // pixel high and is kept 1 high, at y = 49. An empty picture or an empty pane gives a null
        // rectangle.
        QRect target;
    } cases[] = {
        {"smaller: centred at its size", {40, 30}, {110, 50}, {35, 10, 40, 30}},
        {"the pane's size", {110, 50}, {110, 50}, {0, 0, 110, 50}},
        {"only wider: cut at both sides", {200, 30}, {110, 50}, {-45, 10, 200, 30}},
        {"only taller: cut at top and bottom", {50, 100}, {110, 50}, {30, -25, 50, 100}},
        {"relatively wider: fills the width", {400, 100}, {110, 50}, {0, 11, 110, 27}},
        {"relatively taller: fills the height", {200, 200}, {110, 50}, {30, 0, 50, 50}},
        {"same shape, larger", {220, 100}, {110, 50}, {0, 0, 110, 50}},
        // Both quotients 1: the exact ratios decide, so neither result sticks out of the 100 x 60 pane.
        {"tied quotients, wider", {190, 100}, {100, 60}, {0, 4, 100, 52}},
        {"tied quotients, taller", {110, 100}, {100, 60}, {17, 0, 66, 60}},
        {"a sliver stays a pixel high", {30000, 101}, {100, 100}, {0, 49, 100, 1}},
        {"empty picture", {0, 10}, {110, 50}, {}},
        {"empty pane", {10, 10}, {110, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect target = pictureTargetRect(c.picture, c.pane);
        EXPECT_EQ(target, c.target);
        // Containment is checked only when the picture exceeds the pane on both sides, because a
        // picture that exceeds it on one side only is drawn at its own size and cut.
        if (c.picture.width() > c.pane.width() && c.picture.height() > c.pane.height()) {
            EXPECT_TRUE(QRect(QPoint(0, 0), c.pane).contains(target));
        }
    }
}

TEST(PictureFrameIndex, CountsFromTheFirstFrameAndNeverGoesNegative)
{
    const struct Case {
        std::int64_t counter;
        int frames;
        int index;
    } cases[] = {
        {0, 1, 0}, {1, 1, 0},  {7, 1, 0},  {0, 3, 0}, {1, 3, 1},  {2, 3, 2},
        {3, 3, 0}, {-1, 3, 2}, {-3, 3, 0}, {5, 0, 0}, {-5, 0, 0}, {std::numeric_limits<std::int64_t>::max(), 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureFrameIndex(c.counter, c.frames), c.index) << c.counter << " of " << c.frames;
}

TEST_F(PicturePaneTest, StartsAtTheFirstFrameAndWrapsAround)
{
    PicturePane pane;
    for (int frames : {1, 3}) {
        SCOPED_TRACE(frames);
        // The same pane is reloaded, first with 1 frame and then with 3, so a new load must reset
        // the frame to 0.
        ASSERT_EQ(pane.load(write("frames.gif", plainPicture(4, 4, frames))), PicturePane::LoadResult::Loaded);
        std::vector<int> shown;
        for (int step = 0; step < 7; ++step) {
            shown.push_back(pane.currentFrame());
            pane.advance();
        }
        EXPECT_EQ(shown, frames == 1 ? std::vector<int>(7, 0) : std::vector<int>({0, 1, 2, 0, 1, 2, 0}));
    }
}

// The 4 x 4 picture stands centred at (8, 8) in a 20 x 20 pane: its left half at x = 8, 9, its right half at
// x = 10, 11, its top row at y = 8.
TEST_F(PicturePaneTest, TransparentPixelsShowWhiteOrThePreviousFrameAsItsDisposalSays)
{
    const struct Case {
        const char* what;
        int disposal;
        QRgb underSecond;  // at (8, 10): the first frame's red, or white where it was disposed of
    } cases[] = {
        {"unspecified: kept", 0, kRed},
        {"kept", 1, kRed},
        {"restored to the background", 2, kWhite},
        {"restored to the previous picture (none)", 3, kWhite},
    };
    // Disposal values 0 and 1 leave the first frame's red under the second frame's transparent
    // rows; 2 and 3 clear it to white, 3 because there is no earlier picture to restore.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PicturePane pane;
        pane.resize(20, 20);
        ASSERT_EQ(pane.load(write("overlay.gif", overlayPicture(c.disposal))), PicturePane::LoadResult::Loaded);

        QImage image = renderWidget(pane);
        EXPECT_EQ(image.pixel(8, 8), kRed);
        EXPECT_EQ(image.pixel(9, 11), kRed);
        EXPECT_EQ(image.pixel(10, 8), kWhite);  // transparent on the first frame: the white pane
        EXPECT_EQ(image.pixel(11, 11), kWhite);
        EXPECT_EQ(image.pixel(7, 8), kWhite);  // outside the picture
        // Only the first frame's left half is not white: 2 columns by 4 rows = 8 pixels.
        EXPECT_EQ(pixelsOf(image, image.rect(), Qt::white), 20 * 20 - 8);

        pane.advance();
        image = renderWidget(pane);
        EXPECT_EQ(image.pixel(8, 8), kBlue);
        EXPECT_EQ(image.pixel(11, 8), kBlue);
        EXPECT_EQ(image.pixel(8, 10), c.underSecond);
        // The right half is transparent in both frames, so it stays white whatever the disposal.
        EXPECT_EQ(image.pixel(11, 10), kWhite);

        pane.advance();
        image = renderWidget(pane);
        EXPECT_EQ(image.pixel(8, 8), kRed) << "the first frame again, drawn afresh";
        // (10, 8) was blue on the second frame; white here shows that the composite restarts
        // rather than drawing the first frame over what came before.
        EXPECT_EQ(image.pixel(10, 8), kWhite);
    }
}

TEST_F(PicturePaneTest, FramesAreScaledToThePaneAndAgainWhenItsSizeChanges)
{
    PicturePane pane;
    pane.resize(20, 10);
    // 40 x 40 is wider and taller than 20 x 10, so it shrinks to 10 x 10, at x = (20 - 10) / 2 =
    // 5.
    ASSERT_EQ(pane.load(write("square.gif", plainPicture(40, 40, 1))), PicturePane::LoadResult::Loaded);
    QImage image = renderWidget(pane);
    // Shrunk to 10 x 10 and centred across.
    EXPECT_EQ(pixelsOf(image, image.rect(), QColor(kRed)), 10 * 10);
    EXPECT_EQ(pixelsOf(image, QRect(5, 0, 10, 10), QColor(kRed)), 10 * 10);

    // Now the pane is larger than the picture, so the same frame is drawn at its own 40 x 40, at
    // (5, 5).
    pane.resize(50, 50);
    image = renderWidget(pane);
    EXPECT_EQ(pixelsOf(image, QRect(5, 5, 40, 40), QColor(kRed)), 40 * 40);
    EXPECT_EQ(pixelsOf(image, image.rect(), QColor(kRed)), 40 * 40);
}

// A picture of the pane's size is copied pixel for pixel. Its noise of 256 colours fills the writer's code
// table many times over, so the whole round trip through our writer and Qt's reader is checked.
TEST_F(PicturePaneTest, APictureOfThePanesSizeIsShownPixelForPixel)
{
    GifPicture picture;
    picture.width = 160;
    picture.height = 120;
    for (std::uint32_t i = 0; i < 256; ++i)
        picture.palette.push_back(i * 0x010203u & 0xffffffu);
    GifFrame frame = solidFrame(160, 120, 0);
    std::uint32_t noise = 12345;
    for (std::uint8_t& index : frame.indices) {
        noise = noise * 1103515245u + 12345u;
        // A linear congruential sequence; its bits from 16 up, cut to 8 bits, give scattered
        // indices that repeat the same way on every run.
        index = static_cast<std::uint8_t>(noise >> 16);
    }
    picture.frames = {frame};

    PicturePane pane;
    pane.resize(160, 120);
    ASSERT_EQ(pane.load(write("noise.gif", picture)), PicturePane::LoadResult::Loaded);
    const QImage image = renderWidget(pane);
    int wrong = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            wrong += image.pixel(x, y) != (0xff000000u | picture.palette[frame.indices[y * 160 + x]]) ? 1 : 0;
    EXPECT_EQ(wrong, 0);
}

// 137 frames of 2048 x 60 are more pixels than the pane keeps decoded: it keeps them at a reduced resolution,
// but still draws the picture by the file's size (only wider than the pane: at its own size, centred).
TEST_F(PicturePaneTest, APictureOfManyLargeFramesIsStillDrawnByItsOwnSize)
{
    GifPicture picture;
    picture.width = 2048;
    picture.height = 60;
    picture.palette = kPalette;
    picture.frames.push_back(solidFrame(2048, 60, 1));
    for (int i = 1; i < 137; ++i)
        picture.frames.push_back(solidFrame(1, 1, 2));  // one blue pixel in the far corner, kept under the next

    PicturePane pane;
    pane.resize(100, 100);
    ASSERT_EQ(pane.load(write("strip.gif", picture)), PicturePane::LoadResult::Loaded);
    // The reported size is the file's own and not the reduced size in which the frames are kept.
    EXPECT_EQ(pane.pictureSize(), QSize(2048, 60));
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        const QImage image = renderWidget(pane);
        // 2048 x 60 is only wider than 100 x 100, so it is drawn at its own height, at y = (100 -
        // 60) / 2 = 20, and its red fills the whole 100 x 60 band on both steps.
        EXPECT_EQ(pixelsOf(image, QRect(0, 20, 100, 60), QColor(kRed)), 100 * 60);
        EXPECT_EQ(pixelsOf(image, image.rect(), QColor(kRed)), 100 * 60);
        pane.advance();
    }
}

TEST_F(PicturePaneTest, ARightPressGoesOnToThePanelAtTheSamePoint)
{
    PressRecorder panel;
    panel.resize(120, 240);
    auto* pane = new PicturePane(&panel);
    // The pane sits at (5, 150) in the panel, so a press at (20, 30) in the pane should reach the
    // panel at (25, 180).
    pane->setGeometry(5, 150, 110, 60);
    panel.show();
    ASSERT_EQ(pane->load(write("pane.gif", plainPicture(10, 10, 2))), PicturePane::LoadResult::Loaded);
    QTest::mousePress(pane, Qt::RightButton, {}, QPoint(20, 30));
    EXPECT_EQ(panel.rightPressAt, QPoint(25, 180));
    // The release keeps the right button from being left held for later tests.
    QTest::mouseRelease(pane, Qt::RightButton, {}, QPoint(20, 30));
}

TEST_F(PicturePaneTest, ShippedPictureIsASmallTransparentAnimation)
{
    PicturePane pane;
    pane.resize(110, 80);
    // VEZ_BIN_DIR must be defined for the build, and the picture must lie in that directory.
    ASSERT_EQ(pane.load(QStringLiteral(VEZ_BIN_DIR "/pic.gif")), PicturePane::LoadResult::Loaded);
    EXPECT_GE(pane.frameCount(), 8);
    EXPECT_LE(pane.frameCount(), 16);
    EXPECT_EQ(pane.pictureSize(), QSize(100, 70));

    std::vector<QImage> shown;
    for (int i = 0; i < pane.frameCount(); ++i) {
        const QImage image = renderWidget(pane);
        // The background is transparent: the pane's white shows in the corners; the sun is in the middle.
        EXPECT_EQ(image.pixel(5, 5), kWhite);
        // A 100 x 70 picture centred in 110 x 80 starts at (5, 5), so (5, 5) and (104, 74) are its
        // own corner pixels, white only through transparency.
        EXPECT_EQ(image.pixel(104, 74), kWhite);
        EXPECT_NE(image.pixel(55, 40), kWhite);
        shown.push_back(image);
        pane.advance();
    }
    EXPECT_NE(shown[0], shown[1]) << "it moves";
    // After frameCount advances the pane is back at frame 0 and must render the same image as at
    // the start.
    EXPECT_EQ(renderWidget(pane), shown[0]) << "and comes round to its start";
}

}  // namespace

}  // namespace vez
