#include "organizer/addressbook/entryeditor.h"

#include "calendar/calendarexception.h"
#include "datalib/contactentry.h"
#include "datalib/datastore.h"
#include "datalib/markupnode.h"
#include "datalib/organizationentry.h"
#include "datalib/personaldocument.h"
#include "organizer/addressbook/entryowner.h"
#include "platform/core/gbktext.h"
#include "platform/gui/qttext.h"
#include "testsupport/recordedmessages.h"
#include "testsupport/testapplication.h"
#include "widgets/dropdownfield.h"
#include "widgets/inputpaperview.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vez {

namespace {

constexpr char kContactExists[] = "已经有一个联系人与新添的名字一样，仍然要添加吗！";
constexpr char kContactRenamed[] = "不存在一个联系人与正在修改的人名一样，要添加吗！";
constexpr char kDeletedQuestion[] = "这个条目已被删除，要把页面上的内容作为新条目添加吗？";

// The book panel as the editor sees it, over the store's real document: records are appended to the document's
// lists, the "trees" are the document's lists (the dates split by type, as the dates panel shows them), and
// every call the editor makes is counted.
class BookOwner : public EntryOwner {
public:
    void addContact(std::unique_ptr<ContactEntry> record) override
    {
        selected = record.get();
        document().addressBook.contacts.push_back(std::move(record));
    }
    void addOrganization(std::unique_ptr<OrganizationEntry> record) override
    {
        selected = record.get();
        document().addressBook.organizations.push_back(std::move(record));
    }
    void addDateItem(std::unique_ptr<ImportantDayItem> record) override
    {
        selected = record.get();
        document().importantDays.push_back(std::move(record));
    }
    MarkupRecord* previousRecord(const MarkupRecord* current) override { return neighbour(current, -1); }
    MarkupRecord* nextRecord(const MarkupRecord* current) override { return neighbour(current, 1); }
    void refresh() override { ++refreshes; }
    ContactEntry* contactNamed(const std::string& name) override { return document().addressBook.findContact(name); }
    OrganizationEntry* organizationNamed(const std::string& name) override
    {
        return document().addressBook.findOrganization(name);
    }
    ImportantDayItem* dateItemDescribed(const std::string& description) override
    {
        return document().findImportantDay(description);
    }
    bool holds(const MarkupRecord* record) const override
    {
        const auto in = [&](const auto& list) {
            return std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.get() == record; });
        };
        return in(document().addressBook.contacts) || in(document().addressBook.organizations)
               || in(document().importantDays);
    }
    void reportChange() override { ++reports; }

    int reports = 0;
    int refreshes = 0;
    const MarkupRecord* selected = nullptr;

private:
    // The record beside `current` in the tree that holds it.
    MarkupRecord* neighbour(const MarkupRecord* current, int direction)
    {
        std::vector<MarkupRecord*> tree;
        const auto collect = [&](const auto& list, auto keep) {
            std::vector<MarkupRecord*> records;
            for (const auto& item : list) {
                if (keep(*item))
                    records.push_back(item.get());
            }
            return records;
        };
        const auto all = [](const auto&) { return true; };
        for (auto candidate :
             {collect(document().addressBook.contacts, all), collect(document().addressBook.organizations, all),
              collect(document().importantDays, [](const ImportantDayItem& i) { return i.type == 1; }),
              collect(document().importantDays, [](const ImportantDayItem& i) { return i.type != 1; })}) {
            if (std::find(candidate.begin(), candidate.end(), current) != candidate.end())
                tree = candidate;
        }
        const auto at = std::find(tree.begin(), tree.end(), current);
        if (at == tree.end())
            return nullptr;
        const auto index = (at - tree.begin()) + direction;
        if (index < 0 || index >= static_cast<long>(tree.size()))
            return nullptr;
        selected = tree[static_cast<std::size_t>(index)];
        return tree[static_cast<std::size_t>(index)];
    }

    // The store's document, whichever instance the test made.
    static PersonalDocument& document() { return DataStore::Instance().document; }
};

