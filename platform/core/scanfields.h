#pragma once

#include <cstddef>
#include <string_view>

namespace vez {

// The numbers of the design's text formats ("%d/%d/%d %d:%d:%d" in the data, "%d,%d,%d,%d" on the command
// lines) are read the way sscanf reads them, so that every text the old readers took is taken alike.

// One "%d": leading white space skipped, an optional sign, at least one digit. A value beyond an int is
// clamped rather than wrapped. On success `at` moves past the number.
bool scanInt(std::string_view text, std::size_t& at, int& value);

// `count` fields from `at` on, each after its separator (separators[i - 1] before field i; a blank matches
// any white space, any other character itself), stopping at the first mismatch as sscanf does: the fields
// not reached keep their values. Returns how many fields were read; `at` ends after the last one.
int scanFields(std::string_view text, std::size_t& at, int* const* fields, const char* separators, int count);

}  // namespace vez
