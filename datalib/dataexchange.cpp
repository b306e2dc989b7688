#include "datalib/dataexchange.h"

#include "calendar/daynumber.h"
#include "datalib/datastore.h"
#include "datalib/markupnode.h"
#include "platform/core/datafile.h"
#include "platform/core/gbktext.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vez {

namespace {

constexpr std::string_view kRootName = "PersonalInfo";
constexpr unsigned kExportPermissions = 0600;

// -- Export ------------------------------------------------------------------------------------------------

// The same file: one inode reached by two names (a hard or symbolic link), or one name spelt two ways
// ("./PersonalData.dat", a linked directory) for a file that does not exist yet.
bool sameFile(const std::string& a, const std::string& b)
{
    struct stat infoA {};
    struct stat infoB {};
    if (stat(a.c_str(), &infoA) == 0 && stat(b.c_str(), &infoB) == 0)
        return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
    std::error_code error;
    const std::filesystem::path canonicalA = std::filesystem::weakly_canonical(a, error);
    if (error)
        return a == b;
    const std::filesystem::path canonicalB = std::filesystem::weakly_canonical(b, error);
    if (error)
        return a == b;
    return canonicalA == canonicalB;
}

bool isDataFileOrBackup(const std::string& target, const std::string& dataPath)
{
    if (dataPath.empty())
        return false;
    if (sameFile(target, dataPath))
        return true;
    for (int generation = 1; generation <= 3; ++generation) {
        if (sameFile(target, DataStore::backupPath(dataPath, generation)))
            return true;
    }
    return false;
}

// -- Reading an import file --------------------------------------------------------------------------------

bool startsWithBytes(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// An enciphered data file: whole cipher blocks whose first two decipher to the document's start tag.
bool looksEnciphered(std::string_view bytes)
{
    if (bytes.size() < 16 || bytes.size() % 8 != 0)
        return false;
    const std::string start = DataStore::decipher(std::string(bytes.substr(0, 16)));
    return startsWithBytes(start, "<PersonalInfo");
}

// A file written in text mode on a system that turns every LF into CR LF has CR CR LF where the writer put
// CR LF: read back, each line break inside a text would grow a CR at every round trip.
void repairTextModeLineBreaks(std::string& text)
{
    if (text.find("\r\r\n") == std::string::npos)
        return;
    std::string repaired;
    repaired.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 2 < text.size() && text[i + 1] == '\r' && text[i + 2] == '\n')
            continue;
        repaired += text[i];
    }
    text = std::move(repaired);
}

// -- Merge ---------------------------------------------------------------------------------------------------

struct NodeCounts {
    std::size_t nodes = 0;
    std::size_t items = 0;
};

NodeCounts countOf(const PlanNode& node)
{
    NodeCounts counts{1, node.todos.size() + node.log.entries.size()};
    for (const auto& child : node.children) {
        const NodeCounts below = countOf(*child);
        counts.nodes += below.nodes;
        counts.items += below.items;
    }
    return counts;
}

void countIn(ImportCounts& counts, const PlanNode& node)
{
    const NodeCounts added = countOf(node);
    counts.planNodes += added.nodes;
    counts.planItems += added.items;
}

// Inserts `node` before the first entry of `list` whose key is greater, or at the end; returns the node.
template <typename Key>
PlanNode* insertSorted(OwnedList<PlanNode>& list, std::unique_ptr<PlanNode> node, Key key)
{
    const auto keyOfNew = key(*node);
    auto at = list.begin();
    while (at != list.end() && !(key(**at) > keyOfNew))
        ++at;
    PlanNode* inserted = node.get();
    list.insert(at, std::move(node));
    return inserted;
}

PlanNode* firstWith(const OwnedList<PlanNode>& list, int DateTimeValue::*field, int value)
{
    for (const auto& node : list) {
        if (node->date.*field == value)
            return node.get();
    }
    return nullptr;
}

