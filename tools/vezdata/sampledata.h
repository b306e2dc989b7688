#pragma once

#include "datalib/personaldocument.h"

namespace vez {

// A realistic personal data document for trying the programs and for measurements: `years` years of daily
// plans (ending with 2026) with to-do items, some timed and alerted, and journals; week, month and year plans;
// `contacts` contacts with groups and birthdays; organizations, important dates and routine affairs. Chinese
// texts throughout. The same arguments always give the same document.
PersonalDocument makeSampleDocument(int years, int contacts);

}  // namespace vez