// A fresh store with the shipped form configuration; the editors work on its document through a BookOwner.
class EntryEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        DataStore::deleteInstance();
        std::ifstream in(VEZ_SOURCE_DIR "/resources/xmlConfig.xml", std::ios::binary);
        const std::string config{std::istreambuf_iterator<char>(in), {}};
        ASSERT_TRUE(DataStore::Instance().LoadConfig(vez::gbkFromUtf8(config)));
    }
    void TearDown() override { DataStore::deleteInstance(); }

    PersonalDocument& document() { return DataStore::Instance().document; }
    OwnedList<ContactEntry>& contacts() { return document().addressBook.contacts; }

    std::unique_ptr<EntryEditor> open(EntryKind kind, MarkupRecord* record = nullptr)
    {
        auto editor = std::make_unique<EntryEditor>(kind, record, owner_);
        editor->show();
        return editor;
    }

    static std::vector<std::string> captions(EntryEditor& editor)
    {
        std::vector<std::string> result;
        for (int i = 0; i < editor.buttons().count(); ++i)
            result.push_back(editor.buttons().at(i).caption());
        return result;
    }

    // Presses and releases the mouse over the button with this caption.
    static void click(EntryEditor& editor, const std::string& caption)
    {
        for (int i = 0; i < editor.buttons().count(); ++i) {
            if (editor.buttons().at(i).caption() == caption) {
                const QPoint centre = editor.buttons().at(i).rect().center();
                QTest::mouseMove(&editor, centre);
                QTest::mouseClick(&editor, Qt::LeftButton, {}, centre);
                return;
            }
        }
        ADD_FAILURE() << "no button " << caption;
    }

    static void set(EntryEditor& editor, const std::string& caption, const std::string& text, std::size_t cell = 0)
    {
        editor.page()->SetCellText(caption, cell, text);
    }
    static std::string cell(EntryEditor& editor, const std::string& caption, std::size_t i = 0)
    {
        return editor.page()->CellText(caption, i);
    }

    ContactEntry* addContact(const char* name, const char* memo = "")
    {
        auto contact = std::make_unique<ContactEntry>();
        contact->name = name;
        contact->memo = memo;
        contacts().push_back(std::move(contact));
        return contacts().back().get();
    }

    ImportantDayItem* addDate(const char* description, int type, DateTimeValue time,
                              ImportantDayItem::Frequency frequency = ImportantDayItem::Frequency::EveryYear)
    {
        auto item = std::make_unique<ImportantDayItem>();
        item->description = description;
        item->type = type;
        item->time = time;
        item->alertTime = time;
        item->frequence = frequency;
        document().importantDays.push_back(std::move(item));
        return document().importantDays.back().get();
    }

    BookOwner owner_;
};

std::string goldenPath(const std::string& name)
{
    return std::string(VEZ_SOURCE_DIR) + "/organizer/addressbook/tests/golden/" + name;
}

// The exact text against tests/golden/NAME; a difference leaves the text beside the test program as
// NAME.actual, to be reviewed and copied over the golden file.
void expectGolden(const std::string& name, const std::string& actual)
{
    std::ifstream in(goldenPath(name), std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(expected.empty()) << goldenPath(name);
    if (actual != expected) {
        std::ofstream(name + ".actual", std::ios::binary) << actual;
        ADD_FAILURE() << name << " differs; the written text is in " << name << ".actual";
    }
}

// The document's text read back as the data file is read.
std::string throughDataFile(const PersonalDocument& document)
{
    MarkupNode root;
    EXPECT_TRUE(root.Parse(document.WriteText(), "PersonalInfo"));
    PersonalDocument read;
    EXPECT_TRUE(read.ReadNode(root, "PersonalInfo"));
    return read.WriteText();
}

}  // namespace

