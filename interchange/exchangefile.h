#pragma once

#include "datalib/dataexchange.h"
#include "interchange/foreignread.h"
#include "interchange/icalendar.h"

#include <string>
#include <string_view>
#include <vector>

namespace vez {

class PersonalDocument;

// The three formats of "导出数据" and "导入数据": the organizer's own document (markup, GBK), iCalendar and vCard.
enum class ExchangeFormat { Document, ICalendar, VCard };

// The format a file name asks for by its suffix (.ics, .vcf, any case); any other name is a document.
ExchangeFormat formatOfName(std::string_view path);

// The format a file's bytes are in, whatever its name: an iCalendar object or a vCard when the first line
// (after an optional UTF-8 mark and blank lines) begins one, else the organizer's document.
ExchangeFormat formatOfContent(std::string_view bytes);

// A file chosen for an import, read and checked: the document it holds in the organizer's records.
struct ExchangeRead {
    ExchangeFormat format = ExchangeFormat::Document;
    // The problem of a file refused as a whole (nothing of it is merged), as the document import has them;
    // for a foreign file, the reader's own refusal is in `error`.
    ImportProblem problem = ImportProblem::None;
    FileError fileError;
    std::string error;  // GBK: why an iCalendar or vCard file was refused
    PersonalDocument document;
    // What the file held that the organizer's data has no place for (only for iCalendar and vCard).
    std::vector<LeftOut> leftOut;

    bool ok() const { return problem == ImportProblem::None && error.empty(); }
    // The GBK message to show when not ok; it says that nothing was imported.
    std::string text(std::string_view path) const;
};

// Reads the file at `path` for an import: a regular file of at most kImportSizeLimit bytes (looked at before it
// is read), its format told by its content, then read by the document import or the iCalendar or vCard reader.
ExchangeRead readExchangeFile(const std::string& path);

// The same for bytes already read.
ExchangeRead readExchangeText(std::string bytes);

// Merges what was read into `into`: a document as the document import merges (plan by plan), the records of
// another program's file item by item (mergeEntries). The records are moved out of `read`.
ImportCounts mergeExchange(PersonalDocument& into, ExchangeRead& read);

// The summary after an import: importSummaryText, then the kinds left out with their counts
// ("……；未能导入：照片 1 项、重复规则 2 项"). GBK.
std::string exchangeSummaryText(const ImportCounts& counts, const std::vector<LeftOut>& leftOut);

// The text of an export of `document` in `format`: the document's markup (GBK), or UTF-8 iCalendar or vCard.
std::string exchangeText(const PersonalDocument& document, ExchangeFormat format, CalendarRange range = {});

// Writes the export of `document` in `format` to `target` as exportDocument writes the document: through a
// temporary file, readable by its owner only (every format holds personal data), never onto the data file at
// `dataPath` or one of its backups.
[[nodiscard]] ExportResult exportExchange(const PersonalDocument& document, ExchangeFormat format,
                                          const std::string& target, const std::string& dataPath,
                                          CalendarRange range = {});

}  // namespace vez
