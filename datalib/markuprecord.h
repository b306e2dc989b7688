#pragma once

#include <string>
#include <string_view>

namespace vez {

class MarkupNode;

// Base of every personal data record. A record writes its own exact element text (the file format: its
// blanks and line breaks included) and reads itself back from a parsed element. Reading never clears the
// record first: it adds to lists and overwrites scalar fields.
class MarkupRecord {
public:
    virtual ~MarkupRecord() = default;

    // The record's complete element text.
    std::string WriteText() const;
    // Appends the element text to `out` (writers of a whole document build one string).
    virtual void appendText(std::string& out) const = 0;
    // Fills the record from `node` when its tag name equals `tagName` byte for byte; false, and nothing
    // changed, otherwise.
    virtual bool ReadNode(const MarkupNode& node, std::string_view tagName) = 0;

protected:
    MarkupRecord() = default;
    MarkupRecord(const MarkupRecord&) = default;
    MarkupRecord(MarkupRecord&&) = default;
    MarkupRecord& operator=(const MarkupRecord&) = default;
    MarkupRecord& operator=(MarkupRecord&&) = default;
};

}  // namespace vez