void mergeMonth(PlanNode& existing, OwnedList<PlanNode>&& days, ImportCounts& counts)
{
    for (auto& day : days) {
        if (firstWith(existing.children, &DateTimeValue::day, day->date.day)) {
            ++counts.skipped;
            continue;
        }
        countIn(counts, *day);
        insertSorted(existing.children, std::move(day), [](const PlanNode& node) { return node.date.day; });
    }
}

void mergeYears(PlanTree& into, OwnedList<PlanNode>&& years, ImportCounts& counts)
{
    // The first year plan of each year, as FindNode takes it.
    std::unordered_map<int, PlanNode*> yearPlans;
    for (const auto& year : into.years)
        yearPlans.emplace(year->date.year, year.get());
    const auto byYear = [](const PlanNode& node) { return node.date.year; };
    for (auto& year : years) {
        const auto found = yearPlans.find(year->date.year);
        if (found == yearPlans.end()) {
            countIn(counts, *year);
            const int key = year->date.year;
            yearPlans.emplace(key, insertSorted(into.years, std::move(year), byYear));
            continue;
        }
        PlanNode& existingYear = *found->second;
        for (auto& month : year->children) {
            if (PlanNode* existingMonth = firstWith(existingYear.children, &DateTimeValue::month, month->date.month)) {
                mergeMonth(*existingMonth, std::move(month->children), counts);
                continue;
            }
            countIn(counts, *month);
            insertSorted(existingYear.children, std::move(month), [](const PlanNode& node) { return node.date.month; });
        }
    }
}

// A week plan's key: the day number of the Monday of its week for a real date; a stored date that is no real
// date lies in no week and is matched only by an equal date.
struct WeekKeys {
    std::unordered_set<int> mondays;
    std::set<std::tuple<int, int, int>> otherDates;

    static bool isRealDate(const DateTimeValue& date)
    {
        return date.year > 0 && date.month >= 1 && date.month <= 12 && date.day >= 1
               && date.day <= gregorianMonthDays(date.year, date.month);
    }
    static int mondayOf(const DateTimeValue& date)
    {
        const int day = dayNumber(date.year, date.month, date.day);
        return day - (weekdayOfDayNumber(day) + 6) % 7;
    }
    bool contains(const DateTimeValue& date) const
    {
        if (isRealDate(date))
            return mondays.contains(mondayOf(date));
        return otherDates.contains({date.year, date.month, date.day});
    }
    void add(const DateTimeValue& date)
    {
        if (isRealDate(date))
            mondays.insert(mondayOf(date));
        else
            otherDates.insert({date.year, date.month, date.day});
    }
};

void mergeWeeks(PlanTree& into, OwnedList<PlanNode>&& weeks, ImportCounts& counts)
{
    WeekKeys keys;
    for (const auto& week : into.weeks)
        keys.add(week->date);
    const auto byDate = [](const PlanNode& node) {
        return std::make_tuple(node.date.year, node.date.month, node.date.day);
    };
    for (auto& week : weeks) {
        if (keys.contains(week->date)) {
            ++counts.skipped;
            continue;
        }
        keys.add(week->date);
        countIn(counts, *week);
        insertSorted(into.weeks, std::move(week), byDate);
    }
}

// Appends each entry of `from` whose key `into` lacks; the keys live in the records themselves, which stay on
// the heap where they are when their owning pointer moves, so the set holds views of them.
template <typename Record, typename KeyOf>
std::size_t appendMissing(OwnedList<Record>& into, OwnedList<Record>&& from, KeyOf keyOf, std::size_t& skipped)
{
    std::unordered_set<std::string_view> keys;
    keys.reserve(into.size() + from.size());
    for (const auto& record : into)
        keys.insert(keyOf(*record));
    std::size_t added = 0;
    for (auto& record : from) {
        if (keys.contains(keyOf(*record))) {
            ++skipped;
            continue;
        }
        into.push_back(std::move(record));
        keys.insert(keyOf(*into.back()));
        ++added;
    }
    return added;
}

}  // namespace

// -- Export --------------------------------------------------------------------------------------------------

std::string exportText(const PersonalDocument& document)
{
    return document.WriteText();
}

