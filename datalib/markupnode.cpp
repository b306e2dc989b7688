#include "markupnode.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Blanks are 0x20 only: every byte below 0x20 was already dropped from a tag. A blank can never be the second
// byte of a GBK character, so trimming byte by byte never splits a character.
std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The element name of a start tag token: up to the first blank, else up to the byte before the final ">".
std::string_view elementName(std::string_view token)
{
    const std::size_t blank = token.find(' ');
    if (blank != std::string_view::npos)
        return token.substr(1, blank - 1);
    return token.size() >= 2 ? token.substr(1, token.size() - 2) : std::string_view();
}

bool isStartTagNamed(std::string_view token, std::string_view name)
{
    if (token.size() < 2 || token.front() != '<')
        return false;
    std::string_view found = elementName(token);
    if (token.find(' ') == std::string_view::npos && found.ends_with('/'))
        found.remove_suffix(1);
    return found == name;
}

std::string endTagOf(std::string_view name)
{
    std::string tag;
    tag.reserve(name.size() + 3);
    tag += "</";
    tag += name;
    tag += '>';
    return tag;
}

// The character data of one run goes to the node's text: zero bytes are always dropped, and bytes below 0x20
// (line breaks, tabs) only until the first byte of the run is kept. So the line break a writer puts after a
// start tag disappears, while a line break inside a user's text stays.
void appendCharacterData(std::string& text, const char* data, std::size_t length)
{
    std::size_t at = 0;
    while (at < length && static_cast<unsigned char>(data[at]) < 0x20)
        ++at;
    while (at < length) {
        const void* zero = std::memchr(data + at, 0, length - at);
        const std::size_t end = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - data) : length;
        text.append(data + at, end - at);
        at = end + 1;
    }
}

// Reads the input one token at a time: the character data up to the next "<" (which goes to the node that is
// being read), then the tag from that "<" up to the ">" that stands outside double quotes.
class MarkupReader {
public:
    explicit MarkupReader(std::string_view input) : input_(input) {}

    // Leaves the tag in `token`; sets the node's atEnd when the input ends before the tag is complete
    // (a partial tag is never parsed).
    void readToken(MarkupNode& node, std::string& token)
    {
        token.clear();
        const char* data = input_.data();
        const std::size_t size = input_.size();
        const void* less = std::memchr(data + pos_, '<', size - pos_);
        const std::size_t runEnd = less ? static_cast<std::size_t>(static_cast<const char*>(less) - data) : size;
        appendCharacterData(node.text, data + pos_, runEnd - pos_);
        pos_ = runEnd;
        if (!less) {
            node.atEnd = true;
            return;
        }
        // A tag may be broken over lines: bytes below 0x20 are dropped from it.
        bool quoted = false;
        std::size_t runStart = pos_;
        while (pos_ < size) {
            const auto byte = static_cast<unsigned char>(data[pos_]);
            if (byte < 0x20) {
                token.append(data + runStart, pos_ - runStart);
                runStart = ++pos_;
                continue;
            }
            ++pos_;
            if (byte == '"') {
                quoted = !quoted;
            } else if (byte == '>' && !quoted) {
                token.append(data + runStart, pos_ - runStart);
                return;
            }
        }
        token.append(data + runStart, pos_ - runStart);
        node.atEnd = true;
    }

    // Parses the element whose start tag is `startTag` into `root`, with its content up to the end tag. The
    // elements still open are kept on an explicit stack, so the depth of the text does not matter. Children
    // whose name is one byte long or empty are read and then dropped with their content.
    void parseElement(MarkupNode& root, const std::string& startTag)
    {
        if (!openElement(root, startTag))
            return;
        struct OpenElement {
            MarkupNode* node;
            std::string endTag;
        };
        // While an element is open its parent's children do not change, so the pointers stay valid.
        std::vector<OpenElement> open;
        open.push_back({&root, endTagOf(root.tagName)});
        std::string token;
        while (!open.empty()) {
            MarkupNode* node = open.back().node;
            readToken(*node, token);
            if (node->atEnd || token == open.back().endTag) {
                open.pop_back();
                if (!open.empty() && node->tagName.size() <= 1)
                    open.back().node->children.pop_back();
                continue;
            }
            // Most elements with content have two or more children (a to-do item its title and detail).
            if (node->children.empty())
                node->children.reserve(2);
            MarkupNode& child = node->children.emplace_back();
            if (openElement(child, token))
                open.push_back({&child, endTagOf(child.tagName)});
            else if (child.tagName.size() <= 1)
                node->children.pop_back();
        }
    }

private:
    // Takes the name and the attributes of a start tag token into `node`; true when the element has content
    // (it is not written as a self-closing tag, with "/" right before the final ">").
    static bool openElement(MarkupNode& node, std::string_view token)
    {
        const std::string_view name = elementName(token);
        node.tagName.assign(name);
        const bool empty = token.size() >= 2 && token[token.size() - 2] == '/';
        // The final ">" and the "/" before it count as blanks, and so are trimmed with the rest.
        const std::size_t start = 1 + name.size();
        const std::size_t end = token.size() - (empty ? 2 : 1);
        std::string_view rest = start < end ? trimmed(token.substr(start, end - start)) : std::string_view();
        node.attributes.reserve(static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '=')));
        while (rest.size() > 1) {
            const std::size_t equals = rest.find('=');
            if (equals == std::string_view::npos || equals == 0)
                break;
            const std::string_view attributeName = trimmed(rest.substr(0, equals));
            std::string_view value = rest.substr(equals + 1);
            value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
            // A value that is not in double quotes (possible in imported files only) ends the scan of the tag.
            if (value.empty() || value.front() != '"')
                break;
            const std::size_t closing = value.find('"', 1);
            if (closing == std::string_view::npos)
                break;
            node.SetAttribute(std::string(attributeName), std::string(value.substr(1, closing - 1)));
            rest = value.substr(closing + 1);
            rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        }
        return !empty;
    }

    std::string_view input_;
    std::size_t pos_ = 0;
};

}  // namespace

