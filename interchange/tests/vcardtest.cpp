/*
 * Tests the vCard interchange: export of an address book with vcardText, import with
 * readVCardText, and the familyNameOf surname split. Two hand-built books, smallBook and
 * awkwardBook, and generated sample documents feed the export and round-trip tests. Equality of
 * whole books is checked through the book's own text form (bookText), so a lost or altered field
 * anywhere shows as a text difference. Import tests feed foreign cards from fixture files or
 * inline strings and check the records, the leftOut tally of skipped properties, and that refused
 * input carries an error with nothing read. Record strings are GBK; utf8FromGbk turns them into
 * UTF-8 for failure messages and for text handed to other programs.
 */
#include "interchange/vcard.h"

#include "datalib/personaldocument.h"
#include "platform/core/gbktext.h"
#include "tools/vezdata/sampledata.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace vez {
namespace {

// Reads a data file whole, in binary mode so CRLF line ends reach the test unchanged;
// VEZ_SOURCE_DIR must come from the build. A missing file yields an empty string, and the caller's
// comparison is what then fails.
std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(VEZ_SOURCE_DIR) + "/interchange/tests/data/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits on CRLF only, so a lone CR or LF stays inside its line. A trailing CRLF adds no empty
// last line because start jumps past the end: "A\r\nB\r\n" gives {"A","B"}, while "A\r\n\r\nB"
// gives {"A","","B"}.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Appends a tag/value entry that the group owns through unique_ptr; the returned pointer lets a
// caller adjust the entry in place.
TagValue* addEntry(ContactGroup& group, std::string tag, std::string value)
{
    group.entries.push_back(std::make_unique<TagValue>(std::move(tag), std::move(value)));
    return group.entries.back().get();
}

// Unless overridden, the day is yearly and of type 0; alert and alertTime keep whatever appendNew
// gave them.
ImportantDayItem* addDay(OwnedList<ImportantDayItem>& days, DateTimeValue time, std::string description,
                         ImportantDayItem::Frequency frequency = ImportantDayItem::Frequency::EveryYear, int type = 0)
{
    ImportantDayItem* day = days.appendNew();
    day->time = time;
    day->description = std::move(description);
    day->frequence = frequency;
    day->type = type;
    return day;
}

// A small address book as the entry editor writes it: the editor's tags, a birthday, a lunar one.
PersonalDocument smallBook()
{
    PersonalDocument document;
    ContactEntry* ouyang = document.addressBook.contacts.appendNew();
    ouyang->name = "欧阳修";
    ouyang->type = "家人,朋友,";
    ouyang->education = "本科";
    addEntry(ouyang->fixedDevices, "家庭电话", "010-62751234");
    addEntry(ouyang->fixedDevices, "办公电话", "010-62755678");
    addEntry(ouyang->mobileDevices, "手机", "13901234567");
    addEntry(ouyang->internet, "E_Mail", "ouyang@example.cn");
    addEntry(ouyang->internet, "QQ", "12345678");
    addEntry(ouyang->internet, "主页", "http://ouyang.example.cn/");
    addEntry(ouyang->mailingAddress, "家庭地址", "北京市海淀区中关村大街1号");
    addEntry(ouyang->mailingAddress, "邮编", "100080");
    addEntry(ouyang->personalInfo, "职业", "教师");
    addEntry(ouyang->personalInfo, "学历", "本科");
    // A leap day, so a valid date that a strict date check must still accept.
    addDay(ouyang->importantDays, {1980, 2, 29}, "生日");
    addDay(ouyang->importantDays, {1981, 5, 1}, "农历生日", ImportantDayItem::Frequency::EveryLunarYear);
    // The CRLF inside the memo must be escaped on export and restored exactly on import.
    ouyang->memo = "醉翁。\r\n第二行";

    ContactEntry* smith = document.addressBook.contacts.appendNew();
    smith->name = "John Smith";
    addEntry(smith->mobileDevices, "手机", "+1 555 0100");
    // Long and full of multi-byte characters, so the exported NOTE has to fold; the golden file
    // pins where each fold falls.
    smith->memo = "A long note that must be folded: 一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";

    OrganizationEntry* bank = document.addressBook.organizations.appendNew();
    bank->name = "北京银行";
    bank->type = "银行,";
    addEntry(bank->telephone, "总机", "010-66223344");
    addEntry(bank->telephone, "传真", "010-66223345");
    addEntry(bank->internet, "主页", "http://www.bankofbeijing.com.cn");
    addEntry(bank->address, "总部地址", "北京市西城区金融大街甲17号");
    bank->memo = "开户行";
    return document;
}

// Everything the records can hold that no editor would write, and text that an escaper gets wrong.
PersonalDocument awkwardBook()
{
    PersonalDocument document;
    ContactEntry* first = document.addressBook.contacts.appendNew();
    first->name = "张三;\\,嘰區\"^";
    first->type = "同学";
    // The value holds comma, semicolon and backslash, each of which needs escaping in a vCard text
    // value.
    addEntry(first->mobileDevices, "住宅电话", "a,b;c\\d");  // a fixed-line tag in the mobile group
    addEntry(first->fixedDevices, "手机", "");               // an empty value
    addEntry(first->fixedDevices, "标签\"^;:,", "x\ry\nz");  // a tag that needs the caret escapes
    addEntry(first->internet, "电子邮件", "user@example.com");
    // Builds a chain of sub groups, internet → 即时通讯 → an untitled group → 第三层; entriesOf reaches
    // every level through sub.
    first->internet.sub = std::make_unique<ContactGroup>("即时通讯");
    addEntry(*first->internet.sub, "QQ", "987654321");
    // The middle group has an empty type and no entries, yet the round trip must keep it so that
    // the deeper group survives.
    first->internet.sub->sub = std::make_unique<ContactGroup>("");
    first->internet.sub->sub->sub = std::make_unique<ContactGroup>("第三层");
    addEntry(*first->internet.sub->sub->sub, "MSN", "deep@example.com");
    addEntry(first->mailingAddress, "地址", "上海市;浦东新区");
    addEntry(first->mailingAddress, "邮政编码", "200120");
    addEntry(first->mailingAddress, "办公地址", "");
    addEntry(first->personalInfo, "工作单位", "某公司;研发部");
    addEntry(first->personalInfo, "昵称", "小张,张仔");
    addEntry(first->personalInfo, "性别", "男");
    // A sub group with no entries at all, which the round trip must still bring back.
    first->personalInfo.sub = std::make_unique<ContactGroup>("爱好");
    addDay(first->importantDays, {1990, 13, 40}, "生日");  // no such date: not a BDAY
    addDay(first->importantDays, {1985, 6, 15}, "张三的生日", ImportantDayItem::Frequency::EveryYear, 2)->alert = 1;
    addDay(first->importantDays, {1985, 6, 16}, "生日");  // a second birthday: only one BDAY
    addDay(first->importantDays, {2001, 10, 1, 8, 30, 0}, "结婚纪念日");
    // A default DateTimeValue, so this day has no date; it is a one-time day.
    addDay(first->importantDays, {}, "没有日期", ImportantDayItem::Frequency::Once);
    // Frequency 7 is cast past the named enumerators; together with alert 3 and alertTime, the
    // round trip must keep it unchanged.
    ImportantDayItem* odd =
        addDay(first->importantDays, {2010, 1, 4}, "例会", static_cast<ImportantDayItem::Frequency>(7), 1);
    odd->alert = 3;
    odd->alertTime = DateTimeValue(2010, 1, 3, 20, 0, 0);
    first->memo = "bare\nline feed, and\rcarriage return\r\n";

    // Same name as the first contact, so the UID test can check that equal names still get
    // distinct identities.
    ContactEntry* twin = document.addressBook.contacts.appendNew();
    twin->name = "张三;\\,嘰區\"^";
    // A type list made only of separators.
    twin->type = ",,";
    twin->education = "博士";

    ContactEntry* latin = document.addressBook.contacts.appendNew();
    latin->name = "Mary Ann Lee";
    latin->type = "a,b";

    OrganizationEntry* organization = document.addressBook.organizations.appendNew();
    organization->name = "研究所";
    addEntry(organization->telephone, "技术支持", "400-800-1234");
    // These entries sit in groups that do not fit their tags; export and import must keep them
    // where they are.
    addEntry(organization->telephone, "手机", "13800000000");  // a tag of the contact form
    addEntry(organization->internet, "职业", "not a place an organization has");
    addEntry(organization->address, "地址", "杭州市西湖区");
    addEntry(organization->address, "邮编", "310000");
    organization->address.sub = std::make_unique<ContactGroup>("分部");
    addEntry(*organization->address.sub, "分部地址", "成都市武侯区");
    return document;
}

// The address book's own serialization; comparing two of these compares every field the book
// writes.
std::string bookText(const PersonalDocument& document)
{
    return document.addressBook.WriteText();
}

TEST(VCardFamilyName, SplitsChineseAndLatinNames)
{
    const struct {
        const char* name;
        const char* family;
    } cases[] = {
        {"王伟", "王"},
        {"王伟1", "王"},
        {"欧阳修", "欧阳"},
        {"司马相如", "司马"},
        {"诸葛亮", "诸葛"},
        {"上官婉儿", "上官"},
        {"令狐冲", "令狐"},
        {"拓跋宏", "拓跋"},
        {"欧阳", "欧"},    // a compound surname alone is surname and given name
        {"单于飞", "单"},  // 单 is a surname of its own
        {"㐀明", "㐀"},    // a four-byte GB18030 character
        {"  张三 ", "张"},
        {"John Smith", "Smith"},
        {"Mary Ann Lee", "Lee"},
        {"Madonna", "Madonna"},
        {"", ""},
        {"   ", ""},
    };
    // The literals are GBK, so the failing name is printed as UTF-8 to stay readable.
    for (const auto& c : cases)
        EXPECT_EQ(familyNameOf(c.name), c.family) << utf8FromGbk(c.name);
}

TEST(VCardExport, SmallBookMatchesTheGoldenFile)
{
    // Compares line by line, so a failure names the first differing line instead of dumping the
    // whole text.
    const std::string text = vcardText(smallBook());
    const std::vector<std::string> lines = linesOf(text);
    const std::vector<std::string> expected = linesOf(fixture("cardexport.vcf"));
    // The sizes are asserted first so that indexing expected in the loop stays in range.
    ASSERT_EQ(lines.size(), expected.size()) << text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST(VCardExport, LinesAreCrLfFoldedAt75OctetsOnCharacterBoundaries)
{
    // Three exports are concatenated; each ends with CRLF, so the joins do not merge lines.
    const std::string text = vcardText(makeSampleDocument(1, 50)) + vcardText(awkwardBook()) + vcardText(smallBook());
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    std::size_t folds = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        // Every physical line, including the last, must end with CRLF.
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(start, end - start);
        // The 75-octet limit counts the line without its CRLF.
        EXPECT_LE(line.size(), 75u) << line;
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        // Every physical line is whole UTF-8 by itself: the fold fell between characters.
        EXPECT_EQ(gbkFromUtf8(line).find('?'), std::string::npos) << line;
        // A continuation line begins with a space; counting them proves that at least one fold
        // happened.
        if (!line.empty() && line[0] == ' ')
            ++folds;
        start = end + 2;
    }
    EXPECT_GT(folds, 0u);
}

TEST(VCardExport, SameBookSameTextAndStableUids)
{
    PersonalDocument document = awkwardBook();
    // The export is deterministic: two runs over one document give identical text.
    EXPECT_EQ(vcardText(document), vcardText(document));

    const auto uids = [](const PersonalDocument& book) {
        std::vector<std::string> found;
        for (const std::string& line : linesOf(vcardText(book))) {
            // rfind with position 0 is a prefix test on the line.
            if (line.rfind("UID:", 0) == 0)
                found.push_back(line.substr(4));
        }
        return found;
    };
    const std::vector<std::string> before = uids(document);
    // Four cards: the three contacts and the one organization.
    ASSERT_EQ(before.size(), 4u);
    EXPECT_NE(before[0], before[1]) << "two contacts of one name keep apart";
    for (const std::string& uid : before)
        EXPECT_EQ(uid.substr(uid.size() - 4), "@vez");

    // A contact of another name added in front changes no one else's card identity.
    auto added = std::make_unique<ContactEntry>();
    added->name = "李四";
    // The new contact goes to the front, so it shifts the positions of every existing card.
    document.addressBook.contacts.insert(document.addressBook.contacts.begin(), std::move(added));
    const std::vector<std::string> after = uids(document);
    ASSERT_EQ(after.size(), 5u);
    // Dropping the newcomer's UID, the remaining ones must equal the earlier list in order, so a
    // UID cannot depend on a card's position.
    EXPECT_EQ(std::vector<std::string>(after.begin() + 1, after.end()), before);
}

// Another program's reader (Debian's python3-vobject) takes every exported card, with its name unescaped back.
TEST(VCardExport, AnIndependentReaderReadsEveryCard)
{
    const PersonalDocument sample = makeSampleDocument(1, 200);
    const PersonalDocument awkward = awkwardBook();
    const PersonalDocument small = smallBook();
    std::string text;
    std::string expected;
    for (const PersonalDocument* document : {&sample, &awkward, &small}) {
        text += vcardText(*document);
        // One expected line per card: the UTF-8 name, the unit separator 0x1f, then 1 if the
        // contact has any important day. Contacts come before organizations, matching the export
        // order.
        for (const auto& contact : document->addressBook.contacts)
            expected +=
                utf8FromGbk(contact->name) + "\x1f" + std::to_string(contact->importantDays.empty() ? 0 : 1) + "\n";
        // Organizations always expect 0, since they have no days.
        for (const auto& organization : document->addressBook.organizations)
            expected += utf8FromGbk(organization->name)
                        + "\x1f"
                          "0\n";
    }
    // The process id in the name keeps parallel test runs from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vcardtest-" + std::to_string(::getpid()) + ".vcf");
    std::ofstream(file, std::ios::binary) << text;
    // Prints each card's name and whether it has a birthday or another day, one card a line.
    const std::string command = "/usr/bin/python3 -c \"import sys, vobject\n"
                                "text = open(sys.argv[1], encoding='utf-8', newline='').read()\n"
                                "for card in vobject.readComponents(text):\n"
                                "    days = [p for p in card.getChildren() if p.name in ('BDAY', 'X-VEZ-DAY')]\n"
                                "    sys.stdout.write(card.fn.value + chr(31) + ('1' if days else '0') + chr(10))\n\" "
                                + file.string() + " 2>&1";
    std::string output;
    // If popen fails, output stays empty and the final comparison reports it.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        // A nonzero exit status means the script raised, for example on a card it could not parse.
        EXPECT_EQ(::pclose(pipe), 0) << output;
    }
    // The file is removed before the final check; the checks above are EXPECTs, so the removal
    // still runs.
    std::filesystem::remove(file);
    EXPECT_EQ(output, expected);
}

