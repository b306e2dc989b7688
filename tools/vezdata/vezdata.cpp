// vezdata: the personal data file from the command line, for users who want to inspect, repair or move their
// data, and for our own measurements. Messages go to standard error in UTF-8; exit 0 on success, 2 on a usage
// error, 1 on a file error. Data goes to standard output as it is: "decrypt" writes the document's GBK bytes
// (so that "encrypt" takes its output back unchanged) unless --utf8 asks for the text converted.

#include "datalib/dataexchange.h"
#include "datalib/datastore.h"
#include "platform/core/dataclaim.h"
#include "platform/core/datafile.h"
#include "platform/core/gbktext.h"
#include "tools/vezdata/sampledata.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vez {

namespace {

constexpr int kUsageError = 2;
constexpr int kFileError = 1;

const char* const kUsage =
    "usage: vezdata decrypt [--utf8] FILE   write the deciphered text of FILE to standard output: its GBK\n"
    "                                      bytes as the file holds them (what encrypt takes back), or with\n"
    "                                      --utf8 converted to UTF-8 for reading and searching\n"
    "       vezdata encrypt PLAIN OUT       encipher the bytes of PLAIN as the data file OUT\n"
    "       vezdata rewrite FILE            load FILE and save it again, as the organizer does\n"
    "       vezdata stats FILE              count the records of FILE\n"
    "       vezdata export DATA OUT         write the document of the data file DATA to OUT as plain markup\n"
    "                                      (GBK, readable by its owner only: it holds the password)\n"
    "       vezdata import DATA FILE        merge the export FILE into the data file DATA and save it, as the\n"
    "                                      organizer's import does; the summary goes to standard output.\n"
    "                                      Refused while the organizer runs on DATA\n"
    "       vezdata sample --years N --contacts M OUT\n"
    "                                      write a realistic data file (the same for the same N and M)\n";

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

int exportData(const std::string& data, const std::string& out)
{
    PersonalDocument document;
    const DataStore::LoadResult loaded = DataStore::readFile(data, document);
    if (loaded.status == DataStore::LoadStatus::Missing)
        return reportFileError(vez::fileErrorText(vez::FileErrorKind::NotFound, data));
    if (!loaded.ok())
        return reportFileError(loaded.errorText);
    const ExportResult written = exportDocument(document, out, data);
    return written.ok() ? 0 : reportFileError(written.text(out));
}

int importData(const std::string& data, const std::string& file)
{
    if (!vez::fileExists(data))
        return reportFileError(vez::fileErrorText(vez::FileErrorKind::NotFound, data));
    // A running organizer keeps its own copy of the document and writes it whole at its next save, which would
    // undo the import without a word.
    DataClaim claim;
    const DataClaim::Outcome claimed = claim.take(data, DataClaim::Mode::Exclusive);
    if (claimed == DataClaim::Outcome::Conflict)
        return reportFileError("效率手册正在使用 " + vez::gbkFromUtf8(data)
                               + "：它下次保存时会覆盖导入的数据。请先关闭效率手册，或在效率手册中用“导入数据”导入。");
    if (claimed != DataClaim::Outcome::Taken)
        return reportFileError("无法锁定 " + vez::gbkFromUtf8(data) + " 所在的文件夹，没有导入任何数据。");
    ImportFile read = readImportFile(file);
    if (!read.ok())
        return reportFileError(read.text(file));
    DataStore store;
    const DataStore::LoadResult loaded = store.Load(data);
    if (!loaded.ok())
        return reportFileError(loaded.errorText);
    const ImportCounts counts = mergeDocument(store.document, std::move(read.document));
    if (counts.addedAnything()) {
        const DataStore::SaveResult saved = store.Save();
        if (!saved.ok())
            return reportFileError(saved.errorText);
    }
    std::cout << vez::utf8FromGbk(importSummaryText(counts)) << "\n";
    return 0;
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
    if (years < 0 || contacts < 0 || out.empty())
        return usageFailure("sample needs --years N, --contacts M and OUT");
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
    if (command == "decrypt" && rest.size() == 1 && rest[0] != "--utf8")
        return decrypt(rest[0], TextEncoding::Gbk);
    if (command == "decrypt" && rest.size() == 2 && rest[0] == "--utf8")
        return decrypt(rest[1], TextEncoding::Utf8);
    if (command == "encrypt" && rest.size() == 2)
        return encrypt(rest[0], rest[1]);
    if (command == "rewrite" && rest.size() == 1)
        return rewrite(rest[0]);
    if (command == "stats" && rest.size() == 1)
        return stats(rest[0]);
    if (command == "export" && rest.size() == 2)
        return exportData(rest[0], rest[1]);
    if (command == "import" && rest.size() == 2)
        return importData(rest[0], rest[1]);
    if (command == "sample")
        return sample(rest);
    if (command == "--help" || command == "-h") {
        std::cout << kUsage;
        return 0;
    }
    return usageFailure("unknown command or wrong number of arguments");
}
