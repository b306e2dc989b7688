#pragma once

#include "datalib/markupattribute.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace vez {

// One element of a tagged markup text in GBK, and the one reader that builds such trees. The reader is not a
// conforming XML parser: it knows start, end and self-closing tags, attributes in double quotes and character
// data, and nothing else (no entities, comments, processing instructions or CDATA). It is built to accept
// exactly what the record writers produce while tolerating blanks and line breaks, and it never fails: a
// damaged text gives the tree that could be read.
//
// The tree is built once by Parse and then only read; it is moved, never copied. The node Parse was called on
// owns the whole tree: the text it was read from, and one store from which every descendant, attribute list
// and joined text is taken. Names, values and texts are views into that text or that store, valid as long as
// the tree; deleting the tree releases the store at once, whatever its size or depth. Reading keeps the open
// elements on an explicit stack, so a hostile text with a hundred thousand unclosed start tags cannot
// exhaust the stack either.
class MarkupNode {
public:
    MarkupNode() = default;
    // Inline, as the reader moves every node of a tree once: nodes are plain views, and only the node that owns
    // the store has anything to release.
    MarkupNode(MarkupNode&& other) noexcept { takeFrom(other); }
    MarkupNode& operator=(MarkupNode&& other) noexcept;
    MarkupNode(const MarkupNode&) = delete;
    MarkupNode& operator=(const MarkupNode&) = delete;
    ~MarkupNode()
    {
        if (ownsStorage_)
            releaseStorage();
    }

    // Reads `input` from its start: skips everything before the start tag named `rootName`, then parses that
    // element into this node. True when the root start tag was found (the element may still be incomplete).
    // The tree keeps a copy of the input.
    bool Parse(std::string_view input, std::string_view rootName);
    // The same, keeping `input` itself instead of a copy (the store hands over its deciphered buffer).
    bool parseOwned(std::string input, std::string_view rootName);
    // Reads the whole file (as the shared files are read: under their lock, regular files of a sane size only)
    // and parses it. False when the file cannot be read or the root start tag is not in it.
    bool ParseFile(const std::string& path, std::string_view rootName);

    std::string_view TagName() const { return tagName_; }
    std::string_view Text() const { return text_; }
    bool atEnd() const { return atEnd_; }

    // Attributes in ascending byte order of their names; children in document order.
    std::span<const MarkupAttribute> attributes() const { return {attributes_, attributeCount_}; }
    std::span<const MarkupNode> children() const { return {children_, childCount_}; }

    // The walks of the record readers: one cursor over the attributes and one over the children per node.
    const MarkupAttribute* FirstAttribute();
    const MarkupAttribute* NextAttribute();
    const MarkupNode* FirstChild();
    const MarkupNode* NextChild();
    // The first attribute named `name`, or null.
    const MarkupAttribute* findAttribute(std::string_view name) const;

    // Tree changes. A child keeps its own tree's text and store alive inside this one.
    void appendChild(MarkupNode child);
    // Inserts in name order; an attribute of a name already present replaces that one's value.
    void setAttribute(std::string_view name, std::string_view value);
    // Removes the child (attribute) that the last First/Next call returned; the walk goes on with the one
    // after it.
    void removeChildAtCursor();
    void removeAttributeAtCursor();
    // Removes all attributes and children.
    void clear();

private:
    class Storage;
    class Reader;

    // The store of this node's tree, made when a node outside any tree first needs one.
    Storage& storage();
    void releaseStorage();
    // A move copies the views and leaves the source empty; only the ownership of the store needs care.
    void takeFrom(MarkupNode& other)
    {
        tagName_ = std::exchange(other.tagName_, {});
        text_ = std::exchange(other.text_, {});
        children_ = std::exchange(other.children_, nullptr);
        attributes_ = std::exchange(other.attributes_, nullptr);
        childCount_ = std::exchange(other.childCount_, 0);
        attributeCount_ = std::exchange(other.attributeCount_, 0);
        childCursor_ = std::exchange(other.childCursor_, 0);
        attributeCursor_ = std::exchange(other.attributeCursor_, 0);
        storage_ = std::exchange(other.storage_, nullptr);
        atEnd_ = std::exchange(other.atEnd_, false);
        ownsStorage_ = std::exchange(other.ownsStorage_, false);
    }

    std::string_view tagName_;
    std::string_view text_;
    MarkupNode* children_ = nullptr;
    MarkupAttribute* attributes_ = nullptr;
    // 32 bits are enough: every child takes at least five bytes of the text ("<ab/>"), and the files read are
    // a few MB. A data file gives some hundred thousand nodes, so their size counts.
    std::uint32_t childCount_ = 0;
    std::uint32_t attributeCount_ = 0;
    std::uint32_t childCursor_ = 0;
    std::uint32_t attributeCursor_ = 0;
    Storage* storage_ = nullptr;
    bool atEnd_ = false;
    // Set on the node that owns the tree; the descendants live in its store and are never deleted one by one.
    bool ownsStorage_ = false;
};

}  // namespace vez
