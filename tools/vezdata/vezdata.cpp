// vezdata: the personal data file from the command line, for users who want to inspect, repair or move their
// data, and for our own measurements. Messages go to standard error in UTF-8; exit 0 on success, 2 on a usage
// error, 1 on a file error. Data goes to standard output as it is: "decrypt" writes the document's GBK bytes
// (so that "encrypt" takes its output back unchanged) unless --utf8 asks for the text converted. Given no data
// file, decrypt, rewrite, stats and sample work on the user's own PersonalData.dat, found by the rule every
// program follows (platform/core/datalocation.h).

#include "calendar/calendarnames.h"
#include "calendar/calendarsearch.h"
#include "datalib/dataexchange.h"
#include "datalib/datastore.h"
#include "datalib/textsearch.h"
#include "interchange/exchangefile.h"
#include "platform/core/dataclaim.h"
#include "platform/core/datafile.h"
#include "platform/core/datalocation.h"
#include "platform/core/gbktext.h"
#include "platform/core/localclock.h"
#include "platform/core/programdirectory.h"
#include "platform/core/version.h"
#include "tools/vezdata/sampledata.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vez {

namespace {

constexpr int kUsageError = 2;
constexpr int kFileError = 1;

const char* const kUsage =
    "usage: vezdata decrypt [--utf8] [FILE] write the deciphered text of FILE to standard output: its GBK\n"
    "                                      bytes as the file holds them (what encrypt takes back), or with\n"
    "                                      --utf8 converted to UTF-8 for reading and searching\n"
    "       vezdata encrypt PLAIN OUT       encipher the bytes of PLAIN as the data file OUT\n"
    "       vezdata rewrite [FILE]          load FILE and save it again, as the organizer does\n"
    "       vezdata stats [FILE]            count the records of FILE\n"
    "       vezdata export [DATA] OUT       write the document of the data file DATA to OUT as plain markup\n"
    "                                      (GBK, readable by its owner only: it holds the password)\n"
    "       vezdata export-ics [DATA] OUT [--from Y] [--to Y]\n"
    "                                      write the plans, journal and important days of DATA to OUT as an\n"
    "                                      iCalendar file (UTF-8) for other calendars: the plans of the years\n"
    "                                      Y (default 1901 to 2050), lunar anniversaries as their dates in them\n"
    "       vezdata export-vcf [DATA] OUT   write the contacts and organizations of DATA to OUT as vCards 3.0\n"
    "       vezdata import [DATA] FILE      merge FILE into the data file DATA and save it, as the organizer's\n"
    "                                      import does: an export of the organizer, an iCalendar (.ics) or a\n"
    "                                      vCard (.vcf) file, told by its content. The summary, with what the\n"
    "                                      file held that could not be kept, goes to standard output.\n"
    "                                      Refused while the organizer runs on DATA\n"
    "       vezdata sample --years N --contacts M [OUT]\n"
    "                                      write a realistic data file (the same for the same N and M);\n"
    "                                      without OUT the user's data file, which must not exist yet\n"
    "       vezdata find [DATA] --text T\n"
    "       vezdata find [DATA] --lunar Y M D | --cycle Y M D | --day NAME [--from Y] [--to Y]\n"
    "                                      search as the organizer's find dialog does: one result a line in\n"
    "                                      UTF-8, three fields separated by tabs. --text lists the records of\n"
    "                                      DATA containing T: the kind (plan, contact, organization or custom\n"
    "                                      date, in Chinese), the category (the plan and its date, or the\n"
    "                                      book) and the title or name. The calendar searches print the\n"
    "                                      Chinese word for date, the day or span, and an empty field; they do\n"
    "                                      not read DATA. --lunar takes a lunar year, month and day (a leap\n"
    "                                      month with the leap sign before its number), --cycle the\n"
    "                                      stem-branch names of the year, month and day; \"-\" marks a part\n"
    "                                      not given: --lunar - - 15. --day takes the Chinese name of a solar\n"
    "                                      term or a festival. The years default to the current one and are\n"
    "                                      cut to 1901-2050\n"
    "       vezdata --help | --version\n"
    "Without FILE or DATA the user's own data file PersonalData.dat is used: beside vezdata in a portable copy\n"
    "(a program directory holding the file \"portable\"), else in $XDG_DATA_HOME/vez (~/.local/share/vez).\n"
    "The commands that write a data file (encrypt, rewrite, import, sample) are refused while the organizer\n"
    "runs on it: its next save would write its own copy over theirs.\n";

int usageFailure(std::string_view problem = {})
{
    if (!problem.empty())
        std::cerr << "vezdata: " << problem << "\n";
    std::cerr << kUsage;
    return kUsageError;
}

// File-error texts are GBK, like every text of the system; the terminal gets UTF-8.
int reportFileError(const std::string& gbkText)
{
    std::cerr << "vezdata: " << vez::utf8FromGbk(gbkText) << "\n";
    return kFileError;
}

// The data file of a command: the FILE given, or the user's own data file when none was given. Empty (after
// saying why) when the user's data directory cannot be had.
std::optional<std::string> dataFileArgument(const std::vector<std::string>& given)
{
    // When names are given the last one is used: callers pass only the names before the file a
    // command writes or reads, so for "export a.dat out.xml" the vector holds just "a.dat", and
    // for a single name it is empty.
    if (!given.empty())
        return given.back();
    // Resolved from the program's own directory, which is how a portable copy's file beside
    // vezdata is told apart from the one in the user's data directory.
    const vez::DataDirectoryResult directory = vez::dataDirectoryFor(vez::programDirectory());
    if (!directory.ok()) {
        // The reason is already printed here, so every caller returns kFileError without a message
        // of its own.
        reportFileError(vez::dataDirectoryErrorText(directory.error));
        return std::nullopt;
    }
    return vez::pathInDirectory(directory.directory, vez::kPersonalDataFileName);
}

bool writeStandardOutput(std::string_view bytes)
{
    // True only when every byte was written and the flush also worked, so a full disk or a closed
    // pipe behind standard output becomes exit code 1 in callers instead of silently short output.
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
}

// Chooses what decrypt writes: the file's GBK bytes unchanged, or the same text converted to
// UTF-8.
enum class TextEncoding { Gbk, Utf8 };

// Deciphers the raw file bytes with the store's static decipher and writes what stripCompletion
// leaves, without loading them as a document.
int decrypt(const std::string& file, TextEncoding encoding)
{
    const vez::FileReadResult read = vez::readDataFile(file);
    if (!read.error.ok())
        return reportFileError(read.error.text());
    const std::string deciphered = DataStore::decipher(read.bytes);
    const std::string_view plain = DataStore::stripCompletion(deciphered);
    // Conversion runs only for --utf8; otherwise converted stays empty and plain, a view into
    // deciphered, is written, so both strings must outlive the write below.
    const std::string converted = encoding == TextEncoding::Utf8 ? vez::utf8FromGbk(plain) : std::string();
    if (!writeStandardOutput(encoding == TextEncoding::Utf8 ? std::string_view(converted) : plain)) {
        std::cerr << "vezdata: cannot write to standard output\n";
        return kFileError;
    }
    return 0;
}

// A running organizer keeps its own copy of the document and writes it whole at its next save, which would
// undo without a word whatever another program wrote into the file meanwhile. A command that writes a data
// file claims it exclusively first (the organizer holds a shared claim for its whole life). The exit code and
// the message when an organizer runs on `data`; nullopt when the command may go on. A folder that cannot be
// claimed (it does not exist) is left to the write, which says why it fails.
std::optional<int> refusedWhileTheOrganizerRuns(DataClaim& claim, const std::string& data)
{
    // Any outcome other than Conflict lets the command go on, a failed claim included; the claim
    // object belongs to the caller so that whatever it holds stays in the caller's scope through
    // its write.
    if (claim.take(data, DataClaim::Mode::Exclusive) != DataClaim::Outcome::Conflict)
        return std::nullopt;
    // The message is assembled in GBK, so the UTF-8 path is converted before joining;
    // reportFileError converts the whole text back for the terminal.
    return reportFileError("效率手册正在使用 " + vez::gbkFromUtf8(data)
                           + "：它下次保存时会覆盖写入的数据。请先关闭效率手册。");
}

// Enciphers PLAIN's bytes as they are, without checking that they form a document, so that
// decrypt's GBK output can be turned back into a data file.
int encrypt(const std::string& plainFile, const std::string& out)
{
    // PLAIN is read before the claim is taken, so a missing or unreadable input fails without
    // touching OUT's folder.
    const vez::FileReadResult read = vez::readDataFile(plainFile);
    if (!read.error.ok())
        return reportFileError(read.error.text());
    // Declared in this scope so that the claim stays with this function until the write below has
    // finished.
    DataClaim claim;
    if (const std::optional<int> refused = refusedWhileTheOrganizerRuns(claim, out))
        return *refused;
    const vez::FileError written = vez::writeDataFile(out, DataStore::encipher(read.bytes));
    return written.ok() ? 0 : reportFileError(written.text());
}

int rewrite(const std::string& file)
{
    // Unlike the organizer's start-up, a missing file is an error here: creating an empty data file under a
    // mistyped name would help nobody.
    if (!vez::fileExists(file))
        return reportFileError(vez::fileErrorText(vez::FileErrorKind::NotFound, file));
    // The claim comes before Load, so the file is read and saved again while the claim is held.
    DataClaim claim;
    if (const std::optional<int> refused = refusedWhileTheOrganizerRuns(claim, file))
        return *refused;
    DataStore store;
    const DataStore::LoadResult loaded = store.Load(file);
    if (!loaded.ok())
        return reportFileError(loaded.errorText);
    const DataStore::SaveResult saved = store.Save();
    return saved.ok() ? 0 : reportFileError(saved.errorText);
}

// Reads the data file `file` into `document` for a command that only looks at it. A missing file is an error
// here (nothing would be created for a command that reads). Returns the exit code of the failure, said on
// standard error, or nullopt when the document was read.
std::optional<int> readExistingDocument(const std::string& file, PersonalDocument& document)
{
    // A Missing status is turned into the not-found text here; every other failure reports the
    // loader's own error text.
    const DataStore::LoadResult loaded = DataStore::readFile(file, document);
    if (loaded.status == DataStore::LoadStatus::Missing)
        return reportFileError(vez::fileErrorText(vez::FileErrorKind::NotFound, file));
    if (!loaded.ok())
        return reportFileError(loaded.errorText);
    return std::nullopt;
}

// Reads the data file without a store and hands the document to exportDocument; the error text is
// built for OUT, the file being written.
int exportData(const std::string& data, const std::string& out)
{
    PersonalDocument document;
    if (const std::optional<int> failed = readExistingDocument(data, document))
        return *failed;
    const ExportResult written = exportDocument(document, out, data);
    return written.ok() ? 0 : reportFileError(written.text(out));
}

// For export-vcf the range keeps its defaults, because only export-ics accepts --from and --to.
int exportForeign(const std::string& data, const std::string& out, ExchangeFormat format, CalendarRange range)
{
    PersonalDocument document;
    if (const std::optional<int> failed = readExistingDocument(data, document))
        return *failed;
    const ExportResult written = exportExchange(document, format, out, data, range);
    return written.ok() ? 0 : reportFileError(written.text(out));
}

// Declared ahead because exportForeignCommand, defined above it, parses its years with it.
bool parseCount(std::string_view text, int low, int high, int& value);

// export-ics [DATA] OUT [--from Y] [--to Y] and export-vcf [DATA] OUT.
int exportForeignCommand(const std::string& command, const std::vector<std::string>& arguments)
{
    // For export-vcf, --from and --to fall through to the unexpected-argument branch.
    const bool calendar = command == "export-ics";
    std::vector<std::string> files;
    CalendarRange range;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (calendar && (argument == "--from" || argument == "--to")) {
            if (i + 1 >= arguments.size())
                return usageFailure(argument + " needs a year");
            // The year goes straight into the range field, as 1 to 9999; the order of the two is
            // checked only after the loop, so "--to 1990 --from 2000" is refused there.
            if (!parseCount(arguments[++i], 1, 9999, argument == "--from" ? range.fromYear : range.toYear))
                return usageFailure(argument + " takes a year such as 2004");
        } else if (!argument.starts_with("--")) {
            files.push_back(argument);
        } else {
            return usageFailure("unexpected argument " + argument);
        }
    }
    // One name is OUT with the user's data file; two are DATA then OUT, as in "export-ics my.dat
    // out.ics". Three or more are refused.
    if (files.empty() || files.size() > 2)
        return usageFailure(command + " takes [DATA] OUT");
    if (range.fromYear > range.toYear)
        return usageFailure("--from must not be after --to");
    // Everything but the last name goes to dataFileArgument: an empty vector when only OUT was
    // given, which selects the user's own file.
    const std::optional<std::string> data = dataFileArgument(std::vector<std::string>(files.begin(), files.end() - 1));
    if (!data)
        return kFileError;
    return exportForeign(*data, files.back(), calendar ? ExchangeFormat::ICalendar : ExchangeFormat::VCard, range);
}

