#include "datalib/markupnode.h"

#include "platform/core/datafile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vez {

// The text a tree was read from, and the store its nodes, attribute lists and joined texts are taken from.
// Nothing in the store is freed on its own: a parsed tree is only read, and it is deleted whole. A data file
// of a few MB gives some hundred thousand nodes and attributes, which this way cost one bump of a pointer
// each instead of an allocation and a release.
class MarkupNode::Storage {
public:
    std::string input;

    std::string_view copy(std::string_view text)
    {
        if (text.empty())
            return {};
        char* at = static_cast<char*>(allocate(text.size(), 1));
        std::memcpy(at, text.data(), text.size());
        return {at, text.size()};
    }

    // Room for `count` objects of type T, not yet constructed.
    template <typename T>
    T* allocateArray(std::size_t count)
    {
        return static_cast<T*>(allocate(count * sizeof(T), alignof(T)));
    }

    // Keeps another tree's text and store alive as long as this one (a child appended from another tree).
    void adopt(Storage* other) { adopted_.emplace_back(other); }

private:
    // Blocks below the C library's mmap threshold, so that a tree read again and again reuses the same heap.
    static constexpr std::size_t kBlockSize = 64 * 1024;

    void* allocate(std::size_t size, std::size_t alignment)
    {
        const std::size_t padding = (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) % alignment;
        if (padding + size > left_)
            return allocateInNewBlock(size);
        char* at = next_ + padding;
        next_ = at + size;
        left_ -= padding + size;
        return at;
    }

    void* allocateInNewBlock(std::size_t size);

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
    std::vector<std::unique_ptr<Storage>> adopted_;
};

// Blocks start at the allocator's fundamental alignment, which suits everything the tree holds.
void* MarkupNode::Storage::allocateInNewBlock(std::size_t size)
{
    // A request larger than a quarter block gets a block of its own, so little of a block is lost.
    if (size > kBlockSize / 4) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        return blocks_.back().get();
    }
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
    char* at = blocks_.back().get();
    next_ = at + size;
    left_ = kBlockSize - size;
    return at;
}

namespace {

// Blanks are 0x20 only: every byte below 0x20 was already dropped from a tag. A blank can never be the second
// byte of a GBK character, so trimming byte by byte never splits a character.
const char* skipBlanks(const char* at, const char* end)
{
    while (at != end && *at == ' ')
        ++at;
    return at;
}

// The first `byte` in [at, end), or end. The runs between tags are mostly a line break or two, so the first
// bytes are looked at one by one before memchr takes over.
const char* findByte(const char* at, const char* end, char byte)
{
    const char* near = at + std::min<std::ptrdiff_t>(end - at, 16);
    for (; at != near; ++at) {
        if (*at == byte)
            return at;
    }
    if (at == end)
        return end;
    const void* found = std::memchr(at, byte, static_cast<std::size_t>(end - at));
    return found ? static_cast<const char*>(found) : end;
}

#if defined(__SSE2__)
// Sixteen bytes from `at`, and where they equal `byte` (bit i for byte i).
__m128i loadSixteen(const char* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

unsigned matches(__m128i chunk, char byte)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(byte))));
}

// Where the bytes are below 0x20.
unsigned controlBytes(__m128i chunk)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(chunk, _mm_set1_epi8(0x1F)), chunk)));
}
#endif

// The first "<" or zero byte in [at, end), or end: the end of a run of character data, and whether a zero byte
// (which the text drops) may stand in it. Sixteen bytes are looked at in one step where the processor allows.
const char* findRunStop(const char* at, const char* end)
{
#if defined(__SSE2__)
    while (end - at >= 16) {
        const __m128i chunk = loadSixteen(at);
        if (const unsigned found = matches(chunk, '<') | matches(chunk, '\0'))
            return at + std::countr_zero(found);
        at += 16;
    }
#endif
    while (at != end && *at != '<' && *at != '\0')
        ++at;
    return at;
}

