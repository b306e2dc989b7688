/*
 * Adds to the count of a kind already in leftOut or appends it, so leaveOut never makes a second
 * entry for one kind.
 */
#include "interchange/foreignread.h"

#include <algorithm>

namespace vez {

void ForeignRead::leaveOut(std::string_view what, std::size_t count)
{
    const auto found =
        std::find_if(leftOut.begin(), leftOut.end(), [&](const LeftOut& kind) { return kind.what == what; });
    if (found != leftOut.end())
        found->count += count;
    else
        leftOut.push_back({std::string(what), count});
}

}  // namespace vez
