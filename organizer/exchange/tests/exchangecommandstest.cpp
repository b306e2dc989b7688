#include "organizer/exchange/exchangecommands.h"

#include "datalib/datastore.h"
#include "interchange/exchangefile.h"
#include "organizer/mainwindow.h"
#include "organizer/planner/planlist.h"
#include "platform/core/fakeclock.h"
#include "platform/core/gbktext.h"
#include "platform/gui/ipc.h"
#include "platform/gui/ipcreceiver.h"
#include "platform/gui/qttext.h"
#include "testsupport/recordedmessages.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"
#include "widgets/monthcalendar.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vez {

namespace {

// The windows registered by this test meet no desktop calendar running on this machine.
const bool kPrivateRuntime = usePrivateRuntimeDirectory();

std::string contentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The desktop calendar as the organizer finds it: a window registered under "Sundrift", here in this process,
// which keeps every command it receives.
class DesktopCalendarStandIn {
public:
    DesktopCalendarStandIn() : receiver_(new IpcReceiver(&window_, kDesktopCalendarTitle))
    {
        QObject::connect(receiver_, &IpcReceiver::commandReceived,
                         [this](int command, int detail) { received.emplace_back(command, detail); });
    }
    bool isRegistered() const { return receiver_->isRegistered(); }

    std::vector<std::pair<int, int>> received;

private:
    QWidget window_;
    IpcReceiver* receiver_;
};

// The main window over a data file of its own holding 张三 and a day plan on Wednesday 13 March 2024, with a
// clock standing on that day and the file dialogs answered by `chosen_`.
class ExchangeCommandsTest : public testing::Test, public WithTestApplication {
protected:
    ExchangeCommandsTest()
    {
        LocalClock::install(&clock_);
        DataStore::deleteInstance();
        DataStore& store = DataStore::Instance();
        EXPECT_TRUE(store.Load(dataPath()).ok());
        store.document.addressBook.contacts.appendNew()->name = "张三";
        store.document.plan.AddDay(2024, 3, 13)->todos.appendNew()->title = "已有的事";
        EXPECT_TRUE(store.Save().ok());
        previousChooser_ = setExchangeFileChooser([this](ExchangeDialog kind, QWidget*) {
            dialogs_.push_back(kind);
            return chosen_;
        });
        window_ = std::make_unique<MainWindow>(QRect(0, 0, 750, 550));
    }
    ~ExchangeCommandsTest() override
    {
        window_.reset();
        setExchangeFileChooser(previousChooser_);
        DataStore::deleteInstance();
        LocalClock::install(nullptr);
    }

    std::string dataPath() const { return program_.file("PersonalData.dat"); }
    std::string dataText() const
    {
        return std::string(DataStore::stripCompletion(DataStore::decipher(contentOf(dataPath()))));
    }
    // Writes an export of another copy of the data: 张三 again, 李四, and a plan for 14 March.
    std::string writeOtherCopy(const std::string& name)
    {
        PersonalDocument other;
        for (const char* contact : {"张三", "李四"})
            other.addressBook.contacts.appendNew()->name = contact;
        other.plan.AddDay(2024, 3, 13)->todos.appendNew()->title = "另一份的事";
        other.plan.AddDay(2024, 3, 14)->todos.appendNew()->title = "新的事";
        const std::string path = program_.file(name);
        EXPECT_TRUE(exportDocument(other, path, dataPath()).ok());
        return path;
    }
    std::string dayPanelShows()
    {
        const OwnedList<ToDoItem>* list = window_->panel(PlanListKind::Day).list()->contentList();
        return list && !list->empty() ? list->front()->title : "(none)";
    }

    FakeClock clock_{2024, 3, 13, 10, 0, 0};
    TemporaryProgramDirectory program_;
    RecordedMessages messages_;
    std::optional<std::string> chosen_;
    std::vector<ExchangeDialog> dialogs_;
    ExchangeFileChooser previousChooser_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(ExchangeCommandsTest, AnImportIsSavedAnnouncedShownAndSummedUp)
{
    DesktopCalendarStandIn desktopCalendar;
    ASSERT_TRUE(desktopCalendar.isRegistered());
    chosen_ = writeOtherCopy("other.xml");
    window_->runCommand("导入数据");

    EXPECT_EQ(dialogs_, std::vector<ExchangeDialog>{ExchangeDialog::Import});
    EXPECT_EQ(messages_.texts,
              std::vector<std::string>{"已导入 联系人 1 个、组织 0 个、日期 0 个、计划 1 条；跳过重复 2 条"});
    // Saved at once: the file holds the merged document, whatever happens to the program next.
    EXPECT_EQ(dataText(), DataStore::Instance().document.WriteText());
    EXPECT_NE(dataText().find("李四"), std::string::npos);
    EXPECT_EQ(desktopCalendar.received, (std::vector<std::pair<int, int>>{{kCommandReload, kReloadTodayEvents}}));
    // The panels show the merged plans: the day that was there kept its own item, the new day is there.
    EXPECT_EQ(dayPanelShows(), "已有的事");
    window_->calendar()->setChosenDate(2024, 3, 14);
    window_->refresh();
    EXPECT_EQ(dayPanelShows(), "新的事");

    // The same file again brings nothing: nothing is saved or announced.
    const std::string saved = contentOf(dataPath());
    messages_.texts.clear();
    desktopCalendar.received.clear();
    window_->runCommand("导入数据");
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"文件中没有可导入的数据。"});
    EXPECT_EQ(contentOf(dataPath()), saved);
    EXPECT_TRUE(desktopCalendar.received.empty());
}

