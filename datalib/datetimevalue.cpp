#include "datalib/datetimevalue.h"

#include "datalib/markuptext.h"
#include "platform/core/scanfields.h"

namespace vez {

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
    // Every to-do item writes two of these, so the text is built on the stack and appended once.
    char buffer[6 * kIntTextSize + 5];
    char* at = vez::writeInt(buffer, year);
    *at++ = '/';
    at = vez::writeInt(at, month);
    *at++ = '/';
    at = vez::writeInt(at, day);
    *at++ = ' ';
    at = vez::writeInt(at, hour);
    *at++ = ':';
    at = vez::writeInt(at, minute);
    *at++ = ':';
    at = vez::writeInt(at, second);
    out.append(buffer, at);
}

namespace {

// The writer's own form of six numbers: each an optional minus and one to nine digits (so none can overflow),
// between the separators "/", "/", " ", ":" and ":" exactly. False for anything else; `read` is then partly
// written and to be ignored.
bool readPlainFields(std::string_view text, int (&read)[6])
{
    constexpr char kSeparators[] = "// ::";
    const char* at = text.data();
    const char* const end = at + text.size();
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            if (at == end || *at != kSeparators[i - 1])
                return false;
            ++at;
        }
        const bool negative = at != end && *at == '-';
        at += negative ? 1 : 0;
        const char* const digits = at;
        unsigned number = 0;
        for (; at != end; ++at) {
            const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
            if (digit > 9)
                break;
            number = number * 10 + digit;
        }
        if (at == digits || at - digits > 9)
            return false;
        read[i] = negative ? -static_cast<int>(number) : static_cast<int>(number);
    }
    return true;
}

}  // namespace

void DateTimeValue::FromText(std::string_view text)
{
    // Almost every value of a data file is in the writer's form ("2003/1/6 -1:-1:-1"): it is read directly.
    // Anything else (blanks, plus signs, long numbers, missing fields) goes through the general scan, which
    // gives what sscanf gives.
    int read[6];
    if (readPlainFields(text, read)) {
        year = read[0];
        month = read[1];
        day = read[2];
        hour = read[3];
        minute = read[4];
        second = read[5];
        return;
    }
    int* const fields[] = {&year, &month, &day, &hour, &minute, &second};
    std::size_t from = 0;
    scanFields(text, from, fields, "// ::", 6);
}

void DateTimeValue::fromDateText(std::string_view text)
{
    int* const fields[] = {&year, &month, &day};
    std::size_t at = 0;
    scanFields(text, at, fields, "//", 3);
}

}  // namespace vez
