#include "organizer/addressbook/bookpanel.h"

#include "datalib/contactentry.h"
#include "datalib/datastore.h"
#include "datalib/importantdayitem.h"
#include "datalib/organizationentry.h"
#include "datalib/personaldocument.h"
#include "organizer/addressbook/bookpanellayout.h"
#include "platform/gui/qttext.h"
#include "testsupport/recordedmessages.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"
#include "widgets/cgfxoutbarctrl.h"
#include "widgets/inputpaperview.h"

#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vez {

namespace {

constexpr int kFirst = 0;
constexpr int kSecond = 1;

ContactEntry* addContactTo(PersonalDocument& document, const char* name)
{
    ContactEntry* contact = document.addressBook.contacts.appendNew();
    contact->name = name;
    return contact;
}

OrganizationEntry* addOrganizationTo(PersonalDocument& document, const char* name)
{
    OrganizationEntry* organization = document.addressBook.organizations.appendNew();
    organization->name = name;
    return organization;
}

ImportantDayItem* addDayTo(PersonalDocument& document, const char* description, int type,
                           DateTimeValue time = DateTimeValue(2003, 1, 12))
{
    ImportantDayItem* item = document.importantDays.appendNew();
    item->description = description;
    item->type = type;
    item->time = time;
    return item;
}

std::unique_ptr<ContactEntry> newContact(const char* name)
{
    auto contact = std::make_unique<ContactEntry>();
    contact->name = name;
    return contact;
}

// The texts of a tree's items, in order.
std::vector<std::string> itemsOf(const QTreeWidget* tree)
{
    std::vector<std::string> texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.push_back(vez::fromQt(tree->topLevelItem(i)->text(0)));
    return texts;
}

std::string selectedText(const QTreeWidget* tree)
{
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    return selected.isEmpty() ? std::string() : vez::fromQt(selected.front()->text(0));
}

// The first cell of the detail page's line with this caption ("(no line)" when there is none).
std::string detail(const BookPanel& panel, const char* caption)
{
    for (const InputItem& item : panel.detailView()->items()) {
        if (item.caption == caption)
            return item.cells.empty() ? std::string() : item.cells.front();
    }
    return "(no line)";
}

void clickItem(QTreeWidget* tree, int row)
{
    tree->setCurrentItem(tree->topLevelItem(row));
}

class BookPanelTest : public testing::Test, public WithTestApplication {
protected:
    BookPanelTest() { DataStore::deleteInstance(); }
    ~BookPanelTest() override
    {
        panel_.reset();
        DataStore::deleteInstance();
    }

    BookPanel& open(int mode)
    {
        panel_ = std::make_unique<BookPanel>(mode, document_, nullptr);
        return *panel_;
    }

