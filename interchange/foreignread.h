#pragma once

#include "datalib/personaldocument.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

// What a file of another program held that the organizer's data has no place for, by kind. The import's
// summary names each kind with its count, so that nothing is dropped without the user being told.
struct LeftOut {
    std::string what;  // GBK: the kind, a short Chinese noun ("重复规则", "照片")
    std::size_t count = 0;
    bool operator==(const LeftOut&) const = default;
};

// An iCalendar or vCard file read into the organizer's own records, ready for mergeEntries.
struct ForeignRead {
    // The GBK message when the file is refused as a whole (nothing of it may be merged); empty when read.
    std::string error;
    // The file's records where a merge files them: to-do items in the lists planListFor gives for their
    // dates, journal entries in their days' journals, important days in importantDays or, for a contact's
    // day, in that contact's list (a contact that holds only a name and days when the file has no card),
    // contacts and organizations in the address book.
    PersonalDocument document;
    // In the order each kind was first met.
    std::vector<LeftOut> leftOut;

    bool ok() const { return error.empty(); }
    // Counts `count` more things of kind `what` left out.
    void leaveOut(std::string_view what, std::size_t count = 1);
};

}  // namespace vez