int importData(const std::string& data, const std::string& file)
{
    // Checked before claiming, as in rewrite: importing into a mistyped name would only create a
    // new file.
    if (!vez::fileExists(data))
        return reportFileError(vez::fileErrorText(vez::FileErrorKind::NotFound, data));
    // A running organizer keeps its own copy of the document and writes it whole at its next save, which would
    // undo the import without a word.
    DataClaim claim;
    // Unlike refusedWhileTheOrganizerRuns, import insists on Taken: a folder that cannot be
    // claimed stops the import before anything is read, and the message says nothing was imported.
    const DataClaim::Outcome claimed = claim.take(data, DataClaim::Mode::Exclusive);
    if (claimed == DataClaim::Outcome::Conflict)
        return reportFileError("效率手册正在使用 " + vez::gbkFromUtf8(data)
                               + "：它下次保存时会覆盖导入的数据。请先关闭效率手册，或在效率手册中用“导入数据”导入。");
    if (claimed != DataClaim::Outcome::Taken)
        return reportFileError("无法锁定 " + vez::gbkFromUtf8(data) + " 所在的文件夹，没有导入任何数据。");
    // The exchange file is read and checked before the data file is loaded, so a bad import file
    // fails without the data file being loaded or saved.
    ExchangeRead read = readExchangeFile(file);
    if (!read.ok())
        return reportFileError(read.text(file));
    DataStore store;
    const DataStore::LoadResult loaded = store.Load(data);
    if (!loaded.ok())
        return reportFileError(loaded.errorText);
    // mergeExchange changes only the loaded document in memory. The store is saved just when
    // something was added, so an import that adds nothing leaves the file as it was, yet still
    // prints its summary and exits 0.
    const ImportCounts counts = mergeExchange(store.document, read);
    if (counts.addedAnything()) {
        const DataStore::SaveResult saved = store.Save();
        if (!saved.ok())
            return reportFileError(saved.errorText);
    }
    // The summary text is GBK, like every text of the system, and leaves on standard output as
    // UTF-8.
    std::cout << vez::utf8FromGbk(exchangeSummaryText(counts, read.leftOut)) << "\n";
    return 0;
}

