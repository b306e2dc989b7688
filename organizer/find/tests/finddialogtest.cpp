#include "organizer/find/finddialog.h"

#include "datalib/contactentry.h"
#include "datalib/datastore.h"
#include "datalib/importantdayitem.h"
#include "datalib/organizationentry.h"
#include "datalib/personaldocument.h"
#include "datalib/plantree.h"
#include "organizer/addressbook/entryeditor.h"
#include "organizer/addressbook/entryeditrules.h"
#include "organizer/planner/todoeditor.h"
#include "platform/core/fakeclock.h"
#include "platform/core/gbktext.h"
#include "platform/gui/qttext.h"
#include "platform/gui/resourcebundle.h"
#include "testsupport/recordedmessages.h"
#include "testsupport/testapplication.h"
#include "widgets/dropdownfield.h"
#include "widgets/inputpaperview.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vez {

namespace {

constexpr char kRecordGone[] = "该条目已被删除，已从结果中移去。";

// The captions of a page's lines, in order.
std::vector<std::string> captionsOf(const InputPaperView& page)
{
    std::vector<std::string> captions;
    for (const InputItem& item : page.items())
        captions.push_back(item.caption);
    return captions;
}

std::size_t lineOf(const InputPaperView& page, const std::string& caption)
{
    const auto& items = page.items();
    for (std::size_t line = 0; line < items.size(); ++line) {
        if (items[line].caption == caption)
            return line;
    }
    return items.size();
}

// The entries a list cell offers, split at its line breaks.
std::vector<std::string> entriesOf(const std::string& items)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (std::size_t end = items.find('\n'); end != std::string::npos; end = items.find('\n', start)) {
        entries.push_back(items.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

struct Row {
    std::string entry, category, index;
    bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << "{" << vez::utf8FromGbk(row.entry) << " | " << vez::utf8FromGbk(row.category) << " | " << row.index
               << "}";
}

std::vector<Row> rowsOf(const QTreeWidget& list)
{
    std::vector<Row> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        rows.push_back({vez::fromQt(item->text(0)), vez::fromQt(item->text(1)), vez::fromQt(item->text(2))});
    }
    return rows;
}

bool centred(const QTreeWidgetItem* item, int column)
{
    return item->data(column, Qt::TextAlignmentRole).value<Qt::Alignment>().testFlag(Qt::AlignHCenter);
}

QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The visible top-level windows of one class.
template <typename T>
std::vector<T*> openWindows()
{
    std::vector<T*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<T*>(widget); window && window->isVisible())
            windows.push_back(window);
    }
    return windows;
}

// A fresh store with the shipped form configuration and resource bundle, a clock in 2004, and a document with
// one record of each kind that contains "abc".
class FindDialogTest : public testing::Test, public WithTestApplication {
protected:
    FindDialogTest()
    {
        vez::LocalClock::install(&clock_);
        DataStore::deleteInstance();
        std::ifstream in(VEZ_SOURCE_DIR "/resources/xmlConfig.xml", std::ios::binary);
        const std::string config{std::istreambuf_iterator<char>(in), {}};
        configLoaded_ = DataStore::Instance().LoadConfig(vez::gbkFromUtf8(config));
        bundleRegistered_ = vez::registerResourceBundle(bundle_);

        PlanTree& plan = document().plan;
        PlanNode* year = plan.AddYear(2004);
        year->todos.appendNew()->title = "other";
        planItem_ = year->todos.appendNew();
        planItem_->title = "abc meeting";
        planItem_->detail = "room 3";
        contact_ = document().addressBook.contacts.appendNew();
        contact_->name = "abc先生";
        organization_ = document().addressBook.organizations.appendNew();
        organization_->name = "abc银行";
        date_ = document().importantDays.appendNew();
        date_->description = "abc日";
        date_->time = DateTimeValue(2004, 5, 1);
    }
    ~FindDialogTest() override
    {
        for (ToDoEditor* editor : openWindows<ToDoEditor>())
            delete editor;
        dialog_.reset();
        vez::unregisterResourceBundle(bundle_);
        DataStore::deleteInstance();
        vez::LocalClock::install(nullptr);
    }

    static PersonalDocument& document() { return DataStore::Instance().document; }

    FindDialog& open(EntryOwner* owner = nullptr)
    {
        dialog_ = std::make_unique<FindDialog>(document(), nullptr, owner);
        return *dialog_;
    }

    // Types the criteria and runs "开始查找".
    void searchFor(const std::vector<std::pair<const char*, std::vector<std::string>>>& criteria)
    {
        for (const auto& [caption, cells] : criteria) {
            for (std::size_t cell = 0; cell < cells.size(); ++cell)
                dialog_->page()->SetCellText(caption, cell, cells[cell]);
        }
        QTest::mouseClick(dialog_->searchButton(), Qt::LeftButton);
    }