// Where the "=" and the double quotes of a tag's attributes stand, marked sixteen bytes at a time, so that the
// scan of the attributes jumps from one to the next. A part longer than the marks hold (no writer makes one)
// is searched byte by byte.
class ByteMarks {
public:
    ByteMarks(const char* begin, const char* end) : begin_(begin), size_(static_cast<std::size_t>(end - begin))
    {
        if (size_ > kMaxSize)
            return;
        std::size_t at = 0;
#if defined(__SSE2__)
        for (; at + 16 <= size_; at += 16) {
            const __m128i chunk = loadSixteen(begin + at);
            equals_[at / 64] |= static_cast<std::uint64_t>(matches(chunk, '=')) << (at % 64);
            quotes_[at / 64] |= static_cast<std::uint64_t>(matches(chunk, '"')) << (at % 64);
        }
        // The last few bytes from a load that ends with the part; `at` is a multiple of 16 here, so their marks
        // stay in one word.
        if (at < size_ && size_ >= 16) {
            const __m128i chunk = loadSixteen(begin + size_ - 16);
            const unsigned skip = static_cast<unsigned>(16 - (size_ - at));
            equals_[at / 64] |= static_cast<std::uint64_t>(matches(chunk, '=') >> skip) << (at % 64);
            quotes_[at / 64] |= static_cast<std::uint64_t>(matches(chunk, '"') >> skip) << (at % 64);
            at = size_;
        }
#endif
        for (; at < size_; ++at) {
            equals_[at / 64] |= static_cast<std::uint64_t>(begin[at] == '=') << (at % 64);
            quotes_[at / 64] |= static_cast<std::uint64_t>(begin[at] == '"') << (at % 64);
        }
    }

    // The first `byte` ("=" or a double quote) in [at, end), or end; `end` is the end the marks were made for.
    const char* next(const char* at, const char* end, char byte) const
    {
        if (size_ > kMaxSize)
            return std::find(at, end, byte);
        const std::uint64_t* marks = byte == '=' ? equals_ : quotes_;
        std::size_t from = static_cast<std::size_t>(at - begin_);
        if (from >= size_)
            return end;
        std::size_t word = from / 64;
        std::uint64_t bits = marks[word] & (~std::uint64_t{0} << (from % 64));
        while (bits == 0) {
            if (++word * 64 >= size_)
                return end;
            bits = marks[word];
        }
        return begin_ + word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    }

private:
    static constexpr std::size_t kWords = 4;
    static constexpr std::size_t kMaxSize = kWords * 64;

    const char* begin_;
    std::size_t size_;
    std::uint64_t equals_[kWords] = {};
    std::uint64_t quotes_[kWords] = {};
};

// Byte order of two names (as memcmp gives it), compared in place: names are a few bytes long.
int compareNames(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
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

// The bytes at which the scan of a tag stops: a byte below 0x20 (dropped), a double quote and ">".
constexpr auto kTagStops = [] {
    std::array<bool, 256> stops{};
    for (int byte = 0; byte < 0x20; ++byte)
        stops[byte] = true;
    stops['"'] = true;
    stops['>'] = true;
    return stops;
}();

bool isTagStop(char byte)
{
    return kTagStops[static_cast<unsigned char>(byte)];
}

// Eight bytes at a time: the high bit of each byte of the result is set where `word` holds a zero byte (exact,
// no carry crosses from one byte into the next).
constexpr std::uint64_t kLowBytes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

std::uint64_t zeroBytes(std::uint64_t word)
{
    return ~(((word & ~kHighBits) + ~kHighBits) | word) & kHighBits;
}

// Where a tag that stands on one line ends (just after its closing ">"), or 0 when a byte below 0x20 stands in
// it or the input ends first. Each ">" is found at memchr speed; it closes the tag when an even number of
// double quotes stands before it.
std::size_t lineTagEnd(const char* data, std::size_t at, std::size_t size)
{
    bool quoted = false;
#if defined(__SSE2__)
    // Sixteen bytes a step: the quotes up to each byte are counted by a running exclusive or of the quote
    // bits, so a ">" outside quotes is found without a second look at the bytes before it.
    while (size - at >= 16) {
        const __m128i chunk = loadSixteen(data + at);
        unsigned inside = matches(chunk, '"');
        inside ^= inside << 1;
        inside ^= inside << 2;
        inside ^= inside << 4;
        inside ^= inside << 8;
        inside = (inside ^ (quoted ? 0xFFFFU : 0U)) & 0xFFFFU;
        const unsigned controls = controlBytes(chunk);
        if (const unsigned closers = matches(chunk, '>') & ~inside) {
            const int close = std::countr_zero(closers);
            if (controls & ((1U << close) - 1))
                return 0;
            return at + static_cast<std::size_t>(close) + 1;
        }
        if (controls)
            return 0;
        quoted = (inside & 0x8000U) != 0;
        at += 16;
    }
#endif
    for (;;) {
        const void* found = std::memchr(data + at, '>', size - at);
        if (!found)
            return 0;
        const std::size_t close = static_cast<std::size_t>(static_cast<const char*>(found) - data);
        std::uint64_t quotes = 0;
        std::uint64_t controls = 0;
        for (; at + 8 <= close; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + at, 8);
            quotes ^= zeroBytes(word ^ (kLowBytes * '"'));
            controls |= zeroBytes(word & (kLowBytes * 0xE0));
        }
        for (; at < close; ++at) {
            const auto byte = static_cast<unsigned char>(data[at]);
            quoted ^= byte == '"';
            controls |= byte < 0x20;
        }
        if (controls)
            return 0;
        // The parity of the quotes found eight at a time: the number of set high bits, summed by a multiply.
        quoted ^= (((quotes >> 7) * kLowBytes) >> 56) & 1;
        at = close + 1;
        if (!quoted)
            return at;
    }
}

