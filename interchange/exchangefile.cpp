/*
 * Decides which of three formats a file for import is in, reads it that way, and merges,
 * summarises and exports in that format. readExchangeFile reads the bytes, or on a file problem
 * keeps that problem with the format the name asks for. readExchangeText tells the format from the
 * content and hands the bytes to the document import or to the iCalendar or vCard reader.
 * ExchangeRead carries the records, any refusal and the kinds left out. mergeExchange moves those
 * records into a document, exchangeSummaryText reports the counts and the kinds left out, and
 * exchangeText and exportExchange write a document back out in the chosen format.
 */
#include "interchange/exchangefile.h"

#include "datalib/personaldocument.h"
#include "interchange/icalendar.h"
#include "interchange/vcard.h"
#include "platform/core/gbktext.h"

#include <utility>

namespace vez {

namespace {

// Folds only the ASCII letters A to Z, so bytes of GBK or UTF-8 multi-byte characters compare
// unchanged.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-insensitive ASCII prefix test: an empty prefix always matches, and a text shorter than the
// prefix never does.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lowerAscii(text[i]) != lowerAscii(prefix[i]))
            return false;
    }
    return true;
}

// Appended to refusal messages in text() so that they say nothing was imported.
constexpr std::string_view kNothingImported = "没有导入任何数据。";

}  // namespace

ExchangeFormat formatOfName(std::string_view path)
{
    // Compares the tail of the path without case, so "Photo.VCF" counts as ".vcf" and "a.Ics" as
    // ".ics"; a path shorter than the suffix never matches.
    auto endsWith = [&](std::string_view suffix) {
        return path.size() >= suffix.size() && startsWithNoCase(path.substr(path.size() - suffix.size()), suffix);
    };
    if (endsWith(".ics"))
        return ExchangeFormat::ICalendar;
    if (endsWith(".vcf"))
        return ExchangeFormat::VCard;
    // Names with neither suffix, an empty path included, fall back to the organizer's document.
    return ExchangeFormat::Document;
}

ExchangeFormat formatOfContent(std::string_view bytes)
{
    // The UTF-8 mark is dropped before looking for BEGIN, so a file written with it is still
    // recognised.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::size_t start = 0;
    // Skips leading CR, LF, space and tab; for example "\xEF\xBB\xBF\r\n  begin:vcard" is reduced
    // to "begin:vcard" and taken as a vCard.
    while (start < bytes.size()
           && (bytes[start] == '\r' || bytes[start] == '\n' || bytes[start] == ' ' || bytes[start] == '\t'))
        ++start;
    bytes.remove_prefix(start);
    if (startsWithNoCase(bytes, "BEGIN:VCALENDAR"))
        return ExchangeFormat::ICalendar;
    if (startsWithNoCase(bytes, "BEGIN:VCARD"))
        return ExchangeFormat::VCard;
    // Anything else, including empty or all-blank content, is treated as document markup.
    return ExchangeFormat::Document;
}

std::string ExchangeRead::text(std::string_view path) const
{
    const std::string name = gbkFromUtf8(path);
    // The format of a file refused unread is the one its name asks for.
    if (problem == ImportProblem::TooLarge && format != ExchangeFormat::Document)
        return name + " 太大（超过 64 MB），不是能导入的日历或名片文件。" + std::string(kNothingImported);
    // Other whole-file problems get the document import's own wording, built by an ImportFile that
    // holds only the problem and the file error; only a file error has the nothing-imported
    // sentence added here.
    if (problem != ImportProblem::None) {
        ImportFile asDocument;
        asDocument.problem = problem;
        asDocument.fileError = fileError;
        std::string shown = asDocument.text(path);
        if (problem == ImportProblem::FileError)
            shown += kNothingImported;
        return shown;
    }
    // A read that the readers accepted has no message.
    if (error.empty())
        return {};
    const char* kind = format == ExchangeFormat::VCard ? "名片" : "日历";
    std::string shown = name + " 不能作为" + kind + "导入：" + error;
    // The reader's error may already contain the nothing-imported sentence; this check keeps it
    // from being said twice.
    if (shown.find(kNothingImported) == std::string::npos)
        shown += kNothingImported;
    return shown;
}