// Files of other programs (UTF-8): a calendar whose event falls on a day already planned, and an address book
// with a contact already present and a new one. Their records join item by item; what has no place is named.
TEST_F(ExchangeCommandsTest, CalendarAndCardFilesOfOtherProgramsImportItemByItem)
{
    DesktopCalendarStandIn desktopCalendar;
    ASSERT_TRUE(desktopCalendar.isRegistered());
    const std::string calendar = program_.file("other.ics");
    std::ofstream(calendar, std::ios::binary) << utf8FromGbk(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Calendar//EN\r\n"
        "BEGIN:VEVENT\r\nUID:dentist@other\r\nDTSTAMP:20240301T000000Z\r\nDTSTART:20240313T100000\r\n"
        "DTEND:20240313T103000\r\nSUMMARY:牙医\r\nATTACH:http://example.com/card.pdf\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:birthday@other\r\nDTSTAMP:20240301T000000Z\r\nDTSTART;VALUE=DATE:19800520\r\n"
        "RRULE:FREQ=YEARLY\r\nSUMMARY:王五生日\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    const std::string cards = program_.file("other.vcf");
    std::ofstream(cards, std::ios::binary)
        << utf8FromGbk("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:张三\r\nN:张;三;;;\r\nEND:VCARD\r\n"
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:王五\r\nN:王;五;;;\r\nTEL;TYPE=CELL:13900000000\r\n"
                       "TEL;TYPE=WORK:010-12345678\r\nADR;TYPE=HOME:;;中关村大街1号;北京;;100080;中国\r\n"
                       "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQ==\r\nEND:VCARD\r\n");

    chosen_ = calendar;
    window_->runCommand("导入数据");
    ASSERT_EQ(messages_.texts.size(), 1u);
    const std::string summary = messages_.texts[0];
    EXPECT_TRUE(summary.starts_with("已导入 联系人 0 个、组织 0 个、日期 1 个、计划 1 条；跳过重复 0 条；未能导入："))
        << utf8FromGbk(summary);
    EXPECT_NE(summary.find("附件 1 项"), std::string::npos) << utf8FromGbk(summary);
    // The event joined the day already planned, at its time; the birthday is an important day.
    const PersonalDocument& document = DataStore::Instance().document;
    const PlanNode* day = document.plan.FindNode(2024, 3, 13);
    ASSERT_EQ(day->todos.size(), 2u);
    EXPECT_EQ(day->todos[1]->title, "牙医");
    EXPECT_EQ(day->todos[1]->time, DateTimeValue(2024, 3, 13, 10, 0, 0));
    ASSERT_NE(document.findImportantDay("王五生日"), nullptr);
    EXPECT_EQ(document.findImportantDay("王五生日")->frequence, ImportantDayItem::Frequency::EveryYear);
    EXPECT_EQ(dataText(), document.WriteText()) << "saved at once";
    EXPECT_EQ(desktopCalendar.received, (std::vector<std::pair<int, int>>{{kCommandReload, kReloadTodayEvents}}));
    EXPECT_EQ(dayPanelShows(), "已有的事");

    // The same calendar again adds nothing: not saved, not announced; what it cannot keep is still named.
    const std::string saved = contentOf(dataPath());
    messages_.texts.clear();
    desktopCalendar.received.clear();
    window_->runCommand("导入数据");
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_TRUE(messages_.texts[0].starts_with("文件中没有可导入的数据。未能导入："))
        << utf8FromGbk(messages_.texts[0]);
    EXPECT_EQ(contentOf(dataPath()), saved);
    EXPECT_TRUE(desktopCalendar.received.empty());

    // The address book: 张三 is there already, 王五 comes with both phones and the address; the photo is named.
    messages_.texts.clear();
    chosen_ = cards;
    window_->runCommand("导入数据");
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_TRUE(messages_.texts[0].starts_with("已导入 联系人 1 个、组织 0 个、日期 0 个、计划 0 条；跳过重复 1 条"))
        << utf8FromGbk(messages_.texts[0]);
    EXPECT_NE(messages_.texts[0].find("未能导入："), std::string::npos) << utf8FromGbk(messages_.texts[0]);
    ASSERT_EQ(document.addressBook.contacts.size(), 2u);
    const ContactEntry& added = *document.addressBook.contacts[1];
    EXPECT_EQ(added.name, "王五");
    const std::string addedText = added.WriteText();
    for (const char* kept : {"13900000000", "010-12345678", "中关村大街1号"})
        EXPECT_NE(addedText.find(kept), std::string::npos) << kept;
    EXPECT_NE(dataText().find("王五"), std::string::npos);
    EXPECT_EQ(desktopCalendar.received, (std::vector<std::pair<int, int>>{{kCommandReload, kReloadTodayEvents}}));
}

TEST_F(ExchangeCommandsTest, ARefusedFileIsSaidAndNothingIsMergedOrSaved)
{
    DesktopCalendarStandIn desktopCalendar;
    const std::string before = contentOf(dataPath());
    const std::string documentBefore = DataStore::Instance().document.WriteText();
    std::ofstream(program_.file("wrong.xml")) << "<html><body>no data</body></html>";
    const struct {
        std::string file;
        const char* says;
    } cases[] = {
        {dataPath(), "加密的数据文件"},
        {program_.file("wrong.xml"), "不是个人数据文件"},
        {"/dev/zero", "不是普通文件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        messages_.texts.clear();
        chosen_ = c.file;
        window_->runCommand("导入数据");
        ASSERT_EQ(messages_.texts.size(), 1u);
        EXPECT_NE(messages_.texts[0].find(c.says), std::string::npos) << utf8FromGbk(messages_.texts[0]);
        EXPECT_EQ(DataStore::Instance().document.WriteText(), documentBefore);
        EXPECT_EQ(contentOf(dataPath()), before);
    }
    EXPECT_TRUE(desktopCalendar.received.empty());

    // A cancelled dialog does nothing at all.
    messages_.texts.clear();
    chosen_.reset();
    window_->runCommand("导入数据");
    window_->runCommand("导出数据");
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(ExchangeCommandsTest, ExportWritesThePrivateDocumentTextAndNeverTheDataFile)
{
    const std::string before = contentOf(dataPath());
    chosen_ = program_.file("backup.xml");
    window_->runCommand("导出数据");
    EXPECT_EQ(dialogs_, std::vector<ExchangeDialog>{ExchangeDialog::Export});
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_EQ(contentOf(*chosen_), DataStore::Instance().document.WriteText());
    struct stat info {};
    ASSERT_EQ(stat(chosen_->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    for (const std::string& target : {dataPath(), DataStore::backupPath(dataPath(), 1)}) {
        messages_.texts.clear();
        chosen_ = target;
        window_->runCommand("导出数据");
        ASSERT_EQ(messages_.texts.size(), 1u) << target;
        EXPECT_NE(messages_.texts[0].find("数据文件"), std::string::npos);
    }
    EXPECT_EQ(contentOf(dataPath()), before);
    EXPECT_FALSE(std::filesystem::exists(DataStore::backupPath(dataPath(), 1)));
}

// The real save dialog: the three formats' filters; the chosen filter sets the suffix and the format.
TEST_F(ExchangeCommandsTest, TheSaveDialogsFilterChoosesTheSuffixAndTheFormat)
{
    setExchangeFileChooser({});
    const struct {
        const char* filter;  // null: the dialog's first filter, as it opens
        const char* typed;
        const char* written;
        ExchangeFormat format;
    } cases[] = {
        {nullptr, "exported", "exported.xml", ExchangeFormat::Document},
        {"iCalendar 日历 (*.ics)", "calendar", "calendar.ics", ExchangeFormat::ICalendar},
        {"vCard 名片 (*.vcf)", "cards", "cards.vcf", ExchangeFormat::VCard},
        // A name typed with another suffix gets the filter's: the file says which format it holds.
        {"iCalendar 日历 (*.ics)", "plans.txt", "plans.txt.ics", ExchangeFormat::ICalendar},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.written);
        QStringList filters;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            filters = dialog->nameFilters();
            if (each.filter) {
                // What the user's pick in the file type list does.
                dialog->selectNameFilter(toQt(each.filter));
                Q_EMIT dialog->filterSelected(toQt(each.filter));
            }
            dialog->setDirectory(QString::fromStdString(program_.path()));
            dialog->selectFile(QString::fromUtf8(each.typed));
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as the dialog's own button runs it
        });
        window_->runCommand("导出数据");
        EXPECT_EQ(filters,
                  (QStringList{toQt("xml 文件 (*.xml)"), toQt("iCalendar 日历 (*.ics)"), toQt("vCard 名片 (*.vcf)")}));
        EXPECT_EQ(contentOf(program_.file(each.written)), exchangeText(DataStore::Instance().document, each.format));
    }
    EXPECT_TRUE(messages_.texts.empty());
}

// The open dialog offers every format at once first, then each one.
TEST_F(ExchangeCommandsTest, TheOpenDialogOffersAllThreeFormats)
{
    setExchangeFileChooser({});
    QStringList filters;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        filters = dialog->nameFilters();
        dialog->reject();
    });
    window_->runCommand("导入数据");
    EXPECT_EQ(filters, (QStringList{toQt("数据文件 (*.xml *.ics *.vcf)"), toQt("xml 文件 (*.xml)"),
                                    toQt("iCalendar 日历 (*.ics)"), toQt("vCard 名片 (*.vcf)")}));
    EXPECT_TRUE(messages_.texts.empty());
}

}  // namespace

}  // namespace vez
