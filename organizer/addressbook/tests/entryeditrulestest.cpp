#include "organizer/addressbook/entryeditrules.h"

#include "calendar/calendarexception.h"
#include "datalib/contactentry.h"
#include "datalib/formconfig.h"
#include "datalib/organizationentry.h"
#include "platform/core/gbktext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vez {

namespace {

// The page the organizer's configuration gives for `name` (the shipped configuration).
InputPage configuredPage(const std::string& name)
{
    std::ifstream in(VEZ_SOURCE_DIR "/resources/xmlConfig.xml", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    FormConfig config;
    EXPECT_TRUE(config.Load(vez::gbkFromUtf8(text)));
    InputPage page;
    const MarkupNode* paper = config.FindInputPaper(name);
    EXPECT_NE(paper, nullptr) << name;
    if (paper) {
        EXPECT_TRUE(page.Build(*paper));
    }
    return page;
}

// Sets the cell of the first line with `caption`, failing when there is none.
void setCell(InputPage& page, const std::string& caption, const std::string& text, std::size_t cell = 0)
{
    for (InputItem& item : page.items) {
        if (item.caption == caption && cell < item.cells.size()) {
            item.cells[cell] = text;
            return;
        }
    }
    ADD_FAILURE() << "no line " << caption;
}

std::vector<std::string> lineTexts(const InputPage& page)
{
    std::vector<std::string> lines;
    for (const InputItem& item : page.items) {
        std::string line = std::to_string(item.level) + " " + item.caption + " " + std::to_string(item.valueFacility);
        for (const std::string& cell : item.cells)
            line += "|" + cell;
        lines.push_back(line);
    }
    return lines;
}

std::unique_ptr<ImportantDayItem> day(const char* description, DateTimeValue time,
                                      ImportantDayItem::Frequency frequency = ImportantDayItem::Frequency::EveryYear)
{
    auto item = std::make_unique<ImportantDayItem>();
    item->description = description;
    item->time = time;
    item->alertTime = time;
    item->frequence = frequency;
    return item;
}

}  // namespace

TEST(EntryEditRulesTest, PageDatesAreReadAsTheCalendarKnowsThem)
{
    struct Case {
        const char* name;
        const char* text;
        PageFault fault;
        std::string message;
        DateTimeValue date;
    };
    const std::string notExist = CCalendarException::kNotExistText;
    const std::string range = CCalendarException::kRangeText;
    // clang-format off
    const std::vector<Case> cases = {
        {"as the picker writes it",         "2003年1月12日",            PageFault::None,        "",       {2003, 1, 12}},
        {"with the weekday the page shows", "2003年1月12日 (星期日)",   PageFault::None,        "",       {2003, 1, 12}},
        {"blanks before the numbers",       " 2003年 2月 3日",          PageFault::None,        "",       {2003, 2, 3}},
        {"a leap day",                      "2004年2月29日",            PageFault::None,        "",       {2004, 2, 29}},
        {"the last day the calendar knows", "2050年12月31日",           PageFault::None,        "",       {2050, 12, 31}},
        {"a day that does not exist",       "2003年2月30日",            PageFault::BadDate,     notExist, {}},
        {"no leap day that year",           "2003年2月29日",            PageFault::BadDate,     notExist, {}},
        {"month thirteen",                  "2003年13月1日",            PageFault::BadDate,     notExist, {}},
        {"before the calendar",             "1800年1月1日",             PageFault::BadDate,     range,    {}},
        {"after the calendar",              "2051年1月1日",             PageFault::BadDate,     range,    {}},
        {"a year that overflows",           "99999999999年1月1日",      PageFault::BadDate,     range,    {}},
        {"a year only",                     "2003年",                   PageFault::BadDate,     notExist, {}},
        {"not a date",                      "明天",                     PageFault::BadDate,     notExist, {}},
        {"the file's form",                 "2003/1/12",                PageFault::BadDate,     notExist, {}},
        {"nothing",                         "",                         PageFault::MissingDate, "没输入日期!", {}},
        {"blanks",                          "  ",                       PageFault::MissingDate, "没输入日期!", {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageDate read = readPageDate(c.text);
        EXPECT_EQ(read.reading.fault, c.fault);
        EXPECT_EQ(read.reading.message, c.message);
        if (c.fault == PageFault::None) {
            EXPECT_EQ(read.date, c.date);
        }
    }
}

TEST(EntryEditRulesTest, DateTextsNameTheWeekday)
{
    struct Case {
        DateTimeValue date;
        const char* text;
    };
    const std::vector<Case> cases = {
        {{2003, 1, 12}, "2003年1月12日 (星期日)"},
        {{2003, 1, 6}, "2003年1月6日 (星期1)"},
        {{2003, 1, 8}, "2003年1月8日 (星期3)"},
        {{2003, 1, 11}, "2003年1月11日 (星期6)"},
        // A stored date the calendar does not know keeps its numbers, so the user sees what to mend.
        {{2003, 2, 30}, "2003年2月30日"},
        {{1800, 1, 1}, "1800年1月1日"},
        {{2003, -1, -1}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pageDateTextWithWeekday(c.date), c.text);
    }
}

TEST(EntryEditRulesTest, CategoriesSplitIntoFiveCellsAndJoinWithCommas)
{
    using Cells = std::vector<std::string>;
    EXPECT_EQ(categoryCells("朋友,同学,"), (Cells{"朋友", "同学", "", "", ""}));
    EXPECT_EQ(categoryCells("朋友"), (Cells{"朋友", "", "", "", ""}));
    EXPECT_EQ(categoryCells(""), (Cells{"", "", "", "", ""}));
    EXPECT_EQ(categoryCells("a,b,c,d,e,f,"), (Cells{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(categoryText({"朋友", "", "同学", "", ""}), "朋友,同学,");
    EXPECT_EQ(categoryText({"", "", "", "", ""}), "");
}

TEST(EntryEditRulesTest, ContactPageShowsTheRecordWithDefaultSubItems)
{
    ContactEntry contact;
    contact.name = "张三";
    contact.type = "朋友,同学,";
    contact.mobileDevices.entries.push_back(std::make_unique<TagValue>("手机", "13900000000"));
    contact.personalInfo.entries.push_back(std::make_unique<TagValue>("职业", "教师"));
    InputPage page;
    appendContactLines(page, contact);
    const std::vector<std::string> expected = {
        "0 姓名： 1|张三",
        "0 类别： 2|朋友|同学|||",
        "0 固定通讯设备： 3|添加",
        "2 家庭电话： 1|",
        "2 办公电话： 1|",
        "0 移动通讯设备： 3|添加",
        "2 手机： 1|13900000000",
        "0 互联网： 3|添加",
        "2 E_Mail： 1|",
        "2 QQ： 1|",
        "2 主页： 1|",
        "0 通信地址： 3|添加",
        "2 家庭地址： 1|",
        "2 办公地址： 1|",
        "0 个人资料： 3|添加",
        "2 职业： 1|教师",
        "0 纪念日： 3|添加",
        "2 生日： 4|",
    };
    EXPECT_EQ(lineTexts(page), expected);

    contact.importantDays.push_back(day("结婚纪念日", {1998, 10, 1}));
    InputPage withDay;
    appendContactLines(withDay, contact);
    EXPECT_EQ(lineTexts(withDay).back(), "2 结婚纪念日： 4|1998年10月1日");
}

TEST(EntryEditRulesTest, OrganizationAndDatePagesShowTheRecord)
{
    OrganizationEntry organization;
    organization.name = "星光公司";
    organization.address.entries.push_back(std::make_unique<TagValue>("总部地址", "北京"));
    InputPage page;
    appendOrganizationLines(page, organization);
    const std::vector<std::string> expected = {
        "0 名称： 1|星光公司", "0 类别： 2|||||", "0 电话： 3|添加",   "2 总机： 1|",
        "2 传真： 1|",         "2 技术支持： 1|", "0 互联网： 3|添加", "2 E_Mail： 1|",
        "2 QQ： 1|",           "2 主页： 1|",     "0 地址： 3|添加",   "2 总部地址： 1|北京",
    };
    EXPECT_EQ(lineTexts(page), expected);

    struct Case {
        int type;
        ImportantDayItem::Frequency frequency;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {0,
         ImportantDayItem::Frequency::Once,
         {"0 日期描述： 1|发布会", "0 日期： 4|2003年1月12日 (星期日)", "0 周期： 2|一次"}},
        {1,
         ImportantDayItem::Frequency::EveryWeek,
         {"0 事务描述： 1|发布会", "0 日期： 4|2003年1月12日 (星期日)", "0 周期： 2|每周"}},
        {0,
         static_cast<ImportantDayItem::Frequency>(7),
         {"0 日期描述： 1|发布会", "0 日期： 4|2003年1月12日 (星期日)", "0 周期： 2|"}},
    };
    for (const Case& c : cases) {
        auto item = day("发布会", {2003, 1, 12}, c.frequency);
        item->type = c.type;
        InputPage datePage;
        appendDateItemLines(datePage, *item);
        EXPECT_EQ(lineTexts(datePage), c.lines);
    }
}

// The configured page's "个人资料：" is the group the data file titles "个人信息": what is typed there is
// kept, under the group's own title.
TEST(EntryEditRulesTest, ConfiguredContactPageFillsTheGroupsByRole)
{
    InputPage page = configuredPage("个人通讯录");
    setCell(page, "姓名：", "李四  ");
    setCell(page, "类别：", "同事", 0);
    setCell(page, "类别：", "朋友", 2);
    setCell(page, "家庭电话：", "010-1234");
    setCell(page, "手机：", "139");
    setCell(page, "职业：", "工程师");
    setCell(page, "学历：", "本科");
    setCell(page, "生日：", "1975年3月8日");
    ContactEntry contact;
    ASSERT_TRUE(readContactPage(page, contact).ok());
    EXPECT_EQ(contact.name, "李四");
    EXPECT_EQ(contact.type, "同事,朋友,");
    ASSERT_EQ(contact.personalInfo.entries.size(), 2u);
    EXPECT_EQ(contact.personalInfo.type, "个人信息");
    EXPECT_EQ(contact.personalInfo.entries[0]->tag, "职业");
    EXPECT_EQ(contact.personalInfo.entries[0]->value, "工程师");
    EXPECT_EQ(contact.personalInfo.entries[1]->tag, "学历");
    ASSERT_EQ(contact.fixedDevices.entries.size(), 1u) << "empty sub-items are not taken";
    EXPECT_EQ(contact.fixedDevices.entries[0]->tag, "家庭电话");
    ASSERT_EQ(contact.mobileDevices.entries.size(), 1u);
    EXPECT_TRUE(contact.internet.entries.empty());
    ASSERT_EQ(contact.importantDays.size(), 1u);
    EXPECT_EQ(contact.importantDays[0]->description, "生日");
    EXPECT_EQ(contact.importantDays[0]->time, DateTimeValue(1975, 3, 8));
    EXPECT_EQ(contact.importantDays[0]->frequence, ImportantDayItem::Frequency::EveryYear);
}

// What the page does not show survives an edit: the memo, the education, a group's nested group, an
// anniversary's recurrence and alert, a category text of another form, an unknown recurrence.
TEST(EntryEditRulesTest, ReadingKeepsWhatThePageDoesNotShow)
{
    ContactEntry contact;
    contact.name = "王五 ";
    contact.type = "朋友";
    contact.education = "硕士";
    contact.memo = "备注<第一行>";
    contact.internet.entries.push_back(std::make_unique<TagValue>("QQ", "12345"));
    contact.internet.sub = std::make_unique<ContactGroup>("旧版");
    auto anniversary = day("生日", {1980, 5, 6}, ImportantDayItem::Frequency::Once);
    anniversary->alert = 1;
    anniversary->alertTime = DateTimeValue(1980, 5, 1);
    contact.importantDays.push_back(std::move(anniversary));
    const std::string before = contact.WriteText();

    InputPage page;
    appendContactLines(page, contact);
    ASSERT_TRUE(readContactPage(page, contact).ok());
    EXPECT_EQ(contact.WriteText(), before) << "a page read back as shown changes nothing";

    setCell(page, "QQ：", "54321");
    setCell(page, "生日：", "1980年5月7日");
    ASSERT_TRUE(readContactPage(page, contact).ok());
    EXPECT_EQ(contact.name, "王五 ") << "a name left as shown is not trimmed";
    EXPECT_EQ(contact.type, "朋友");
    EXPECT_EQ(contact.education, "硕士");
    EXPECT_EQ(contact.memo, "备注<第一行>");
    EXPECT_EQ(contact.internet.entries[0]->value, "54321");
    ASSERT_NE(contact.internet.sub, nullptr);
    ASSERT_EQ(contact.importantDays.size(), 1u);
    EXPECT_EQ(contact.importantDays[0]->time, DateTimeValue(1980, 5, 7));
    EXPECT_EQ(contact.importantDays[0]->frequence, ImportantDayItem::Frequency::Once);
    EXPECT_EQ(contact.importantDays[0]->alert, 1);
    EXPECT_EQ(contact.importantDays[0]->alertTime, DateTimeValue(1980, 5, 1));

    // A page that lacks a line leaves its field alone.
    InputPage nameOnly;
    nameOnly.append(InputItem("姓名：", 0, InputItem::TextCell, {"赵六"}));
    ASSERT_TRUE(readContactPage(nameOnly, contact).ok());
    EXPECT_EQ(contact.name, "赵六");
    EXPECT_EQ(contact.internet.entries.size(), 1u);
    EXPECT_EQ(contact.importantDays.size(), 1u);
}

TEST(EntryEditRulesTest, DatePageRecurrenceKeepsOnceAndOffersIt)
{
    using Frequency = ImportantDayItem::Frequency;
    struct Case {
        const char* name;
        Frequency stored;
        const char* cell;  // null: left as shown
        Frequency expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"once left as shown",           Frequency::Once,                 nullptr, Frequency::Once},
        {"unknown value left as shown",  static_cast<Frequency>(7),       nullptr, static_cast<Frequency>(7)},
        {"once chosen",                  Frequency::EveryYear,            "一次",  Frequency::Once},
        {"the panels' name for once",    Frequency::EveryYear,            "一次性", Frequency::Once},
        {"every month",                  Frequency::Once,                 "每月",  Frequency::EveryMonth},
        {"every week",                   Frequency::Once,                 "每周",  Frequency::EveryWeek},
        {"emptied: every year",          Frequency::Once,                 "",      Frequency::EveryYear},
        {"every lunar year",             Frequency::EveryYear,            "每年(农历)", Frequency::EveryLunarYear},
        {"lunar, full-width brackets",   Frequency::Once,                 "每年（农历）", Frequency::EveryLunarYear},
        {"lunar left as shown",          Frequency::EveryLunarYear,       nullptr, Frequency::EveryLunarYear},
        {"lunar back to every year",     Frequency::EveryLunarYear,       "每年",  Frequency::EveryYear},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = day("纪念日", {2003, 1, 12}, c.stored);
        InputPage page;
        appendDateItemLines(page, *item);
        if (c.cell)
            setCell(page, "周期：", c.cell);
        ASSERT_TRUE(readDateItemPage(page, *item).ok());
        EXPECT_EQ(item->frequence, c.expected);
    }
    EXPECT_EQ(frequencyChoices(), "一次\n每年\n每年(农历)\n每月\n每周\n");

    auto item = day("纪念日", {2003, 1, 12});
    InputPage page;
    appendDateItemLines(page, *item);
    setCell(page, "周期：", "每天");
    const PageReading reading = readDateItemPage(page, *item);
    EXPECT_EQ(reading.fault, PageFault::BadFrequency);
    EXPECT_EQ(reading.message, "周期只能是一次、每年、每年(农历)、每月或每周!");
    EXPECT_EQ(item->frequence, Frequency::EveryYear);
}

// Naming a date 农历生日 selects the lunar recurrence, but never overrides a 周期 the user picked.
TEST(EntryEditRulesTest, LunarBirthdayKindSelectsTheLunarRecurrence)
{
    using Frequency = ImportantDayItem::Frequency;
    struct Case {
        const char* name;
        const char* storedDescription;  // null: a new date, read from the configured add page
        Frequency stored;
        const char* description;
        const char* cell;  // null: left as the page showed it
        Frequency expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"new, 周期 untouched",              nullptr,    Frequency::EveryYear,  "农历生日", nullptr, Frequency::EveryLunarYear},
        {"new, another kind",                nullptr,    Frequency::EveryYear,  "生日",     nullptr, Frequency::EveryYear},
        {"new, 周期 chosen",                 nullptr,    Frequency::EveryYear,  "农历生日", "每月",  Frequency::EveryMonth},
        {"renamed to the kind",              "纪念日",   Frequency::EveryYear,  "农历生日", nullptr, Frequency::EveryLunarYear},
        {"renamed, once kept",               "纪念日",   Frequency::Once,       "农历生日", nullptr, Frequency::Once},
        {"already named: its 周期 stays",    "农历生日", Frequency::EveryYear,  "农历生日", nullptr, Frequency::EveryYear},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ImportantDayItem> item;
        InputPage page;
        if (c.storedDescription) {
            item = day(c.storedDescription, {2020, 6, 1}, c.stored);
            appendDateItemLines(page, *item);
        } else {
            item = std::make_unique<ImportantDayItem>();
            page = configuredPage("自定义日期");
            setCell(page, "日期：", "2020年6月1日");
        }
        setCell(page, "日期描述：", c.description);
        if (c.cell)
            setCell(page, "周期：", c.cell);
        ASSERT_TRUE(readDateItemPage(page, *item).ok());
        EXPECT_EQ(item->frequence, c.expected);
    }

    // A contact's anniversaries have no 周期 on the page: a 农历生日 at the yearly default (new, or stored when
    // it could be nothing else) is lunar; one stored with another recurrence keeps it, and other kinds stay
    // yearly.
    ContactEntry contact;
    contact.name = "王五";
    contact.importantDays.push_back(day("农历生日", {1990, 5, 4}, Frequency::Once));
    contact.importantDays.push_back(day("农历生日", {1991, 5, 4}));
    InputPage page;
    appendContactLines(page, contact);
    page.append(InputItem("农历生日：", 2, InputItem::DateCell, {"1992年5月4日"}));
    page.append(InputItem("生日：", 2, InputItem::DateCell, {"1993年5月4日"}));
    ASSERT_TRUE(readContactPage(page, contact).ok());
    std::vector<Frequency> frequencies;
    for (const auto& anniversary : contact.importantDays)
        frequencies.push_back(anniversary->frequence);
    EXPECT_EQ(frequencies, (std::vector<Frequency>{Frequency::Once, Frequency::EveryLunarYear,
                                                   Frequency::EveryLunarYear, Frequency::EveryYear}));
}

TEST(EntryEditRulesTest, DatePageSetsTypeAndAlertTime)
{
    InputPage affairPage = configuredPage("例行事务");
    setCell(affairPage, "事务描述：", "周会");
    setCell(affairPage, "日期：", "2003年1月8日");
    ImportantDayItem affair;
    ASSERT_TRUE(readDateItemPage(affairPage, affair).ok());
    EXPECT_EQ(affair.type, 1);
    EXPECT_EQ(affair.frequence, ImportantDayItem::Frequency::EveryWeek) << "the configured default";
    EXPECT_EQ(affair.time, DateTimeValue(2003, 1, 8));
    EXPECT_EQ(affair.alertTime, DateTimeValue(2003, 1, 8));

    // The alert time follows a changed date when it was the date, and stays when it was set apart.
    InputPage page;
    appendDateItemLines(page, affair);
    setCell(page, "日期：", "2003年1月15日");
    ASSERT_TRUE(readDateItemPage(page, affair).ok());
    EXPECT_EQ(affair.alertTime, DateTimeValue(2003, 1, 15));
    EXPECT_EQ(affair.type, 1);
    affair.alertTime = DateTimeValue(2003, 1, 1);
    setCell(page, "日期：", "2003年1月22日");
    ASSERT_TRUE(readDateItemPage(page, affair).ok());
    EXPECT_EQ(affair.alertTime, DateTimeValue(2003, 1, 1));

    // A stored type of no known meaning stays while the page keeps the item's role.
    ImportantDayItem odd;
    odd.description = "旧";
    odd.type = 5;
    odd.time = DateTimeValue(2003, 1, 1);
    InputPage oddPage;
    appendDateItemLines(oddPage, odd);
    ASSERT_TRUE(readDateItemPage(oddPage, odd).ok());
    EXPECT_EQ(odd.type, 5);
}

// A refused page changes nothing: the message names the first fault, the record stays as it was.
TEST(EntryEditRulesTest, RefusedPagesLeaveTheRecordAlone)
{
    struct Case {
        const char* name;
        const char* page;
        std::vector<std::pair<std::string, std::string>> cells;
        std::string message;
    };
    const std::string notExist = CCalendarException::kNotExistText;
    const std::vector<Case> cases = {
        {"empty contact name", "个人通讯录", {{"姓名：", ""}}, "没输入联系人姓名!"},
        {"blank contact name", "个人通讯录", {{"姓名：", "   "}}, "没输入联系人姓名!"},
        {"bad anniversary", "个人通讯录", {{"姓名：", "新名"}, {"生日：", "2003年2月30日"}}, notExist},
        {"empty organization name", "组织通讯录", {{"名称：", ""}, {"总机：", "110"}}, "没输入组织名称!"},
        {"empty date description", "自定义日期", {{"日期：", "2003年1月1日"}}, "没输入日期描述!"},
        {"empty affair description", "例行事务", {{"日期：", "2003年1月1日"}}, "没输入事务描述!"},
        {"no date", "自定义日期", {{"日期描述：", "新"}}, "没输入日期!"},
        {"1800", "自定义日期", {{"日期描述：", "新"}, {"日期：", "1800年1月1日"}}, CCalendarException::kRangeText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputPage page = configuredPage(c.page);
        for (const auto& [caption, text] : c.cells)
            setCell(page, caption, text);
        PageReading reading;
        std::string before;
        std::string after;
        if (std::string(c.page) == "个人通讯录") {
            ContactEntry contact;
            contact.name = "原名";
            before = contact.WriteText();
            reading = readContactPage(page, contact);
            after = contact.WriteText();
        } else if (std::string(c.page) == "组织通讯录") {
            OrganizationEntry organization;
            before = organization.WriteText();
            reading = readOrganizationPage(page, organization);
            after = organization.WriteText();
        } else {
            ImportantDayItem item;
            before = item.WriteText();
            reading = readDateItemPage(page, item);
            after = item.WriteText();
        }
        EXPECT_FALSE(reading.ok());
        EXPECT_EQ(reading.message, c.message);
        EXPECT_EQ(after, before);
    }
}

}  // namespace vez
