/*
 * Exercises the import and export of personal documents. mergeDocument and mergeEntries fold a
 * second PersonalDocument into a present one and report what they added and skipped.
 * readImportText and readImportFile decide whether bytes are an exported document and in which
 * encoding. exportDocument writes a document's text to a target. Documents are built in code with
 * the helpers below or with makeEveryRecordDocument, and copyOf passes one through WriteText and
 * readImportText, so a merge sees it as if read from a file. Tests that touch the file system use
 * the DataExchangeTest fixture, which gives each test a fresh temporary directory and removes it
 * afterwards.
 */
#include "datalib/dataexchange.h"

#include "datalib/datastore.h"
#include "datalib/tests/sampledocument.h"
#include "platform/core/datafile.h"
#include "platform/core/gbktext.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vez {

namespace {

// Each test gets its own directory, so file names such as data.dat or PersonalData.dat never
// collide between tests.
class DataExchangeTest : public testing::Test {
protected:
    DataExchangeTest()
    {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/vez-exchange-XXXXXX";
        directory_ = mkdtemp(pattern);
    }
    // remove_all deletes the directory together with everything a test left in it, including
    // links, subdirectories and the sparse file.
    ~DataExchangeTest() override { std::filesystem::remove_all(directory_); }

    std::string path(const std::string& name) const { return directory_ + "/" + name; }
    static void write(const std::string& file, const std::string& bytes)
    {
        // The temporary stream is flushed and closed at the end of the statement, so the bytes are
        // on disk before the next line reads or checks them.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string contentOf(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        // Reads in binary mode so carriage returns come back byte for byte; the export tests
        // compare exact line endings.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string directory_;
};

// Appends a new item that the list owns and sets only its title; the returned pointer lets a
// caller set more fields.
ToDoItem* addItem(OwnedList<ToDoItem>& list, const char* title)
{
    ToDoItem* item = list.appendNew();
    item->title = title;
    return item;
}

// Keeps the years in the order the tree holds them, so a test can check where a merged year was
// inserted.
std::vector<int> yearsOf(const PlanTree& plan)
{
    std::vector<int> years;
    for (const auto& year : plan.years)
        years.push_back(year->date.year);
    return years;
}

// Keeps the text from its first CR LF on, dropping the first line (here the root start tag with
// the owner's name attribute), so documents with different owners can be compared.
std::string bodyOf(const PersonalDocument& document)
{
    const std::string text = document.WriteText();
    return text.substr(text.find("\r\n"));
}

// Round-trips the document through its written text, so the merge gets a separate document built
// the way an import file would be.
PersonalDocument copyOf(const PersonalDocument& document)
{
    return readImportText(document.WriteText()).document;
}

// -- The merge -------------------------------------------------------------------------------------------

TEST(DataExchangeMerge, TheSameDataMergedIntoItselfChangesNothing)
{
    // The sample holds every kind of record, so merging it with its own copy checks duplicate
    // detection for each kind at once.
    PersonalDocument document = makeEveryRecordDocument();
    const std::string before = document.WriteText();
    const ImportCounts counts = mergeDocument(document, copyOf(document));
    EXPECT_EQ(document.WriteText(), before);
    // Every record is a duplicate: nothing is added, skipped is positive, and the summary says the
    // file had nothing to import.
    EXPECT_FALSE(counts.addedAnything());
    EXPECT_GT(counts.skipped, 0u);
    EXPECT_EQ(importSummaryText(counts), "文件中没有可导入的数据。");
}

TEST(DataExchangeMerge, AnEmptyDocumentTakesTheWholeBody)
{
    const PersonalDocument source = makeEveryRecordDocument();
    PersonalDocument empty;
    empty.name = "新用户";
    const ImportCounts counts = mergeDocument(empty, copyOf(source));
    // Everything after the first line matches the source, so records arrive complete and in the
    // source's order.
    EXPECT_EQ(bodyOf(empty), bodyOf(source));
    // The owner's name, password and birthday are never replaced.
    EXPECT_EQ(empty.name, "新用户");
    EXPECT_EQ(empty.password, "");
    // The target started empty, so each count equals the size of the source list and nothing is
    // skipped.
    EXPECT_EQ(counts.contacts, source.addressBook.contacts.size());
    EXPECT_EQ(counts.organizations, source.addressBook.organizations.size());
    EXPECT_EQ(counts.dates, source.importantDays.size());
    EXPECT_EQ(counts.skipped, 0u);
}

TEST(DataExchangeMerge, PlansGoInOrderAndPresentPlansKeepTheirOwnItems)
{
    // The present plan has years 2002 and 2005, day 10 May 2003 with one item, an empty month 8 of
    // 2003, a week keyed on Wednesday 8 January 2003, and one goal.
    PersonalDocument document;
    PlanTree& plan = document.plan;
    addItem(plan.AddYear(2002)->todos, "2002");
    addItem(plan.AddYear(2005)->todos, "2005");
    addItem(plan.AddDay(2003, 5, 10)->todos, "kept day");
    plan.AddMonth(2003, 8);
    addItem(plan.AddWeek(2003, 1, 8)->todos, "week of 1-6");
    addItem(plan.longTermGoal.todos, "goal");

    PersonalDocument file;
    addItem(file.plan.AddYear(2004)->todos, "2004");         // a missing year, between 2002 and 2005
    addItem(file.plan.AddYear(2003)->todos, "file's 2003");  // present: its items are not taken
    addItem(file.plan.AddDay(2003, 5, 10)->todos, "file's 5-10");
    // FindNode returns the day node just made, so this is a second item on the same file day.
    addItem(file.plan.FindNode(2003, 5, 10)->todos, "second item");
    addItem(file.plan.AddDay(2003, 5, 3)->todos, "5-3");  // a missing day of a present month
    // A journal entry also counts as a plan item when it is imported.
    addItem(file.plan.AddDay(2003, 5, 20)->log.entries, "journal 5-20");
    addItem(file.plan.AddDay(2003, 2, 1)->todos, "2-1");  // a missing month of a present year
    addItem(file.plan.AddDay(2003, 9, 1)->todos, "9-1");
    // A week plan keyed on Monday 6 January 2003 meets the one keyed on Wednesday the 8th: the same week.
    PlanNode* sameWeek = file.plan.weeks.appendNew();
    sameWeek->kind = PlanNode::Kind::Week;
    sameWeek->date = DateTimeValue(2003, 1, 6);
    addItem(sameWeek->todos, "file's week");
    // One week before and one after the present week, so the order checks below can see where each
    // lands.
    addItem(file.plan.AddWeek(2002, 12, 30)->todos, "earlier week");
    addItem(file.plan.AddWeek(2003, 1, 13)->todos, "later week");
    addItem(file.plan.longTermGoal.todos, "goal");
    addItem(file.plan.longTermGoal.todos, "new goal");

    // The file is moved in because the merge may take its nodes; it is not used afterwards.
    const ImportCounts counts = mergeDocument(document, std::move(file));
    // 2004 is inserted between 2003 and 2005 rather than appended at the end.
    EXPECT_EQ(yearsOf(plan), (std::vector<int>{2002, 2003, 2004, 2005}));
    ASSERT_EQ(plan.FindNode(2003, 0, 0)->todos.size(), 0u) << "a present year keeps its own (no) items";
    std::vector<int> months;
    for (const auto& month : plan.FindNode(2003, 0, 0)->children)
        months.push_back(month->date.month);
    // The file's months 2 and 9 join the present months 5 and 8 in date order.
    EXPECT_EQ(months, (std::vector<int>{2, 5, 8, 9}));
    std::vector<int> days;
    for (const auto& day : plan.FindNode(2003, 5, 0)->children)
        days.push_back(day->date.day);
    // The new days 3 and 20 are placed on either side of the present day 10.
    EXPECT_EQ(days, (std::vector<int>{3, 10, 20}));
    const PlanNode* kept = plan.FindNode(2003, 5, 10);
    // A present day is not merged item by item: neither of the file's two items for 10 May is
    // added.
    ASSERT_EQ(kept->todos.size(), 1u);
    EXPECT_EQ(kept->todos[0]->title, "kept day");

    ASSERT_EQ(plan.weeks.size(), 3u) << "the week of 2003/1/6 is not doubled";
    // Weeks stay in date order: the earlier week goes before the present one and the later week
    // after it.
    EXPECT_EQ(plan.weeks[0]->todos[0]->title, "earlier week");
    EXPECT_EQ(plan.weeks[1]->todos[0]->title, "week of 1-6");
    EXPECT_EQ(plan.weeks[2]->todos[0]->title, "later week");
    // Goals are matched item by item: "goal" is already there, so only "new goal" is added, at the
    // end.
    ASSERT_EQ(plan.longTermGoal.todos.size(), 2u);
    EXPECT_EQ(plan.longTermGoal.todos[1]->title, "new goal");

    // Items: 2004, 5-3, journal 5-20, 2-1, 9-1, two weeks, new goal. Skipped: day 5-10, the week, the goal.
    EXPECT_EQ(counts.planItems, 8u);
    EXPECT_EQ(counts.skipped, 3u);
    // The summary shows every count, including zeros for kinds that added nothing, followed by the
    // number of skips.
    EXPECT_EQ(importSummaryText(counts), "已导入 联系人 0 个、组织 0 个、日期 0 个、计划 8 条；跳过重复 3 条");
}

TEST(DataExchangeMerge, EqualEntriesOfTheFileGiveOne)
{
    PersonalDocument document;
    document.addressBook.contacts.appendNew()->name = "张三";
    PersonalDocument file;
    // 张三 is already present and 李四 appears twice, so only one new contact comes in.
    for (const char* name : {"张三", "李四", "李四"})
        file.addressBook.contacts.appendNew()->name = name;
    for (const char* name : {"公司", "公司"})
        file.addressBook.organizations.appendNew()->name = name;
    for (const char* description : {"生日", "生日"})
        file.importantDays.appendNew()->description = description;
    // Tuesday 7 and Thursday 9 January 2003 fall in the same week, so the second node is a
    // duplicate even though it is empty.
    PlanNode* week = file.plan.AddWeek(2003, 1, 7);
    addItem(week->todos, "a");
    file.plan.AddWeek(2003, 1, 9);  // the same week again
    const ImportCounts counts = mergeDocument(document, std::move(file));
    ASSERT_EQ(document.addressBook.contacts.size(), 2u);
    EXPECT_EQ(document.addressBook.contacts[1]->name, "李四");
    EXPECT_EQ(document.addressBook.organizations.size(), 1u);
    EXPECT_EQ(document.importantDays.size(), 1u);
    EXPECT_EQ(document.plan.weeks.size(), 1u);
    EXPECT_EQ(counts.contacts, 1u);
    EXPECT_EQ(counts.organizations, 1u);
    EXPECT_EQ(counts.dates, 1u);
    // Five skips: the present contact, plus the second copy of the repeated contact, organization,
    // date and week.
    EXPECT_EQ(counts.skipped, 5u);
}

// -- The merge of another program's records ----------------------------------------------------------------

ToDoItem* addTimedItem(OwnedList<ToDoItem>& list, const char* title, int hour)
{
    ToDoItem* item = addItem(list, title);
    item->time = DateTimeValue(2024, 3, 13, hour, 0, 0);
    return item;
}

// Another program's event on a day that already has a plan joins that plan; the same title at another time is
// another item, the same title and time is the item already there.
TEST(DataExchangeEntries, ItemsJoinPresentPlansUnlessTheSameTitleAndTimeIsThere)
{
    PersonalDocument document;
    addTimedItem(document.plan.AddDay(2024, 3, 13)->todos, "例会", 9);
    addItem(document.plan.FindNode(2024, 3, 13)->log.entries, "日记");
    addItem(document.plan.AddWeek(2024, 3, 11)->todos, "周计划");
    addItem(document.plan.longTermGoal.todos, "学琴");

    PersonalDocument file;
    PlanNode* day = file.plan.AddDay(2024, 3, 13);
    addTimedItem(day->todos, "例会", 9);   // present
    addTimedItem(day->todos, "例会", 14);  // another time
    addTimedItem(day->todos, "牙医", 10);
    addItem(day->log.entries, "日记");  // present
    addItem(day->log.entries, "第二篇");
    addItem(file.plan.AddDay(2024, 4, 1)->todos, "新的一天");
    // Dated on the Wednesday: the week plan of the week already there takes it.
    PlanNode* week = file.plan.weeks.appendNew();
    week->kind = PlanNode::Kind::Week;
    week->date = DateTimeValue(2024, 3, 13);
    addItem(week->todos, "周计划");
    addItem(week->todos, "周末爬山");
    addItem(file.plan.AddMonth(2024, 3)->todos, "月计划");
    addItem(file.plan.AddYear(2025)->todos, "年计划");
    addItem(file.plan.longTermGoal.todos, "学琴");
    addItem(file.plan.longTermGoal.todos, "学画");

    // Unlike mergeDocument, mergeEntries goes item by item into plans that are already present.
    const ImportCounts counts = mergeEntries(document, std::move(file));
    const PlanTree& plan = document.plan;
    std::vector<std::string> titles;
    for (const auto& item : plan.FindNode(2024, 3, 13)->todos)
        titles.push_back(item->title + "@" + std::to_string(item->time.hour));
    // The present 9 o'clock item stays single, the same title at 14 o'clock is added after it, and
    // then the new title follows.
    EXPECT_EQ(titles, (std::vector<std::string>{"例会@9", "例会@14", "牙医@10"}));
    ASSERT_EQ(plan.FindNode(2024, 3, 13)->log.entries.size(), 2u);
    EXPECT_EQ(plan.FindNode(2024, 3, 13)->log.entries[1]->title, "第二篇");
    ASSERT_NE(plan.FindNode(2024, 4, 1), nullptr);
    EXPECT_EQ(plan.FindNode(2024, 4, 1)->todos[0]->title, "新的一天");
    // The Wednesday-keyed week joins the present week of 11 March and adds only the title that
    // week lacks.
    ASSERT_EQ(plan.weeks.size(), 1u);
    ASSERT_EQ(plan.weeks[0]->todos.size(), 2u);
    EXPECT_EQ(plan.weeks[0]->todos[1]->title, "周末爬山");
    // Month 3 of 2024 already existed as the parent of day 13, and it now receives the file's
    // month item.
    EXPECT_EQ(plan.FindNode(2024, 3, 0)->todos[0]->title, "月计划");
    EXPECT_EQ(plan.FindNode(2025, 0, 0)->todos[0]->title, "年计划");
    ASSERT_EQ(plan.longTermGoal.todos.size(), 2u);
    EXPECT_EQ(plan.longTermGoal.todos[1]->title, "学画");

    // Added: 例会@14, 牙医, 第二篇, 新的一天, 周末爬山, 月计划, 年计划 and 学画. Skipped: 例会@9, 日记, 周计划 and 学琴.
    EXPECT_EQ(counts.planItems, 8u);
    EXPECT_EQ(counts.skipped, 4u);
    // New plans: the day 4-1 with its month, and the year 2025 (month 3 of 2024 existed).
    EXPECT_EQ(counts.planNodes, 3u);
}

// A file's own repeats (the same title at the same time twice on one day) come as often as the file has them,
// beside one already there; the same file again finds each of them.
TEST(DataExchangeEntries, RepeatsOfTheFileComeAsOftenAsItHasThem)
{
    // A factory, so each merge gets a fresh file with three identical items.
    const auto makeFile = [] {
        PersonalDocument file;
        PlanNode* day = file.plan.AddDay(2024, 3, 13);
        for (int i = 0; i < 3; ++i)
            addTimedItem(day->todos, "喝水", 9);
        return file;
    };
    PersonalDocument document;
    addTimedItem(document.plan.AddDay(2024, 3, 13)->todos, "喝水", 9);
    const ImportCounts first = mergeEntries(document, makeFile());
    // The single present item matches one of the file's three, so two are added, giving three in
    // all.
    EXPECT_EQ(document.plan.FindNode(2024, 3, 13)->todos.size(), 3u);
    EXPECT_EQ(first.planItems, 2u);
    EXPECT_EQ(first.skipped, 1u);
    // Now three present copies meet the file's three and each is matched once, so the count shows
    // matching by multiplicity, not by mere presence.
    const ImportCounts again = mergeEntries(document, makeFile());
    EXPECT_EQ(document.plan.FindNode(2024, 3, 13)->todos.size(), 3u);
    EXPECT_EQ(again.planItems, 0u);
    EXPECT_EQ(again.skipped, 3u);
}

TEST(DataExchangeEntries, ContactsGetTheDaysTheyLackAndReimportingAddsNothing)
{
    // A factory, so the same file can be merged twice.
    const auto makeFile = [] {
        PersonalDocument file;
        ContactEntry* known = file.addressBook.contacts.appendNew();
        known->name = "张三";
        known->importantDays.appendNew()->description = "张三的生日";
        known->importantDays.appendNew()->description = "张三的婚礼";
        ContactEntry* unknown = file.addressBook.contacts.appendNew();
        unknown->name = "李四";
        unknown->memo = "同学";
        unknown->importantDays.appendNew()->description = "李四的生日";
        file.addressBook.organizations.appendNew()->name = "公司";
        file.addressBook.organizations.appendNew()->name = "学校";
        file.importantDays.appendNew()->description = "结婚纪念日";
        file.importantDays.appendNew()->description = "春游";
        addTimedItem(file.plan.AddDay(2024, 3, 13)->todos, "例会", 9);
        return file;
    };
    PersonalDocument document;
    ContactEntry* present = document.addressBook.contacts.appendNew();
    present->name = "张三";
    present->memo = "老同事";
    present->importantDays.appendNew()->description = "张三的生日";
    document.addressBook.organizations.appendNew()->name = "公司";
    document.importantDays.appendNew()->description = "春游";

    const ImportCounts counts = mergeEntries(document, makeFile());
    const AddressBook& book = document.addressBook;
    ASSERT_EQ(book.contacts.size(), 2u);
    // A present contact keeps its own memo yet gains the important day it lacked, appended after
    // the one it had.
    EXPECT_EQ(book.contacts[0]->memo, "老同事") << "a present contact keeps its fields";
    ASSERT_EQ(book.contacts[0]->importantDays.size(), 2u);
    EXPECT_EQ(book.contacts[0]->importantDays[1]->description, "张三的婚礼");
    EXPECT_EQ(book.contacts[1]->memo, "同学");
    EXPECT_EQ(book.contacts[1]->importantDays.size(), 1u);
    EXPECT_EQ(book.organizations.size(), 2u);
    ASSERT_EQ(document.importantDays.size(), 2u);
    EXPECT_EQ(document.importantDays[1]->description, "结婚纪念日");
    // The present contact and its existing birthday are not counted as skips; only the duplicated
    // organization and top-level date are.
    EXPECT_EQ(counts.contacts, 1u);
    EXPECT_EQ(counts.organizations, 1u);
    EXPECT_EQ(counts.dates, 2u) << "张三的婚礼 and 结婚纪念日";
    EXPECT_EQ(counts.planItems, 1u);
    EXPECT_EQ(counts.skipped, 2u) << "公司 and 春游";

    const std::string merged = document.WriteText();
    // Merging the same file again must leave the written text identical, which shows every added
    // record is found on the second pass.
    const ImportCounts again = mergeEntries(document, makeFile());
    EXPECT_FALSE(again.addedAnything());
    EXPECT_EQ(document.WriteText(), merged);
    EXPECT_EQ(importSummaryText(again), "文件中没有可导入的数据。");
}

// -- Reading an import file ------------------------------------------------------------------------------

TEST(DataExchangeRead, TextModeLineBreaksReadAsTheWriterWroteThem)
{
    PersonalDocument source;
    ToDoItem* item = addItem(source.plan.AddDay(2003, 1, 6)->todos, "多行");
    item->detail = "第一行\r\n第二行";
    std::string text = source.WriteText();
    std::string textMode;
    // Puts a CR before every LF, as a text-mode write would, so the CR LF inside the detail
    // becomes CR CR LF.
    for (const char byte : text) {
        if (byte == '\n')
            textMode += '\r';
        textMode += byte;
    }
    const ImportFile read = readImportText(textMode);
    ASSERT_TRUE(read.ok());
    // The read removes the extra carriage returns everywhere, including inside the multi-line
    // detail, and gives back the exact original text.
    EXPECT_EQ(read.document.WriteText(), text);
}

TEST(DataExchangeRead, AUtf8CopyIsConvertedToGbk)
{
    const PersonalDocument source = makeEveryRecordDocument();
    const std::string text = source.WriteText();
    // The converted text is tried bare and with a three-byte prefix; both must be detected,
    // converted and read back as the original text.
    for (const std::string& utf8 : {utf8FromGbk(text), "\xEF\xBB\xBF" + utf8FromGbk(text)}) {
        const ImportFile read = readImportText(utf8);
        ASSERT_TRUE(read.ok());
        EXPECT_TRUE(read.convertedFromUtf8);
        EXPECT_EQ(read.document.WriteText(), text);
    }
    const ImportFile gbk = readImportText(text);
    // The same text in its own encoding is read as it is, with no conversion reported.
    EXPECT_FALSE(gbk.convertedFromUtf8);
}

TEST(DataExchangeRead, Utf8IsToldFromGbk)
{
    const struct {
        const char* what;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"pure ASCII", "<PersonalInfo>", false}, {"Chinese in UTF-8", utf8FromGbk("张三"), true},
        {"Chinese in GBK", "个人信息", false},   {"an overlong form", "\xC0\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},  {"cut inside a character", utf8FromGbk("张").substr(0, 2), false},
    };
    // Only the UTF-8 Chinese case is true: pure ASCII gives false, and so does each byte sequence
    // that breaks UTF-8's rules.
    for (const auto& c : cases)
        EXPECT_EQ(isUtf8Text(c.bytes), c.utf8) << c.what;
}

TEST_F(DataExchangeTest, WhatIsNoExportIsRefusedWithAClearMessage)
{
    const std::string text = makeEveryRecordDocument().WriteText();
    // An enciphered data file rather than an exported text.
    write(path("data.dat"), DataStore::encipher(text));
    write(path("other.xml"), "<?xml version=\"1.0\"?>\r\n<ClockAlarm>\r\n</ClockAlarm>\r\n");
    // A text cut in half, so its root is never closed.
    write(path("cut.xml"), text.substr(0, text.size() / 2));
    write(path("utf16.xml"), "\xFF\xFE<\0P\0");
    write(path("marked.xml"), "\xEF\xBB\xBF<PersonalInfo name= \"\xD5\xC5\" >\r\n</PersonalInfo>\r\n");
    write(path("unknown.xml"), "<PersonalInfo age=\"3\" >\r\n<CommBook>\r\n</CommBook>\r\n</PersonalInfo>\r\n");
    // A directory that carries an import file's name.
    std::filesystem::create_directory(path("folder.xml"));
    // A sparse file of 100 MB: refused by its size, never read.
    {
        std::ofstream(path("huge.xml"));
        // truncate extends the empty file to 100 << 20 = 104857600 bytes without writing data.
        ASSERT_EQ(truncate(path("huge.xml").c_str(), 100 << 20), 0);
    }
    const struct {
        std::string file;
        ImportProblem problem;
        const char* says;
    } cases[] = {
        {path("data.dat"), ImportProblem::EncipheredData, "加密的数据文件"},
        {path("other.xml"), ImportProblem::NotADocument, "不是个人数据文件"},
        {path("cut.xml"), ImportProblem::CutShort, "不完整"},
        {path("utf16.xml"), ImportProblem::UnknownEncoding, "编码无法识别"},
        {path("marked.xml"), ImportProblem::UnknownEncoding, "编码无法识别"},
        {path("unknown.xml"), ImportProblem::NotADocument, "不是个人数据文件"},
        {path("huge.xml"), ImportProblem::TooLarge, "太大"},
        {"/dev/zero", ImportProblem::FileError, "不是普通文件"},
        {path("folder.xml"), ImportProblem::FileError, "folder.xml"},
        {path("absent.xml"), ImportProblem::FileError, "absent.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ImportFile read = readImportFile(c.file);
        EXPECT_EQ(read.problem, c.problem);
        // text(file) builds the user's message; it is searched for a key phrase and converted with
        // utf8FromGbk only for the failure output.
        EXPECT_NE(read.text(c.file).find(c.says), std::string::npos) << utf8FromGbk(read.text(c.file));
        // Nothing to merge comes out of a refused file.
        PersonalDocument document;
        EXPECT_FALSE(mergeDocument(document, std::move(read.document)).addedAnything());
    }
}

// -- Export ------------------------------------------------------------------------------------------------

TEST_F(DataExchangeTest, ExportWritesTheDocumentTextForItsOwnerOnly)
{
    const PersonalDocument document = makeEveryRecordDocument();
    const std::string target = path("导出.xml");
    // The target already exists with other content and mode 0644, so the export must both replace
    // the bytes and narrow the permissions.
    write(target, "old content");
    chmod(target.c_str(), 0644);
    // The third argument names the data file, which the export must not write to.
    const ExportResult result = exportDocument(document, target, path("PersonalData.dat"));
    ASSERT_TRUE(result.ok()) << utf8FromGbk(result.text(target));
    EXPECT_EQ(contentOf(target), document.WriteText());
    // No CR CR LF appears, so the export adds no carriage returns to text that already uses CR LF.
    EXPECT_EQ(contentOf(target).find("\r\r\n"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    // Only the owner may read and write the export, whatever mode the old file had.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // And it reads back as the same document.
    const ImportFile read = readImportFile(target);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.document.WriteText(), document.WriteText());
}

TEST_F(DataExchangeTest, ExportRefusesTheDataFileAndItsBackupsByAnyName)
{
    const std::string data = path("PersonalData.dat");
    const std::string cipher = DataStore::encipher(PersonalDocument().WriteText());
    write(data, cipher);
    write(path("PersonalData.bk2"), cipher);
    // A hard link and a symbolic link reach the data file under names that end in .xml.
    ASSERT_EQ(link(data.c_str(), path("hard.xml").c_str()), 0);
    ASSERT_EQ(symlink(data.c_str(), path("soft.xml").c_str()), 0);
    const PersonalDocument document = makeEveryRecordDocument();
    // Each target is the data file or a backup name beside it: the plain path, the same path
    // through a dot component, an existing backup, a backup not yet present, and the two links.
    for (const std::string& target : {data, directory_ + "/./PersonalData.dat", path("PersonalData.bk2"),
                                      path("PersonalData.bk3"), path("hard.xml"), path("soft.xml")}) {
        SCOPED_TRACE(target);
        const ExportResult result = exportDocument(document, target, data);
        EXPECT_EQ(result.problem, ExportProblem::DataFileTarget);
        EXPECT_NE(result.text(target).find("数据文件"), std::string::npos);
    }
    // No target was written, and the absent backup was not created.
    EXPECT_EQ(contentOf(data), cipher);
    EXPECT_EQ(contentOf(path("PersonalData.bk2")), cipher);
    EXPECT_FALSE(std::filesystem::exists(path("PersonalData.bk3")));
}

TEST_F(DataExchangeTest, ExportFailuresAreReported)
{
    // The parent folders do not exist, so the write fails and the message names the file.
    const ExportResult result = exportDocument(PersonalDocument(), path("no/such/folder.xml"), path("a.dat"));
    EXPECT_EQ(result.problem, ExportProblem::FileError);
    EXPECT_NE(result.text(path("no/such/folder.xml")).find("folder.xml"), std::string::npos);
}

}  // namespace

}  // namespace vez