TEST_F(EntryEditorTest, CaptionsAndButtonsByKindAndMode)
{
    struct Case {
        EntryKind kind;
        const char* caption;
        const char* firstLine;
    };
    const std::vector<Case> cases = {
        {EntryKind::Contact, "添加 个人通讯录", "姓名："},
        {EntryKind::Organization, "添加 组织通讯录", "名称："},
        {EntryKind::ImportantDate, "添加 自定义日期", "日期描述："},
        {EntryKind::RoutineAffair, "添加 例行事务", "事务描述："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        auto editor = open(c.kind);
        EXPECT_EQ(vez::fromQt(editor->windowTitle()), c.caption);
        ASSERT_FALSE(editor->page()->items().empty());
        EXPECT_EQ(editor->page()->items().front().caption, c.firstLine);
        EXPECT_EQ(captions(*editor), (std::vector<std::string>{"退出", "存盘并新建", "存盘并退出"}));
    }

    // Both date kinds edit an important day; its type decides the page and the caption.
    ImportantDayItem* affair = addDate("周会", 1, {2003, 1, 8}, ImportantDayItem::Frequency::EveryWeek);
    auto editor = open(EntryKind::ImportantDate, affair);
    EXPECT_EQ(vez::fromQt(editor->windowTitle()), "编辑 例行事务");
    EXPECT_EQ(editor->kind(), EntryKind::RoutineAffair);
    EXPECT_EQ(cell(*editor, "事务描述："), "周会");
    EXPECT_EQ(cell(*editor, "日期："), "2003年1月8日 (星期3)");
    EXPECT_EQ(captions(*editor), (std::vector<std::string>{"退出", "上一条", "下一条", "存盘并新建", "存盘并退出"}));

    // The record decides the kind; typing goes into its name at once.
    ContactEntry* contact = addContact("张三");
    auto mismatched = open(EntryKind::Organization, contact);
    EXPECT_EQ(vez::fromQt(mismatched->windowTitle()), "编辑 个人通讯录");
    EXPECT_EQ(mismatched->kind(), EntryKind::Contact);
    const std::optional<InputPage::CellPos> edited = mismatched->page()->editedCell();
    ASSERT_TRUE(edited.has_value());
    EXPECT_EQ(edited->line, 0u);
}

TEST_F(EntryEditorTest, ListCellsOfferCategoriesAndRecurrences)
{
    struct Case {
        EntryKind kind;
        const char* caption;
        std::string choices;
    };
    const std::vector<Case> cases = {
        {EntryKind::Contact, "类别：", DataStore::Instance().ComboValuesText("联系人类别")},
        {EntryKind::Organization, "类别：", DataStore::Instance().ComboValuesText("联系组织类别")},
        {EntryKind::ImportantDate, "周期：", "一次\n每年\n每年(农历)\n每月\n每周\n"},
        {EntryKind::RoutineAffair, "周期：", "一次\n每年\n每年(农历)\n每月\n每周\n"},
    };
    for (const Case& c : cases) {
        auto editor = open(c.kind);
        const auto& items = editor->page()->items();
        const auto line =
            std::find_if(items.begin(), items.end(), [&](const InputItem& i) { return i.caption == c.caption; });
        ASSERT_NE(line, items.end());
        ASSERT_TRUE(editor->page()->editCell(static_cast<std::size_t>(line - items.begin()), 0));
        EXPECT_FALSE(c.choices.empty());
        EXPECT_EQ(editor->page()->editor()->listItems(), c.choices);
    }
}

// The four kinds added through their configured pages, as a user fills them, written as the data file
// holds them; and each record, edited and saved untouched, written again byte for byte.
TEST_F(EntryEditorTest, PagesBecomeTheDataFileText)
{
    RecordedMessages messages;
    {
        auto editor = open(EntryKind::Contact);
        set(*editor, "姓名：", "张三");
        set(*editor, "类别：", "朋友", 0);
        set(*editor, "类别：", "同学", 1);
        set(*editor, "家庭电话：", "010-66668888");
        set(*editor, "手机：", "13900001111");
        set(*editor, "E_Mail：", "zhang@example.com");
        set(*editor, "家庭地址：", "北京<东城>");
        set(*editor, "职业：", "教师");
        set(*editor, "学历：", "本科");
        set(*editor, "生日：", "1975年3月8日");
        // A group line's "添加" inserts an entry of the user's naming under it.
        const auto& items = editor->page()->items();
        const auto group =
            std::find_if(items.begin(), items.end(), [](const InputItem& i) { return i.caption == "纪念日："; });
        editor->page()->insertAddedLine(static_cast<std::size_t>(group - items.begin()), "结婚纪念日", "2000年10月1日");
        click(*editor, "存盘并新建");
        EXPECT_TRUE(editor->isAddMode());
        EXPECT_EQ(cell(*editor, "姓名："), "") << "a fresh page";
    }
    {
        auto editor = open(EntryKind::Organization);
        set(*editor, "名称：", "星光科技公司");
        set(*editor, "类别：", "企业", 0);
        set(*editor, "总机：", "010-12345678");
        set(*editor, "主页：", "www.example.com");
        set(*editor, "总部地址：", "上海");
        click(*editor, "存盘并退出");
        EXPECT_EQ(editor->result(), QDialog::Accepted);
    }
    {
        auto editor = open(EntryKind::ImportantDate);
        set(*editor, "日期描述：", "公司成立日");
        set(*editor, "日期：", "2003年1月12日");
        set(*editor, "周期：", "一次");
        click(*editor, "存盘并退出");
    }
    {
        auto editor = open(EntryKind::RoutineAffair);
        set(*editor, "事务描述：", "周会");
        set(*editor, "日期：", "2003年1月8日");
        click(*editor, "存盘并退出");
    }
    EXPECT_TRUE(messages.texts.empty()) << vez::utf8FromGbk(messages.texts.empty() ? "" : messages.texts[0]);
    EXPECT_EQ(owner_.reports, 4);
    const std::string text = document().WriteText();
    expectGolden("entry-pages.txt", text);
    EXPECT_EQ(throughDataFile(document()), text);

    // Each record on its edit page, saved as shown: the same bytes.
    const std::vector<MarkupRecord*> records = {contacts()[0].get(), document().addressBook.organizations[0].get(),
                                                document().importantDays[0].get(), document().importantDays[1].get()};
    const std::vector<EntryKind> kinds = {EntryKind::Contact, EntryKind::Organization, EntryKind::ImportantDate,
                                          EntryKind::ImportantDate};
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto editor = open(kinds[i], records[i]);
        click(*editor, "存盘并退出");
    }
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(owner_.refreshes, 4);
    EXPECT_EQ(owner_.reports, 8);
    EXPECT_EQ(document().WriteText(), text);
}

