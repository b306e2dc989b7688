/*
 * Checks the pure layout arithmetic behind the input paper. layoutInputPage turns a list of items,
 * caption widths, a font size and a page width into line tops, heights, caption and cell
 * rectangles and a total height. The scroll and hit-test helpers then work only from that result.
 */
#include "widgets/inputpaperlayout.h"

#include "datalib/inputitem.h"

#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vez {

namespace {

// The number of empty values passed in sets how many cells the line gets, so `cells` is the cell
// count.
InputItem line(std::string caption, int level, int kind, std::size_t cells)
{
    return InputItem(std::move(caption), level, kind, std::vector<std::string>(cells));
}

TEST(InputPaperLayoutTest, LinesCaptionsAndCells)
{
    // An empty page still yields a line height, here 30 for font size 16, so callers can size a
    // view before any items exist.
    EXPECT_EQ(vez::layoutInputPage({}, {}, 16, 300).lineHeight, 30);

    InputItem notes = line("备注：", 1, InputItem::MultiLineCell, 0);
    // The rich edit's height is added under the line's own row: 32 + 50 gives that line its height
    // of 82.
    notes.richEditHeight = 50;
    const std::vector<InputItem> items = {line("姓名：", 0, InputItem::TextCell, 1),
                                          line("类别：", 0, InputItem::ListCell, 5), notes,
                                          line("手机：", 2, InputItem::TextCell, 1)};
    // The caption widths follow item order, so the fourth line uses 30. Its cell starts at 50 + 30
    // + 5 = 85 and ends at 285.
    const vez::InputPageLayout layout = vez::layoutInputPage(items, {40, 40, 40, 30}, 16, 300);
    EXPECT_EQ(layout.lineHeight, 32);

    struct Expected {
        int top, height, captionLeft;
        std::vector<QRect> cells;
    };
    // Text area 10..290. Line 1: cells from 10 + 40 + 5 = 55, shares of (290 - 55) / 5 = 47, each 42 wide.
    const std::vector<Expected> expected = {
        {0, 32, 10, {QRect(55, 8, 230, 16)}},
        {32,
         32,
         10,
         {QRect(55, 40, 42, 16), QRect(102, 40, 42, 16), QRect(149, 40, 42, 16), QRect(196, 40, 42, 16),
          QRect(243, 40, 42, 16)}},
        {64, 82, 30, {}},
        {146, 32, 50, {QRect(85, 154, 200, 16)}},
    };
    ASSERT_EQ(layout.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layout.lines[i].top, expected[i].top);
        EXPECT_EQ(layout.lines[i].height, expected[i].height);
        EXPECT_EQ(layout.lines[i].caption.left(), expected[i].captionLeft);
        EXPECT_EQ(layout.lines[i].cells, expected[i].cells);
    }
    // The box starts at the caption indent for level 1 (30), just below the 32-pixel row (64 + 32
    // = 96), and runs to the text area's right edge (290 - 30 = 260).
    EXPECT_EQ(layout.lines[2].richEdit, QRect(30, 96, 260, 50));
    // The total is the last line's top plus its height: 146 + 32.
    EXPECT_EQ(layout.totalHeight, 178);

    // Scrolling by whole lines: a 100-pixel view needs the first line to be 2 to show the end (178 - 64 > 100).
    EXPECT_EQ(vez::lastScrollLine(layout, 100), 3);
    // A view as tall as the whole page never needs to scroll.
    EXPECT_EQ(vez::lastScrollLine(layout, 178), 0);
    EXPECT_EQ(vez::scrollLineShowing(layout, 0, 1, 100), 0);
    EXPECT_EQ(vez::scrollLineShowing(layout, 0, 3, 100), 3);  // 178 - 64 is still more than 100
    // Moving up to a line makes that line the first one shown.
    EXPECT_EQ(vez::scrollLineShowing(layout, 3, 0, 100), 0);
    // The offset of a line is its top in page coordinates.
    EXPECT_EQ(vez::scrollOffset(layout, 2), 64);

    ASSERT_TRUE(vez::cellAt(layout, QPoint(150, 45)));
    EXPECT_EQ(vez::cellAt(layout, QPoint(150, 45))->cell, 2u);
    // The second cell ends at x 96 and the third starts at 102, so x 99 hits no cell.
    EXPECT_FALSE(vez::cellAt(layout, QPoint(99, 45)));  // the gap between two cells
    EXPECT_FALSE(vez::cellAt(layout, QPoint(20, 8)));   // a caption
}

}  // namespace

}  // namespace vez