struct Counts {
    std::size_t years = 0, months = 0, weeks = 0, days = 0, toDos = 0, journal = 0, contacts = 0, organizations = 0,
                importantDays = 0;
};

// Walks a node and all its descendants recursively. To-dos are counted for every node kind,
// including kinds outside the switch; journal entries are counted only from Day nodes.
void countNode(const PlanNode& node, Counts& counts)
{
    counts.toDos += node.todos.size();
    switch (node.kind) {
    case PlanNode::Kind::Year:
        ++counts.years;
        break;
    case PlanNode::Kind::Month:
        ++counts.months;
        break;
    case PlanNode::Kind::Week:
        ++counts.weeks;
        break;
    case PlanNode::Kind::Day:
        ++counts.days;
        counts.journal += node.log.entries.size();
        break;
    default:
        break;
    }
    for (const auto& child : node.children)
        countNode(*child, counts);
}

int stats(const std::string& file)
{
    PersonalDocument document;
    if (const std::optional<int> failed = readExistingDocument(file, document))
        return *failed;
    Counts counts;
    // Three roots are walked whole: the long-term goal, each year tree, and the separate list of
    // weeks.
    countNode(document.plan.longTermGoal, counts);
    for (const auto& year : document.plan.years)
        countNode(*year, counts);
    for (const auto& week : document.plan.weeks)
        countNode(*week, counts);
    counts.contacts = document.addressBook.contacts.size();
    counts.organizations = document.addressBook.organizations.size();
    counts.importantDays = document.importantDays.size();
    // The contacts' own important days are added to the document's, so the printed figure is their
    // total.
    for (const auto& contact : document.addressBook.contacts)
        counts.importantDays += contact->importantDays.size();
    // Plain English, one "label: number" line per figure, on standard output.
    std::cout << "year plans: " << counts.years << "\n"
              << "month plans: " << counts.months << "\n"
              << "week plans: " << counts.weeks << "\n"
              << "day plans: " << counts.days << "\n"
              << "to-do items: " << counts.toDos << "\n"
              << "journal entries: " << counts.journal << "\n"
              << "contacts: " << counts.contacts << "\n"
              << "organizations: " << counts.organizations << "\n"
              << "important days: " << counts.importantDays << "\n";
    return 0;
}

