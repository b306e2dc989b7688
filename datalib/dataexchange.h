#pragma once

#include "datalib/personaldocument.h"
#include "platform/core/fileerror.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vez {

// Export and import of the whole personal data set as a plain markup file: the organizer's "导出数据" and
// "导入数据" and `vezdata export` / `vezdata import` share this code. The window and the tool show the texts;
// the decisions are made here.
//
// An export file holds the document text exactly as the data file holds it before enciphering, password
// included, so it is created readable by its owner only. An import merges another copy's file into the
// document: it adds what the document lacks and never replaces or deletes anything.

// No export of a real data set comes near this (ten years of plans with 2,000 contacts is under 4 MB); a larger
// file is refused before it is read.
inline constexpr std::uint64_t kImportSizeLimit = std::uint64_t(64) << 20;

// The document text of an export: the bytes the data file holds before enciphering.
std::string exportText(const PersonalDocument& document);

enum class ExportProblem {
    None,
    DataFileTarget,  // the chosen file is the data file or one of its backups
    FileError,       // the file could not be written (fileError says why)
};

struct ExportResult {
    ExportProblem problem = ExportProblem::None;
    FileError fileError;
    bool ok() const { return problem == ExportProblem::None; }
    // The GBK text to show when not ok.
    std::string text(std::string_view target) const;
};

// Writes the export text of `document` to `target` through a temporary file renamed over it, readable by its
// owner only. `target` must not be the data file at `dataPath` or one of its backups, by name or as the same
// file under another name (a link): the export would put plain text where the programs expect a cipher.
[[nodiscard]] ExportResult exportDocument(const PersonalDocument& document, const std::string& target,
                                          const std::string& dataPath);

// The same for any export text (an iCalendar or vCard file holds the same personal data): `bytes` written to
// `target` through a temporary file, readable by its owner only, never onto the data file or a backup.
[[nodiscard]] ExportResult exportBytes(std::string_view bytes, const std::string& target, const std::string& dataPath);

enum class ImportProblem {
    None,
    FileError,        // cannot be read, not a regular file (fileError says why)
    TooLarge,         // larger than kImportSizeLimit
    EncipheredData,   // an enciphered data file (PersonalData.dat or a backup), not an export
    NotADocument,     // no PersonalInfo document in it
    CutShort,         // a PersonalInfo document whose end is missing: a file cut short
    UnknownEncoding,  // UTF-16, or a UTF-8 mark before bytes that are not UTF-8
};

// An import file, read and checked.
struct ImportFile {
    ImportProblem problem = ImportProblem::None;
    FileError fileError;
    // The document the file holds, when there is no problem.
    PersonalDocument document;
    // The file was UTF-8 (a text re-saved by an editor) and was converted to GBK (GB18030) before reading.
    bool convertedFromUtf8 = false;
    bool ok() const { return problem == ImportProblem::None; }
    // The GBK text to show when not ok.
    std::string text(std::string_view path) const;
};

// An import file's bytes, read after the checks of its kind and size.
struct ImportBytes {
    ImportProblem problem = ImportProblem::None;  // None, FileError or TooLarge
    FileError fileError;
    std::string bytes;
    bool ok() const { return problem == ImportProblem::None; }
};

// Reads `path` when it is a regular file of at most kImportSizeLimit bytes, looked at before it is read: a
// larger file is refused unread.
ImportBytes readImportBytes(const std::string& path);

// Reads `path` as an import file: regular files of at most kImportSizeLimit bytes only; a UTF-8 text is
// converted to GBK; line breaks written as CR CR LF (a file written in text mode) read as CR LF.
ImportFile readImportFile(const std::string& path);

// The same for bytes already read (the checks after the file's kind and size).
ImportFile readImportText(std::string bytes);

// True when `bytes` is valid UTF-8 holding at least one byte above ASCII (a GBK text with Chinese characters
// almost never is).
bool isUtf8Text(std::string_view bytes);

// What a merge brought in.
struct ImportCounts {
    std::size_t contacts = 0;
    std::size_t organizations = 0;
    std::size_t dates = 0;      // the document's important days and routine affairs
    std::size_t planItems = 0;  // to-do items and journal entries of the plan tree, in the plans brought in
    std::size_t planNodes = 0;  // year, month, day and week plans brought in (with or without items)
    std::size_t skipped = 0;    // entries left out because the document had them already
    bool addedAnything() const { return contacts + organizations + dates + planItems + planNodes > 0; }
};

// Merges `from` into `into` by the keys of the exchange, in this order: the long-term goal's items (by title);
// the year plans (by year; a year present gets its missing months, a month present its missing days); the week
// plans (a week plan whose week already has one is left out); the contacts and the organizations (by name);
// the important days (by description). A plan that is present keeps its own items and journal. New year, month,
// day and week plans go into their sorted places; everything else is appended. Each check runs against the
// document as it grows, so two equal entries in `from` give one. The records are moved out of `from`, which is
// left partly emptied.
ImportCounts mergeDocument(PersonalDocument& into, PersonalDocument&& from);

// Merges the records of another program's file (an iCalendar or vCard file read into a document) into `into`,
// entry by entry rather than plan by plan: another program's event on a day that already has a plan is added to
// that plan. Every to-do item of `from`'s plan tree goes to the list planListFor gives for its plan's kind and
// date, unless that list holds an item with the same title and time; journal entries likewise. Organizations
// merge by name; contacts by name, a present contact getting the important days it lacks (by description);
// the document's important days by description. Re-merging the same records adds nothing. The records are
// moved out of `from`.
ImportCounts mergeEntries(PersonalDocument& into, PersonalDocument&& from);

// "已导入 联系人 N 个、组织 M 个、日期 K 个、计划 P 条；跳过重复 X 条", or "文件中没有可导入的数据。" when the
// merge added nothing. GBK.
std::string importSummaryText(const ImportCounts& counts);

}  // namespace vez
