#include "platform/core/scanfields.h"

#include <climits>

namespace vez {

namespace {

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A literal of the format must match the next byte exactly; a blank of the format matches any white space.
bool scanLiteral(std::string_view text, std::size_t& at, char literal)
{
    if (literal == ' ') {
        while (at < text.size() && isSpace(text[at]))
            ++at;
        return true;
    }
    if (at < text.size() && text[at] == literal) {
        ++at;
        return true;
    }
    return false;
}

}  // namespace

bool scanInt(std::string_view text, std::size_t& at, int& value)
{
    std::size_t pos = at;
    while (pos < text.size() && isSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t digits = pos;
    long long number = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        if (number <= static_cast<long long>(INT_MAX) + 1)
            number = number * 10 + (text[pos] - '0');
        ++pos;
    }
    if (pos == digits)
        return false;
    if (negative)
        number = -number;
    value = static_cast<int>(number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : number);
    at = pos;
    return true;
}

int scanFields(std::string_view text, std::size_t& at, int* const* fields, const char* separators, int count)
{
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !scanLiteral(text, at, separators[i - 1]))
            return i;
        if (!scanInt(text, at, *fields[i]))
            return i;
    }
    return count;
}

}  // namespace vez