std::string ExportResult::text(std::string_view target) const
{
    switch (problem) {
    case ExportProblem::None:
        return {};
    case ExportProblem::DataFileTarget:
        return "不能导出到 " + gbkFromUtf8(target)
               + "：这是加密的数据文件或它的备份，导出会把它换成明文。请另选一个文件名。";
    case ExportProblem::FileError:
        break;
    }
    return fileError.text();
}

ExportResult exportDocument(const PersonalDocument& document, const std::string& target, const std::string& dataPath)
{
    return exportBytes(exportText(document), target, dataPath);
}

ExportResult exportBytes(std::string_view bytes, const std::string& target, const std::string& dataPath)
{
    if (isDataFileOrBackup(target, dataPath))
        return {ExportProblem::DataFileTarget, {}};
    const FileError written = writeDataFile(target, bytes, kExportPermissions);
    if (!written.ok())
        return {ExportProblem::FileError, written};
    return {};
}

// -- Import --------------------------------------------------------------------------------------------------

std::string ImportFile::text(std::string_view path) const
{
    const std::string name = gbkFromUtf8(path);
    switch (problem) {
    case ImportProblem::None:
        return {};
    case ImportProblem::FileError:
        return fileError.text();
    case ImportProblem::TooLarge:
        return name + " 太大（超过 64 MB），不是导出的数据文件。没有导入任何数据。";
    case ImportProblem::EncipheredData:
        return name
               + " 是加密的数据文件（PersonalData.dat 或它的备份），不能导入。请选择“导出数据”写出的 xml 文件。"
                 "没有导入任何数据。";
    case ImportProblem::NotADocument:
        return name + " 不是个人数据文件（其中没有 PersonalInfo 数据）。没有导入任何数据。";
    case ImportProblem::CutShort:
        return name + " 不完整：文件在数据结束之前就断了。没有导入任何数据。";
    case ImportProblem::UnknownEncoding:
        return name + " 的编码无法识别（只能导入 GBK 或 UTF-8 编码的文件）。没有导入任何数据。";
    }
    return {};
}

bool isUtf8Text(std::string_view bytes)
{
    const bool aboveAscii =
        std::any_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
    return aboveAscii && isValidUtf8(bytes);
}

ImportFile readImportText(std::string bytes)
{
    ImportFile result;
    if (looksEnciphered(bytes)) {
        result.problem = ImportProblem::EncipheredData;
        return result;
    }
    if (startsWithBytes(bytes, "\xFF\xFE") || startsWithBytes(bytes, "\xFE\xFF")) {
        result.problem = ImportProblem::UnknownEncoding;
        return result;
    }
    const bool byteOrderMark = startsWithBytes(bytes, "\xEF\xBB\xBF");
    if (byteOrderMark)
        bytes.erase(0, 3);
    // A text re-saved as UTF-8 (by an editor, a mail program) would otherwise read as GBK garbage: every name
    // broken, every contact imported again. GB18030 takes every character UTF-8 can hold.
    if (isUtf8Text(bytes)) {
        bytes = gbkFromUtf8(bytes);
        result.convertedFromUtf8 = true;
    } else if (byteOrderMark) {
        // Marked as UTF-8, yet not UTF-8: what it is cannot be told.
        for (const char byte : bytes) {
            if (static_cast<unsigned char>(byte) >= 0x80) {
                result.problem = ImportProblem::UnknownEncoding;
                return result;
            }
        }
    }
    repairTextModeLineBreaks(bytes);

    MarkupNode root;
    if (!root.parseOwned(std::move(bytes), kRootName)) {
        result.problem = ImportProblem::NotADocument;
        return result;
    }
    if (root.atEnd()) {
        result.problem = ImportProblem::CutShort;
        return result;
    }
    if (!result.document.ReadNode(root, kRootName)) {
        // An attribute the document does not know ends its read before any record: nothing could be taken.
        result.document = PersonalDocument();
        result.problem = ImportProblem::NotADocument;
    }
    return result;
}