TEST(VCardRoundTrip, OwnCardsComeBackExactly)
{
    for (const PersonalDocument& document : {smallBook(), awkwardBook()}) {
        // Only the exported text links the two sides; the import knows nothing of the source
        // document.
        const ForeignRead read = readVCardText(vcardText(document));
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(bookText(read.document), bookText(document));
        // The reader's own cards must import without any property being set aside.
        EXPECT_TRUE(read.leftOut.empty());
    }
}

TEST(VCardRoundTrip, SampleAddressBookComesBackExactly)
{
    // With 2000 contacts the round trip exercises many cards and generated values, and still has
    // to be exact.
    const PersonalDocument document = makeSampleDocument(10, 2000);
    const ForeignRead read = readVCardText(vcardText(document));
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.document.addressBook.contacts.size(), 2000u);
    EXPECT_EQ(bookText(read.document), bookText(document));
    EXPECT_TRUE(read.leftOut.empty());
    // Only the address book: plans and the owner's days are not on cards.
    EXPECT_TRUE(read.document.importantDays.empty());
}

// A server may hand the cards back with their properties in another order (Radicale sorts them by name); only
// the order of equal names is kept. The records still come back exactly.
std::string reorderedCards(const std::string& text, bool descending)
{
    // Unfolds by dropping each CRLF and the space after it; the result is not folded again, so the
    // reader must accept long lines.
    std::string unfolded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Adding 2 here plus the loop's increment skips all three characters of the fold.
        if (text.compare(i, 3, "\r\n ") == 0)
            i += 2;
        else
            unfolded += text[i];
    }
    std::string out;
    std::vector<std::string> card;
    // The property name is the text before the first ';' or ':', so a group prefix such as
    // "item2." is part of it.
    const auto nameOf = [](const std::string& line) { return line.substr(0, line.find_first_of(";:")); };
    for (const std::string& line : linesOf(unfolded)) {
        // At END, the properties gathered since BEGIN are sorted and written out; BEGIN and END
        // lines themselves stay in place.
        if (line == "END:VCARD") {
            std::stable_sort(card.begin(), card.end(), [&](const std::string& a, const std::string& b) {
                // For descending order the operands swap, so the sort is still strict and stable.
                return descending ? nameOf(b) < nameOf(a) : nameOf(a) < nameOf(b);
            });
            for (const std::string& property : card)
                out += property + "\r\n";
            card.clear();
            out += line + "\r\n";
        } else if (line == "BEGIN:VCARD") {
            out += line + "\r\n";
        } else {
            card.push_back(line);
        }
    }
    return out;
}