TEST_F(EntryEditorTest, EditKeepsWhatThePageDoesNotShow)
{
    RecordedMessages messages;
    ContactEntry* contact = addContact("李四", "备忘：欠他一顿饭");
    contact->education = "博士";
    contact->personalInfo.entries.push_back(std::make_unique<TagValue>("职业", "医生"));
    ImportantDayItem* once = addDate("婚礼", 0, {2003, 5, 1}, ImportantDayItem::Frequency::Once);

    auto editor = open(EntryKind::Contact, contact);
    EXPECT_EQ(cell(*editor, "职业："), "医生");
    set(*editor, "手机：", "139");
    click(*editor, "存盘并退出");
    EXPECT_EQ(contact->memo, "备忘：欠他一顿饭");
    EXPECT_EQ(contact->education, "博士");
    ASSERT_EQ(contact->personalInfo.entries.size(), 1u);
    EXPECT_EQ(contact->personalInfo.entries[0]->value, "医生");
    ASSERT_EQ(contact->mobileDevices.entries.size(), 1u);

    auto dateEditor = open(EntryKind::ImportantDate, once);
    EXPECT_EQ(cell(*dateEditor, "周期："), "一次");
    set(*dateEditor, "日期描述：", "婚礼");
    click(*dateEditor, "存盘并退出");
    EXPECT_EQ(once->frequence, ImportantDayItem::Frequency::Once);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(owner_.reports, 2);
    EXPECT_EQ(contacts().size(), 1u);
    EXPECT_EQ(document().importantDays.size(), 1u);
}

