#pragma once

#include "datalib/inputitem.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

class MarkupNode;

// The content of an input page, without any window: the page name and its lines, as built from an
// `InputPaper` element of the form configuration and from the lines the windows append by hand. The input
// page window (InputPaperView) draws and edits one of these; the rules about lines live here so that they can
// be checked without a display.
class InputPage {
public:
    // A value cell: line index and cell index.
    struct CellPos {
        std::size_t line = 0;
        std::size_t cell = 0;
        bool operator==(const CellPos&) const = default;
    };

    // The most value cells one configured line may ask for. A TagInputCount beyond it is a damaged
    // configuration; honouring it would exhaust memory, so it is cut to this.
    static constexpr int kMaxCellsPerLine = 64;

    // Appends the lines of an `InputPaper` element. The element must be named InputPaper (else false, nothing
    // changes); its first attribute's value becomes the page name. Each `Item` child becomes a line: the
    // attributes are applied in name order, so RichEditHeight comes first and the caption, level and
    // facilities that follow still apply to the multi-line line; TagInputCount appends that many empty cells.
    // An attribute of any other name is a fault of the configuration: the build stops there with false, and
    // the lines already appended stay. A `Name` attribute on any child of an Item sets the first cell's text
    // (the last one wins).
    bool Build(const MarkupNode& paper);

    void append(InputItem item) { items.push_back(std::move(item)); }
    void insert(std::size_t index, InputItem item);
    void clear();

    // Cell i of the first line with this caption, or the empty string.
    std::string CellText(std::string_view caption, std::size_t i) const;
    // Sets cell i of every line with this caption that has more than i cells.
    void SetCellText(std::string_view caption, std::size_t i, std::string_view text);

    // The next text, list or date cell after `from` in reading order: the next cell of the line, else the
    // first such cell of a following line; nothing when none follows.
    std::optional<CellPos> nextEditableCell(CellPos from) const;

    // Where the "添加" command puts its new line: before the first line of level 0 after `clickedLine`, at the
    // end when there is none.
    std::size_t addedLineIndex(std::size_t clickedLine) const;
    // The line the "添加" command inserts for a group: level 2, the chosen entry name followed by "：", one
    // cell holding the value; a date cell when the group is an anniversary group ("纪念日" in its caption),
    // a text cell otherwise.
    static InputItem addedLine(std::string_view groupCaption, std::string_view entryName, std::string value);
    // A caption cut at its first full-width colon "：" (the whole caption when it has none): the id of the
    // choice list that offers a group's entry names.
    static std::string captionStem(std::string_view caption);

    std::string name;
    std::vector<InputItem> items;
};

}  // namespace vez
