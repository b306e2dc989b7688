#include "datalib/markuptext.h"

#include "platform/core/gbktext.h"

#include <charconv>
#include <cstring>

namespace vez {

namespace {

constexpr std::string_view kLessThanEscape = "[&sa]";
constexpr std::string_view kGreaterThanEscape = "[&la]";
// U+FF02 FULLWIDTH QUOTATION MARK in GBK.
constexpr std::string_view kFullWidthQuote = "＂";

}  // namespace

void appendEscaped(std::string& out, std::string_view text)
{
    // One look at each byte: find_first_of would search the set of two for every byte of the text, and every
    // save writes every text of the document.
    std::size_t from = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c != '<' && c != '>')
            continue;
        out.append(text.data() + from, at - from);
        out += c == '<' ? kLessThanEscape : kGreaterThanEscape;
        from = at + 1;
    }
    out.append(text.data() + from, text.size() - from);
}

std::string unescaped(std::string_view text)
{
    if (text.find("[&") == std::string_view::npos)
        return std::string(text);
    // Replacing "[&sa]" and then "[&la]" equals one pass that replaces both: neither replacement can form or
    // break the other pattern.
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '[') {
            const std::string_view rest = text.substr(at);
            if (rest.starts_with(kLessThanEscape)) {
                out += '<';
                at += kLessThanEscape.size();
                continue;
            }
            if (rest.starts_with(kGreaterThanEscape)) {
                out += '>';
                at += kGreaterThanEscape.size();
                continue;
            }
        }
        const std::size_t length = gbkCharLength(text, at);
        out.append(text.data() + at, length);
        at += length;
    }
    return out;
}

void appendAttributeValue(std::string& out, std::string_view value)
{
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = value.find('"', from);
        if (at == std::string_view::npos)
            break;
        out.append(value.data() + from, at - from);
        out += kFullWidthQuote;
        from = at + 1;
    }
    out.append(value.data() + from, value.size() - from);
}

void appendEscapedAttributeValue(std::string& out, std::string_view value)
{
    if (value.find('"') == std::string_view::npos) {
        appendEscaped(out, value);
        return;
    }
    std::string escaped;
    appendEscaped(escaped, value);
    appendAttributeValue(out, escaped);
}

char* writeInt(char* at, int value)
{
    return std::to_chars(at, at + kIntTextSize, value).ptr;
}

void appendInt(std::string& out, int value)
{
    char buffer[kIntTextSize];
    out.append(buffer, writeInt(buffer, value));
}

}  // namespace vez
