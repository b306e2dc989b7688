#pragma once

#include "datalib/inputitem.h"

#include <QPoint>
#include <QRect>

#include <cstddef>
#include <optional>
#include <vector>

namespace vez {

// Where the lines of an input page go, in the page's own (unscrolled) coordinates. Pure: the caller measures
// the caption texts, so the geometry can be checked without painting.

struct InputLineGeometry {
    int top = 0;
    int height = 0;            // one line height; a multi-line line adds its text box's height
    QRect caption;             // the caption text
    std::vector<QRect> cells;  // one per value cell (none for a multi-line line)
    QRect richEdit;            // the multi-line line's text box
};

struct InputPageLayout {
    int lineHeight = 30;
    int totalHeight = 0;
    std::vector<InputLineGeometry> lines;
};

// Lines follow each other from the top at twice the caption text height (30 pixels for a page without
// lines). The text area runs from 10 pixels inside the left edge to 10 inside the right; a caption is
// indented 20 pixels per level and centred in its line. The cells start 5 pixels right of the caption and
// share the rest of the text area equally, each its share less 5 pixels, as high as the caption. A
// multi-line line's text box lies under its caption, indented like it, across the rest of the text area.
InputPageLayout layoutInputPage(const std::vector<InputItem>& items, const std::vector<int>& captionWidths,
                                int textHeight, int clientWidth);

// The page scrolls by whole lines: the scroll position is the index of the first line shown. The largest
// position needed to bring the page's end into a view of `viewHeight` pixels.
int lastScrollLine(const InputPageLayout& layout, int viewHeight);
// The scroll position that shows all of line `line` (the smallest change from `first`).
int scrollLineShowing(const InputPageLayout& layout, int first, std::size_t line, int viewHeight);
// The page coordinate at the top of the view for a scroll position.
int scrollOffset(const InputPageLayout& layout, int first);

struct CellHit {
    std::size_t line = 0;
    std::size_t cell = 0;
};
// The value cell under a point in page coordinates.
std::optional<CellHit> cellAt(const InputPageLayout& layout, QPoint point);

// The rectangle a command cell draws around its text: the text's extent at the cell's top-left, 2 pixels
// larger on every side.
QRect commandFrame(const QRect& cell, int textWidth);

}  // namespace vez