    void select(int row)
    {
        QTreeWidget* list = dialog_->results();
        list->setCurrentItem(list->topLevelItem(row));
    }

    vez::FakeClock clock_{2004, 6, 1, 10, 0, 0};
    const std::string bundle_ = vez::resourceBundlePath(VEZ_BIN_DIR);
    bool configLoaded_ = false;
    bool bundleRegistered_ = false;
    ToDoItem* planItem_ = nullptr;
    ContactEntry* contact_ = nullptr;
    OrganizationEntry* organization_ = nullptr;
    ImportantDayItem* date_ = nullptr;
    RecordedMessages messages_;
    std::unique_ptr<FindDialog> dialog_;
};

using Texts = std::vector<std::string>;

TEST_F(FindDialogTest, OpensOnTheTextPageWithTheTypeFieldAndTheResultColumns)
{
    ASSERT_TRUE(configLoaded_);
    FindDialog& dialog = open();
    EXPECT_EQ(vez::fromQt(dialog.windowTitle()), "查找");
    EXPECT_EQ(dialog.searchType(), "文本");
    EXPECT_EQ(dialog.typeField()->kind(), DropDownField::List);
    EXPECT_EQ(dialog.typeField()->listItems(), "文本\n公历日期\n农历日期\n");
    EXPECT_EQ(dialog.typeField()->listColumnCount(), 1);
    EXPECT_EQ(captionsOf(*dialog.page()), Texts{"查找目标："});

    const QTreeWidget& list = *dialog.results();
    ASSERT_EQ(list.columnCount(), 3);
    const int widths[] = {200, 200, 100};
    const char* const titles[] = {"条目", "类别", "序号"};
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(vez::fromQt(list.headerItem()->text(column)), titles[column]);
        EXPECT_EQ(list.columnWidth(column), widths[column]);
        EXPECT_TRUE(centred(list.headerItem(), column));
    }
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list.font().weight(), QFont::Normal);
}

TEST_F(FindDialogTest, ChoosingATypeRebuildsThePageAndEmptiesTheList)
{
    FindDialog& dialog = open();
    searchFor({{"查找目标：", {"abc"}}});
    ASSERT_GT(dialog.results()->topLevelItemCount(), 0);

    const struct Case {
        const char* type;
        Texts captions;
    } cases[] = {
        {"农历日期", {"数字日期：", "干支日期：", "特殊日期：", "起始年：", "截止年："}},
        {"公历日期", {"特殊日期：", "起始年：", "截止年："}},
        {"文本", {"查找目标："}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // As a choice from the field's list reports it.
        dialog.typeField()->setText(c.type);
        emit dialog.typeField()->listChoiceMade();
        EXPECT_EQ(dialog.searchType(), c.type);
        EXPECT_EQ(captionsOf(*dialog.page()), c.captions);
        EXPECT_EQ(dialog.results()->topLevelItemCount(), 0);
        // A page typed on is rebuilt empty.
        dialog.page()->SetCellText(c.captions.front(), 0, "typed");
        dialog.setSearchType(c.type);
        EXPECT_EQ(dialog.page()->CellText(c.captions.front(), 0), "");
    }
}

TEST_F(FindDialogTest, ListCellsOfferTheCalendarsYearsMonthsDaysCyclesAndSpecialDays)
{
    FindDialog& dialog = open();
    const struct Case {
        const char* type;
        const char* caption;
        std::size_t cell;
        std::size_t count;
        const char* first;
        const char* last;
        int rows;
    } cases[] = {
        // The years the calendar covers, not 1900-2049.
        {"农历日期", "起始年：", 0, 150, "1901年", "2050年", 3},
        {"农历日期", "截止年：", 0, 150, "1901年", "2050年", 3},
        {"公历日期", "起始年：", 0, 150, "1901年", "2050年", 3},
        {"农历日期", "数字日期：", 0, 150, "1901年", "2050年", 3},
        // Each month and then its leap month.
        {"农历日期", "数字日期：", 1, 24, "1月", "闰12月", 2},
        {"农历日期", "数字日期：", 2, 30, "1日", "30日", 3},
        {"农历日期", "干支日期：", 0, 60, "甲子年", "癸亥年", 3},
        {"农历日期", "干支日期：", 1, 60, "甲子月", "癸亥月", 3},
        {"农历日期", "干支日期：", 2, 60, "甲子日", "癸亥日", 3},
        // The solar terms on the lunar page, the festivals on the Gregorian one.
        {"农历日期", "特殊日期：", 0, 24, "小寒", "冬至", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << vez::utf8FromGbk(c.caption) << " " << c.cell);
        dialog.setSearchType(c.type);
        const std::size_t line = lineOf(*dialog.page(), c.caption);
        ASSERT_TRUE(dialog.page()->editCell(line, c.cell));
        const Texts entries = entriesOf(dialog.page()->editorChoices().items);
        ASSERT_EQ(entries.size(), c.count);
        EXPECT_EQ(entries.front(), c.first);
        EXPECT_EQ(entries.back(), c.last);
        EXPECT_EQ(dialog.page()->editorChoices().columns, c.rows);
    }
    dialog.setSearchType("公历日期");
    ASSERT_TRUE(dialog.page()->editCell(lineOf(*dialog.page(), "特殊日期："), 0));
    const Texts festivals = entriesOf(dialog.page()->editorChoices().items);
    EXPECT_NE(std::find(festivals.begin(), festivals.end(), "母亲节"), festivals.end());
    EXPECT_NE(std::find(festivals.begin(), festivals.end(), "中秋节"), festivals.end());
    EXPECT_EQ(std::find(festivals.begin(), festivals.end(), "冬至"), festivals.end());
    EXPECT_EQ(dialog.page()->editorChoices().columns, 1);
}

TEST_F(FindDialogTest, TextSearchListsEachKindWithItsCategoryIndexAndIcon)
{
    ASSERT_TRUE(bundleRegistered_);
    FindDialog& dialog = open();
    searchFor({{"查找目标：", {"abc"}}});
    EXPECT_EQ(rowsOf(*dialog.results()), (std::vector<Row>{
                                             {"abc meeting", "年计划 - 2004年", "1"},
                                             {"abc先生", "个人通讯录", ""},
                                             {"abc银行", "组织通讯录", ""},
                                             {"abc日", "自定义日期", ""},
                                         }));
    const char* const icons[] = {"IconLVPlan", "IconPerson", "IconAddress", "IconLVDay"};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(icons[row]);
        const QTreeWidgetItem* item = dialog.results()->topLevelItem(row);
        EXPECT_EQ(iconImage(item->icon(0)), iconImage(vez::iconByName(icons[row])));
        EXPECT_TRUE(centred(item, 1));
    }

    // A new search replaces the rows; a query found nowhere leaves the list empty.
    searchFor({{"查找目标：", {"zzz"}}});
    EXPECT_EQ(dialog.results()->topLevelItemCount(), 0);
}