ImportBytes readImportBytes(const std::string& path)
{
    ImportBytes result;
    struct stat info {};
    if (path.empty()) {
        result.problem = ImportProblem::FileError;
        result.fileError = {FileErrorKind::NoFileName, path};
        return result;
    }
    if (stat(path.c_str(), &info) != 0) {
        result.problem = ImportProblem::FileError;
        result.fileError = {fileErrorKindFromErrno(errno), path};
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.problem = ImportProblem::FileError;
        result.fileError = {S_ISDIR(info.st_mode) ? FileErrorKind::IsDirectory : FileErrorKind::NotRegularFile, path};
        return result;
    }
    if (static_cast<std::uint64_t>(info.st_size) > kImportSizeLimit) {
        result.problem = ImportProblem::TooLarge;
        return result;
    }
    FileReadResult read = readDataFile(path);
    if (!read.error.ok()) {
        result.problem = ImportProblem::FileError;
        result.fileError = read.error;
        return result;
    }
    // The file may have grown between the look and the read.
    if (read.bytes.size() > kImportSizeLimit) {
        result.problem = ImportProblem::TooLarge;
        return result;
    }
    result.bytes = std::move(read.bytes);
    return result;
}

ImportFile readImportFile(const std::string& path)
{
    ImportBytes read = readImportBytes(path);
    if (!read.ok()) {
        ImportFile result;
        result.problem = read.problem;
        result.fileError = read.fileError;
        return result;
    }
    return readImportText(std::move(read.bytes));
}

// -- Merge ---------------------------------------------------------------------------------------------------

ImportCounts mergeDocument(PersonalDocument& into, PersonalDocument&& from)
{
    ImportCounts counts;
    const std::size_t goalItems = appendMissing(
        into.plan.longTermGoal.todos, std::move(from.plan.longTermGoal.todos),
        [](const ToDoItem& item) { return std::string_view(item.title); }, counts.skipped);
    counts.planItems += goalItems;
    mergeYears(into.plan, std::move(from.plan.years), counts);
    mergeWeeks(into.plan, std::move(from.plan.weeks), counts);
    counts.contacts = appendMissing(
        into.addressBook.contacts, std::move(from.addressBook.contacts),
        [](const ContactEntry& contact) { return std::string_view(contact.name); }, counts.skipped);
    counts.organizations = appendMissing(
        into.addressBook.organizations, std::move(from.addressBook.organizations),
        [](const OrganizationEntry& organization) { return std::string_view(organization.name); }, counts.skipped);
    counts.dates = appendMissing(
        into.importantDays, std::move(from.importantDays),
        [](const ImportantDayItem& day) { return std::string_view(day.description); }, counts.skipped);
    return counts;
}