bool parseCount(std::string_view text, int low, int high, int& value)
{
    // from_chars accepts an optional minus but no plus or spaces. The ptr check refuses trailing
    // text, so "12x" fails, and an empty text fails as well. If the number parses but lies outside
    // low..high, value has already been overwritten; every caller gives up on a false result.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= low && value <= high;
}

int sample(const std::vector<std::string>& arguments)
{
    // -1 marks an option not given: the accepted ranges start at 0 or 1, so the check after the
    // loop finds a missing option.
    int years = -1;
    int contacts = -1;
    std::string out;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--years" || argument == "--contacts") {
            if (i + 1 >= arguments.size())
                return usageFailure(argument + " needs a number");
            const bool isYears = argument == "--years";
            // Years take 1 to 100 and contacts 0 to 100000, so "--contacts 0" makes a sample
            // without contacts while "--years 0" is refused.
            if (!parseCount(arguments[++i], isYears ? 1 : 0, isYears ? 100 : 100000, isYears ? years : contacts))
                return usageFailure(isYears ? "--years takes 1 to 100" : "--contacts takes 0 to 100000");
        } else if (out.empty() && !argument.starts_with("--")) {
            out = argument;
        } else {
            return usageFailure("unexpected argument " + argument);
        }
    }
    if (years < 0 || contacts < 0)
        return usageFailure("sample needs --years N and --contacts M");
    if (out.empty()) {
        // The user's own file: a sample must never replace real data.
        const std::optional<std::string> userFile = dataFileArgument({});
        if (!userFile)
            return kFileError;
        if (vez::fileExists(*userFile)) {
            std::cerr << "vezdata: " << *userFile << " exists; name OUT to write the sample elsewhere\n";
            return kFileError;
        }
        out = *userFile;
    }
    // The document is built before the claim is taken, and its WriteText output is enciphered and
    // written directly, without a DataStore.
    const PersonalDocument document = makeSampleDocument(years, contacts);
    DataClaim claim;
    if (const std::optional<int> refused = refusedWhileTheOrganizerRuns(claim, out))
        return *refused;
    // A named OUT is not checked for existence; only the user's default file is refused when it
    // exists.
    const vez::FileError written = vez::writeDataFile(out, DataStore::encipher(document.WriteText()));
    return written.ok() ? 0 : reportFileError(written.text());
}