MarkupNode& MarkupNode::operator=(MarkupNode&& other) noexcept
{
    if (this != &other) {
        Clear();
        tagName = std::move(other.tagName);
        text = std::move(other.text);
        atEnd = other.atEnd;
        children = std::move(other.children);
        attributes = std::move(other.attributes);
        attributeCursor_ = other.attributeCursor_;
        childCursor_ = other.childCursor_;
    }
    return *this;
}

MarkupNode::~MarkupNode()
{
    Clear();
}

void MarkupNode::Clear()
{
    attributes.clear();
    attributeCursor_ = 0;
    childCursor_ = 0;
    // Ordinary trees are a few levels deep and are deleted depth first, which is the fastest order. Below a
    // fixed depth the subtrees are unlinked level by level instead, so that a hostile tree of any depth is
    // deleted without one stack frame per level.
    constexpr int recursionLimit = 128;
    static thread_local int depth = 0;
    if (depth < recursionLimit) {
        ++depth;
        children.clear();
        --depth;
        return;
    }
    std::vector<MarkupNode> pending;
    for (MarkupNode& child : children) {
        if (!child.children.empty())
            pending.push_back(std::move(child));
    }
    children.clear();
    while (!pending.empty()) {
        MarkupNode last = std::move(pending.back());
        pending.pop_back();
        for (MarkupNode& child : last.children) {
            if (!child.children.empty())
                pending.push_back(std::move(child));
        }
        last.children.clear();
    }
}

bool MarkupNode::Parse(std::string_view input, std::string_view rootName)
{
    Clear();
    tagName.assign(rootName);
    text.clear();
    atEnd = false;
    MarkupReader reader(input);
    std::string token;
    for (;;) {
        reader.readToken(*this, token);
        if (atEnd)
            return false;
        if (isStartTagNamed(token, rootName))
            break;
    }
    // What was skipped before the root is not its text.
    text.clear();
    reader.parseElement(*this, token);
    return true;
}

bool MarkupNode::ParseFile(const std::string& path, std::string_view rootName)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad())
        return false;
    return Parse(content.str(), rootName);
}

const MarkupAttribute* MarkupNode::FirstAttribute()
{
    attributeCursor_ = 0;
    return NextAttribute();
}

const MarkupAttribute* MarkupNode::NextAttribute()
{
    if (attributeCursor_ >= attributes.size())
        return nullptr;
    return &attributes[attributeCursor_++];
}

const MarkupNode* MarkupNode::FirstChild()
{
    childCursor_ = 0;
    return NextChild();
}

const MarkupNode* MarkupNode::NextChild()
{
    if (childCursor_ >= children.size())
        return nullptr;
    return &children[childCursor_++];
}

const MarkupAttribute* MarkupNode::FindAttribute(std::string_view name) const
{
    for (const MarkupAttribute& attribute : attributes) {
        if (attribute.name == name)
            return &attribute;
    }
    return nullptr;
}

void MarkupNode::AppendChild(MarkupNode child)
{
    children.push_back(std::move(child));
}

void MarkupNode::SetAttribute(std::string name, std::string value)
{
    const auto at = std::lower_bound(attributes.begin(), attributes.end(), name,
                                     [](const MarkupAttribute& attribute, const std::string& key) {
                                         return attribute.name < key;
                                     });
    if (at != attributes.end() && at->name == name)
        at->value = std::move(value);
    else
        attributes.insert(at, MarkupAttribute(std::move(name), std::move(value)));
}

void MarkupNode::RemoveChildAtCursor()
{
    if (childCursor_ == 0 || childCursor_ > children.size())
        return;
    --childCursor_;
    MarkupNode removed = std::move(children[childCursor_]);
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(childCursor_));
}

void MarkupNode::RemoveAttributeAtCursor()
{
    if (attributeCursor_ == 0 || attributeCursor_ > attributes.size())
        return;
    --attributeCursor_;
    attributes.erase(attributes.begin() + static_cast<std::ptrdiff_t>(attributeCursor_));
}