// The end tag of an element is exactly "</" + name + ">".
bool isEndTagOf(std::string_view token, std::string_view name)
{
    return token.size() == name.size() + 3 && token[0] == '<' && token[1] == '/' && token.back() == '>'
           && compareNames(token.substr(2, name.size()), name) == 0;
}

// Inserts before the first attribute whose name is greater in byte order, so the list stays sorted; an
// attribute whose name is already present replaces that one's value.
void insertAttribute(std::vector<MarkupAttribute>& list, const MarkupAttribute& attribute)
{
    if (list.empty() || compareNames(list.back().Name(), attribute.Name()) < 0) {
        list.push_back(attribute);
        return;
    }
    auto at = list.begin();
    int order = 0;
    while ((order = compareNames(at->Name(), attribute.Name())) < 0)
        ++at;
    if (order == 0)
        *at = attribute;
    else
        list.insert(at, attribute);
}

}  // namespace

// Reads the input one token at a time: the character data up to the next "<" (which goes to the node that is
// being read), then the tag from that "<" up to the ">" that stands outside double quotes.
//
// Names, values and texts are views into the input wherever the input holds them as they are; only a tag
// broken over lines, and a text joined from several runs of character data or with zero bytes dropped from
// it, are copied into the store. The children of an open element wait on one stack of pending nodes and move
// into the store, as one array, when the element closes.
class MarkupNode::Reader {
public:
    Reader(std::string_view input, Storage& storage) : input_(input), storage_(storage)
    {
        // Enough for the records of the data file, so that the stacks rarely grow while reading.
        open_.reserve(64);
        pending_.reserve(256);
        attributes_.reserve(16);
    }

    // Reads tokens into `root` until the start tag named `rootName`; false when the input ends first. The
    // character data before it goes to the root's text, as everything a node reads does.
    bool findRoot(MarkupNode& root, std::string_view rootName)
    {
        open_.push_back({&root, 0, false});
        for (;;) {
            const std::string_view token = readToken(root);
            if (root.atEnd_) {
                finishText(root, open_.back());
                open_.clear();
                return false;
            }
            if (isStartTagNamed(token, rootName)) {
                rootTag_ = token;
                break;
            }
        }
        // What was skipped before the root is not its text.
        root.text_ = {};
        open_.back().textJoined = false;
        return true;
    }