TEST(VCardRoundTrip, PropertyOrderDoesNotMatter)
{
    for (const PersonalDocument& document : {smallBook(), awkwardBook(), makeSampleDocument(1, 100)}) {
        for (const bool descending : {false, true}) {
            const std::string text = reorderedCards(vcardText(document), descending);
            // Makes sure the reordering actually moved something; otherwise the test would prove
            // nothing.
            ASSERT_NE(text, vcardText(document));
            const ForeignRead read = readVCardText(text);
            ASSERT_TRUE(read.ok()) << utf8FromGbk(read.error);
            EXPECT_EQ(bookText(read.document), bookText(document)) << descending;
        }
    }
}

// A flattened entry, with its group's type, for comparing imported records; the defaulted == lets
// EXPECT_EQ compare whole vectors.
struct EntryView {
    std::string group;
    std::string tag;
    std::string value;
    bool operator==(const EntryView&) const = default;
};

// Prints in UTF-8 so that mismatched entries read clearly in failure output.
std::ostream& operator<<(std::ostream& out, const EntryView& entry)
{
    return out << "{" << utf8FromGbk(entry.group) << ", " << utf8FromGbk(entry.tag) << ", " << utf8FromGbk(entry.value)
               << "}";
}

// Walks the five top groups in a fixed order and, under each, its chain of sub groups; the
// expected lists in the tests follow this order, and empty groups add nothing.
std::vector<EntryView> entriesOf(const ContactEntry& contact)
{
    std::vector<EntryView> entries;
    for (const ContactGroup* top : {&contact.mobileDevices, &contact.fixedDevices, &contact.internet,
                                    &contact.mailingAddress, &contact.personalInfo}) {
        for (const ContactGroup* group = top; group; group = group->sub.get()) {
            for (const auto& entry : group->entries)
                entries.push_back({group->type, entry->tag, entry->value});
        }
    }
    return entries;
}

