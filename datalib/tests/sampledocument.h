#pragma once

#include "datalib/personaldocument.h"

namespace vez {

// A small document that holds every kind of record, with Chinese texts, an escaped title, a multi-line
// detail and a nested contact group: the fixture of the golden file every-record.txt.
PersonalDocument makeEveryRecordDocument();

}  // namespace vez