// A result's fields can hold tabs and line breaks (a title typed with them); each result stays one line.
std::string oneLineUtf8(std::string_view gbk)
{
    std::string text = vez::utf8FromGbk(gbk);
    // Replacing bytes after the conversion is harmless: in UTF-8 the bytes of tab, CR and LF never
    // occur inside a multi-byte character.
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return text;
}

int find(const std::vector<std::string>& arguments)
{
    // The minimum is DATA, the search option and one value.
    if (arguments.size() < 3)
        return usageFailure("find needs DATA and a search");
    const std::string& file = arguments[0];
    const std::string& kind = arguments[1];
    // --lunar and --cycle take a year, month and day as three parts; --text and --day take one.
    const std::size_t partCount = kind == "--lunar" || kind == "--cycle" ? 3 : 1;
    if (kind != "--text" && kind != "--lunar" && kind != "--cycle" && kind != "--day")
        return usageFailure("find takes --text, --lunar, --cycle or --day");
    // For example "find my.dat --lunar - 15" holds four arguments, fewer than the five needed, and
    // is refused.
    if (arguments.size() < 2 + partCount)
        return usageFailure(kind + " needs " + std::to_string(partCount) + (partCount == 1 ? " value" : " parts"));
    // Arguments arrive in UTF-8; the data and the calendar's names are GBK.
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < partCount; ++i)
        parts.push_back(arguments[2 + i] == "-" && partCount > 1 ? std::string() : vez::gbkFromUtf8(arguments[2 + i]));

    // Both ends default to the current year, so a calendar search without --from and --to covers
    // this year only.
    const int currentYear = vez::localNow().year;
    int fromYear = currentYear;
    int toYear = currentYear;
    // Options come in pairs after the parts, and --text accepts none.
    for (std::size_t i = 2 + partCount; i < arguments.size(); i += 2) {
        const std::string& option = arguments[i];
        if ((option != "--from" && option != "--to") || kind == "--text")
            return usageFailure("unexpected argument " + option);
        if (i + 1 >= arguments.size())
            return usageFailure(option + " needs a year");
        // parseSearchYear is given -1 as its fallback, so any negative result means the year text
        // was refused.
        const int year = parseSearchYear(vez::gbkFromUtf8(arguments[i + 1]), -1);
        if (year < 0)
            return usageFailure(option + " takes a year such as 2004");
        (option == "--from" ? fromYear : toYear) = year;
    }

    std::string out;
    // Each of the three fields is converted to UTF-8 and flattened to one line. All results
    // collect in out and are written once at the end, so a search refused halfway writes no
    // partial output.
    const auto addLine = [&out](std::string_view kindName, std::string_view where, std::string_view text) {
        out.append(oneLineUtf8(kindName)).append("\t").append(oneLineUtf8(where)).append("\t");
        out.append(oneLineUtf8(text)).append("\n");
    };
    std::vector<std::string> dates;
    if (kind == "--text") {
        PersonalDocument document;
        if (const std::optional<int> failed = readExistingDocument(file, document))
            return *failed;
        // Any hit whose kind is not one of the three named here is listed under the plan word.
        for (const TextHit& hit : findText(document, parts[0])) {
            const char* kindName = hit.kind == FindKind::Contact        ? "联系人"
                                   : hit.kind == FindKind::Organization ? "组织"
                                   : hit.kind == FindKind::CustomDate   ? "自定义日期"
                                                                        : "计划";
            addLine(kindName, hit.category, hit.entry);
        }
    } else if (kind == "--lunar") {
        const LunarCriteria criteria = parseLunarCriteria(parts[0], parts[1], parts[2]);
        // A part given but not parsed leaves its criterion empty. Comparing the given parts with
        // the parsed ones tells a bad part from a "-", so an unparsable month such as "x" is
        // refused rather than ignored.
        if ((!parts[0].empty() && !criteria.year) || (!parts[1].empty() && !criteria.month)
            || (!parts[2].empty() && !criteria.day))
            return usageFailure(
                "--lunar takes a year, a month 1-12 (leap sign first for a leap month) and a day 1-30, or -");
        // All three parts given as "-" leave no criterion, and the search is refused.
        if (!criteria.any())
            return usageFailure("--lunar needs at least one part");
        dates = findLunarDates(criteria, fromYear, toYear);
    } else if (kind == "--cycle") {
        const CycleCriteria criteria = parseCycleCriteria(parts[0], parts[1], parts[2]);
        if ((!parts[0].empty() && !criteria.year) || (!parts[1].empty() && !criteria.month)
            || (!parts[2].empty() && !criteria.day))
            return usageFailure("--cycle takes stem-branch names, or -");
        if (!criteria.any())
            return usageFailure("--cycle needs at least one name");
        dates = findCycleDates(criteria, fromYear, toYear);
    } else {
        // The name is checked first, so an unknown name is a usage error rather than an empty
        // result.
        if (!isSpecialDayName(parts[0]))
            return usageFailure("--day takes the name of a solar term or a festival");
        dates = findSpecialDays(parts[0], fromYear, toYear);
    }
    // Calendar results carry the word for date, the date itself and an empty third field; for
    // --text, dates stays empty.
    for (const std::string& date : dates)
        addLine("日期", date, "");
    if (!writeStandardOutput(out)) {
        std::cerr << "vezdata: cannot write to standard output\n";
        return kFileError;
    }
    return 0;
}

}  // namespace

}  // namespace vez