ExchangeRead readExchangeText(std::string bytes)
{
    ExchangeRead result;
    // The format comes from the content alone, so a .vcf file holding document markup is imported
    // as a document.
    result.format = formatOfContent(bytes);
    if (result.format == ExchangeFormat::Document) {
        ImportFile read = readImportText(std::move(bytes));
        result.problem = read.problem;
        result.fileError = read.fileError;
        result.document = std::move(read.document);
        return result;
    }
    // Both formats are UTF-8 (a vCard 2.1 may say otherwise per property; nobody writes that any more): bytes
    // that are not would turn into wrong characters in every name.
    if (!isValidUtf8(bytes)) {
        result.error = "文件不是 UTF-8 编码。";
        return result;
    }
    // The UTF-8 check above ran over the bytes with their mark; the mark is removed only from this
    // view, which points into `bytes` and must not outlive it.
    std::string_view text = bytes;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // formatOfContent has ruled out Document by now, so anything that is not iCalendar goes to the
    // vCard reader.
    ForeignRead read = result.format == ExchangeFormat::ICalendar ? readCalendarText(text) : readVCardText(text);
    // A refused foreign file leaves result.document and result.leftOut untouched, so nothing of it
    // reaches a merge.
    if (!read.ok()) {
        result.error = std::move(read.error);
        return result;
    }
    result.document = std::move(read.document);
    result.leftOut = std::move(read.leftOut);
    return result;
}

ExchangeRead readExchangeFile(const std::string& path)
{
    // The regular-file and size checks happen in readImportBytes before any byte is read.
    ImportBytes read = readImportBytes(path);
    if (!read.ok()) {
        ExchangeRead result;
        result.format = formatOfName(path);
        result.problem = read.problem;
        result.fileError = read.fileError;
        return result;
    }
    return readExchangeText(std::move(read.bytes));
}

// The records are moved out of `read`, so calling this twice would merge a moved-from document the
// second time.
ImportCounts mergeExchange(PersonalDocument& into, ExchangeRead& read)
{
    if (read.format == ExchangeFormat::Document)
        return mergeDocument(into, std::move(read.document));
    return mergeEntries(into, std::move(read.document));
}

std::string exchangeSummaryText(const ImportCounts& counts, const std::vector<LeftOut>& leftOut)
{
    std::string text = importSummaryText(counts);
    std::string kinds;
    // Kinds with a zero count are skipped and the rest are joined with "、" in their stored order;
    // for example {照片, 1} and {重复规则, 2} give "照片 1 项、重复规则 2 项".
    for (const LeftOut& kind : leftOut) {
        if (kind.count == 0)
            continue;
        if (!kinds.empty())
            kinds += "、";
        kinds += kind.what + " " + std::to_string(kind.count) + " 项";
    }
    // With nothing left out, the text is the plain import summary.
    if (kinds.empty())
        return text;
    // The summary of a merge that added something has no closing stop; "nothing to import" has one.
    text += counts.addedAnything() ? "；" : "";
    return text + "未能导入：" + kinds;
}

std::string exchangeText(const PersonalDocument& document, ExchangeFormat format, CalendarRange range)
{
    // Document breaks out of the switch, so it and any value outside the enum fall through to the
    // markup export.
    switch (format) {
    case ExchangeFormat::ICalendar:
        return calendarText(document, range);
    case ExchangeFormat::VCard:
        return vcardText(document);
    case ExchangeFormat::Document:
        break;
    }
    return exportText(document);
}

ExportResult exportExchange(const PersonalDocument& document, ExchangeFormat format, const std::string& target,
                            const std::string& dataPath, CalendarRange range)
{
    return exportBytes(exchangeText(document, format, range), target, dataPath);
}

}  // namespace vez