    // Parses the element of the start tag findRoot stopped at into `root`, with its content up to the end tag.
    // The elements still open are kept on an explicit stack, so the depth of the text does not matter.
    // Children whose name is one byte long or empty are read and then dropped with their content.
    void parseRoot(MarkupNode& root)
    {
        if (!openElement(root, rootTag_)) {
            open_.clear();
            return;
        }
        while (!open_.empty()) {
            MarkupNode& node = *open_.back().node;
            const std::string_view token = readToken(node);
            if (node.atEnd_ || isEndTagOf(token, node.tagName_)) {
                closeElement(node, open_.back());
                open_.pop_back();
                if (!open_.empty() && node.tagName_.size() <= 1)
                    pending_.pop_back();
                continue;
            }
            // The open elements hold pointers into the pending stack, so it must not move while they do: it
            // grows only here, and the pointers are taken again afterwards.
            if (pending_.size() == pending_.capacity())
                growPending();
            MarkupNode& child = pending_.emplace_back();
            child.storage_ = &storage_;
            if (openElement(child, token))
                open_.push_back({&child, pending_.size(), false});
            else if (child.tagName_.size() <= 1)
                pending_.pop_back();
        }
    }

private:
    struct OpenElement {
        MarkupNode* node;
        std::size_t firstChild;  // its children are pending from here on
        bool textJoined;         // its text is being joined in textBuffers_[depth]
    };

    // The character data of one run goes to the node's text: zero bytes are always dropped, and bytes below
    // 0x20 (line breaks, tabs) only until the first byte of the run is kept. So the line break a writer puts
    // after a start tag disappears, while a line break inside a user's text stays.
    // `mayHoldZero` is false when the run is known to hold no zero byte.
    void appendCharacterData(MarkupNode& node, const char* data, std::size_t length, bool mayHoldZero)
    {
        std::size_t at = 0;
        while (at < length && static_cast<unsigned char>(data[at]) < 0x20)
            ++at;
        if (at == length)
            return;
        const bool zero = mayHoldZero && findByte(data + at, data + length, '\0') != data + length;
        if (!zero && node.text_.empty() && !open_.back().textJoined) {
            node.text_ = std::string_view(data + at, length - at);
            return;
        }
        joinCharacterData(node, data + at, length - at);
    }

    // The rare case of a text in several runs or with zero bytes: the text is joined in a buffer.
    void joinCharacterData(MarkupNode& node, const char* data, std::size_t length)
    {
        OpenElement& element = open_.back();
        std::size_t at = 0;
        std::string& joined = textBuffer();
        if (!element.textJoined) {
            joined.assign(node.text_);
            element.textJoined = true;
        }
        while (at < length) {
            const std::size_t end = static_cast<std::size_t>(findByte(data + at, data + length, '\0') - data);
            joined.append(data + at, end - at);
            at = end + 1;
        }
    }

    // The buffer in which the text of the innermost open element is joined; one per depth, kept for reuse.
    std::string& textBuffer()
    {
        if (textBuffers_.size() < open_.size())
            textBuffers_.resize(open_.size());
        return textBuffers_[open_.size() - 1];
    }

    void finishText(MarkupNode& node, const OpenElement& element)
    {
        if (element.textJoined)
            node.text_ = storage_.copy(textBuffer());
    }

    // Returns the tag; sets the node's atEnd when the input ends before the tag is complete (a partial tag is
    // never parsed).
    std::string_view readToken(MarkupNode& node)
    {
        const char* data = input_.data();
        const std::size_t size = input_.size();
        const char* stop = findRunStop(data + pos_, data + size);
        const bool zero = stop != data + size && *stop == '\0';
        if (zero)
            stop = findByte(stop, data + size, '<');
        const std::size_t runEnd = static_cast<std::size_t>(stop - data);
        appendCharacterData(node, data + pos_, runEnd - pos_, zero);
        pos_ = runEnd;
        if (runEnd == size) {
            node.atEnd_ = true;
            return {};
        }
        const std::size_t start = pos_;
        if (const std::size_t end = lineTagEnd(data, start, size)) {
            pos_ = end;
            return std::string_view(data + start, end - start);
        }
        // A tag may be broken over lines: bytes below 0x20 are dropped from it. Only such a tag is copied.
        std::size_t at = pos_;
        bool quoted = false;
        bool broken = false;
        bool closed = false;
        std::size_t runStart = at;
        while (!closed) {
            while (at < size && !isTagStop(data[at]))
                ++at;
            if (at == size)
                break;
            const auto byte = static_cast<unsigned char>(data[at]);
            if (byte < 0x20) {
                if (!broken)
                    tagBuffer_.clear();
                broken = true;
                tagBuffer_.append(data + runStart, at - runStart);
                runStart = ++at;
                continue;
            }
            ++at;
            if (byte == '"')
                quoted = !quoted;
            else if (!quoted)
                closed = true;
        }
        pos_ = at;
        if (!closed)
            node.atEnd_ = true;
        if (!broken)
            return std::string_view(data + start, pos_ - start);
        tagBuffer_.append(data + runStart, pos_ - runStart);
        return storage_.copy(tagBuffer_);
    }

