#include "desktop/marquee.h"

#include <gtest/gtest.h>

#include <vector>

namespace vez {

namespace {

TEST(Marquee, ShortTextStandsCentredAndStill)
{
    const struct Case {
        int textWidth, paneWidth, x;
    } cases[] = {{60, 110, 25}, {110, 110, 0}, {0, 110, 55}, {61, 110, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textWidth);
        for (int offset : {0, 30}) {
            const MarqueeStep step = marqueeStep(c.textWidth, c.paneWidth, offset);
            EXPECT_FALSE(step.scrolling);
            EXPECT_EQ(step.textX, c.x);
            EXPECT_EQ(step.nextOffset, offset);
        }
    }
}

TEST(Marquee, LongTextEntersAtTheRightAndStartsOverAfterTwiceItsWidth)
{
    const int text = 130;
    const int pane = 110;
    std::vector<int> xs;
    int offset = 0;
    for (int i = 0; i < 28; ++i) {
        const MarqueeStep step = marqueeStep(text, pane, offset);
        EXPECT_TRUE(step.scrolling);
        xs.push_back(step.textX);
        offset = step.nextOffset;
    }
    // 10 pixels to the left per step from the right edge; the text has left the pane at offset 240 (110 + 130),
    // offsets up to 250 are used, and 260 exceeds 2 x 130 - 1, so the text enters at the right edge again.
    EXPECT_EQ(xs[0], 110);
    EXPECT_EQ(xs[1], 100);
    EXPECT_EQ(xs[24], 110 - 240);
    EXPECT_EQ(xs[25], 110 - 250);
    EXPECT_EQ(xs[26], 110);
    EXPECT_EQ(xs[27], 100);
    for (int i = 1; i < 26; ++i)
        EXPECT_EQ(xs[i - 1] - xs[i], 10) << i;
}

}  // namespace

}  // namespace vez
