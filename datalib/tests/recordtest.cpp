#include "calendar/calendarbase.h"
#include "calendar/daynumber.h"
#include "calendar/lunardate.h"
#include "datalib/datetimevalue.h"
#include "datalib/markupnode.h"
#include "datalib/markuptext.h"
#include "datalib/personaldocument.h"
#include "datalib/tests/sampledocument.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace vez {

namespace {

std::string goldenPath(const std::string& name)
{
    return std::string(VEZ_SOURCE_DIR) + "/datalib/tests/golden/" + name;
}

std::string readGolden(const std::string& name)
{
    std::ifstream in(goldenPath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Golden files hold the exact bytes of the writers (GBK, CR LF). When a writer changes on purpose, the test
// leaves the new text beside the test program as NAME.actual; review it and copy it over the golden file.
void expectGolden(const std::string& name, const std::string& actual)
{
    const std::string expected = readGolden(name);
    ASSERT_FALSE(expected.empty()) << goldenPath(name);
    if (actual != expected) {
        std::ofstream(name + ".actual", std::ios::binary) << actual;
        ADD_FAILURE() << name << " differs; the written text is in " << name << ".actual";
    }
}

PersonalDocument readDocument(const std::string& text)
{
    MarkupNode root;
    root.Parse(text, "PersonalInfo");
    PersonalDocument document;
    document.ReadNode(root, "PersonalInfo");
    return document;
}

// Wraps element text in a document so that a record is read the way the store reads it.
MarkupNode parse(const std::string& text, const char* root)
{
    MarkupNode node;
    EXPECT_TRUE(node.Parse(text, root)) << text;
    return node;
}

TEST(RecordTest, EmptyDocumentText)
{
    expectGolden("empty-document.txt", PersonalDocument().WriteText());
}

TEST(RecordTest, EveryRecordIsWrittenReadAndWrittenAgainByteForByte)
{
    expectGolden("every-record.txt", makeEveryRecordDocument().WriteText());
    const std::string golden = readGolden("every-record.txt");
    EXPECT_EQ(readDocument(golden).WriteText(), golden);
}

TEST(RecordTest, EveryRecordReadsBackItsFields)
{
    const PersonalDocument document = readDocument(makeEveryRecordDocument().WriteText());
    EXPECT_EQ(document.name, "张三");
    EXPECT_EQ(document.birthday, DateTimeValue(1975, 3, 8));
    ASSERT_EQ(document.importantDays.size(), 2u);
    EXPECT_EQ(document.importantDays[0]->alertTime, DateTimeValue(1999, 9, 30));
    EXPECT_EQ(document.importantDays[1]->frequence, ImportantDayItem::Frequency::EveryWeek);

    const PlanNode* day = document.plan.FindNode(2003, 1, 6);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->kind, PlanNode::Kind::Day);
    const ToDoItem& meeting = *day->todos.at(0);
    EXPECT_EQ(meeting.title, "开会<周一>");
    EXPECT_EQ(meeting.detail, "第一行\r\n第二行 & \"引号\"");
    EXPECT_EQ(meeting.finished, 1);
    EXPECT_EQ(meeting.needAlert, 1);
    EXPECT_EQ(meeting.time, DateTimeValue(2003, 1, 6, 9, 30, 0));
    EXPECT_EQ(day->log.entries.at(0)->detail, "今天下雪了。");
    ASSERT_NE(document.plan.FindWeek(2003, 1, 8), nullptr);

    const ContactEntry* contact = document.addressBook.findContact("李四");
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->memo, "爱好<围棋>");
    ASSERT_NE(contact->internet.sub, nullptr);
    EXPECT_EQ(contact->internet.sub->entries.at(0)->value, "12345");
    EXPECT_EQ(contact->importantDays.at(0)->description, "生日");
    const OrganizationEntry* organization = document.addressBook.findOrganization("某公司");
    ASSERT_NE(organization, nullptr);
    EXPECT_EQ(organization->address.entries.at(0)->value, "北京市<海淀区>");
}

TEST(RecordTest, DateTimeText)
{
    EXPECT_EQ(DateTimeValue(2003, 1, 6).ToText(), "2003/1/6 -1:-1:-1");
    EXPECT_EQ(DateTimeValue().ToText(), "-1/-1/-1 -1:-1:-1");
    // The longest text: every field as long as an int can be.
    EXPECT_EQ(DateTimeValue(INT_MIN, INT_MAX, INT_MIN, INT_MIN, INT_MIN, INT_MIN).ToText(),
              "-2147483648/2147483647/-2147483648 -2147483648:-2147483648:-2147483648");
    EXPECT_TRUE(DateTimeValue().isEmpty());
    EXPECT_FALSE(DateTimeValue(-1, -1, -1, -1, -1, 0).isEmpty());

    const struct {
        const char* text;
        DateTimeValue full;  // FromText over 1/2/3 4:5:6
        DateTimeValue date;  // FromDateText over 1/2/3 4:5:6
    } cases[] = {
        {"2003/1/6 -1:-1:-1", {2003, 1, 6, -1, -1, -1}, {2003, 1, 6, 4, 5, 6}},
        {"2003", {2003, 2, 3, 4, 5, 6}, {2003, 2, 3, 4, 5, 6}},
        {"2003/5/1 8:30", {2003, 5, 1, 8, 30, 6}, {2003, 5, 1, 4, 5, 6}},
        {" 2003/ 5/1   8:30:15", {2003, 5, 1, 8, 30, 15}, {2003, 5, 1, 4, 5, 6}},
        {"2003 /5/1", {2003, 2, 3, 4, 5, 6}, {2003, 2, 3, 4, 5, 6}},
        {"2003/5/1x8:30:15", {2003, 5, 1, 4, 5, 6}, {2003, 5, 1, 4, 5, 6}},
        {"abc", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
        // Around the direct reading of the writer's form: the longest numbers it takes, one digit more, signs,
        // values past an int (clamped) and a text that ends right after a separator.
        {"999999999/-999999999/0 -0:7:8x", {999999999, -999999999, 0, 0, 7, 8}, {999999999, -999999999, 0, 4, 5, 6}},
        {"1000000000/2/3 4:5:9", {1000000000, 2, 3, 4, 5, 9}, {1000000000, 2, 3, 4, 5, 6}},
        {"99999999999/+7/-3 4:5:9", {2147483647, 7, -3, 4, 5, 9}, {2147483647, 7, -3, 4, 5, 6}},
        {"-99999999999/-/", {-2147483647 - 1, 2, 3, 4, 5, 6}, {-2147483647 - 1, 2, 3, 4, 5, 6}},
        {"2003/5/1 ", {2003, 5, 1, 4, 5, 6}, {2003, 5, 1, 4, 5, 6}},
        {"2003/5/1\t8:30:15", {2003, 5, 1, 8, 30, 15}, {2003, 5, 1, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        DateTimeValue full(1, 2, 3, 4, 5, 6);
        full.FromText(c.text);
        EXPECT_EQ(full.ToText(), c.full.ToText()) << c.text;
        DateTimeValue date(1, 2, 3, 4, 5, 6);
        date.fromDateText(c.text);
        EXPECT_EQ(date.ToText(), c.date.ToText()) << c.text;
    }
}

TEST(RecordTest, UserTextsAreEscapedAndUnescaped)
{
    std::string escaped;
    vez::appendEscaped(escaped, "<b> & \"q\"");
    EXPECT_EQ(escaped, "[&sa]b[&la] & \"q\"");
    EXPECT_EQ(vez::unescaped("[&sa]b[&la]"), "<b>");
    EXPECT_EQ(vez::unescaped("typed [&sa] itself"), "typed < itself");
    // 0x81 0x5B is one GBK character whose second byte is "[": it does not start an escape.
    EXPECT_EQ(vez::unescaped("\x81[&sa]"), "\x81[&sa]");

    ToDoItem item;
    item.title = "a<b>c";
    const std::string text = item.WriteText();
    EXPECT_NE(text.find("<Title>\r\na[&sa]b[&la]c</Title>"), std::string::npos);
    ToDoItem back;
    back.ReadNode(parse(text, "ToDo"), "ToDo");
    EXPECT_EQ(back.title, "a<b>c");
}

TEST(RecordTest, DoubleQuotesInAttributeValuesBecomeFullWidth)
{
    PersonalDocument document;
    document.name = "老\"王\"";
    document.password = "p\"w";
    ImportantDayItem* day = document.importantDays.appendNew();
    day->description = "\"节日\"";
    ContactEntry* contact = document.addressBook.contacts.appendNew();
    contact->name = "a\"b";
    contact->mobileDevices.entries.push_back(std::make_unique<TagValue>("手\"机", "<1\">"));

    const PersonalDocument back = readDocument(document.WriteText());
    EXPECT_EQ(back.name, "老＂王＂");
    EXPECT_EQ(back.password, "p＂w");
    EXPECT_EQ(back.importantDays.at(0)->description, "＂节日＂");
    EXPECT_EQ(back.addressBook.contacts.at(0)->name, "a＂b");
    EXPECT_EQ(back.addressBook.contacts.at(0)->mobileDevices.entries.at(0)->tag, "手＂机");
    EXPECT_EQ(back.addressBook.contacts.at(0)->mobileDevices.entries.at(0)->value, "<1＂>");
    // Everything written reads back: the document text is stable from the first read on.
    EXPECT_EQ(readDocument(back.WriteText()).WriteText(), back.WriteText());
}

TEST(RecordTest, ReaderRules)
{
    // An important day keeps only the date of its alert time.
    ImportantDayItem day;
    day.ReadNode(parse("<ImportantDay time = \"2003/5/1 8:30:0\" alerttime=\"2003/5/1 8:30:0\" />", "ImportantDay"),
                 "ImportantDay");
    EXPECT_EQ(day.alertTime, DateTimeValue(2003, 5, 1));
    EXPECT_EQ(day.frequence, ImportantDayItem::Frequency::EveryYear) << "a missing frequence counts as every year";

    // An attribute of another name that sorts before the others ends the document's read.
    const std::string extra = "<PersonalInfo age=\"1\" name= \"x\" password=\"\" birthday=\"\" >"
                              "<ImportantDay description=\"d\" /></PersonalInfo>";
    PersonalDocument document;
    EXPECT_FALSE(document.ReadNode(parse(extra, "PersonalInfo"), "PersonalInfo"));
    EXPECT_EQ(document.WriteText(), PersonalDocument().WriteText());
    EXPECT_FALSE(document.ReadNode(parse("<Other></Other>", "Other"), "PersonalInfo"));

    // A group titled "电话" belongs to organizations only.
    const std::string telephone = "<CommClass  type = \"电话\" ><TagVal tag=\"总机\" value=\"1\" /></CommClass>";
    ContactEntry contact;
    contact.ReadNode(parse("<TouchOne name=\"c\">" + telephone + "</TouchOne>", "TouchOne"), "TouchOne");
    for (const ContactGroup* group : {&contact.personalInfo, &contact.fixedDevices, &contact.mobileDevices,
                                      &contact.internet, &contact.mailingAddress})
        EXPECT_TRUE(group->entries.empty());
    OrganizationEntry organization;
    organization.ReadNode(parse("<TouchOrg name=\"o\">" + telephone + "</TouchOrg>", "TouchOrg"), "TouchOrg");
    ASSERT_EQ(organization.telephone.entries.size(), 1u);
    EXPECT_EQ(organization.telephone.entries[0]->tag, "总机");

    // A day plan stops at an unknown child; a year plan skips it.
    const std::string toDo = "<ToDo><Title>\r\nt</Title></ToDo>";
    PlanNode dayPlan;
    dayPlan.ReadNode(parse("<DayPlan day = \"2003/1/6\" >" + toDo + "<Note></Note>" + toDo
                               + "<Log time = \"2003/1/6\" >" + toDo + "</Log></DayPlan>",
                           "DayPlan"),
                     "DayPlan");
    EXPECT_EQ(dayPlan.kind, PlanNode::Kind::Day);
    EXPECT_EQ(dayPlan.todos.size(), 1u);
    EXPECT_TRUE(dayPlan.log.entries.empty());
    PlanNode yearPlan;
    yearPlan.ReadNode(parse("<YearPlan year = \"2003\" >" + toDo + "<Note></Note>" + toDo
                                + "<DayPlan day=\"2003/1/1\"></DayPlan><MonthPlan month = \"2003/2\" ></MonthPlan>"
                                  "</YearPlan>",
                            "YearPlan"),
                      "YearPlan");
    EXPECT_EQ(yearPlan.todos.size(), 2u);
    ASSERT_EQ(yearPlan.children.size(), 1u) << "a day plan directly under a year plan is skipped";
    EXPECT_EQ(yearPlan.children[0]->date.month, 2);
    EXPECT_EQ(yearPlan.date.year, 2003);

    // Reading never clears: a second read adds to the lists.
    const std::string once = PersonalDocument().WriteText();
    PersonalDocument twice = makeEveryRecordDocument();
    const std::string full = twice.WriteText();
    MarkupNode root = parse(full, "PersonalInfo");
    twice.ReadNode(root, "PersonalInfo");
    EXPECT_EQ(twice.importantDays.size(), 4u);
    EXPECT_EQ(twice.addressBook.contacts.size(), 2u);
}

TEST(RecordTest, OccursOn)
{
    ImportantDayItem item;
    item.time = DateTimeValue(2003, 1, 8);  // a Wednesday
    const struct {
        ImportantDayItem::Frequency frequence;
        int year, month, day;
        bool occurs;
    } cases[] = {
        {ImportantDayItem::Frequency::EveryWeek, 2003, 1, 15, true},
        {ImportantDayItem::Frequency::EveryWeek, 2026, 12, 9, true},
        {ImportantDayItem::Frequency::EveryWeek, 2003, 1, 9, false},
        {ImportantDayItem::Frequency::EveryWeek, 2003, 2, 30, false},
        {ImportantDayItem::Frequency::EveryYear, 2010, 1, 8, true},
        {ImportantDayItem::Frequency::EveryYear, 2010, 2, 8, false},
        {ImportantDayItem::Frequency::EveryMonth, 2010, 7, 8, true},
        {ImportantDayItem::Frequency::EveryMonth, 2010, 7, 9, false},
        {ImportantDayItem::Frequency::Once, 2003, 1, 8, true},
        {ImportantDayItem::Frequency::Once, 2004, 1, 8, false},
        {ImportantDayItem::Frequency::Once, 2003, 2, 8, false},
        {static_cast<ImportantDayItem::Frequency>(7), 2003, 1, 8, false},  // a number the file format lacks
    };
    for (const auto& c : cases) {
        item.frequence = c.frequence;
        EXPECT_EQ(item.OccursOn(c.year, c.month, c.day), c.occurs)
            << static_cast<int>(c.frequence) << " " << c.year << "/" << c.month << "/" << c.day;
    }
    item.frequence = ImportantDayItem::Frequency::EveryYear;
    item.time.clear();
    EXPECT_FALSE(item.OccursOn(2003, 1, 8)) << "an item without a date never occurs";
}

// A lunar anniversary recurs on its lunar month and day, as almanacs keep them: a leap month's day in the
// ordinary month of its number, the 30th on the 29th of a short month.
TEST(RecordTest, LunarAnniversaryOccursOnItsLunarDate)
{
    const struct {
        const char* what;
        DateTimeValue origin;
        int year, month, day;
        bool occurs;
    } cases[] = {
        // clang-format off
        // 2020-06-01 is 闰四月初十.
        {"its own day, in the leap month",           {2020, 6, 1},  2020, 6, 1,   true},
        {"四月初十 of the next year",                {2020, 6, 1},  2021, 5, 21,  true},
        {"四月初十 of 2026",                         {2020, 6, 1},  2026, 5, 26,  true},
        {"the ordinary month of its own year",       {2020, 6, 1},  2020, 5, 2,   true},
        {"the ordinary month in a leap-4 year",      {2020, 6, 1},  2001, 5, 2,   true},
        {"never in another year's leap month",       {2020, 6, 1},  2001, 6, 1,   false},
        {"the day after",                            {2020, 6, 1},  2021, 5, 22,  false},
        {"its Gregorian date in another year",       {2020, 6, 1},  2021, 6, 1,   false},
        // 2024-02-09 is 腊月三十 (of lunar 2023).
        {"腊月廿九 when the month is short (2025)",  {2024, 2, 9},  2025, 1, 28,  true},
        {"腊月廿九 when the month is short (2022)",  {2024, 2, 9},  2022, 1, 31,  true},
        {"腊月三十 when the month is long",          {2024, 2, 9},  2023, 1, 21,  true},
        {"not 廿九 of a long month",                 {2024, 2, 9},  2023, 1, 20,  false},
        {"not 廿九 of its own long month",           {2024, 2, 9},  2024, 2, 8,   false},
        // 1990-05-24 is 五月初一; 1990 has a leap fifth month.
        {"an ordinary day",                          {1990, 5, 24}, 2023, 6, 18,  true},
        {"outside the engine's years",               {1990, 5, 24}, 2051, 6, 1,   false},
        {"a day that does not exist",                {1990, 5, 24}, 2023, 2, 30,  false},
        {"a date outside the engine never occurs",   {1890, 5, 24}, 1890, 5, 24,  false},
        {"nor one that does not exist",              {2023, 2, 30}, 2023, 2, 30,  false},
        // clang-format on
    };
    for (const auto& c : cases) {
        ImportantDayItem item;
        item.time = c.origin;
        item.frequence = ImportantDayItem::Frequency::EveryLunarYear;
        EXPECT_EQ(item.OccursOn(c.year, c.month, c.day), c.occurs)
            << c.what << ": " << c.year << "/" << c.month << "/" << c.day;
    }

    ImportantDayItem item;
    item.time = DateTimeValue(2020, 6, 1);
    const auto lunar = item.lunarMonthDay();
    ASSERT_TRUE(lunar);
    EXPECT_EQ(lunar->month, 4);
    EXPECT_EQ(lunar->day, 10);
    EXPECT_TRUE(lunar->leap);
    item.time.clear();
    EXPECT_FALSE(item.lunarMonthDay());
}

// The item walks the lunar year table itself (the month calendar asks for every contact on every day): its
// lunar month and day agree with the calendar engine's on every day from 1901 to 2050.
TEST(RecordTest, LunarMonthDayAgreesWithTheEngineOverTheWholeRange)
{
    ImportantDayItem item;
    int mismatches = 0;
    for (int number = 0; number <= CalendarBase::kLastDayNumber; ++number) {
        const CivilDate civil = civilFromDayNumber(number);
        item.time = DateTimeValue(civil.year, civil.month, civil.day);
        const LunarDate engine = CalendarBase::gregorianToLunar(civil.year, civil.month, civil.day);
        const auto lunar = item.lunarMonthDay();
        const bool agrees = lunar && lunar->month == std::abs(engine.month()) && lunar->day == engine.day()
                            && lunar->leap == engine.isLeapMonth();
        if (!agrees && ++mismatches <= 5)
            ADD_FAILURE() << civil.year << "-" << civil.month << "-" << civil.day;
    }
    EXPECT_EQ(mismatches, 0);
}

// The lunar recurrence is written as frequence="4" in the usual place and read back byte for byte; a number
// this reader does not know (what 4 is to the original readers) is kept, written back unchanged and never
// occurs.
TEST(RecordTest, LunarAnniversaryRoundTripsAndUnknownRecurrencesAreKept)
{
    ImportantDayItem lunar;
    lunar.time = DateTimeValue(2020, 6, 1);
    lunar.alertTime = lunar.time;
    lunar.description = "农历生日";
    lunar.frequence = ImportantDayItem::Frequency::EveryLunarYear;
    std::string text;
    lunar.appendText(text);
    const std::string expected =
        "<ImportantDay time = \"2020/6/1 -1:-1:-1\" description = \"农历生日\" frequence=\"4\" "
        "type=\"0\"  alert=\"0\" alerttime=\"2020/6/1 -1:-1:-1\" />";
    EXPECT_EQ(text, expected);

    for (const char* frequence : {"4", "5"}) {
        SCOPED_TRACE(frequence);
        std::string stored = expected;
        stored.replace(stored.find("frequence=\"4\""), 13, std::string("frequence=\"") + frequence + "\"");
        const std::string document = "<PersonalInfo name= \"x\" password=\"\" birthday=\"\" >" + stored
                                     + "<CommBook><TouchOne name=\"c\">" + stored
                                     + "</TouchOne></CommBook></PersonalInfo>";
        const PersonalDocument read = readDocument(document);
        ASSERT_EQ(read.importantDays.size(), 1u);
        ASSERT_EQ(read.addressBook.contacts.size(), 1u);
        for (const ImportantDayItem* day :
             {read.importantDays[0].get(), read.addressBook.contacts[0]->importantDays.at(0).get()}) {
            std::string again;
            day->appendText(again);
            EXPECT_EQ(again, stored);
            EXPECT_EQ(day->OccursOn(2021, 5, 21), frequence == std::string("4"));
        }
        const std::string written = read.WriteText();
        EXPECT_EQ(readDocument(written).WriteText(), written);
        EXPECT_NE(written.find(stored), std::string::npos);
    }
}

TEST(RecordTest, LookUpsTakeTheFirstMatch)
{
    PersonalDocument document = makeEveryRecordDocument();
    document.addressBook.contacts.appendNew()->name = "李四";
    EXPECT_EQ(document.addressBook.findContact("李四"), document.addressBook.contacts[0].get());
    EXPECT_EQ(document.addressBook.findContact("王五"), nullptr);
    EXPECT_EQ(document.addressBook.findOrganization("某"), nullptr);
    EXPECT_EQ(document.findImportantDay("部门例会"), document.importantDays[1].get());
    PlanNode* day = document.plan.FindNode(2003, 1, 6);
    EXPECT_EQ(day->findToDo("开会<周一>"), day->todos[0].get());
    EXPECT_EQ(day->findToDo("开会"), nullptr);
}

TEST(RecordTest, CopiesAreDeep)
{
    const PersonalDocument original = makeEveryRecordDocument();
    PersonalDocument copy = original;
    copy.plan.FindNode(2003, 1, 6)->todos[0]->title = "changed";
    copy.addressBook.contacts[0]->internet.sub->entries[0]->value = "changed";
    EXPECT_EQ(original.WriteText(), makeEveryRecordDocument().WriteText());
    EXPECT_NE(copy.WriteText(), original.WriteText());
}

TEST(RecordTest, AHundredThousandNestedGroupsAreReadWrittenCopiedAndDeleted)
{
    constexpr int kDepth = 100000;
    std::string text = "<PersonalInfo><CommBook><TouchOne name=\"x\"><CommClass type=\"互联网\">";
    for (int i = 0; i < kDepth; ++i)
        text += "<CommClass type=\"g\">";
    PersonalDocument document = readDocument(text);
    ASSERT_EQ(document.addressBook.contacts.size(), 1u);
    int levels = 0;
    for (const ContactGroup* group = document.addressBook.contacts[0]->internet.sub.get(); group;
         group = group->sub.get())
        ++levels;
    EXPECT_EQ(levels, kDepth);
    const PersonalDocument copy = document;
    const std::string written = copy.WriteText();
    EXPECT_EQ(readDocument(written).WriteText(), written);
}

}  // namespace

}  // namespace vez
