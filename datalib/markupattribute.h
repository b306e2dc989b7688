#pragma once

#include <string_view>

namespace vez {

// One attribute of a parsed markup element: name and value as GBK bytes, the value verbatim (the reader
// unescapes nothing; record readers do that for the fields that are escaped). The bytes belong to the tree
// the attribute was read into and live as long as that tree.
class MarkupAttribute {
public:
    MarkupAttribute() = default;
    MarkupAttribute(std::string_view name, std::string_view value) : name_(name), value_(value) {}

    std::string_view Name() const { return name_; }
    std::string_view Value() const { return value_; }
    // The value read as a signed decimal integer the way the C library's atoi reads it: leading blanks
    // skipped, an optional sign, the digits up to the first other byte; no digits give 0, and so does a value
    // longer than 31 bytes (the reader copied values into a 32-byte buffer). Out-of-range values saturate.
    int ValueAsInt() const;

private:
    friend class MarkupNode;

    std::string_view name_;
    std::string_view value_;
};

}  // namespace vez
