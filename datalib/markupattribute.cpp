#include "markupattribute.h"

#include <climits>

int MarkupAttribute::ValueAsInt() const
{
    if (value.size() > 31)
        return 0;
    std::size_t at = 0;
    while (at < value.size() && (value[at] == ' ' || (value[at] >= '\t' && value[at] <= '\r')))
        ++at;
    bool negative = false;
    if (at < value.size() && (value[at] == '+' || value[at] == '-')) {
        negative = value[at] == '-';
        ++at;
    }
    long long number = 0;
    while (at < value.size() && value[at] >= '0' && value[at] <= '9') {
        if (number <= static_cast<long long>(INT_MAX) + 1)
            number = number * 10 + (value[at] - '0');
        ++at;
    }
    if (negative)
        number = -number;
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}
