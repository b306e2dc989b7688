#include "datalib/datetimevalue.h"

#include "datalib/markuptext.h"

#include <climits>

namespace vez {

namespace {

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// One "%d" of sscanf: leading white space skipped, an optional sign, at least one digit.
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

// Scans the fields in order, each after its separator, stopping at the first mismatch.
void scanFields(std::string_view text, int* const* fields, const char* separators, int count)
{
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !scanLiteral(text, at, separators[i - 1]))
            return;
        if (!scanInt(text, at, *fields[i]))
            return;
    }
}

}  // namespace

void DateTimeValue::clear()
{
    *this = DateTimeValue();
}

bool DateTimeValue::isEmpty() const
{
    return year == -1 && month == -1 && day == -1 && hour == -1 && minute == -1 && second == -1;
}

std::string DateTimeValue::ToText() const
{
    std::string text;
    appendText(text);
    return text;
}

void DateTimeValue::appendText(std::string& out) const
{
    vez::appendInt(out, year);
    out += '/';
    vez::appendInt(out, month);
    out += '/';
    vez::appendInt(out, day);
    out += ' ';
    vez::appendInt(out, hour);
    out += ':';
    vez::appendInt(out, minute);
    out += ':';
    vez::appendInt(out, second);
}

void DateTimeValue::FromText(std::string_view text)
{
    int* const fields[] = {&year, &month, &day, &hour, &minute, &second};
    scanFields(text, fields, "// ::", 6);
}

void DateTimeValue::fromDateText(std::string_view text)
{
    int* const fields[] = {&year, &month, &day};
    scanFields(text, fields, "//", 3);
}

}  // namespace vez
