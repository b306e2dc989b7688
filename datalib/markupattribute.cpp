/*
 * Reads an attribute value as an int the way atoi does, but saturating at the int limits instead
 * of overflowing.
 */
#include "datalib/markupattribute.h"

#include <climits>

namespace vez {

int MarkupAttribute::ValueAsInt() const
{
    if (value_.size() > 31)
        return 0;
    std::size_t at = 0;
    while (at < value_.size() && (value_[at] == ' ' || (value_[at] >= '\t' && value_[at] <= '\r')))
        ++at;
    bool negative = false;
    if (at < value_.size() && (value_[at] == '+' || value_[at] == '-')) {
        negative = value_[at] == '-';
        ++at;
    }
    long long number = 0;
    while (at < value_.size() && value_[at] >= '0' && value_[at] <= '9') {
        // Growth stops once the value passes INT_MAX + 1, so the long long never overflows.
        // "-2147483648" still gives INT_MIN, and "99999999999" gives INT_MAX.
        if (number <= static_cast<long long>(INT_MAX) + 1)
            number = number * 10 + (value_[at] - '0');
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

}  // namespace vez
