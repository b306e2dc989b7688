#include "organizer/find/finddialoglayout.h"

#include "testsupport/rectedges.h"

#include <gtest/gtest.h>

namespace vez {

namespace {

TEST(FindDialogLayoutTest, PageAndSideColumnAndResultsFollowTheClientSize)
{
    struct Case {
        const char* what;
        QSize client;
        int textHeight;
        Edges page, label, field, search, cancel, results;
    };
    // clang-format off
    const Case cases[] = {
        // The page stops 120 pixels short of the right edge and at y 255; the label stands 5 to its right and
        // 10 down; the field 10 further in and 10 below the label, a line plus 2 high; "开始查找" 20 below it,
        // 25 high and 10 narrower; "取消" 30 further down; the results below the page, 5 from every edge.
        {"the opening size", {560, 480}, 16,
         {5, 5, 440, 255}, {445, 15, 555, 31}, {455, 41, 555, 59}, {455, 79, 545, 104}, {455, 109, 545, 134},
         {5, 260, 555, 475}},
        {"a wider and taller window moves the column and grows the list", {800, 600}, 16,
         {5, 5, 680, 255}, {685, 15, 795, 31}, {695, 41, 795, 59}, {695, 79, 785, 104}, {695, 109, 785, 134},
         {5, 260, 795, 595}},
        {"a taller font moves the field and the buttons down", {560, 480}, 20,
         {5, 5, 440, 255}, {445, 15, 555, 35}, {455, 45, 555, 67}, {455, 87, 545, 112}, {455, 117, 545, 142},
         {5, 260, 555, 475}},
        {"a window shorter than the page leaves the list empty, never inside out", {300, 200}, 16,
         {5, 5, 180, 255}, {185, 15, 295, 31}, {195, 41, 295, 59}, {195, 79, 285, 104}, {195, 109, 285, 134},
         {5, 260, 295, 260}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FindDialogLayout layout = vez::findDialogLayout(QRect(QPoint(0, 0), c.client), c.textHeight);
        EXPECT_EQ(edgesOf(layout.page), c.page);
        EXPECT_EQ(edgesOf(layout.typeLabel), c.label);
        EXPECT_EQ(edgesOf(layout.typeField), c.field);
        EXPECT_EQ(edgesOf(layout.searchButton), c.search);
        EXPECT_EQ(edgesOf(layout.cancelButton), c.cancel);
        EXPECT_EQ(edgesOf(layout.results), c.results);
    }
}

}  // namespace

}  // namespace vez
