// The skin painter library as the programs use it: loaded through SkinPainter from the program directory,
// drawing into an off-screen image, checked pixel by pixel against the library's own bitmaps.

#include "skin/gilvane/skinbitmaps.h"
#include "skin/gilvane/skingeometry.h"
#include "skin/skinpainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vez {

namespace {

constexpr QRgb kUntouched = qRgb(0, 0, 255);

QImage blankCanvas(int width = 260, int height = 200)
{
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(kUntouched);
    return canvas;
}

QImage bitmap(int id)
{
    std::optional<QImage> image = vez::loadSkinBitmap(id);
    EXPECT_TRUE(image.has_value()) << "bitmap " << id;
    return image ? *image : QImage();
}

// Compares two canvases and names the first differing pixel, so a failure says where the drawing went wrong.
::testing::AssertionResult sameImage(const QImage& actual, const QImage& expected)
{
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                     << actual.pixel(x, y) << ", expected " << expected.pixel(x, y);
    return ::testing::AssertionSuccess();
}

class SkinLibrary : public ::testing::Test {
protected:
    SkinPainter skin_{VEZ_BIN_DIR};
};

// ---- the artwork -------------------------------------------------------------------------------------

TEST(SkinArtwork, HasTheSevenBitmapsAtTheirSizes)
{
    struct Expected {
        int id;
        int width;
        int height;
    };
    const Expected table[] = {{1000, 80, 80}, {1001, 20, 5}, {1002, 40, 5}, {1003, 23, 5},
                              {1004, 5, 23},  {1005, 5, 40}, {1006, 5, 20}};
    for (const Expected& e : table) {
        QImage image = bitmap(e.id);
        EXPECT_EQ(image.size(), QSize(e.width, e.height)) << e.id;
        EXPECT_EQ(image.depth(), 24) << e.id;
    }
    EXPECT_FALSE(vez::loadSkinBitmap(999).has_value());
    EXPECT_FALSE(vez::loadSkinBitmap(1007).has_value());
}

TEST(SkinArtwork, PanTextureIsGolden)
{
    QImage pan = bitmap(vez::kPanTexture);
    double sum[3] = {};
    for (int y = 0; y < pan.height(); ++y)
        for (int x = 0; x < pan.width(); ++x) {
            sum[0] += qRed(pan.pixel(x, y));
            sum[1] += qGreen(pan.pixel(x, y));
            sum[2] += qBlue(pan.pixel(x, y));
        }
    const double count = pan.width() * pan.height();
    EXPECT_NEAR(sum[0] / count, 218, 8);
    EXPECT_NEAR(sum[1] / count, 167, 8);
    EXPECT_NEAR(sum[2] / count, 40, 8);
}

// Bars are lit from the top left: across every bar piece the first line (top row of a horizontal piece, left
// column of a vertical one) is lighter than the last.
TEST(SkinArtwork, BarsAreLightOnTopOrLeftAndDarkOnBottomOrRight)
{
    auto lightness = [](const QImage& image, bool vertical, int line) {
        int total = 0;
        const int along = vertical ? image.height() : image.width();
        for (int a = 0; a < along; ++a)
            total += qGray(vertical ? image.pixel(line, a) : image.pixel(a, line));
        return total / along;
    };
    for (int id = 1001; id <= 1006; ++id) {
        const bool vertical = id >= 1004;
        QImage piece = bitmap(id);
        const int lines = vertical ? piece.width() : piece.height();
        for (int line = 1; line < lines; ++line)
            EXPECT_GT(lightness(piece, vertical, line - 1), lightness(piece, vertical, line))
                << "bitmap " << id << " line " << line;
    }
}

// ---- geometry ----------------------------------------------------------------------------------------

TEST(SkinGeometry, PanAreaIsTheRectangleOrNothing)
{
    EXPECT_EQ(vez::panArea(5, 3, 205, 170), QRect(5, 3, 200, 167));
    EXPECT_EQ(vez::panArea(-30, -50, 100, 60), QRect(-30, -50, 130, 110));
    EXPECT_FALSE(vez::panArea(10, 10, 10, 50));
    EXPECT_FALSE(vez::panArea(10, 10, 50, 10));
    EXPECT_FALSE(vez::panArea(50, 10, 10, 40));
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_FALSE(vez::panArea(kMin, 0, kMax, 10)) << "a width beyond the integer range";
    EXPECT_EQ(vez::panArea(0, 0, kMax, 10), QRect(0, 0, kMax, 10));
}

TEST(SkinGeometry, BarLayoutPlacesBodyAndCaps)
{
    const QSize hTile(40, 5), hEnd(23, 5), vTile(5, 40), vEnd(5, 23);
    struct Case {
        int kind, x, y, length;
        QRect body;
        QPoint endCap;
    };
    const Case table[] = {
        {0, 10, 7, 100, QRect(10, 7, 100, 5), QPoint(87, 7)},  // end cap at x + 77
        {1, 6, 4, 30, QRect(6, 4, 5, 30), QPoint(6, 11)},      // end cap at y + 7
        {7, 6, 4, 30, QRect(6, 4, 5, 30), QPoint(6, 11)},      // every kind but 0 is vertical
        {0, 0, 0, 10, QRect(0, 0, 10, 5), QPoint(-13, 0)},     // shorter than its end cap
        {0, -50, 2, 60, QRect(-50, 2, 60, 5), QPoint(-13, 2)},
    };
    for (const Case& c : table) {
        const bool horizontal = c.kind == 0;
        std::optional<vez::BarLayout> layout =
            vez::barLayout(c.kind, c.x, c.y, c.length, horizontal ? hTile : vTile, horizontal ? hEnd : vEnd);
        ASSERT_TRUE(layout) << c.kind << " " << c.length;
        EXPECT_EQ(layout->body, c.body) << c.kind << " " << c.length;
        EXPECT_EQ(layout->endCap, c.endCap) << c.kind << " " << c.length;
        EXPECT_EQ(layout->startCap, QPoint(c.x, c.y)) << c.kind << " " << c.length;
    }

    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_FALSE(vez::barLayout(0, 0, 0, 0, hTile, hEnd));
    EXPECT_FALSE(vez::barLayout(1, 0, 0, -40, vTile, vEnd));
    EXPECT_FALSE(vez::barLayout(0, 100, 0, kMax, hTile, hEnd)) << "far end beyond the integer range";
    EXPECT_FALSE(vez::barLayout(0, 0, kMax - 2, 10, hTile, hEnd)) << "thickness beyond the integer range";
}

// ---- drawing -----------------------------------------------------------------------------------------

TEST_F(SkinLibrary, BarWidthIsTheTileThickness)
{
    EXPECT_EQ(skin_.barWidth(0), bitmap(vez::kHorizontalTile).height());
    EXPECT_EQ(skin_.barWidth(1), bitmap(vez::kVerticalTile).width());
    EXPECT_EQ(skin_.barWidth(-4), 5);
    EXPECT_EQ(skin_.barWidth(0), 5);
}

// What a bar must look like, worked out pixel by pixel: along the bar the start cap covers its first
// pixels, the end cap the last ones (flush with the far end), the tiles, laid from the start, whatever lies
// between; the caps are drawn whole even where they run past a short bar.
QImage expectedBar(QImage canvas, int kind, int x, int y, int length)
{
    const bool vertical = kind != 0;
    const QImage tile = bitmap(vertical ? vez::kVerticalTile : vez::kHorizontalTile);
    const QImage start = bitmap(vertical ? vez::kVerticalStartCap : vez::kHorizontalStartCap);
    const QImage end = bitmap(vertical ? vez::kVerticalEndCap : vez::kHorizontalEndCap);
    auto alongOf = [vertical](const QImage& image) { return vertical ? image.height() : image.width(); };
    auto acrossOf = [vertical](const QImage& image) { return vertical ? image.width() : image.height(); };
    const int endAt = length - alongOf(end);

    for (int offset = std::min(0, endAt); offset < std::max(length, alongOf(start)); ++offset) {
        const QImage* piece = nullptr;
        int inPiece = 0;
        if (offset >= 0 && offset < alongOf(start)) {
            piece = &start;
            inPiece = offset;
        } else if (offset >= endAt && offset < length) {
            piece = &end;
            inPiece = offset - endAt;
        } else if (offset >= 0 && offset < length) {
            piece = &tile;
            inPiece = offset % alongOf(tile);
        }
        if (!piece)
            continue;
        for (int across = 0; across < acrossOf(*piece); ++across) {
            const int px = vertical ? x + across : x + offset;
            const int py = vertical ? y + offset : y + across;
            if (canvas.rect().contains(px, py))
                canvas.setPixel(px, py, vertical ? piece->pixel(across, inPiece) : piece->pixel(inPiece, across));
        }
    }
    return canvas;
}

TEST_F(SkinLibrary, BarsMatchTheirBitmapsPixelForPixel)
{
    struct Case {
        const char* what;
        int kind, x, y, length;
    };
    const Case table[] = {
        {"horizontal 100: tiles at x and x + 40, remainder at x + 80, end cap at x + 77", 0, 10, 7, 100},
        {"vertical 30: part of one tile, end cap at y + 7, start cap over it", 1, 6, 4, 30},
        {"horizontal of whole tiles only", 0, 3, 20, 80},
        {"horizontal whose remainder shows between the tiles and the end cap", 0, 0, 40, 110},
        {"horizontal exactly as long as both caps", 0, 30, 60, 43},
        {"horizontal shorter than its caps", 0, 40, 80, 10},
        {"vertical of several tiles", 1, 100, 10, 137},
        {"any kind but 0 is vertical", 9, 120, 5, 64},
        {"running off the canvas on both sides", 0, -15, 150, 300},
        {"vertical running off the top", 1, 200, -25, 70},
    };
    for (const Case& c : table) {
        QImage canvas = blankCanvas();
        QPainter painter(&canvas);
        EXPECT_NE(skin_.paintBar(&painter, c.kind, c.x, c.y, c.length), 0) << c.what;
        painter.end();
        EXPECT_TRUE(sameImage(canvas, expectedBar(blankCanvas(), c.kind, c.x, c.y, c.length))) << c.what;
    }
}

TEST_F(SkinLibrary, PansTileTheTextureFromTheirTopLeftCorner)
{
    const QImage texture = bitmap(vez::kPanTexture);
    const QRect table[] = {
        QRect(QPoint(5, 3), QPoint(204, 169)),    // several tiles, cut at the right and bottom
        QRect(QPoint(-30, -50), QPoint(99, 59)),  // begins off the canvas: tiling still starts at (-30, -50)
        QRect(QPoint(17, 9), QPoint(17, 9)),      // a single pixel
    };
    for (const QRect& area : table) {
        QImage canvas = blankCanvas();
        QPainter painter(&canvas);
        EXPECT_NE(skin_.paintPan(&painter, area.left(), area.top(), area.right() + 1, area.bottom() + 1), 0);
        painter.end();

        QImage expected = blankCanvas();
        for (int y = std::max(0, area.top()); y <= area.bottom(); ++y)
            for (int x = std::max(0, area.left()); x <= area.right(); ++x)
                expected.setPixel(
                    x, y, texture.pixel((x - area.left()) % texture.width(), (y - area.top()) % texture.height()));
        EXPECT_TRUE(sameImage(canvas, expected)) << area.x() << "," << area.y();
    }
}

// The skin's copies are opaque block copies through the caller's painter: the caller's opacity, blending and
// pen do not change them, and the painter comes back as it was handed over.
TEST_F(SkinLibrary, DrawsOpaqueAndLeavesThePainterAsItWas)
{
    QImage canvas = blankCanvas();
    QPainter painter(&canvas);
    painter.setOpacity(0.25);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.setPen(Qt::red);
    painter.setBrushOrigin(3, 4);
    EXPECT_NE(skin_.paintPan(&painter, 0, 0, 100, 90), 0);
    EXPECT_NE(skin_.paintBar(&painter, 0, 10, 120, 100), 0);
    EXPECT_EQ(painter.opacity(), 0.25);
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_Multiply);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
    EXPECT_EQ(painter.brushOrigin(), QPoint(3, 4));
    painter.end();