int main(int argc, char** argv)
{
    using namespace vez;
    // Copies the arguments after the program name.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty())
        return usageFailure();
    const std::string& command = arguments[0];
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    // DATA arguments: an optional last FILE (after --utf8 for decrypt).
    const bool utf8 = command == "decrypt" && !rest.empty() && rest[0] == "--utf8";
    const std::vector<std::string> files(rest.begin() + (utf8 ? 1 : 0), rest.end());
    // At most one name, and not option-like, so "stats --x" is not taken for a file name.
    const bool oneFileAtMost = files.size() <= 1 && (files.empty() || !files[0].starts_with("--"));
    if ((command == "decrypt" || command == "rewrite" || command == "stats") && oneFileAtMost) {
        const std::optional<std::string> file = dataFileArgument(files);
        if (!file)
            return kFileError;
        if (command == "decrypt")
            return decrypt(*file, utf8 ? TextEncoding::Utf8 : TextEncoding::Gbk);
        return command == "rewrite" ? rewrite(*file) : stats(*file);
    }
    // encrypt has no default data file: both PLAIN and OUT must be named.
    if (command == "encrypt" && rest.size() == 2)
        return encrypt(rest[0], rest[1]);
    // export and import: [DATA] then the one file they write or read.
    if ((command == "export" || command == "import") && (rest.size() == 1 || rest.size() == 2)) {
        const std::optional<std::string> file =
            dataFileArgument(std::vector<std::string>(rest.begin(), rest.end() - 1));
        if (!file)
            return kFileError;
        return command == "export" ? exportData(*file, rest.back()) : importData(*file, rest.back());
    }
    // These parse their own arguments and check their own counts.
    if (command == "export-ics" || command == "export-vcf")
        return exportForeignCommand(command, rest);
    if (command == "sample")
        return sample(rest);
    // find: [DATA] then the search, which begins with an option.
    if (command == "find" && !rest.empty() && rest[0].starts_with("--")) {
        const std::optional<std::string> file = dataFileArgument({});
        if (!file)
            return kFileError;
        std::vector<std::string> withData{*file};
        withData.insert(withData.end(), rest.begin(), rest.end());
        return find(withData);
    }
    // An empty rest also arrives here and is refused by find's own count check.
    if (command == "find")
        return find(rest);
    // Help goes to standard output with exit 0, unlike the usage text printed after an error.
    if (command == "--help" || command == "-h") {
        std::cout << kUsage;
        return 0;
    }
    if (command == "--version") {
        std::cout << "vezdata " << vez::kVersion << "\n";
        return 0;
    }
    // Also reached by decrypt, rewrite or stats with more than one name, and by encrypt or export
    // with the wrong count.
    return usageFailure("unknown command or wrong number of arguments");
}
