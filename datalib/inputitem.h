#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vez {

// One line of an input page: a caption, its place in the page's outline, and the value cells the user fills.
// The kinds of value cells, as the configuration's TagValInputFacility numbers them:
//   1 text (typed in place), 2 list (typed or picked from a drop-down the page's owner fills),
//   3 command (a click runs the owner's command, e.g. "添加"), 4 date (typed or picked from a date picker),
//   5 multi-line text (the line holds a rich text box instead of cells).
struct InputItem {
    enum CellKind : int {
        TextCell = 1,
        ListCell = 2,
        CommandCell = 3,
        DateCell = 4,
        MultiLineCell = 5,
    };

    InputItem() = default;
    InputItem(std::string caption, int level, int valueFacility, std::vector<std::string> cells)
        : caption(std::move(caption)),
          level(level),
          valueFacility(valueFacility),
          cells(std::move(cells))
    {
    }

    // A line whose cells take what the user types or picks (text, list and date cells); command cells and
    // multi-line lines do not.
    bool hasEditableCells() const
    {
        return !richEditHeight && !cells.empty()
               && (valueFacility == TextCell || valueFacility == ListCell || valueFacility == DateCell);
    }

    std::string caption;
    int level = 0;
    int captionFacility = 0;
    int valueFacility = TextCell;
    std::vector<std::string> cells;
    // Set for a multi-line rich text line: the height in pixels of its text box.
    std::optional<int> richEditHeight;
};

}  // namespace vez