    // Takes the name and the attributes of a start tag token into `node`; true when the element has content
    // (it is not written as a self-closing tag, with "/" right before the final ">").
    bool openElement(MarkupNode& node, std::string_view token)
    {
        const std::string_view name = elementName(token);
        node.tagName_ = name;
        const bool empty = token.size() >= 2 && token[token.size() - 2] == '/';
        // The final ">" and the "/" before it count as blanks, and so are trimmed with the rest. Names and
        // values are short, so the scan goes byte by byte.
        const std::size_t first = 1 + name.size();
        const std::size_t last = token.size() - (empty ? 2 : 1);
        const char* at = token.data() + first;
        const char* end = first < last ? token.data() + last : at;
        at = skipBlanks(at, end);
        while (end != at && end[-1] == ' ')
            --end;
        attributes_.clear();
        const ByteMarks marks(at, end);
        while (end - at > 1) {
            const char* equals = marks.next(at, end, '=');
            if (equals == end || equals == at)
                break;
            const char* nameEnd = equals;
            while (nameEnd != at && nameEnd[-1] == ' ')
                --nameEnd;
            const char* value = skipBlanks(equals + 1, end);
            // A value that is not in double quotes (possible in imported files only) ends the scan of the tag.
            if (value == end || *value != '"')
                break;
            const char* closing = marks.next(value + 1, end, '"');
            if (closing == end)
                break;
            insertAttribute(attributes_, MarkupAttribute(std::string_view(at, nameEnd - at),
                                                         std::string_view(value + 1, closing - value - 1)));
            at = skipBlanks(closing + 1, end);
        }
        if (!attributes_.empty()) {
            node.attributes_ = storage_.allocateArray<MarkupAttribute>(attributes_.size());
            std::uninitialized_copy(attributes_.begin(), attributes_.end(), node.attributes_);
            node.attributeCount_ = static_cast<std::uint32_t>(attributes_.size());
        }
        return !empty;
    }

    // The element's children move from the pending stack into one array of the store.
    void closeElement(MarkupNode& node, const OpenElement& element)
    {
        finishText(node, element);
        const std::size_t count = pending_.size() - element.firstChild;
        if (count == 0)
            return;
        MarkupNode* children = storage_.allocateArray<MarkupNode>(count);
        std::uninitialized_move(pending_.begin() + static_cast<std::ptrdiff_t>(element.firstChild), pending_.end(),
                                children);
        pending_.resize(element.firstChild);
        node.children_ = children;
        node.childCount_ = static_cast<std::uint32_t>(count);
    }

    void growPending()
    {
        const MarkupNode* old = pending_.data();
        const MarkupNode* oldEnd = old + pending_.size();
        pending_.reserve(std::max<std::size_t>(64, pending_.capacity() * 2));
        const std::less<const MarkupNode*> before;
        for (OpenElement& element : open_) {
            if (!before(element.node, old) && before(element.node, oldEnd))
                element.node = pending_.data() + (element.node - old);
        }
    }

    std::string_view input_;
    std::size_t pos_ = 0;
    Storage& storage_;
    std::string_view rootTag_;
    std::vector<OpenElement> open_;
    std::vector<MarkupNode> pending_;
    std::vector<MarkupAttribute> attributes_;
    std::vector<std::string> textBuffers_;
    std::string tagBuffer_;
};

MarkupNode& MarkupNode::operator=(MarkupNode&& other) noexcept
{
    if (this != &other) {
        releaseStorage();
        takeFrom(other);
    }
    return *this;
}

