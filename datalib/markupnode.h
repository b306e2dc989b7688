#pragma once

#include "markupattribute.h"

#include <string>
#include <string_view>
#include <vector>

// One element of a tagged markup text in GBK, and the one reader that builds such trees. The reader is not a
// conforming XML parser: it knows start, end and self-closing tags, attributes in double quotes and character
// data, and nothing else (no entities, comments, processing instructions or CDATA). It is built to accept
// exactly what the record writers produce while tolerating blanks and line breaks, and it never fails: a
// damaged text gives the tree that could be read.
//
// The tree is built once by Parse and then only read; it is moved, never copied. Reading and destroying
// are iterative, so a hostile text with a hundred thousand unclosed start tags cannot exhaust the stack.
class MarkupNode {
public:
    MarkupNode() = default;
    MarkupNode(MarkupNode&&) noexcept = default;
    MarkupNode& operator=(MarkupNode&& other) noexcept;
    MarkupNode(const MarkupNode&) = delete;
    MarkupNode& operator=(const MarkupNode&) = delete;
    ~MarkupNode();

    // Reads `input` from its start: skips everything before the start tag named `rootName`, then parses that
    // element into this node. True when the root start tag was found (the element may still be incomplete).
    bool Parse(std::string_view input, std::string_view rootName);
    // Reads the whole file (without locking; the data file goes through the store) and parses it. False when
    // the file cannot be read or the root start tag is not in it.
    bool ParseFile(const std::string& path, std::string_view rootName);

    const std::string& TagName() const { return tagName; }
    const std::string& Text() const { return text; }
    bool AtEnd() const { return atEnd; }

    // Attributes in ascending byte order of their names; children in document order.
    const std::vector<MarkupAttribute>& Attributes() const { return attributes; }
    const std::vector<MarkupNode>& Children() const { return children; }

    // The walks of the record readers: one cursor over the attributes and one over the children per node.
    const MarkupAttribute* FirstAttribute();
    const MarkupAttribute* NextAttribute();
    const MarkupNode* FirstChild();
    const MarkupNode* NextChild();
    // The first attribute named `name`, or null.
    const MarkupAttribute* FindAttribute(std::string_view name) const;

    // Tree changes.
    void AppendChild(MarkupNode child);
    // Inserts in name order; an attribute of a name already present replaces that one's value.
    void SetAttribute(std::string name, std::string value);
    // Removes the child (attribute) that the last First/Next call returned; the walk goes on with the one
    // after it.
    void RemoveChildAtCursor();
    void RemoveAttributeAtCursor();
    void Clear();

    std::string tagName;
    std::string text;
    bool atEnd = false;
    std::vector<MarkupNode> children;
    std::vector<MarkupAttribute> attributes;

private:
    std::size_t attributeCursor_ = 0;
    std::size_t childCursor_ = 0;
};
