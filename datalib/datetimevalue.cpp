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
    std::size_t at = 0;
    scanFields(text, at, fields, "// ::", 6);
}

void DateTimeValue::fromDateText(std::string_view text)
{
    int* const fields[] = {&year, &month, &day};
    std::size_t at = 0;
    scanFields(text, at, fields, "//", 3);
}

}  // namespace vez