// Visits only the three top groups; sub groups of an organization are not followed here.
std::vector<EntryView> entriesOf(const OrganizationEntry& organization)
{
    std::vector<EntryView> entries;
    for (const ContactGroup* group : {&organization.telephone, &organization.internet, &organization.address}) {
        for (const auto& entry : group->entries)
            entries.push_back({group->type, entry->tag, entry->value});
    }
    return entries;
}

// Keeps the reader's order, so comparisons check the order of kinds as well as their counts.
std::vector<std::pair<std::string, std::size_t>> leftOutOf(const ForeignRead& read)
{
    std::vector<std::pair<std::string, std::size_t>> kinds;
    for (const LeftOut& kind : read.leftOut)
        kinds.emplace_back(kind.what, kind.count);
    return kinds;
}

TEST(VCardImport, ForeignCardsImportAsDocumented)
{
    const ForeignRead read = readVCardText(fixture("cardforeign.vcf"));
    ASSERT_TRUE(read.ok()) << utf8FromGbk(read.error);
    const AddressBook& book = read.document.addressBook;
    // The fixture's company card becomes an organization, not a contact.
    ASSERT_EQ(book.contacts.size(), 3u);
    ASSERT_EQ(book.organizations.size(), 1u);

    // A version 3.0 card of a phone: two phones, an address with its postal code, a photo, a custom label.
    const ContactEntry& li = *book.contacts[0];
    EXPECT_EQ((li.name), "李雷");
    // The imported categories are joined with a trailing comma, in the form the editor itself
    // writes.
    EXPECT_EQ((li.type), "同学,朋友,");
    EXPECT_EQ(entriesOf(li), (std::vector<EntryView>{
                                 {"移动通讯设备", "手机", "+86 139 0000 1111"},
                                 {"固定通讯设备", "办公电话", "010-8888 9999"},
                                 {"互联网", "E_Mail", "lilei@example.com"},
                                 {"互联网", "私人邮箱", "lei@example.org"},
                                 {"通信地址", "家庭地址", "中关村南大街5号 北京 北京市 中国"},
                                 {"通信地址", "邮编", "100081"},
                                 {"个人信息", "工作单位", "示例公司 研发部"},
                                 {"个人信息", "职业", "工程师"},
                             }));
    ASSERT_EQ(li.importantDays.size(), 1u);
    EXPECT_EQ(li.importantDays[0]->time, DateTimeValue(1990, 7, 15));
    EXPECT_EQ((li.importantDays[0]->description), "生日");
    EXPECT_EQ(li.importantDays[0]->frequence, ImportantDayItem::Frequency::EveryYear);
    // An escaped newline becomes CRLF, and escaped comma and semicolon come back as plain
    // characters.
    EXPECT_EQ((li.memo), "第一行\r\n第二行；含逗号, 与分号;");

    // A version 2.1 card: quoted-printable UTF-8 with a soft line break, bare types, an agent's card inside.
    const ContactEntry& han = *book.contacts[1];
    EXPECT_EQ((han.name), "韩梅梅");
    EXPECT_EQ(entriesOf(han), (std::vector<EntryView>{
                                  {"移动通讯设备", "手机", "13512345678"},
                                  {"固定通讯设备", "家庭电话", "021-5555 6666"},
                                  {"通信地址", "地址", "上海市徐汇区漕溪北路88号"},
                              }));
    // The expected memo keeps the backslash, so this version 2.1 value is not unescaped the way
    // the 3.0 NOTE above was.
    EXPECT_EQ((han.memo), "喜欢\\读书");

    // A Latin name from N alone, in the Western order.
    EXPECT_EQ((book.contacts[2]->name), "Dr. Jane Q. Doe");
    EXPECT_EQ(entriesOf(*book.contacts[2]), (std::vector<EntryView>{{"固定通讯设备", "传真", "+1-555-0199"}}));

    // A version 4.0 company card.
    const OrganizationEntry& company = *book.organizations[0];
    EXPECT_EQ((company.name), "示例科技有限公司");
    EXPECT_EQ(entriesOf(company), (std::vector<EntryView>{
                                      {"电话", "总机", "+86-10-1234-5678"},
                                      {"互联网", "主页", "https://example.com/"},
                                  }));

    // Each kind of skipped property is tallied with its count, in the order the reader reports
    // them.
    EXPECT_EQ(leftOutOf(read), (std::vector<std::pair<std::string, std::size_t>>{
                                   {"照片", 1},
                                   {"其他属性", 2},
                                   {"地理位置", 1},
                                   {"代理人名片", 1},
                                   {"无年份的日期", 1},
                                   {"标志", 1},
                               }));
}

