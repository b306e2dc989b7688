#include "desktop/traystrip.h"

#include <gtest/gtest.h>

#include <string>

namespace vez {

namespace {

TEST(TrayStrip, CopiesAWindowThatWrapsWithATwoPixelBlank)
{
    // clang-format off
    const struct Case {
        const char* name;
        int stripWidth;
        unsigned counter;
        StripCopy tail, head;
    } cases[] = {
        {"start",                         50, 0,  {0, 1, 14},  {}},
        {"last step before the wrap",     50, 27, {33, 1, 14}, {}},
        {"wrapping",                      50, 30, {37, 1, 11}, {0, 14, 1}},
        {"counter wraps at 40",           50, 70, {37, 1, 11}, {0, 14, 1}},
        {"head would be -1 wide",         40, 25, {25, 1, 13}, {0, 16, 0}},
        {"head would be 0 wide",          40, 26, {26, 1, 12}, {0, 15, 0}},
        {"tail would be 0 wide",          40, 38, {38, 1, 0},  {0, 3, 12}},
        {"tail would be -1 wide",         40, 39, {39, 1, 0},  {0, 2, 13}},
        {"narrowest strip",               16, 0,  {0, 1, 14},  {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto copies = trayStripCopies(c.stripWidth, c.counter);
        EXPECT_EQ(copies[0], c.tail);
        EXPECT_EQ(copies[1], c.head);
    }
}

TEST(TrayStrip, EveryStepOfEveryStripWidthStaysInsideStripAndIcon)
{
    for (int width = 16; width <= 200; ++width) {
        for (unsigned step = 0; step < kTrayStripSteps; ++step) {
            SCOPED_TRACE(testing::Message() << "width " << width << " step " << step);
            const auto copies = trayStripCopies(width, step);
            int covered = 0;
            int lastColumn = 0;  // the icon column right of which the next copy must start
            for (const StripCopy& copy : copies) {
                ASSERT_GE(copy.width, 0);
                if (copy.width == 0)
                    continue;
                EXPECT_GE(copy.sourceX, 0);
                EXPECT_LE(copy.sourceX + copy.width, width);
                EXPECT_GT(copy.destX, lastColumn);
                EXPECT_LE(copy.destX + copy.width - 1, kTrayIconInterior);
                lastColumn = copy.destX + copy.width - 1;
                covered += copy.width;
            }
            // The window moves forward with the steps and shows the strip's text with at most the 2-pixel
            // blank of the wrap missing from the 14 interior columns.
            EXPECT_GE(covered, kTrayIconInterior - 2);
            EXPECT_EQ(copies[0].sourceX, width * static_cast<int>(step) / kTrayStripSteps);
            if (copies[0].width > 0 && copies[1].width > 0) {
                EXPECT_EQ(copies[0].sourceX + copies[0].width, width - 2) << "the tail ends 2 columns early";
                EXPECT_EQ(copies[1].destX - (copies[0].destX + copies[0].width), 2) << "the blank";
            }
        }
    }
}

TEST(TrayStrip, DateTextNamesTheWeekdaySundayFirst)
{
    EXPECT_EQ(trayDateText(12, 5, 6), std::string("12月 5日 周六"));
    EXPECT_EQ(trayDateText(1, 1, 0), std::string("1月 1日 周日"));
    EXPECT_EQ(trayDateText(3, 31, 3), std::string("3月 31日 周三"));
}

}  // namespace

}  // namespace vez
