// vezdata: the personal data file from the command line, for users who want to inspect, repair or move their
// data, and for our own measurements. Messages go to standard error in UTF-8; exit 0 on success, 2 on a usage
// error, 1 on a file error. Data goes to standard output as it is: "decrypt" writes the document's GBK bytes
// (so that "encrypt" takes its output back unchanged) unless --utf8 asks for the text converted. Given no data
// file, decrypt, rewrite, stats and sample work on the user's own PersonalData.dat, found by the rule every
// program follows (platform/core/datalocation.h).

#include "datalib/datastore.h"
#include "platform/core/datafile.h"
#include "platform/core/datalocation.h"
#include "platform/core/gbktext.h"
#include "platform/core/programdirectory.h"
#include "platform/core/version.h"
#include "tools/vezdata/sampledata.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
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
    "       vezdata sample --years N --contacts M [OUT]\n"
    "                                      write a realistic data file (the same for the same N and M);\n"
    "                                      without OUT the user's data file, which must not exist yet\n"
    "       vezdata --help | --version\n"
    "Without FILE the user's own data file PersonalData.dat is used: beside vezdata in a portable copy\n"
    "(a program directory holding the file \"portable\"), else in $XDG_DATA_HOME/vez (~/.local/share/vez).\n";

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
    if (!given.empty())
        return given.back();
    const vez::DataDirectoryResult directory = vez::dataDirectoryFor(vez::programDirectory());
    if (!directory.ok()) {
        reportFileError(vez::dataDirectoryErrorText(directory.error));
        return std::nullopt;
    }
    return vez::pathInDirectory(directory.directory, vez::kPersonalDataFileName);
}

bool writeStandardOutput(std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
}

enum class TextEncoding { Gbk, Utf8 };

int decrypt(const std::string& file, TextEncoding encoding)
{
    const vez::FileReadResult read = vez::readDataFile(file);
    if (!read.error.ok())
        return reportFileError(read.error.text());
    const std::string deciphered = DataStore::decipher(read.bytes);
    const std::string_view plain = DataStore::stripCompletion(deciphered);
    const std::string converted = encoding == TextEncoding::Utf8 ? vez::utf8FromGbk(plain) : std::string();
    if (!writeStandardOutput(encoding == TextEncoding::Utf8 ? std::string_view(converted) : plain)) {
        std::cerr << "vezdata: cannot write to standard output\n";
        return kFileError;
    }
    return 0;
}

int encrypt(const std::string& plainFile, const std::string& out)
{
    const vez::FileReadResult read = vez::readDataFile(plainFile);
    if (!read.error.ok())
        return reportFileError(read.error.text());
    const vez::FileError written = vez::writeDataFile(out, DataStore::encipher(read.bytes));
    return written.ok() ? 0 : reportFileError(written.text());
}

int rewrite(const std::string& file)
{
    // Unlike the organizer's start-up, a missing file is an error here: creating an empty data file under a
    // mistyped name would help nobody.
    if (!vez::fileExists(file))
        return reportFileError(vez::fileErrorText(vez::FileErrorKind::NotFound, file));
    DataStore store;
    const DataStore::LoadResult loaded = store.Load(file);
    if (!loaded.ok())
        return reportFileError(loaded.errorText);
    const DataStore::SaveResult saved = store.Save();
    return saved.ok() ? 0 : reportFileError(saved.errorText);
}

struct Counts {
    std::size_t years = 0, months = 0, weeks = 0, days = 0, toDos = 0, journal = 0, contacts = 0, organizations = 0,
                importantDays = 0;
};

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
    const DataStore::LoadResult loaded = DataStore::readFile(file, document);
    if (loaded.status == DataStore::LoadStatus::Missing)
        return reportFileError(vez::fileErrorText(vez::FileErrorKind::NotFound, file));
    if (!loaded.ok())
        return reportFileError(loaded.errorText);
    Counts counts;
    countNode(document.plan.longTermGoal, counts);
    for (const auto& year : document.plan.years)
        countNode(*year, counts);
    for (const auto& week : document.plan.weeks)
        countNode(*week, counts);
    counts.contacts = document.addressBook.contacts.size();
    counts.organizations = document.addressBook.organizations.size();
    counts.importantDays = document.importantDays.size();
    for (const auto& contact : document.addressBook.contacts)
        counts.importantDays += contact->importantDays.size();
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
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= low && value <= high;
}

int sample(const std::vector<std::string>& arguments)
{
    int years = -1;
    int contacts = -1;
    std::string out;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--years" || argument == "--contacts") {
            if (i + 1 >= arguments.size())
                return usageFailure(argument + " needs a number");
            const bool isYears = argument == "--years";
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
    const PersonalDocument document = makeSampleDocument(years, contacts);
    const vez::FileError written = vez::writeDataFile(out, DataStore::encipher(document.WriteText()));
    return written.ok() ? 0 : reportFileError(written.text());
}

}  // namespace

}  // namespace vez

int main(int argc, char** argv)
{
    using namespace vez;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty())
        return usageFailure();
    const std::string& command = arguments[0];
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    // DATA arguments: an optional last FILE (after --utf8 for decrypt).
    const bool utf8 = command == "decrypt" && !rest.empty() && rest[0] == "--utf8";
    const std::vector<std::string> files(rest.begin() + (utf8 ? 1 : 0), rest.end());
    const bool oneFileAtMost = files.size() <= 1 && (files.empty() || !files[0].starts_with("--"));
    if ((command == "decrypt" || command == "rewrite" || command == "stats") && oneFileAtMost) {
        const std::optional<std::string> file = dataFileArgument(files);
        if (!file)
            return kFileError;
        if (command == "decrypt")
            return decrypt(*file, utf8 ? TextEncoding::Utf8 : TextEncoding::Gbk);
        return command == "rewrite" ? rewrite(*file) : stats(*file);
    }
    if (command == "encrypt" && rest.size() == 2)
        return encrypt(rest[0], rest[1]);
    if (command == "sample")
        return sample(rest);
    if (command == "--help" || command == "-h") {
        std::cout << kUsage;
        return 0;
    }
    if (command == "--version") {
        std::cout << "vezdata " << vez::kVersion << "\n";
        return 0;
    }
    return usageFailure("unknown command or wrong number of arguments");
}