// Each case is a one-property card with an FN, so the TEL line alone decides the single entry.
TEST(VCardImport, TelephoneParametersInEveryVersionsForm)
{
    const struct {
        const char* line;
        const char* group;
        const char* tag;
        const char* value;
    } cases[] = {
        {"TEL;TYPE=CELL,VOICE:1", "移动通讯设备", "手机", "1"},
        {"TEL;CELL;VOICE:1", "移动通讯设备", "手机", "1"},
        {"TEL;TYPE=\"cell,voice\":1", "移动通讯设备", "手机", "1"},
        {"TEL;type=cell;type=pref:1", "移动通讯设备", "手机", "1"},
        {"TEL;TYPE=PAGER:1", "移动通讯设备", "传呼", "1"},
        {"TEL;TYPE=WORK;TYPE=FAX:1", "固定通讯设备", "传真", "1"},
        {"TEL;HOME:1", "固定通讯设备", "家庭电话", "1"},
        {"TEL:1", "固定通讯设备", "电话", "1"},
        {"item7.TEL:1", "固定通讯设备", "电话", "1"},
        {"TEL;VALUE=uri;TYPE=work:tel:+86-10-1", "固定通讯设备", "办公电话", "+86-10-1"},
        {"X-QQ:123", "互联网", "QQ", "123"},
        {"EMAIL;TYPE=INTERNET:a@b", "互联网", "E_Mail", "a@b"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:x\r\n") + c.line + "\r\nEND:VCARD\r\n";
        const ForeignRead read = readVCardText(text);
        ASSERT_TRUE(read.ok()) << c.line << ": " << utf8FromGbk(read.error);
        ASSERT_EQ(read.document.addressBook.contacts.size(), 1u) << c.line;
        EXPECT_EQ(entriesOf(*read.document.addressBook.contacts[0]),
                  (std::vector<EntryView>{{c.group, c.tag, c.value}}))
            << c.line;
    }
}

TEST(VCardImport, CharsetsOfVersion21Cards)
{
    // Chinese phones of the 2.1 era wrote GB2312 in quoted-printable, or raw 8-bit GBK with a CHARSET.
    const struct {
        const char* line;
        const char* name;
    } cases[] = {
        {"FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E6=9D=8E=E9=9B=B7", "李雷"},
        {"FN;CHARSET=GB2312;ENCODING=QUOTED-PRINTABLE:=C0=EE=C0=D7", "李雷"},
        {"FN;CHARSET=GBK:\xC0\xEE\xC0\xD7", "李雷"},
        {"FN;QUOTED-PRINTABLE:A=3DB", "A=B"},
    };
    for (const auto& c : cases) {
        // Each case is a minimal version 2.1 card whose FN alone yields the contact's name.
        const std::string text = std::string("BEGIN:VCARD\r\nVERSION:2.1\r\n") + c.line + "\r\nEND:VCARD\r\n";
        const ForeignRead read = readVCardText(text);
        ASSERT_TRUE(read.ok()) << c.line << ": " << utf8FromGbk(read.error);
        ASSERT_EQ(read.document.addressBook.contacts.size(), 1u) << c.line;
        EXPECT_EQ(read.document.addressBook.contacts[0]->name, c.name) << c.line;
    }
    // Raw GBK without a CHARSET is not UTF-8: refused, not read as garbage.
    EXPECT_FALSE(readVCardText("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:\xC0\xEE\xC0\xD7\r\nEND:VCARD\r\n").ok());
}

TEST(VCardImport, DatesBecomeTheContactsYearlyDays)
{
    // The label is another program's, so UTF-8.
    const std::string text = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:x\r\nBDAY;VALUE=date:19750304\r\n"
                             "X-ANNIVERSARY:2001-10-01T00:00:00Z\r\nitem2.X-ABDATE:2010-05-20\r\nitem2.X-ABLabel:"
                             + utf8FromGbk("相识纪念日") + "\r\nBDAY:1975-02-30\r\nEND:VCARD\r\n";
    const ForeignRead read = readVCardText(text);
    ASSERT_TRUE(read.ok()) << utf8FromGbk(read.error);
    const ContactEntry& contact = *read.document.addressBook.contacts.at(0);
    // Three days: the basic-format BDAY, the anniversary with its time part dropped, and the item2
    // date named by the X-ABLabel of the same group.
    ASSERT_EQ(contact.importantDays.size(), 3u);
    const struct {
        DateTimeValue time;
        const char* description;
    } expected[] = {{{1975, 3, 4}, "生日"}, {{2001, 10, 1}, "纪念日"}, {{2010, 5, 20}, "相识纪念日"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(contact.importantDays[i]->time, expected[i].time) << i;
        EXPECT_EQ(contact.importantDays[i]->description, expected[i].description) << i;
        // Every imported date becomes a yearly day, whatever property it came from.
        EXPECT_EQ(contact.importantDays[i]->frequence, ImportantDayItem::Frequency::EveryYear) << i;
    }
    EXPECT_EQ(leftOutOf(read), (std::vector<std::pair<std::string, std::size_t>>{{"无效日期", 1}}));
}

TEST(VCardImport, UnfoldsWhateverTheLineEnds)
{
    // A careless writer folds inside a UTF-8 character, with a tab, and ends lines with LF alone.
    const std::string text = "BEGIN:VCARD\nVERSION:3.0\nFN:\xE6\x9D\r\n \x8E\xE9\x9B\xB7\nNOTE:a\n\tb\nEND:VCARD\n";
    const ForeignRead read = readVCardText(text);
    ASSERT_TRUE(read.ok()) << utf8FromGbk(read.error);
    ASSERT_EQ(read.document.addressBook.contacts.size(), 1u);
    EXPECT_EQ((read.document.addressBook.contacts[0]->name), "李雷");
    // The tab after the line break is a fold, so the two NOTE pieces join into "ab".
    EXPECT_EQ(read.document.addressBook.contacts[0]->memo, "ab");
}

TEST(VCardImport, HostileInputIsRefusedWithNothingRead)
{
    std::string deep;
    // One hundred thousand nested BEGINs; the reader must stop on depth, not run out of stack or
    // memory.
    for (int i = 0; i < 100000; ++i)
        deep += "BEGIN:VCARD\r\n";
    const std::string good = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Good\r\nEND:VCARD\r\n";
    const struct {
        const char* what;
        std::string text;
        const char* message;  // a part of the message
    } cases[] = {
        {"empty", "", "不是vCard"},
        {"a calendar", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", "不是vCard"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "不是vCard"},
        {"invalid UTF-8", good + "BEGIN:VCARD\r\nFN:\xC3\x28\r\nEND:VCARD\r\n", "第6行不是有效的UTF-8"},
        {"an overlong form", good + "BEGIN:VCARD\r\nFN:\xC0\xAF\r\nEND:VCARD\r\n", "UTF-8"},
        {"a surrogate", good + "BEGIN:VCARD\r\nFN:\xED\xA0\x80\r\nEND:VCARD\r\n", "UTF-8"},
        {"no END", good + "BEGIN:VCARD\r\nFN:Cut\r\n", "缺少END:VCARD"},
        {"a fold without a blank", good + "BEGIN:VCARD\r\nNOTE:a long note\r\nthat went on\r\nEND:VCARD\r\n",
         "第7行折行有误"},
        {"a continuation first", " BEGIN:VCARD\r\n", "第1行折行有误"},
        {"an open quote", good + "BEGIN:VCARD\r\nTEL;X-A=\"open:1\r\nEND:VCARD\r\n", "引号"},
        {"nine nested cards",
         good
             + "BEGIN:VCARD\r\nBEGIN:VCARD\r\nBEGIN:VCARD\r\nBEGIN:VCARD\r\nBEGIN:VCARD\r\n"
               "BEGIN:VCARD\r\nBEGIN:VCARD\r\nBEGIN:VCARD\r\nBEGIN:VCARD\r\n",
         "嵌套过深"},
        {"a flood of nested cards", deep, "嵌套过深"},
        {"END without BEGIN", good + "END:VCARD\r\n", "前面没有BEGIN"},
        {"text after the cards", good + "FN:stray\r\n", "在名片之外"},
    };
    for (const auto& c : cases) {
        const ForeignRead read = readVCardText(c.text);
        EXPECT_FALSE(read.ok()) << c.what;
        EXPECT_NE(read.error.find(c.message), std::string::npos) << c.what << ": " << utf8FromGbk(read.error);
        // Refusal is all or nothing: even the good card before the fault is not kept.
        EXPECT_TRUE(read.document.addressBook.contacts.empty()) << c.what;
        EXPECT_TRUE(read.document.addressBook.organizations.empty()) << c.what;
        EXPECT_TRUE(read.leftOut.empty()) << c.what;
    }
}

TEST(VCardImport, CardsWithoutAnyNameAreCountedNotInvented)
{
    // The N has only empty components and there is no FN, so the card has no usable name.
    const ForeignRead read = readVCardText("BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nTEL:1\r\nEND:VCARD\r\n");
    ASSERT_TRUE(read.ok());
    // No contact with a made-up name is created; the card is only counted among the left-out
    // items.
    EXPECT_TRUE(read.document.addressBook.contacts.empty());
    EXPECT_EQ(leftOutOf(read), (std::vector<std::pair<std::string, std::size_t>>{{"无姓名的名片", 1}}));
}

}  // namespace
}  // namespace vez
