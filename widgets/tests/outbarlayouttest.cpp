#include "widgets/outbarlayout.h"

#include "testsupport/rectedges.h"
#include "widgets/winrect.h"

#include <gtest/gtest.h>

#include <vector>

namespace vez {

namespace {

// The client rectangle of a bar 210 x 300 inside its one-pixel edge: offset from the origin, so a layout
// that forgets the client's own top or left shows.
const QRect kClient = rectFromEdges(1, 1, 209, 299);

}  // namespace

TEST(OutBarLayout, HeadersAndInsideForEveryOpenFolder)
{
    struct Case {
        const char* what;
        int count;
        int open;
        std::vector<Edges> headers;
        Edges inside;
    };
    // clang-format off
    const Case cases[] = {
        {"one folder",             1, 0, {{1, 0, 209, 22}},                                        {1, 22, 209, 299}},
        {"two, the first open",    2, 0, {{1, 0, 209, 22}, {1, 277, 209, 299}},                    {1, 22, 209, 277}},
        {"two, the second open",   2, 1, {{1, 0, 209, 22}, {1, 22, 209, 44}},                      {1, 44, 209, 299}},
        {"three, the first open",  3, 0, {{1, 0, 209, 22}, {1, 255, 209, 277}, {1, 277, 209, 299}}, {1, 22, 209, 255}},
        {"three, the middle open", 3, 1, {{1, 0, 209, 22}, {1, 22, 209, 44}, {1, 277, 209, 299}},  {1, 44, 209, 277}},
        {"three, the last open",   3, 2, {{1, 0, 209, 22}, {1, 22, 209, 44}, {1, 44, 209, 66}},    {1, 66, 209, 299}},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(edgesOf(outBarHeaderRect(kClient, c.count, c.open, i)), c.headers[static_cast<std::size_t>(i)])
                << c.what << ", header " << i;
        EXPECT_EQ(edgesOf(outBarInsideRect(kClient, c.count, c.open)), c.inside) << c.what;
    }
}

TEST(OutBarLayout, HitTestAtTheHeaderEdges)
{
    struct Case {
        const char* what;
        QPoint point;
        int folder;
    };
    // Three folders, the middle one open: headers 0 and 1 at the top, 2 at the bottom.
    // clang-format off
    const Case cases[] = {
        {"first header's top row",          {5, 0},   0},
        {"first header's last row",         {5, 21},  0},
        {"second header's top row",         {5, 22},  1},
        {"second header's last row",        {5, 43},  1},
        {"inside, just under the headers",  {5, 44},  -1},
        {"inside, just over the bottom",    {5, 276}, -1},
        {"bottom header's top row",         {5, 277}, 2},
        {"bottom header's last row",        {5, 298}, 2},
        {"below the client rectangle",      {5, 299}, -1},
        {"header's left column",            {1, 30},  1},
        {"left of the client rectangle",    {0, 30},  -1},
        {"header's right column",           {208, 30}, 1},
        {"right of the client rectangle",   {209, 30}, -1},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(outBarHitTest(kClient, 3, 1, c.point), c.folder) << c.what;
}

TEST(OutBarLayout, SlideGeometry)
{
    struct Case {
        const char* what;
        int from;
        int to;
        Edges area;
        int firstMoving;
        int lastMoving;
        int direction;
    };
    // Three folders; the inside is 233 pixels high whichever is open.
    // clang-format off
    const Case cases[] = {
        {"first to last: two headers rise",  0, 2, {1, 22, 209, 299}, 1, 2, -1},
        {"last to first: two headers sink",  2, 0, {1, 22, 209, 299}, 1, 2, 1},
        {"first to middle: one rises",       0, 1, {1, 22, 209, 277}, 1, 1, -1},
        {"last to middle: one sinks",        2, 1, {1, 44, 209, 299}, 2, 2, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        const OutBarSlide slide = outBarSlide(kClient, 3, c.from, c.to);
        EXPECT_EQ(edgesOf(slide.area), c.area) << c.what;
        EXPECT_EQ(slide.firstMoving, c.firstMoving) << c.what;
        EXPECT_EQ(slide.lastMoving, c.lastMoving) << c.what;
        EXPECT_EQ(slide.direction, c.direction) << c.what;
        EXPECT_EQ(slide.distance, 233) << c.what;
    }
}

// A slide starts from the old layout and ends in the new one: shifted by the whole distance, every
// travelling header of the opened layout lies where the old layout had it, and it never leaves the area.
TEST(OutBarLayout, SlideStartsWhereTheOldLayoutWas)
{
    for (int count = 2; count <= 4; ++count)
        for (int from = 0; from < count; ++from)
            for (int to = 0; to < count; ++to) {
                if (from == to)
                    continue;
                const OutBarSlide slide = outBarSlide(kClient, count, from, to);
                const int startShift = outBarSlideShift(slide, slide.distance);
                for (int i = slide.firstMoving; i <= slide.lastMoving; ++i) {
                    const QRect opened = outBarHeaderRect(kClient, count, to, i);
                    EXPECT_EQ(edgesOf(opened.translated(0, startShift)),
                              edgesOf(outBarHeaderRect(kClient, count, from, i)))
                        << count << " folders, " << from << " to " << to << ", header " << i;
                    EXPECT_TRUE(slide.area.contains(opened)) << count << " folders, " << from << " to " << to;
                }
                // The headers outside the range stay put.
                for (int i = 0; i < count; ++i) {
                    if (i >= slide.firstMoving && i <= slide.lastMoving)
                        continue;
                    EXPECT_EQ(edgesOf(outBarHeaderRect(kClient, count, to, i)),
                              edgesOf(outBarHeaderRect(kClient, count, from, i)))
                        << count << " folders, " << from << " to " << to << ", header " << i;
                }
            }
}

TEST(OutBarLayout, SlideStepsByOneHeaderHeight)
{
    struct Case {
        int distance;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {233, {211, 189, 167, 145, 123, 101, 79, 57, 35, 13}}, {44, {22}}, {23, {1}}, {22, {}}, {0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outBarSlideSteps(c.distance), c.steps) << c.distance;
}

}  // namespace vez