namespace {

std::size_t planNodeCount(const PlanTree& plan)
{
    std::size_t count = plan.weeks.size();
    for (const auto& year : plan.years)
        count += countOf(*year).nodes;
    return count;
}

// The lists an item-level merge has touched: for each, how many items it held before the merge and which of
// those an item of the file has matched already. An item of the file is skipped when an equal item that was
// there before is still unmatched, so the file's own repeats (two equal items on one day) come as often as the
// file has them, and merging the same file again finds every one of them.
struct ListMatches {
    std::size_t originalSize = 0;
    std::vector<bool> matched;
};
using MatchedLists = std::unordered_map<const OwnedList<ToDoItem>*, ListMatches>;

// Moves each item of `items` into the list of `kind` for the date, unless that list had an item of the same
// title and time before the merge that no other item of the file has matched.
void mergeItems(PlanTree& into, PlanListKind kind, const DateTimeValue& date, OwnedList<ToDoItem>&& items,
                MatchedLists& lists, ImportCounts& counts)
{
    if (items.empty())
        return;
    OwnedList<ToDoItem>& list = planListFor(into, kind, date.year, date.month, date.day);
    auto [found, isNew] = lists.try_emplace(&list);
    ListMatches& matches = found->second;
    if (isNew) {
        matches.originalSize = list.size();
        matches.matched.assign(list.size(), false);
    }
    for (auto& item : items) {
        std::size_t at = 0;
        while (at < matches.originalSize
               && (matches.matched[at] || list[at]->title != item->title || !(list[at]->time == item->time)))
            ++at;
        if (at < matches.originalSize) {
            matches.matched[at] = true;
            ++counts.skipped;
            continue;
        }
        list.push_back(std::move(item));
        ++counts.planItems;
    }
}

void mergeNodeItems(PlanTree& into, PlanNode& node, MatchedLists& lists, ImportCounts& counts)
{
    switch (node.kind) {
    case PlanNode::Kind::LongTermGoal:
        mergeItems(into, PlanListKind::Goal, node.date, std::move(node.todos), lists, counts);
        break;
    case PlanNode::Kind::Year:
        mergeItems(into, PlanListKind::Year, node.date, std::move(node.todos), lists, counts);
        break;
    case PlanNode::Kind::Month:
        mergeItems(into, PlanListKind::Month, node.date, std::move(node.todos), lists, counts);
        break;
    case PlanNode::Kind::Week:
        mergeItems(into, PlanListKind::Week, node.date, std::move(node.todos), lists, counts);
        break;
    case PlanNode::Kind::Day:
        mergeItems(into, PlanListKind::Day, node.date, std::move(node.todos), lists, counts);
        mergeItems(into, PlanListKind::Journal, node.date, std::move(node.log.entries), lists, counts);
        break;
    }
    for (auto& child : node.children)
        mergeNodeItems(into, *child, lists, counts);
}

}  // namespace

ImportCounts mergeEntries(PersonalDocument& into, PersonalDocument&& from)
{
    ImportCounts counts;
    const std::size_t nodesBefore = planNodeCount(into.plan);
    MatchedLists lists;
    mergeNodeItems(into.plan, from.plan.longTermGoal, lists, counts);
    for (auto& year : from.plan.years)
        mergeNodeItems(into.plan, *year, lists, counts);
    for (auto& week : from.plan.weeks)
        mergeNodeItems(into.plan, *week, lists, counts);
    counts.planNodes = planNodeCount(into.plan) - nodesBefore;

    // Contacts by name: a present one gets the days it lacks, an absent one comes whole.
    std::unordered_map<std::string_view, ContactEntry*> contacts;
    for (const auto& contact : into.addressBook.contacts)
        contacts.emplace(contact->name, contact.get());
    for (auto& contact : from.addressBook.contacts) {
        const auto found = contacts.find(contact->name);
        if (found == contacts.end()) {
            into.addressBook.contacts.push_back(std::move(contact));
            ContactEntry* added = into.addressBook.contacts.back().get();
            contacts.emplace(added->name, added);
            ++counts.contacts;
            continue;
        }
        // A present contact that brings nothing new counts once as skipped, whatever days it repeats.
        std::size_t repeatedDays = 0;
        const std::size_t days = appendMissing(
            found->second->importantDays, std::move(contact->importantDays),
            [](const ImportantDayItem& day) { return std::string_view(day.description); }, repeatedDays);
        counts.dates += days;
        if (days == 0)
            ++counts.skipped;
    }
    counts.organizations = appendMissing(
        into.addressBook.organizations, std::move(from.addressBook.organizations),
        [](const OrganizationEntry& organization) { return std::string_view(organization.name); }, counts.skipped);
    counts.dates += appendMissing(
        into.importantDays, std::move(from.importantDays),
        [](const ImportantDayItem& day) { return std::string_view(day.description); }, counts.skipped);
    return counts;
}

std::string importSummaryText(const ImportCounts& counts)
{
    if (!counts.addedAnything())
        return "文件中没有可导入的数据。";
    return "已导入 联系人 " + std::to_string(counts.contacts) + " 个、组织 " + std::to_string(counts.organizations)
           + " 个、日期 " + std::to_string(counts.dates) + " 个、计划 " + std::to_string(counts.planItems)
           + " 条；跳过重复 " + std::to_string(counts.skipped) + " 条";
}

}  // namespace vez