    PersonalDocument document_;
    RecordedMessages messages_;
    std::unique_ptr<BookPanel> panel_;
};

using Texts = std::vector<std::string>;

// -- Filling and sorting -----------------------------------------------------------------------------------

TEST_F(BookPanelTest, AddressBookTreesAreSortedByPinyinAndAnAddedContactTakesItsPlaceSelected)
{
    for (const char* name : {"张三", "李四", "亓官", "阿强"})
        addContactTo(document_, name);
    addOrganizationTo(document_, "政府");
    addOrganizationTo(document_, "公司");
    BookPanel& panel = open(BookPanel::kAddressBookMode);

    EXPECT_EQ(itemsOf(panel.tree(kFirst)), (Texts{"阿强", "李四", "亓官", "张三"}));
    EXPECT_EQ(itemsOf(panel.tree(kSecond)), (Texts{"公司", "政府"}));
    EXPECT_EQ(panel.folderName(kFirst), "个人");
    EXPECT_EQ(panel.folderName(kSecond), "组织");
    EXPECT_EQ(panel.title(), "个  人  通  讯  录   ");

    // Two contacts added in reverse order stand in order, the one added last selected and shown.
    panel.addContact(newContact("王五"));
    panel.addContact(newContact("陈一"));
    EXPECT_EQ(itemsOf(panel.tree(kFirst)), (Texts{"阿强", "陈一", "李四", "亓官", "王五", "张三"}));
    EXPECT_EQ(selectedText(panel.tree(kFirst)), "陈一");
    EXPECT_EQ(detail(panel, "姓名："), "陈一");
    ASSERT_EQ(document_.addressBook.contacts.size(), 6u);
    EXPECT_EQ(document_.addressBook.contacts.back()->name, "陈一");

    // An organization added while the contacts are open opens its own folder.
    auto organization = std::make_unique<OrganizationEntry>();
    organization->name = "大学";
    panel.addOrganization(std::move(organization));
    EXPECT_EQ(panel.openFolder(), kSecond);
    EXPECT_EQ(itemsOf(panel.tree(kSecond)), (Texts{"大学", "公司", "政府"}));
    EXPECT_EQ(detail(panel, "名称："), "大学");
}

TEST_F(BookPanelTest, DatesModeListsRoutineAffairsApartInDocumentOrder)
{
    addDayTo(document_, "结婚纪念日", 0);
    addDayTo(document_, "交房租", 1);
    addDayTo(document_, "妈妈生日", 0);
    addDayTo(document_, "例会", 1);
    addDayTo(document_, "其他类型", 5);
    addContactTo(document_, "张三");
    BookPanel& panel = open(BookPanel::kDatesMode);

    EXPECT_EQ(panel.folderName(kFirst), "重要日期");
    EXPECT_EQ(panel.folderName(kSecond), "例行事务");
    EXPECT_EQ(panel.title(), "重  要  日  期  明  细   ");
    EXPECT_EQ(itemsOf(panel.tree(kFirst)), (Texts{"结婚纪念日", "妈妈生日", "其他类型"}));
    EXPECT_EQ(itemsOf(panel.tree(kSecond)), (Texts{"交房租", "例会"}));

    // Added date items go by their type and keep the order they were added in.
    auto affair = std::make_unique<ImportantDayItem>();
    affair->description = "阿A";
    affair->type = 1;
    panel.addDateItem(std::move(affair));
    EXPECT_EQ(itemsOf(panel.tree(kSecond)), (Texts{"交房租", "例会", "阿A"}));
    EXPECT_EQ(panel.openFolder(), kSecond);
    EXPECT_EQ(selectedText(panel.tree(kSecond)), "阿A");
    EXPECT_EQ(document_.importantDays.size(), 6u);
}

// -- Details and folders -------------------------------------------------------------------------------------

TEST_F(BookPanelTest, ChoosingAnItemShowsItsDetailsAndAnotherFolderClearsThem)
{
    ImportantDayItem* sunday = addDayTo(document_, "周日", 0, DateTimeValue(2003, 1, 12));
    addDayTo(document_, "周一", 0, DateTimeValue(2003, 1, 6));
    addDayTo(document_, "每周例会", 1, DateTimeValue(2003, 1, 8));
    BookPanel& panel = open(BookPanel::kDatesMode);
    EXPECT_TRUE(panel.detailView()->items().empty());

    clickItem(panel.tree(kFirst), 0);
    EXPECT_EQ(panel.shownRecord(), sunday);
    EXPECT_EQ(detail(panel, "日期描述："), "周日");
    EXPECT_EQ(detail(panel, "日期："), "2003年1月12日 (星期日)");
    EXPECT_EQ(detail(panel, "周期："), "每年");
    clickItem(panel.tree(kFirst), 1);
    EXPECT_EQ(detail(panel, "日期："), "2003年1月6日 (星期1)");

    const struct {
        int folder;
        const char* title;
    } switches[] = {{kSecond, "例  行  事  务  明  细  "}, {kFirst, "重  要  日  期  明  细   "}};
    for (const auto& to : switches) {
        panel.setOpenFolder(to.folder);
        EXPECT_EQ(panel.title(), to.title);
        EXPECT_TRUE(panel.detailView()->items().empty());
        EXPECT_EQ(panel.shownRecord(), nullptr);
    }

    BookPanel& book = open(BookPanel::kAddressBookMode);
    book.setOpenFolder(kSecond);
    EXPECT_EQ(book.title(), "组  织  通  讯  录   ");
}

TEST_F(BookPanelTest, PartsStandWhereTheLayoutPutsThemAndThePagePaintsTheChosenRecord)
{
    ContactEntry* contact = addContactTo(document_, "张三");
    contact->mobileDevices.entries.push_back(std::make_unique<TagValue>("手机", "13800000000"));
    BookPanel& panel = open(BookPanel::kAddressBookMode);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    for (const QSize size : {QSize(640, 460), QSize(900, 700)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        panel.resize(size);
        const BookPanelLayout layout = vez::bookPanelLayout(panel.rect(), 5);
        EXPECT_EQ(panel.detailView()->geometry(), layout.detail);
        EXPECT_EQ(panel.tree(kFirst)->parentWidget()->geometry(), layout.folderBar);
        // The open folder's tree fills the outlook bar's inside, between the first header and the second.
        const auto* bar = qobject_cast<const CGfxOutBarCtrl*>(panel.tree(kFirst)->parentWidget());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(panel.tree(kFirst)->geometry(), bar->insideRect());
        EXPECT_GT(bar->insideRect().height(), layout.folderBar.height() - 3 * bar->headerRect(0).height());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(panel.buttons().at(i).rect(), layout.buttons[static_cast<std::size_t>(i)]);

        const QImage empty = vez::renderWidget(panel);
        EXPECT_GT(vez::darkPixels(empty, layout.title), 0) << "the title is drawn in the band";
        panel.select(contact);
        const QImage shown = vez::renderWidget(panel);
        EXPECT_GT(vez::darkPixels(shown, layout.detail), vez::darkPixels(empty, layout.detail) + 50)
            << "the chosen contact's lines are painted";
        panel.setOpenFolder(kSecond);
        panel.setOpenFolder(kFirst);
    }
}

// -- Delete ----------------------------------------------------------------------------------------------------

TEST_F(BookPanelTest, DeleteWithNothingChosenSaysWhatToChooseAndChangesNothing)
{
    addContactTo(document_, "张三");
    addOrganizationTo(document_, "公司");
    addDayTo(document_, "生日", 0);
    addDayTo(document_, "例会", 1);
    const std::string before = document_.WriteText();
    const struct {
        int mode;
        int folder;
        const char* deleteMessage;
        const char* editMessage;
    } cases[] = {
        {BookPanel::kAddressBookMode, kFirst, "请选择一个联系人", "请选择一个联系人"},
        {BookPanel::kAddressBookMode, kSecond, "请选择一个组织", "请选择一个组织！"},
        {BookPanel::kDatesMode, kFirst, "请选择一个日期!", "请选择一个日期！"},
        // A routine affair asks for a date when deleted, for an affair when edited.
        {BookPanel::kDatesMode, kSecond, "请选择一个日期!", "请选择一个事务！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " folder " << c.folder);
        BookPanel& panel = open(c.mode);
        QSignalSpy changed(&panel, &BookPanel::dataChanged);
        QSignalSpy edits(&panel, &BookPanel::editRequested);
        panel.setOpenFolder(c.folder);
        messages_.texts.clear();
        panel.runCommand("删除");
        panel.runCommand("修改");
        EXPECT_EQ(messages_.texts, (Texts{c.deleteMessage, c.editMessage}));
        EXPECT_TRUE(changed.isEmpty());
        EXPECT_TRUE(edits.isEmpty());
    }
    EXPECT_EQ(document_.WriteText(), before);
}

TEST_F(BookPanelTest, DeleteAsksAndOnYesRemovesTheRecordWithOneChangeReport)
{
    addContactTo(document_, "张三");
    ContactEntry* doomed = addContactTo(document_, "李四");
    BookPanel& panel = open(BookPanel::kAddressBookMode);
    QSignalSpy changed(&panel, &BookPanel::dataChanged);
    clickItem(panel.tree(kFirst), 0);  // 李四
    ASSERT_EQ(panel.shownRecord(), doomed);

    {
        RecordedMessages no(vez::MessageAnswer::No);
        panel.runCommand("删除");
        ASSERT_EQ(no.texts, Texts{"真的要删除吗? "});
        EXPECT_EQ(no.shown[0].buttons, vez::MessageButtons::YesNo);
        EXPECT_EQ(no.shown[0].icon, vez::MessageIcon::Warning);
    }
    EXPECT_EQ(document_.addressBook.contacts.size(), 2u);
    EXPECT_EQ(itemsOf(panel.tree(kFirst)), (Texts{"李四", "张三"}));
    EXPECT_TRUE(changed.isEmpty());

    {
        RecordedMessages yes(vez::MessageAnswer::Yes);
        panel.runCommand("删除");
        EXPECT_EQ(yes.texts, Texts{"真的要删除吗? "});
    }
    ASSERT_EQ(document_.addressBook.contacts.size(), 1u);
    EXPECT_EQ(document_.addressBook.contacts[0]->name, "张三");
    EXPECT_EQ(itemsOf(panel.tree(kFirst)), Texts{"张三"});
    EXPECT_EQ(panel.shownRecord(), nullptr);
    EXPECT_TRUE(panel.detailView()->items().empty());
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(BookPanelTest, DeleteTakesTheRoutineAffairFromTheDocumentsDates)
{
    addDayTo(document_, "生日", 0);
    addDayTo(document_, "例会", 1);
    ContactEntry* contact = addContactTo(document_, "张三");
    contact->importantDays.appendNew()->description = "例会";
    BookPanel& panel = open(BookPanel::kDatesMode);
    QSignalSpy changed(&panel, &BookPanel::dataChanged);
    panel.setOpenFolder(kSecond);
    clickItem(panel.tree(kSecond), 0);
    RecordedMessages yes(vez::MessageAnswer::Yes);
    panel.runCommand("删除");
    ASSERT_EQ(document_.importantDays.size(), 1u);
    EXPECT_EQ(document_.importantDays[0]->description, "生日");
    EXPECT_EQ(contact->importantDays.size(), 1u) << "a contact's own day is not the document's";
    EXPECT_EQ(panel.tree(kSecond)->topLevelItemCount(), 0);
    EXPECT_EQ(changed.size(), 1);
}

// -- Add, edit and the double click ------------------------------------------------------------------------

TEST_F(BookPanelTest, AddAndEditAskForTheEntryEditorWithTheFoldersKind)
{
    ContactEntry* contact = addContactTo(document_, "张三");
    OrganizationEntry* organization = addOrganizationTo(document_, "公司");
    ImportantDayItem* date = addDayTo(document_, "生日", 0);
    ImportantDayItem* affair = addDayTo(document_, "例会", 1);
    const struct {
        int mode;
        int folder;
        MarkupRecord* record;
        EntryKind addKind;
        EntryKind editKind;
    } cases[] = {
        {BookPanel::kAddressBookMode, kFirst, contact, EntryKind::Contact, EntryKind::Contact},
        {BookPanel::kAddressBookMode, kSecond, organization, EntryKind::Organization, EntryKind::Organization},
        {BookPanel::kDatesMode, kFirst, date, EntryKind::ImportantDate, EntryKind::ImportantDate},
        // Routine affairs are added as such and edited on the important dates' page.
        {BookPanel::kDatesMode, kSecond, affair, EntryKind::RoutineAffair, EntryKind::ImportantDate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " folder " << c.folder);
        BookPanel& panel = open(c.mode);
        panel.setOpenFolder(c.folder);
        std::vector<std::pair<EntryKind, MarkupRecord*>> requests;
        QObject::connect(&panel, &BookPanel::editRequested,
                         [&requests](EntryKind kind, MarkupRecord* record) { requests.emplace_back(kind, record); });
        panel.runCommand("添加");
        clickItem(panel.tree(c.folder), 0);
        panel.runCommand("修改");
        // A double click shows the item and edits it.
        QTreeWidget* tree = panel.tree(c.folder);
        emit tree->itemDoubleClicked(tree->topLevelItem(0), 0);
        const std::vector<std::pair<EntryKind, MarkupRecord*>> expected = {
            {c.addKind, nullptr}, {c.editKind, c.record}, {c.editKind, c.record}};
        EXPECT_EQ(requests, expected);
        EXPECT_EQ(panel.shownRecord(), c.record);
        EXPECT_TRUE(messages_.texts.empty());
    }
}

TEST_F(BookPanelTest, ButtonsInTheHeaderBandRunTheirCommandsOnRelease)
{
    addContactTo(document_, "张三");
    BookPanel& panel = open(BookPanel::kAddressBookMode);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy edits(&panel, &BookPanel::editRequested);
    QSignalSpy finds(&panel, &BookPanel::findRequested);
    QSignalSpy finished(&panel, &QDialog::finished);
    const auto click = [&panel](const char* caption) {
        for (int i = 0; i < panel.buttons().count(); ++i) {
            if (panel.buttons().at(i).caption() == caption) {
                const QPoint at = panel.buttons().at(i).rect().center();
                QTest::mouseMove(&panel, at);
                QTest::mouseClick(&panel, Qt::LeftButton, {}, at);
                return;
            }
        }
        ADD_FAILURE() << "no button " << caption;
    };
    // "添加" leftmost, "退出" rightmost.
    EXPECT_EQ(panel.buttons().at(0).caption(), "退出");
    EXPECT_LT(panel.buttons().at(4).rect().right(), panel.buttons().at(3).rect().left());
    click("添加");
    EXPECT_EQ(edits.size(), 1);
    click("查找");
    EXPECT_EQ(finds.size(), 1);
    EXPECT_EQ(finished.size(), 0);
    click("退出");
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(panel.isVisible());
}

// -- What the entry editor asks ----------------------------------------------------------------------------

TEST_F(BookPanelTest, StepsRunInTheTreeThatHoldsTheRecord)
{
    ImportantDayItem* date1 = addDayTo(document_, "生日", 0);
    ImportantDayItem* affair1 = addDayTo(document_, "例会", 1);
    ImportantDayItem* date2 = addDayTo(document_, "纪念日", 0);
    ImportantDayItem* affair2 = addDayTo(document_, "交房租", 1);
    BookPanel& panel = open(BookPanel::kDatesMode);

    // The editor edits a routine affair as an important date: the next record is still the next affair.
    panel.select(affair1);
    EXPECT_EQ(panel.nextRecord(affair1), affair2);
    EXPECT_EQ(panel.openFolder(), kSecond);
    EXPECT_EQ(selectedText(panel.tree(kSecond)), "交房租");
    EXPECT_EQ(panel.shownRecord(), affair2);
    EXPECT_EQ(panel.nextRecord(affair2), nullptr) << "the last affair has no next";
    EXPECT_EQ(panel.previousRecord(affair2), affair1);
    EXPECT_EQ(panel.previousRecord(affair1), nullptr);

    EXPECT_EQ(panel.nextRecord(date1), date2);
    EXPECT_EQ(panel.openFolder(), kFirst);
    EXPECT_EQ(panel.previousRecord(date2), date1);

    ImportantDayItem stranger;
    EXPECT_EQ(panel.nextRecord(&stranger), nullptr) << "a record no tree shows";
}

TEST_F(BookPanelTest, RecordsDeletedElsewhereAreDroppedAndNeverUsed)
{
    addContactTo(document_, "阿强");
    ContactEntry* gone = addContactTo(document_, "李四");
    addContactTo(document_, "张三");
    BookPanel& panel = open(BookPanel::kAddressBookMode);
    QSignalSpy changed(&panel, &BookPanel::dataChanged);
    QSignalSpy edits(&panel, &BookPanel::editRequested);
    panel.select(gone);
    ASSERT_EQ(panel.shownRecord(), gone);
    EXPECT_TRUE(panel.holds(gone));

    // Another window deletes 李四 while the panel shows it.
    document_.addressBook.contacts.erase(document_.addressBook.contacts.begin() + 1);
    EXPECT_FALSE(panel.holds(gone));
    EXPECT_EQ(panel.nextRecord(gone), nullptr);
    EXPECT_EQ(itemsOf(panel.tree(kFirst)), (Texts{"阿强", "张三"}));
    EXPECT_EQ(panel.shownRecord(), nullptr);
    EXPECT_TRUE(panel.detailView()->items().empty());

    // Its selection went with it: the commands ask for a choice and change nothing.
    RecordedMessages answers(vez::MessageAnswer::Yes);
    panel.runCommand("修改");
    panel.runCommand("删除");
    EXPECT_EQ(answers.texts, (Texts{"请选择一个联系人", "请选择一个联系人"}));
    EXPECT_TRUE(edits.isEmpty());
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(document_.addressBook.contacts.size(), 2u);

    // Gone while chosen: the delete asks nothing and reports nothing; refresh drops it too.
    ContactEntry* second = document_.addressBook.contacts[1].get();
    panel.select(second);
    document_.addressBook.contacts.pop_back();
    panel.refresh();
    EXPECT_EQ(itemsOf(panel.tree(kFirst)), Texts{"阿强"});
    EXPECT_EQ(panel.shownRecord(), nullptr);

    // Coming back to the panel drops what went meanwhile.
    addContactTo(document_, "王五");
    panel.reload();
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    panel.select(document_.addressBook.contacts.back().get());
    document_.addressBook.contacts.pop_back();
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    EXPECT_EQ(itemsOf(panel.tree(kFirst)), Texts{"阿强"});
    EXPECT_EQ(panel.shownRecord(), nullptr);

    // reload() picks up records added elsewhere as well.
    addContactTo(document_, "陈一");
    panel.reload();
    EXPECT_EQ(itemsOf(panel.tree(kFirst)), (Texts{"阿强", "陈一"}));
}

TEST_F(BookPanelTest, RefreshShowsTheEditedRecordAgainInItsNewPlace)
{
    ContactEntry* edited = addContactTo(document_, "阿强");
    addContactTo(document_, "李四");
    BookPanel& panel = open(BookPanel::kAddressBookMode);
    panel.select(edited);

    edited->name = "张三";
    edited->type = "朋友,";
    panel.refresh();
    EXPECT_EQ(itemsOf(panel.tree(kFirst)), (Texts{"李四", "张三"}));
    EXPECT_EQ(selectedText(panel.tree(kFirst)), "张三");
    EXPECT_EQ(detail(panel, "姓名："), "张三");
    EXPECT_EQ(detail(panel, "类别："), "朋友");
}

TEST_F(BookPanelTest, DuplicateChecksFindTheFirstExactMatch)
{
    ContactEntry* first = addContactTo(document_, "张三");
    addContactTo(document_, "张三");
    OrganizationEntry* organization = addOrganizationTo(document_, "公司");
    ImportantDayItem* date = addDayTo(document_, "生日", 0);
    ContactEntry* owner = addContactTo(document_, "李四");
    owner->importantDays.appendNew()->description = "结婚";
    BookPanel& panel = open(BookPanel::kAddressBookMode);

    EXPECT_EQ(panel.contactNamed("张三"), first);
    EXPECT_EQ(panel.contactNamed("张三 "), nullptr);
    EXPECT_EQ(panel.organizationNamed("公司"), organization);
    EXPECT_EQ(panel.organizationNamed("张三"), nullptr);
    EXPECT_EQ(panel.dateItemDescribed("生日"), date);
    EXPECT_EQ(panel.dateItemDescribed("结婚"), nullptr) << "a contact's day is not a date item of the book";

    QSignalSpy changed(&panel, &BookPanel::dataChanged);
    panel.reportChange();
    EXPECT_EQ(changed.size(), 1);
}

}  // namespace

}  // namespace vez
