/*
 * Tests for the exchange-file layer that sits between files on disk and a PersonalDocument. It
 * covers guessing a format from content or from a name, refusing unreadable files with a message,
 * merging what was read, summarising the counts, and exporting. Reading goes through
 * readExchangeFile or readExchangeText into an ExchangeRead, and its format field then decides how
 * mergeExchange joins the records into a document. Fixture tests work in a fresh temporary
 * directory that the fixture deletes afterwards. The ExchangeSample tests share one sample
 * document, built on first use, and check its exports against libical and against a re-import.
 */
#include "interchange/exchangefile.h"

#include "datalib/datastore.h"
#include "datalib/personaldocument.h"
#include "interchange/icalendar.h"
#include "interchange/vcard.h"
#include "platform/core/gbktext.h"
#include "tools/vezdata/sampledata.h"

#include <gtest/gtest.h>
#include <libical/ical.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vez {

namespace {

// Each TEST_F gets its own fixture object, so every test writes into its own directory and never
// sees another test's files.
class ExchangeFileTest : public testing::Test {
protected:
    ExchangeFileTest()
    {
        // mkdtemp rewrites the trailing XXXXXX in place, so the pattern has to be a writable array
        // rather than a string literal.
        char pattern[] = "/tmp/vez-exchangefile-XXXXXX";
        directory_ = mkdtemp(pattern);
    }
    // remove_all also deletes whatever the test left inside, such as the sparse file and the
    // folder named like a calendar.
    ~ExchangeFileTest() override { std::filesystem::remove_all(directory_); }