void MarkupNode::releaseStorage()
{
    if (ownsStorage_)
        delete storage_;
    ownsStorage_ = false;
    storage_ = nullptr;
}

MarkupNode::Storage& MarkupNode::storage()
{
    if (!storage_) {
        storage_ = new Storage;
        ownsStorage_ = true;
    }
    return *storage_;
}

void MarkupNode::clear()
{
    children_ = nullptr;
    childCount_ = 0;
    attributes_ = nullptr;
    attributeCount_ = 0;
    childCursor_ = 0;
    attributeCursor_ = 0;
}

bool MarkupNode::Parse(std::string_view input, std::string_view rootName)
{
    return parseOwned(std::string(input), rootName);
}

bool MarkupNode::parseOwned(std::string input, std::string_view rootName)
{
    // A fresh store for the new tree; the old one goes only afterwards, as the root name may lie in it.
    auto fresh = std::make_unique<Storage>();
    fresh->input = std::move(input);
    const std::string_view name = fresh->copy(rootName);
    releaseStorage();
    storage_ = fresh.release();
    ownsStorage_ = true;
    clear();
    tagName_ = name;
    text_ = {};
    atEnd_ = false;
    Reader reader(storage_->input, *storage_);
    if (!reader.findRoot(*this, name))
        return false;
    reader.parseRoot(*this);
    return true;
}

bool MarkupNode::ParseFile(const std::string& path, std::string_view rootName)
{
    vez::FileReadResult file = vez::readDataFile(path);
    if (!file.error.ok())
        return false;
    return parseOwned(std::move(file.bytes), rootName);
}

const MarkupAttribute* MarkupNode::FirstAttribute()
{
    attributeCursor_ = 0;
    return NextAttribute();
}

const MarkupAttribute* MarkupNode::NextAttribute()
{
    if (attributeCursor_ >= attributeCount_)
        return nullptr;
    return &attributes_[attributeCursor_++];
}

const MarkupNode* MarkupNode::FirstChild()
{
    childCursor_ = 0;
    return NextChild();
}

const MarkupNode* MarkupNode::NextChild()
{
    if (childCursor_ >= childCount_)
        return nullptr;
    return &children_[childCursor_++];
}

const MarkupAttribute* MarkupNode::findAttribute(std::string_view name) const
{
    for (const MarkupAttribute& attribute : attributes()) {
        if (attribute.Name() == name)
            return &attribute;
    }
    return nullptr;
}

void MarkupNode::appendChild(MarkupNode child)
{
    Storage& own = storage();
    if (child.ownsStorage_) {
        own.adopt(child.storage_);
        child.ownsStorage_ = false;
    }
    MarkupNode* children = own.allocateArray<MarkupNode>(childCount_ + 1);
    std::uninitialized_move(children_, children_ + childCount_, children);
    new (children + childCount_) MarkupNode(std::move(child));
    children_ = children;
    ++childCount_;
}

void MarkupNode::setAttribute(std::string_view name, std::string_view value)
{
    Storage& own = storage();
    std::vector<MarkupAttribute> list(attributes_, attributes_ + attributeCount_);
    insertAttribute(list, MarkupAttribute(own.copy(name), own.copy(value)));
    attributes_ = own.allocateArray<MarkupAttribute>(list.size());
    std::uninitialized_copy(list.begin(), list.end(), attributes_);
    attributeCount_ = static_cast<std::uint32_t>(list.size());
}

void MarkupNode::removeChildAtCursor()
{
    if (childCursor_ == 0 || childCursor_ > childCount_)
        return;
    --childCursor_;
    std::move(children_ + childCursor_ + 1, children_ + childCount_, children_ + childCursor_);
    --childCount_;
}

void MarkupNode::removeAttributeAtCursor()
{
    if (attributeCursor_ == 0 || attributeCursor_ > attributeCount_)
        return;
    --attributeCursor_;
    std::move(attributes_ + attributeCursor_ + 1, attributes_ + attributeCount_, attributes_ + attributeCursor_);
    --attributeCount_;
}

}  // namespace vez
