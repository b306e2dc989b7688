#pragma once

#include <string>

// One attribute of a parsed markup element: name and value as GBK bytes, the value verbatim (the reader
// unescapes nothing; record readers do that for the fields that are escaped).
class MarkupAttribute {
public:
    MarkupAttribute() = default;
    MarkupAttribute(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}

    const std::string& Name() const { return name; }
    const std::string& Value() const { return value; }
    // The value read as a signed decimal integer the way the C library's atoi reads it: leading blanks
    // skipped, an optional sign, the digits up to the first other byte; no digits give 0, and so does a value
    // longer than 31 bytes (the reader copied values into a 32-byte buffer). Out-of-range values saturate.
    int ValueAsInt() const;

    std::string name;
    std::string value;
};