    QImage expected = expectedBar(blankCanvas(), 0, 10, 120, 100);
    const QImage texture = bitmap(vez::kPanTexture);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 100; ++x)
            expected.setPixel(x, y, texture.pixel(x % 80, y % 80));
    EXPECT_TRUE(sameImage(canvas, expected));
}

TEST_F(SkinLibrary, DrawsNothingForEmptyShapesOrWithoutAPainter)
{
    QImage canvas = blankCanvas();
    QPainter painter(&canvas);
    EXPECT_EQ(skin_.paintPan(&painter, 10, 10, 10, 50), 0);
    EXPECT_EQ(skin_.paintPan(&painter, 60, 50, 10, 10), 0);
    EXPECT_EQ(skin_.paintBar(&painter, 0, 10, 10, 0), 0);
    EXPECT_EQ(skin_.paintBar(&painter, 1, 10, 10, -30), 0);
    EXPECT_EQ(skin_.paintBar(&painter, 0, 100, 10, std::numeric_limits<int>::max()), 0);
    painter.end();
    EXPECT_TRUE(sameImage(canvas, blankCanvas()));

    QPainter inactive;
    EXPECT_EQ(skin_.paintPan(&inactive, 0, 0, 10, 10), 0);
    EXPECT_EQ(skin_.paintBar(&inactive, 0, 0, 0, 50), 0);
    EXPECT_EQ(skin_.paintPan(nullptr, 0, 0, 10, 10), 0);
    EXPECT_EQ(skin_.paintBar(nullptr, 1, 0, 0, 50), 0);
}

// The programs find the three entries by their plain names; the library exports nothing else.
TEST(SkinLibraryFile, ExportsExactlyTheThreeEntriesByName)
{
    const std::string command = std::string("nm -D --defined-only --extern-only '") + GILVANE_PATH + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    // The linker marks the ends of the data and bss sections in every shared library it makes.
    const std::set<std::string> linkerMarks = {"__bss_start", "_edata", "_end"};
    std::set<std::string> exported;
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get())) {
        char name[400] = {};
        if (std::sscanf(line, "%*s %*c %399s", name) == 1 && !linkerMarks.count(name))
            exported.insert(name);
    }
    EXPECT_EQ(exported, (std::set<std::string>{"GetBarWidth", "PutBar", "PutPan"}));
}

}  // namespace

}  // namespace vez
