#include "organizer/planner/captionstrip.h"

#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"

#include <gtest/gtest.h>

#include <vector>

namespace vez {

namespace {

// Whether row y of `area` holds ink.
bool inkInRow(const QImage& image, const QRect& area, int y)
{
    return darkPixels(image, QRect(area.left(), y, area.width(), 1)) > 0;
}

class CaptionStripTest : public ::testing::Test {
protected:
    void SetUp() override { testApplication(); }
};

TEST_F(CaptionStripTest, PaintsItsColourInsideABlackBorder)
{
    CaptionStrip strip;
    strip.resize(120, 24);
    const QImage image = renderWidget(strip);
    for (const QPoint corner : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 23), QPoint(119, 23)})
        EXPECT_EQ(QColor(image.pixel(corner)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(204, 255, 255));
    EXPECT_EQ(darkPixels(image, QRect(1, 1, 118, 22)), 0) << "no caption, no ink";
}

TEST_F(CaptionStripTest, HorizontalCaptionIsCentredOnTheStrip)
{
    CaptionStrip strip;
    strip.resize(301, 24);
    strip.setCaption("日计划");
    const QRect caption = strip.captionRect();
    EXPECT_EQ(caption.height(), 16);
    EXPECT_NEAR(caption.center().x(), 150, 1);
    EXPECT_NEAR(caption.center().y(), 12, 1);

    const QImage image = renderWidget(strip);
    EXPECT_GT(darkPixels(image, caption), 0);
    EXPECT_EQ(darkPixels(image, QRect(1, 1, caption.left() - 2, 22)), 0);
    EXPECT_EQ(darkPixels(image, QRect(caption.right() + 2, 1, 300 - caption.right() - 3, 22)), 0);
}

TEST_F(CaptionStripTest, VerticalCaptionStacksCharactersAndBlanksTakeHalfALine)
{
    struct Case {
        const char* caption;
        int height;              // one 16-pixel line per character, 8 per blank
        std::vector<int> inkAt;  // the top of the line each character is drawn in, relative to the caption
    };
    const Case cases[] = {
        {"年计划", 48, {0, 16, 32}},
        {"日  志", 48, {0, 32}},  // the two blanks make one full empty line between the characters
    };
    for (const Case& c : cases) {
        CaptionStrip strip;
        strip.setVertical(true);
        strip.resize(24, 200);
        strip.setCaption(c.caption);
        const QRect caption = strip.captionRect();
        EXPECT_EQ(caption.height(), c.height) << c.caption;
        EXPECT_NEAR(caption.center().y(), 100, 1) << c.caption;
        EXPECT_NEAR(caption.center().x(), 12, 1) << c.caption;

        // Every character lies in its own line (glyphs may reach a little above the line they are
        // bottom-aligned in), every line holds ink, and nothing is drawn between the lines.
        const QImage image = renderWidget(strip);
        const QRect inside(1, 1, 22, 198);
        const auto lineOf = [&](int y) {
            for (std::size_t i = 0; i < c.inkAt.size(); ++i) {
                const int lineTop = caption.top() + c.inkAt[i];
                if (y >= lineTop - 3 && y < lineTop + 16)
                    return static_cast<int>(i);
            }
            return -1;
        };
        std::vector<int> inkPerLine(c.inkAt.size(), 0);
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            if (!inkInRow(image, inside, y))
                continue;
            const int line = lineOf(y);
            EXPECT_GE(line, 0) << c.caption << ": ink in row " << y << " outside every line";
            if (line >= 0)
                ++inkPerLine[line];
        }
        for (std::size_t i = 0; i < inkPerLine.size(); ++i)
            EXPECT_GT(inkPerLine[i], 0) << c.caption << " character " << i;
    }
}

}  // namespace

}  // namespace vez