TEST_F(FindDialogTest, CalendarSearchesListDatesWithTheDateIconAndOpenNothing)
{
    FindDialog& dialog = open();
    dialog.setSearchType("公历日期");
    searchFor({{"特殊日期：", {"母亲节"}}, {"起始年：", {"2003年"}}, {"截止年：", {"2005年"}}});
    EXPECT_EQ(rowsOf(*dialog.results()), (std::vector<Row>{
                                             {"2003年5月11日", "", ""},
                                             {"2004年5月9日", "", ""},
                                             {"2005年5月8日", "", ""},
                                         }));
    if (bundleRegistered_) {
        EXPECT_EQ(iconImage(dialog.results()->topLevelItem(0)->icon(0)), iconImage(vez::iconByName("IconLVCalendar")));
    }

    // A traditional festival by Gregorian year: the 除夕 that falls in 2025 is the eve of lunar 2025.
    searchFor({{"特殊日期：", {"除夕"}}, {"起始年：", {"2025年"}}, {"截止年：", {"2026年"}}});
    EXPECT_EQ(rowsOf(*dialog.results()), (std::vector<Row>{{"2025年1月28日", "", ""}, {"2026年2月16日", "", ""}}));

    // Empty range years are the clock's year: lunar day 15 of every month of 2004, its leap second month too.
    dialog.setSearchType("农历日期");
    searchFor({{"数字日期：", {"", "", "15日"}}});
    EXPECT_EQ(dialog.results()->topLevelItemCount(), 13);

    // An end year past the calendar's last is clamped, not searched for ever.
    searchFor(
        {{"数字日期：", {"", "", ""}}, {"特殊日期：", {"冬至"}}, {"起始年：", {"2049年"}}, {"截止年：", {"99999999"}}});
    EXPECT_EQ(dialog.results()->topLevelItemCount(), 2);

    select(0);
    dialog.openSelected();
    EXPECT_TRUE(openWindows<ToDoEditor>().empty());
    EXPECT_TRUE(openWindows<EntryEditor>().empty());
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_EQ(dialog.results()->topLevelItemCount(), 2);
}

