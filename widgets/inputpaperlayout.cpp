/*
 * Computes where each line of an input page goes: caption, value cells or a multi-line text box,
 * stacked downward in page coordinates. The layout then serves the scroll helpers, which count in
 * whole lines, and the hit test that maps a point to a cell.
 */
#include "widgets/inputpaperlayout.h"

#include <algorithm>

namespace vez {

namespace {

constexpr int kMargin = 10;
constexpr int kIndentPerLevel = 20;
constexpr int kCellGap = 5;
constexpr int kEmptyPageLineHeight = 30;

}  // namespace

InputPageLayout layoutInputPage(const std::vector<InputItem>& items, const std::vector<int>& captionWidths,
                                int textHeight, int clientWidth)
{
    InputPageLayout layout;
    // The line height is clamped to at least 1; a text height of 14 gives 28.
    layout.lineHeight = items.empty() ? kEmptyPageLineHeight : std::max(1, 2 * textHeight);
    const int textRight = clientWidth - kMargin;
    int top = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const InputItem& item = items[i];
        InputLineGeometry line;
        line.top = top;
        // Items beyond the measured widths get a zero-width caption.
        const int captionWidth = i < captionWidths.size() ? captionWidths[i] : 0;
        const int left = kMargin + kIndentPerLevel * std::max(0, item.level);
        // The caption is centred vertically in the line: with a line height of 28 and text height
        // 14, it starts at top + 7.
        line.caption = QRect(left, top + (layout.lineHeight - textHeight) / 2, captionWidth, textHeight);
        line.height = layout.lineHeight;
        // A text-box line places no cells, even when the item has some.
        if (item.richEditHeight) {
            const int height = std::max(0, *item.richEditHeight);
            line.richEdit = QRect(left, top + layout.lineHeight, std::max(0, textRight - left), height);
            line.height += height;
        } else if (!item.cells.empty()) {
            const int start = line.caption.left() + captionWidth + kCellGap;
            const int count = static_cast<int>(item.cells.size());
            // With a client width of 400, text right is 390; a caption at 10 and 60 wide starts
            // the cells at 75; three cells share (390 - 75) / 3 = 105, giving cells at 75, 180 and
            // 285, each 100 wide.
            const int share = std::max(0, textRight - start) / count;
            for (int c = 0; c < count; ++c)
                line.cells.emplace_back(start + c * share, line.caption.top(), std::max(0, share - kCellGap),
                                        textHeight);
        }
        top += line.height;
        layout.lines.push_back(std::move(line));
    }
    layout.totalHeight = top;
    return layout;
}

int lastScrollLine(const InputPageLayout& layout, int viewHeight)
{
    const int count = static_cast<int>(layout.lines.size());
    for (int first = 0; first < count; ++first) {
        if (layout.totalHeight - layout.lines[first].top <= viewHeight)
            return first;
    }
    // When even the last line is taller than the view, scrolling stops at it; an empty page gives
    // 0.
    return std::max(0, count - 1);
}

// A line above the view becomes the first line; otherwise the first line advances until the
// target's bottom fits, stopping at the target itself if it is taller than the view.
int scrollLineShowing(const InputPageLayout& layout, int first, std::size_t line, int viewHeight)
{
    if (line >= layout.lines.size())
        return first;
    const int target = static_cast<int>(line);
    if (target < first)
        return target;
    const int bottom = layout.lines[line].top + layout.lines[line].height;
    while (first < target && bottom - layout.lines[first].top > viewHeight)
        ++first;
    return first;
}

int scrollOffset(const InputPageLayout& layout, int first)
{
    if (first <= 0 || layout.lines.empty())
        return 0;
    // Positions past the end are clamped to the last line's top.
    return layout.lines[std::min<std::size_t>(first, layout.lines.size() - 1)].top;
}

std::optional<CellHit> cellAt(const InputPageLayout& layout, QPoint point)
{
    // Lines do not overlap, so the first line whose band holds the point decides; a point between
    // its cells gives no hit without trying further lines.
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
        const InputLineGeometry& line = layout.lines[l];
        if (point.y() < line.top || point.y() >= line.top + line.height)
            continue;
        for (std::size_t c = 0; c < line.cells.size(); ++c) {
            if (line.cells[c].contains(point))
                return CellHit{l, c};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

QRect commandFrame(const QRect& cell, int textWidth)
{
    // A 40-pixel text in a cell at (75, 7) gives the rectangle (73, 5, 44, cell height + 4).
    return QRect(cell.left(), cell.top(), textWidth, cell.height()).adjusted(-2, -2, 2, 2);
}

}  // namespace vez