TEST_F(EntryEditorTest, DuplicateNameAnsweredNoAddsNothingAndMovesOn)
{
    addContact("张三");
    RecordedMessages messages(MessageAnswer::No);
    auto editor = open(EntryKind::Contact);
    set(*editor, "姓名：", "张三");
    set(*editor, "手机：", "139");
    EXPECT_TRUE(editor->saveAndNew());
    EXPECT_EQ(messages.texts, (std::vector<std::string>{kContactExists}));
    EXPECT_EQ(contacts().size(), 1u);
    EXPECT_EQ(owner_.reports, 0) << "nothing changed, nothing to save";
    EXPECT_EQ(cell(*editor, "姓名："), "");
    EXPECT_EQ(cell(*editor, "手机："), "");
}

TEST_F(EntryEditorTest, RenamesAskBeforeAddingAndNeverMerge)
{
    struct Case {
        const char* name;
        const char* newName;
        MessageAnswer answer;
        const char* question;
        std::vector<std::string> names;  // afterwards
    };
    const std::vector<Case> cases = {
        {"new name, yes: a second entry", "王五", MessageAnswer::Yes, kContactRenamed, {"张三", "李四", "王五"}},
        {"new name, no: nothing", "王五", MessageAnswer::No, kContactRenamed, {"张三", "李四"}},
        {"another's name, no: nothing", "李四", MessageAnswer::No, kContactExists, {"张三", "李四"}},
        {"another's name, yes: a second of that name",
         "李四",
         MessageAnswer::Yes,
         kContactExists,
         {"张三", "李四", "李四"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contacts().clear();
        owner_.reports = 0;
        ContactEntry* zhang = addContact("张三", "老同学");
        ContactEntry* li = addContact("李四", "邻居");
        RecordedMessages messages(c.answer);
        auto editor = open(EntryKind::Contact, zhang);
        set(*editor, "姓名：", c.newName);
        EXPECT_TRUE(editor->saveAndQuit());
        EXPECT_EQ(messages.texts, (std::vector<std::string>{c.question}));
        std::vector<std::string> names;
        for (const auto& contact : contacts())
            names.push_back(contact->name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(zhang->name, "张三") << "the edited entry is never renamed onto another";
        EXPECT_EQ(zhang->memo, "老同学");
        EXPECT_EQ(li->memo, "邻居");
        EXPECT_EQ(owner_.reports, c.answer == MessageAnswer::Yes ? 1 : 0);
        if (c.answer == MessageAnswer::Yes) {
            EXPECT_EQ(contacts().back()->memo, "") << "a new entry of the page, not a copy of the old one";
        }
    }
}

TEST_F(EntryEditorTest, RefusedPagesStayOpenAndAddNothing)
{
    struct Case {
        EntryKind kind;
        const char* nameCaption;
        const char* name;
        const char* date;
        std::string message;
    };
    const std::vector<Case> cases = {
        {EntryKind::Contact, "姓名：", "", nullptr, "没输入联系人姓名!"},
        {EntryKind::Contact, "姓名：", " ", nullptr, "没输入联系人姓名!"},
        {EntryKind::Organization, "名称：", "", nullptr, "没输入组织名称!"},
        {EntryKind::ImportantDate, "日期描述：", "", "2003年1月1日", "没输入日期描述!"},
        {EntryKind::ImportantDate, "日期描述：", "纪念日", "2003年2月30日", CCalendarException::kNotExistText},
        {EntryKind::RoutineAffair, "事务描述：", "周会", "2003年", CCalendarException::kNotExistText},
        {EntryKind::RoutineAffair, "事务描述：", "周会", "1800年1月1日", CCalendarException::kRangeText},
    };
    const std::string before = document().WriteText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        RecordedMessages messages;
        auto editor = open(c.kind);
        set(*editor, c.nameCaption, c.name);
        if (c.date) {
            set(*editor, "日期：", c.date);
        }
        EXPECT_FALSE(editor->saveAndNew());
        EXPECT_FALSE(editor->saveAndQuit());
        EXPECT_EQ(messages.texts, (std::vector<std::string>{c.message, c.message}));
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(cell(*editor, c.nameCaption), c.name) << "the page is kept";
        if (c.date) {
            EXPECT_EQ(cell(*editor, "日期："), c.date);
        }
    }
    EXPECT_EQ(document().WriteText(), before);
    EXPECT_EQ(owner_.reports, 0);
}

TEST_F(EntryEditorTest, StepsStayInTheTreeThatHoldsTheRecord)
{
    addDate("国庆", 0, {2003, 10, 1});
    ImportantDayItem* first = addDate("周会", 1, {2003, 1, 6}, ImportantDayItem::Frequency::EveryWeek);
    addDate("春节", 0, {2003, 2, 1});
    ImportantDayItem* second = addDate("月报", 1, {2003, 1, 25}, ImportantDayItem::Frequency::EveryMonth);
    RecordedMessages messages;
    auto editor = open(EntryKind::ImportantDate, first);

    set(*editor, "事务描述：", "不会存下的改动");
    click(*editor, "下一条");
    EXPECT_EQ(editor->record(), second);
    EXPECT_EQ(cell(*editor, "事务描述："), "月报");
    EXPECT_EQ(cell(*editor, "周期："), "每月");
    EXPECT_EQ(editor->kind(), EntryKind::RoutineAffair);
    click(*editor, "下一条");
    EXPECT_EQ(editor->record(), second) << "the end of the tree";
    click(*editor, "上一条");
    EXPECT_EQ(editor->record(), first);
    EXPECT_EQ(cell(*editor, "事务描述："), "周会") << "stepping does not save";
    EXPECT_EQ(first->description, "周会");
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(owner_.reports, 0);

    // 存盘并新建 from a routine affair opens the routine affairs' add page.
    click(*editor, "存盘并新建");
    EXPECT_EQ(vez::fromQt(editor->windowTitle()), "添加 例行事务");
    EXPECT_EQ(captions(*editor), (std::vector<std::string>{"退出", "存盘并新建", "存盘并退出"}));
    EXPECT_EQ(owner_.reports, 1);
}

TEST_F(EntryEditorTest, AnEntryDeletedElsewhereIsNotTouched)
{
    addContact("甲");
    ContactEntry* edited = addContact("乙");
    auto editor = open(EntryKind::Contact, edited);
    set(*editor, "手机：", "139");
    contacts().pop_back();  // another window deletes it

    {
        RecordedMessages messages(MessageAnswer::No);
        click(*editor, "下一条");
        EXPECT_FALSE(editor->saveAndQuit());
        EXPECT_EQ(messages.texts, (std::vector<std::string>{"这个条目已被删除!", kDeletedQuestion}));
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(contacts().size(), 1u);
        EXPECT_EQ(owner_.reports, 0);
    }
    RecordedMessages messages(MessageAnswer::Yes);
    EXPECT_TRUE(editor->saveAndQuit());
    EXPECT_EQ(messages.texts, (std::vector<std::string>{kDeletedQuestion}));
    ASSERT_EQ(contacts().size(), 2u);
    EXPECT_EQ(contacts()[1]->name, "乙");
    ASSERT_EQ(contacts()[1]->mobileDevices.entries.size(), 1u);
    EXPECT_EQ(owner_.selected, contacts()[1].get());
    EXPECT_EQ(owner_.reports, 1);
}

TEST_F(EntryEditorTest, QuitSavesNothing)
{
    ContactEntry* contact = addContact("张三");
    auto editor = open(EntryKind::Contact, contact);
    set(*editor, "姓名：", "李四");
    click(*editor, "退出");
    EXPECT_EQ(editor->result(), QDialog::Rejected);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(contact->name, "张三");
    EXPECT_EQ(owner_.reports, 0);
}

}  // namespace vez