TEST_F(FindDialogTest, DoubleClickOnAPlanItemOpensAToDoEditorOnThatItem)
{
    FindDialog& dialog = open();
    QSignalSpy opened(&dialog, &FindDialog::toDoEditorOpened);
    dialog.show();
    searchFor({{"查找目标：", {"abc meeting"}}});
    ASSERT_EQ(dialog.results()->topLevelItemCount(), 1);

    // Another item went in front of it since the search: the editor still edits the item itself.
    OwnedList<ToDoItem>& list = document().plan.FindNode(2004, 0, 0)->todos;
    list.insert(list.begin(), std::make_unique<ToDoItem>());
    QTreeWidget* results = dialog.results();
    const QRect row = results->visualItemRect(results->topLevelItem(0));
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, row.center());

    const std::vector<ToDoEditor*> editors = openWindows<ToDoEditor>();
    ASSERT_EQ(editors.size(), 1u);
    ToDoEditor* editor = editors.front();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(editor->entry(), planItem_);
    EXPECT_EQ(editor->documentList(), &list);
    EXPECT_EQ(vez::fromQt(editor->windowTitle()), "年计划 - 2004年");
    EXPECT_EQ(editor->page()->CellText("主题：", 0), "abc meeting");
    EXPECT_FALSE(editor->isModal());

    // Its save reports through the editor's own change report, which the main window hears.
    QSignalSpy changed(editor, &ToDoEditor::dataChanged);
    editor->page()->SetCellText("主题：", 0, "abc meeting moved");
    ASSERT_TRUE(editor->save());
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(planItem_->title, "abc meeting moved");
    EXPECT_EQ(list.size(), 3u) << "the item was edited in place, not added";
}

TEST_F(FindDialogTest, ContactOrganizationAndDateRowsOpenTheEntryEditorOnTheirRecord)
{
    FindDialog& dialog = open();
    QSignalSpy changed(&dialog, &FindDialog::dataChanged);
    searchFor({{"查找目标：", {"abc"}}});
    const struct Case {
        int row;
        MarkupRecord* record;
        EntryKind kind;
    } cases[] = {
        {1, contact_, EntryKind::Contact},
        {2, organization_, EntryKind::Organization},
        {3, date_, EntryKind::ImportantDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        MarkupRecord* edited = nullptr;
        EntryKind kind = EntryKind::RoutineAffair;
        QTimer::singleShot(0, [&] {
            const std::vector<EntryEditor*> editors = openWindows<EntryEditor>();
            if (editors.size() != 1)
                return;
            edited = editors.front()->record();
            kind = editors.front()->kind();
            editors.front()->buttons().run("退出");
        });
        select(c.row);
        dialog.openSelected();
        EXPECT_EQ(edited, c.record);
        EXPECT_EQ(kind, c.kind);
    }
    EXPECT_EQ(changed.size(), 0) << "leaving the editor saves nothing";

    // A saved edit goes into the record itself in the document and reports once.
    QTimer::singleShot(0, [&] {
        const std::vector<EntryEditor*> editors = openWindows<EntryEditor>();
        if (editors.size() != 1)
            return;
        editors.front()->page()->SetCellText(kCategoryCaption, 0, "朋友");
        editors.front()->saveAndQuit();
    });
    select(1);
    dialog.openSelected();
    EXPECT_EQ(contact_->type.rfind("朋友", 0), 0u) << "the first category is the one typed";
    EXPECT_EQ(document().addressBook.contacts.size(), 1u);
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(FindDialogTest, ARowWhoseRecordWasDeletedSaysSoAndLeavesTheList)
{
    FindDialog& dialog = open();
    searchFor({{"查找目标：", {"abc"}}});
    ASSERT_EQ(dialog.results()->topLevelItemCount(), 4);

    const struct Case {
        const char* what;
        const char* entry;
        std::function<void()> remove;
    } cases[] = {
        {"a contact deleted in the address book", "abc先生", [] { document().addressBook.contacts.clear(); }},
        {"a plan item deleted by its editor", "abc meeting",
         [] { document().plan.FindNode(2004, 0, 0)->todos.pop_back(); }},
        {"a custom date deleted in the dates book", "abc日", [] { document().importantDays.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages_.texts.clear();
        c.remove();
        const int before = dialog.results()->topLevelItemCount();
        int row = 0;
        while (vez::fromQt(dialog.results()->topLevelItem(row)->text(0)) != c.entry)
            ++row;
        select(row);
        dialog.openSelected();
        EXPECT_EQ(messages_.texts, Texts{kRecordGone});
        EXPECT_EQ(dialog.results()->topLevelItemCount(), before - 1);
        EXPECT_TRUE(openWindows<ToDoEditor>().empty());
        EXPECT_TRUE(openWindows<EntryEditor>().empty());
    }
    EXPECT_EQ(vez::fromQt(dialog.results()->topLevelItem(0)->text(0)), "abc银行");

    // Nothing selected: nothing happens.
    dialog.results()->clearSelection();
    messages_.texts.clear();
    dialog.openSelected();
    EXPECT_TRUE(messages_.texts.empty());
}

}  // namespace

}  // namespace vez
