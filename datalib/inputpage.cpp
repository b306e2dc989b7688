/*
 * Builds and edits the lines of an input page held in `items`. Build turns a parsed InputPaper
 * element into InputItem lines, reading each Item's attributes (kept sorted by name by the markup
 * reader) and then its children's Name attributes. The other methods find lines by caption, step
 * through editable cells, and produce the new line and its position for the add command. Caption
 * searches go through findGbk, so the colon and the group word match only at GBK character starts.
 */
#include "datalib/inputpage.h"

#include "datalib/markupnode.h"
#include "platform/core/gbktext.h"

#include <algorithm>

namespace vez {

namespace {

constexpr std::string_view kFullWidthColon = "：";

// The byte position of `needle` in `text`, found only at character starts so that the second byte of one
// double-byte character and the first of the next never make a false match.
std::size_t findGbk(std::string_view text, std::string_view needle)
{
    // An empty needle matches at position 0.
    for (std::size_t pos = 0; pos + needle.size() <= text.size(); pos += vez::gbkCharLength(text, pos)) {
        if (text.compare(pos, needle.size(), needle) == 0)
            return pos;
    }
    return std::string_view::npos;
}

}  // namespace

bool InputPage::Build(const MarkupNode& paper)
{
    if (paper.TagName() != "InputPaper")
        return false;
    // Attributes are sorted, so the first one by byte order of names gives the page name whatever
    // that name is; a paper without attributes keeps the old name.
    if (!paper.attributes().empty())
        name = paper.attributes().front().Value();
    for (const MarkupNode& child : paper.children()) {
        if (child.TagName() != "Item")
            continue;
        InputItem line;
        for (const MarkupAttribute& attribute : child.attributes()) {
            const std::string_view key = attribute.Name();
            if (key == "RichEditHeight") {
                line.richEditHeight = attribute.ValueAsInt();
            } else if (key == "TagInputCount") {
                // Negative counts add no cells and large ones are cut, e.g. 1000 gives 64; the min
                // keeps the total within the limit even when cells already exist.
                const int count = std::clamp(attribute.ValueAsInt(), 0, kMaxCellsPerLine);
                line.cells.resize(std::min<std::size_t>(line.cells.size() + count, kMaxCellsPerLine));
            } else if (key == "TagInputFacility") {
                line.captionFacility = attribute.ValueAsInt();
            } else if (key == "TagLevel") {
                line.level = attribute.ValueAsInt();
            } else if (key == "TagName") {
                line.caption = attribute.Value();
            } else if (key == "TagValInputFacility") {
                line.valueFacility = attribute.ValueAsInt();
            } else {
                // The line being read is dropped, not appended.
                return false;
            }
        }
        for (const MarkupNode& value : child.children()) {
            for (const MarkupAttribute& attribute : value.attributes()) {
                // A Name on a line without cells (no TagInputCount, or a count of 0) is ignored.
                if (attribute.Name() == "Name" && !line.cells.empty())
                    line.cells.front() = attribute.Value();
            }
        }
        items.push_back(std::move(line));
    }
    return true;
}

void InputPage::insert(std::size_t index, InputItem item)
{
    // An index past the end appends: index 10 on a page of 3 lines puts the line at 3.
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(index, items.size())), std::move(item));
}

void InputPage::clear()
{
    items.clear();
}

std::string InputPage::CellText(std::string_view caption, std::size_t i) const
{
    // Captions must match byte for byte, so a caption stored with its trailing colon does not
    // match its stem.
    const auto line =
        std::find_if(items.begin(), items.end(), [&](const InputItem& item) { return item.caption == caption; });
    if (line == items.end() || i >= line->cells.size())
        return {};
    return line->cells[i];
}

void InputPage::SetCellText(std::string_view caption, std::size_t i, std::string_view text)
{
    for (InputItem& item : items) {
        if (item.caption == caption && item.cells.size() > i)
            item.cells[i] = text;
    }
}

std::optional<InputPage::CellPos> InputPage::nextEditableCell(CellPos from) const
{
    // An out-of-range from.line falls through, and the loop then finds nothing. Example: from
    // {2,2} on a line of 3 cells goes on to the lines after 2.
    if (from.line < items.size() && items[from.line].hasEditableCells()
        && from.cell + 1 < items[from.line].cells.size())
        return CellPos{from.line, from.cell + 1};
    for (std::size_t line = from.line + 1; line < items.size(); ++line) {
        if (items[line].hasEditableCells())
            return CellPos{line, 0};
    }
    return std::nullopt;
}

std::size_t InputPage::addedLineIndex(std::size_t clickedLine) const
{
    for (std::size_t line = clickedLine + 1; line < items.size(); ++line) {
        if (items[line].level == 0)
            return line;
    }
    return items.size();
}

InputItem InputPage::addedLine(std::string_view groupCaption, std::string_view entryName, std::string value)
{
    const bool anniversary = findGbk(groupCaption, "纪念日") != std::string_view::npos;
    std::string caption(entryName);
    caption += kFullWidthColon;
    return InputItem(std::move(caption), 2, anniversary ? InputItem::DateCell : InputItem::TextCell,
                     {std::move(value)});
}

std::string InputPage::captionStem(std::string_view caption)
{
    // Without a colon, findGbk gives npos and substr keeps the whole caption; "X：" gives "X".
    return std::string(caption.substr(0, findGbk(caption, kFullWidthColon)));
}

}  // namespace vez