    std::string path(const std::string& name) const { return directory_ + "/" + name; }
    // Returns the full path so a case table can create a file and name it in one expression. The
    // temporary stream is flushed and closed at the end of its statement, before the path is
    // returned.
    std::string write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    // Reads the file as raw bytes; a file that cannot be opened gives an empty string.
    static std::string contentOf(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string directory_;
};

// Content decides only by the first non-blank text: a byte-order mark, empty lines and leading
// spaces are skipped, and the keyword's case does not matter. A bare VEVENT, a cut-off keyword,
// any text before BEGIN, and empty input all fall back to Document. Names decide by the last
// extension alone, in any case, so "d.ics.xml" is a Document and "ics" without a dot is too.
TEST(ExchangeFormat, TheContentTellsTheFormatWhateverTheName)
{
    const struct {
        const char* bytes;
        ExchangeFormat format;
    } cases[] = {
        {"BEGIN:VCALENDAR\r\nVERSION:2.0\r\n", ExchangeFormat::ICalendar},
        {"\xEF\xBB\xBF\r\n\r\n  BEGIN:VCALENDAR\r\n", ExchangeFormat::ICalendar},
        {"begin:vcalendar\n", ExchangeFormat::ICalendar},
        {"BEGIN:VCARD\r\nVERSION:3.0\r\n", ExchangeFormat::VCard},
        {"\n\nBegin:VCard\n", ExchangeFormat::VCard},
        {"<PersonalInfo name=\"a\">", ExchangeFormat::Document},
        {"", ExchangeFormat::Document},
        {"BEGIN:VEVENT\r\n", ExchangeFormat::Document},
        {"BEGIN:VCAL", ExchangeFormat::Document},
        {"X BEGIN:VCARD", ExchangeFormat::Document},
    };
    for (const auto& each : cases)
        EXPECT_EQ(formatOfContent(each.bytes), each.format) << each.bytes;

    const struct {
        const char* name;
        ExchangeFormat format;
    } names[] = {
        {"a.ics", ExchangeFormat::ICalendar},    {"/x/A.ICS", ExchangeFormat::ICalendar},
        {"b.vcf", ExchangeFormat::VCard},        {"b.VcF", ExchangeFormat::VCard},
        {"c.xml", ExchangeFormat::Document},     {"ics", ExchangeFormat::Document},
        {"d.ics.xml", ExchangeFormat::Document},
    };
    for (const auto& each : names)
        EXPECT_EQ(formatOfName(each.name), each.format) << each.name;
}

// A refused file merges nothing, and its message says so and names the file.
TEST_F(ExchangeFileTest, RefusedFilesSayWhyAndThatNothingWasImported)
{
    // Far above the limit, and sparse: the size is looked at before anything is read.
    const std::string huge = path("huge.ics");
    {
        // The inner scope closes the stream before the file is resized, so the header is on disk
        // first.
        std::ofstream(huge, std::ios::binary) << "BEGIN:VCALENDAR\r\n";
    }
    // 100 << 20 is 104857600 bytes; resize_file extends the file with a hole, so the case costs
    // little disk space.
    std::filesystem::resize_file(huge, std::uintmax_t(100) << 20);
    // The FN value holds bytes the reader must refuse, with a message that names UTF-8.
    const std::string invalid = write("broken.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:\xC0\xAF\xFF\r\nEND:VCARD\r\n");
    // A directory whose name says iCalendar, so the name alone cannot make it readable.
    std::filesystem::create_directory(path("folder.ics"));
    std::string deep = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    // A thousand components are opened and none is closed, which must be refused for its nesting.
    for (int i = 0; i < 1000; ++i)
        deep += "BEGIN:X-NEST\r\n";
    const std::string nested = write("nested.ics", deep);
    // "broken" starts in column one, so it is not a continuation of the SUMMARY line and the
    // folding is invalid.
    const std::string folding = write("folding.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n"
                                                     "DTSTART:20240101T100000\r\nSUMMARY:a line\r\nbroken\r\n"
                                                     "END:VEVENT\r\nEND:VCALENDAR\r\n");

    // find("") matches at position 0, so for the folder and the absent file only the
    // nothing-imported sentence is really checked.
    const struct {
        std::string file;
        const char* says;
    } cases[] = {
        {huge, "太大"},
        {invalid, "UTF-8"},
        {nested, "日历"},
        {folding, "日历"},
        {path("folder.ics"), ""},
        {path("absent.vcf"), ""},
        {write("enciphered.xml", DataStore::encipher("<PersonalInfo name=\"a\"></PersonalInfo>")), "加密"},
    };
    // The enciphered case holds a document in DataStore's enciphered form; it must be refused even
    // under an .xml name.
    for (const auto& each : cases) {
        const ExchangeRead read = readExchangeFile(each.file);
        EXPECT_FALSE(read.ok()) << each.file;
        const std::string text = read.text(each.file);
        // The message is GBK text, so it is converted only for gtest's failure output.
        EXPECT_NE(text.find(each.says), std::string::npos) << utf8FromGbk(text);
        EXPECT_NE(text.find("没有导入任何数据"), std::string::npos) << utf8FromGbk(text);
        EXPECT_TRUE(read.document.addressBook.contacts.empty());
    }
}

// The organizer's own document merges plan by plan (a day already planned keeps its items); another
// program's records merge item by item (its event joins the day already planned).
TEST_F(ExchangeFileTest, DocumentsMergeByPlanForeignRecordsByItem)
{
    // A factory rather than a single document, so each merge below starts from the same one
    // planned item.
    const auto planned = [] {
        PersonalDocument document;
        document.plan.AddDay(2024, 3, 13)->todos.appendNew()->title = "已有的事";
        return document;
    };
    PersonalDocument other;
    other.plan.AddDay(2024, 3, 13)->todos.appendNew()->title = "别处的事";
    other.addressBook.contacts.appendNew()->name = "李四";

    // exportText writes the organizer's own format; going through a file also exercises the
    // content sniffing, which must report Document.
    ExchangeRead asDocument = readExchangeFile(write("other.xml", exportText(other)));
    ASSERT_TRUE(asDocument.ok()) << utf8FromGbk(asDocument.text("other.xml"));
    EXPECT_EQ(asDocument.format, ExchangeFormat::Document);
    PersonalDocument byPlan = planned();
    const ImportCounts documentCounts = mergeExchange(byPlan, asDocument);
    // Still one item: the day already planned kept its own list, while the contact was still
    // merged, as the count shows.
    EXPECT_EQ(byPlan.plan.FindNode(2024, 3, 13)->todos.size(), 1u);
    EXPECT_EQ(documentCounts.contacts, 1u);

    // The same text is read from memory and then relabelled ICalendar. mergeExchange picks its
    // path from the format field, not from the content, so this takes the item-by-item merge.
    ExchangeRead asForeign = readExchangeText(exportText(other));
    asForeign.format = ExchangeFormat::ICalendar;
    PersonalDocument byItem = planned();
    const ImportCounts foreignCounts = mergeExchange(byItem, asForeign);
    ASSERT_EQ(byItem.plan.FindNode(2024, 3, 13)->todos.size(), 2u);
    // The foreign item is appended after the existing one.
    EXPECT_EQ(byItem.plan.FindNode(2024, 3, 13)->todos[1]->title, "别处的事");
    EXPECT_EQ(foreignCounts.planItems, 1u);
    EXPECT_EQ(foreignCounts.contacts, 1u);
}

// A kind with a zero count is dropped from the left-out list, as the attachment entry shows in the
// first and last cases. When nothing was added, the text opens with a no-data sentence instead of
// the counts, and any left-out list follows directly.
TEST(ExchangeSummary, TheKindsLeftOutFollowTheCounts)
{
    ImportCounts added;
    added.contacts = 2;
    added.planItems = 3;
    const std::vector<LeftOut> leftOut = {{"照片", 1}, {"重复规则", 2}, {"附件", 0}};
    const struct {
        ImportCounts counts;
        std::vector<LeftOut> leftOut;
        const char* text;
    } cases[] = {
        {added, leftOut,
         "已导入 联系人 2 个、组织 0 个、日期 0 个、计划 3 条；跳过重复 0 条；未能导入：照片 1 项、重复规则 2 项"},
        {added, {}, "已导入 联系人 2 个、组织 0 个、日期 0 个、计划 3 条；跳过重复 0 条"},
        {ImportCounts{}, {{"照片", 4}}, "文件中没有可导入的数据。未能导入：照片 4 项"},
        {ImportCounts{}, {{"附件", 0}}, "文件中没有可导入的数据。"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(exchangeSummaryText(each.counts, each.leftOut), each.text) << utf8FromGbk(each.text);
}

// For each format, the exported file must hold exactly exchangeText's bytes with mode 0600,
// readable and writable by its owner only. A target equal to the data file or to its first backup
// is refused with DataFileTarget.
TEST_F(ExchangeFileTest, EveryFormatIsWrittenForItsOwnerOnlyAndNeverOntoTheDataFile)
{
    PersonalDocument document;
    document.addressBook.contacts.appendNew()->name = "张三";
    document.plan.AddDay(2024, 3, 13)->todos.appendNew()->title = "例会";
    const std::string dataPath = path("PersonalData.dat");
    std::ofstream(dataPath, std::ios::binary) << "cipher";
    for (const ExchangeFormat format : {ExchangeFormat::Document, ExchangeFormat::ICalendar, ExchangeFormat::VCard}) {
        // The format's integer value keeps each target distinct, so a later format cannot pass by
        // reading an earlier format's file.
        const std::string target = path("out-" + std::to_string(static_cast<int>(format)));
        ASSERT_TRUE(exportExchange(document, format, target, dataPath).ok());
        EXPECT_EQ(contentOf(target), exchangeText(document, format));
        struct stat info {};
        ASSERT_EQ(stat(target.c_str(), &info), 0);
        // Masking with 0777 keeps the permission bits and drops the file-type bits of st_mode.
        EXPECT_EQ(info.st_mode & 0777, 0600u);

        for (const std::string& refused : {dataPath, DataStore::backupPath(dataPath, 1)}) {
            const ExportResult result = exportExchange(document, format, refused, dataPath);
            EXPECT_EQ(result.problem, ExportProblem::DataFileTarget);
        }
        // The data file still holds its placeholder bytes, so the refusal came before anything was
        // written.
        EXPECT_EQ(contentOf(dataPath), "cipher");
    }
    EXPECT_EQ(exchangeText(document, ExchangeFormat::Document), exportText(document));
    EXPECT_EQ(exchangeText(document, ExchangeFormat::ICalendar), calendarText(document));
    EXPECT_EQ(exchangeText(document, ExchangeFormat::VCard), vcardText(document));
}

// -- The sample's own exports -----------------------------------------------------------------------------

struct KindCounts {
    // Plan items and important days are counted together because the libical check below counts
    // events and to-dos as one kind.
    std::size_t eventsAndToDos = 0;
    std::size_t journals = 0;
    bool operator==(const KindCounts&) const = default;
};

// Recurses into every child, so a year's months and their days are counted along with the year.
void countPlan(const PlanNode& node, KindCounts& counts)
{
    counts.eventsAndToDos += node.todos.size();
    counts.journals += node.log.entries.size();
    for (const auto& child : node.children)
        countPlan(*child, counts);
}

// Sums every place a calendar record comes from: the long-term goal, the year trees, the weeks,
// the document's important days and each contact's important days.
KindCounts countsOf(const PersonalDocument& document)
{
    KindCounts counts;
    countPlan(document.plan.longTermGoal, counts);
    for (const auto& year : document.plan.years)
        countPlan(*year, counts);
    for (const auto& week : document.plan.weeks)
        countPlan(*week, counts);
    counts.eventsAndToDos += document.importantDays.size();
    for (const auto& contact : document.addressBook.contacts)
        counts.eventsAndToDos += contact->importantDays.size();
    return counts;
}

const PersonalDocument& sample()
{
    // A function-local static, built on the first call and then only read by both ExchangeSample
    // tests.
    static const PersonalDocument kSample = makeSampleDocument(10, 2000);
    return kSample;
}

// libical, which the export does not share a parser with on the way in, finds one component per record.
TEST(ExchangeSample, LibicalReadsOneComponentPerRecord)
{
    const std::string text = exchangeText(sample(), ExchangeFormat::ICalendar);
    // libical returns the parsed calendar, or null on failure. Only its direct children are
    // walked, so alarms nested inside events are not counted.
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    ASSERT_NE(calendar, nullptr);
    KindCounts read;
    for (icalcomponent* each = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); each;
         each = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(each);
        if (kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT)
            ++read.eventsAndToDos;
        else if (kind == ICAL_VJOURNAL_COMPONENT)
            ++read.journals;
    }
    icalcomponent_free(calendar);
    EXPECT_EQ(read, countsOf(sample()));

    const std::string cards = exchangeText(sample(), ExchangeFormat::VCard);
    std::size_t begins = 0;
    // Each search resumes one byte after the last match, so each card's BEGIN line is counted
    // once; there is one card per contact and per organization.
    for (std::size_t at = cards.find("BEGIN:VCARD"); at != std::string::npos; at = cards.find("BEGIN:VCARD", at + 1))
        ++begins;
    EXPECT_EQ(begins, sample().addressBook.contacts.size() + sample().addressBook.organizations.size());
}

// The sample's own exports imported into an empty document give back its records (the cards first, as a user
// moving to a new copy would); imported into the sample itself they add nothing.
TEST(ExchangeSample, ItsOwnExportsComeBackAndAddNothingTwice)
{
    const std::string calendar = exchangeText(sample(), ExchangeFormat::ICalendar);
    const std::string cards = exchangeText(sample(), ExchangeFormat::VCard);

    PersonalDocument copy;
    for (const std::string* text : {&cards, &calendar}) {
        ExchangeRead read = readExchangeText(*text);
        ASSERT_TRUE(read.ok()) << utf8FromGbk(read.error);
        // The streamed front() is evaluated only when the expectation fails, that is only when
        // leftOut is not empty.
        EXPECT_TRUE(read.leftOut.empty()) << utf8FromGbk(read.leftOut.front().what);
        (void)mergeExchange(copy, read);
    }
    EXPECT_EQ(countsOf(copy), countsOf(sample()));
    ASSERT_EQ(copy.addressBook.contacts.size(), sample().addressBook.contacts.size());
    ASSERT_EQ(copy.addressBook.organizations.size(), sample().addressBook.organizations.size());
    // Names are compared index by index, so the merge must also keep the contacts in order.
    for (std::size_t i = 0; i < copy.addressBook.contacts.size(); ++i)
        EXPECT_EQ(copy.addressBook.contacts[i]->name, sample().addressBook.contacts[i]->name);

    // sample() is const, so a mutable copy is made by exporting and re-reading it in the
    // organizer's own format.
    PersonalDocument itself = readImportText(exportText(sample())).document;
    const std::string before = itself.WriteText();
    for (const std::string* text : {&cards, &calendar}) {
        ExchangeRead read = readExchangeText(*text);
        const ImportCounts counts = mergeExchange(itself, read);
        EXPECT_FALSE(counts.addedAnything()) << utf8FromGbk(importSummaryText(counts));
    }
    // The whole serialized document is compared, so a changed record would fail here even if every
    // count matched.
    EXPECT_EQ(itself.WriteText(), before);
}

}  // namespace

}  // namespace vez
