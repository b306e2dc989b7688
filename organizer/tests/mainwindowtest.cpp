#include "organizer/mainwindow.h"

#include "calendar/holidaycalendar.h"
#include "datalib/contactentry.h"
#include "datalib/datastore.h"
#include "datalib/plantree.h"
#include "organizer/addressbook/bookpanel.h"
#include "organizer/addressbook/entryeditor.h"
#include "organizer/find/finddialog.h"
#include "organizer/mainwindowlayout.h"
#include "organizer/planner/todoeditor.h"
#include "organizer/tests/plannertestsupport.h"
#include "platform/core/fakeclock.h"
#include "platform/core/gbktext.h"
#include "platform/gui/ipc.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/qttext.h"
#include "platform/gui/resourcebundle.h"
#include "skin/skinpainter.h"
#include "testsupport/processlines.h"
#include "testsupport/recordedmessages.h"
#include "testsupport/rectedges.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"
#include "widgets/dateheader.h"
#include "widgets/inputpaperview.h"
#include "widgets/monthcalendar.h"
#include "widgets/monthgrid.h"
#include "widgets/numberpopbox.h"
#include "widgets/plannermonthgrid.h"
#include "widgets/popupstack.h"
#include "widgets/userholidays.h"
#include "widgets/winrect.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vez {

namespace fs = std::filesystem;

namespace {

constexpr int kGenerousMs = 20000;

// The inter-program messages of this test run go through a runtime directory of its own: the organizer's
// windows registered here neither meet a desktop calendar running on this machine nor the windows of other
// test programs running at the same time. Child processes (the listener, the end-to-end organizer) inherit it.
const bool kPrivateRuntime = usePrivateRuntimeDirectory();

// Counts how often a file of one directory is replaced (a save renames its new text over the data file).
class ReplacementCounter {
public:
    explicit ReplacementCounter(const std::string& directory) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(fd_, directory.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~ReplacementCounter() { close(fd_); }

    // Replacements or writes of `name` since the last call.
    int take(const std::string& name)
    {
        int count = 0;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t length = read(fd_, buffer, sizeof buffer);
            if (length <= 0)
                return count;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && name == event->name)
                    ++count;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
};

// A real second program registered under the desktop calendar's title: the test peer of the message tests,
// which prints one line for every message it receives.
class SundriftListener {
public:
    SundriftListener()
    {
        const QString peer = QCoreApplication::applicationDirPath() + QStringLiteral("/ipc_test_peer");
        process_.start(peer, {QString::fromLatin1(QByteArray(vez::kDesktopCalendarTitle).toHex())});
        ready_ = nextLine() == "ready";
    }
    ~SundriftListener()
    {
        process_.kill();
        process_.waitForFinished(kGenerousMs);
    }

    bool isReady() const { return ready_; }

    // Everything the listener received since the last call. A marker command sent synchronously after the
    // messages under test comes back last, so no wait for messages that might still be on their way is needed.
    std::vector<QByteArray> received()
    {
        std::vector<QByteArray> lines;
        const auto window = vez::findWindow(vez::kDesktopCalendarTitle);
        if (!window || !vez::sendCommand(*window, kMarker, 0))
            return {"(marker not delivered)"};
        for (QByteArray line = nextLine(); line != kMarkerLine; line = nextLine()) {
            if (line.isEmpty()) {
                lines.push_back("(marker not seen)");
                break;
            }
            lines.push_back(line);
        }
        return lines;
    }

private:
    static constexpr int kMarker = 4242;
    static constexpr char kMarkerLine[] = "command 4242 0";

    QByteArray nextLine() { return nextLineOf(process_, kGenerousMs); }

    QProcess process_;
    bool ready_ = false;
};

void addItem(OwnedList<ToDoItem>& list, const char* title)
{
    list.appendNew()->title = title;
}

// Plans around "today", Wednesday 13 March 2024: the week of 11 to 17 March, its neighbours, the turn of
// 2024 into 2025 (which falls inside one week), and the last week of 2023, which ends on a Sunday.
void fillPlans(PlanTree& plan)
{
    addItem(plan.longTermGoal.todos, "goal");
    addItem(plan.AddYear(2023)->todos, "year 2023");
    addItem(plan.AddYear(2024)->todos, "year 2024");
    addItem(plan.AddYear(2025)->todos, "year 2025");
    addItem(plan.AddMonth(2023, 12)->todos, "month 2023-12");
    addItem(plan.AddMonth(2024, 3)->todos, "month 2024-3");
    addItem(plan.AddMonth(2024, 4)->todos, "month 2024-4");
    addItem(plan.AddMonth(2024, 12)->todos, "month 2024-12");
    addItem(plan.AddMonth(2025, 1)->todos, "month 2025-1");
    const struct {
        int year, month, day;
        const char* todo;
        const char* journal;
    } days[] = {
        {2023, 12, 25, "day 2023-12-25", nullptr}, {2023, 12, 31, "day 2023-12-31", nullptr},
        {2024, 3, 5, nullptr, "journal 3-5"},      {2024, 3, 13, "day 3-13", "journal 3-13"},
        {2024, 3, 14, "day 3-14", "journal 3-14"}, {2024, 3, 20, "day 3-20", nullptr},
        {2024, 4, 1, "day 4-1", nullptr},          {2024, 12, 31, "day 2024-12-31", nullptr},
        {2025, 1, 1, "day 2025-1-1", nullptr},
    };
    for (const auto& day : days) {
        PlanNode* node = plan.AddDay(day.year, day.month, day.day);
        if (day.todo)
            addItem(node->todos, day.todo);
        if (day.journal)
            addItem(node->log.entries, day.journal);
    }
    addItem(plan.AddWeek(2023, 12, 31)->todos, "week 2023-12-25");
    addItem(plan.AddWeek(2024, 3, 13)->todos, "week 3-11");
    addItem(plan.AddWeek(2024, 3, 20)->todos, "week 3-18");
    addItem(plan.AddWeek(2024, 12, 31)->todos, "week 2024-12-30");
}

constexpr char kKept[] = "(kept)";
constexpr char kNone[] = "(none)";
constexpr char kEmpty[] = "(empty)";

// A fresh data store on a data file of its own, a clock standing at 10:00 on Wednesday 13 March 2024, and the
// main window over the plans above.
class MainWindowTest : public testing::Test, public WithTestApplication {
protected:
    MainWindowTest()
    {
        vez::LocalClock::install(&clock_);
        DataStore::deleteInstance();
        DataStore::Instance().Load(dataPath());
        fillPlans(DataStore::Instance().document.plan);
        sentinel_.appendNew()->title = kKept;
    }
    ~MainWindowTest() override
    {
        window_.reset();
        DataStore::deleteInstance();
        vez::LocalClock::install(nullptr);
    }

    std::string programDir() const { return programDirectory_.path(); }
    std::string dataPath() const { return programDirectory_.file("PersonalData.dat"); }

    MainWindow& open(int width = 750, int height = 550, const SkinPainter* skin = nullptr)
    {
        window_ = std::make_unique<MainWindow>(QRect(0, 0, width, height), skin);
        return *window_;
    }

    // What a panel shows: the title of its first item, kEmpty, kNone, or kKept while it still shows the
    // sentinel it was given before a refresh.
    std::string shows(vez::PlanListKind kind)
    {
        const OwnedList<ToDoItem>* list = window_->panel(kind).list()->contentList();
        if (!list)
            return kNone;
        if (list == &sentinel_)
            return kKept;
        return list->empty() ? kEmpty : list->front()->title;
    }
    std::array<std::string, vez::kPlanListKindCount> allShown()
    {
        std::array<std::string, vez::kPlanListKindCount> shown;
        for (const vez::PlanListKind kind : vez::kPlanListKinds)
            shown[vez::indexOf(kind)] = shows(kind);
        return shown;
    }
    // Gives every dated panel the sentinel, so that a panel the next refresh leaves alone is seen as kept.
    void markDatedPanels()
    {
        for (const vez::PlanListKind kind : vez::kPlanListKinds) {
            if (kind != vez::PlanListKind::Goal)
                window_->panel(kind).setContent(&sentinel_);
        }
    }
    void choose(int year, int month, int day)
    {
        window_->calendar()->setChosenDate(year, month, day);
        window_->refresh();
    }

    vez::FakeClock clock_{2024, 3, 13, 10, 0, 0};
    TemporaryProgramDirectory programDirectory_;
    RecordedMessages messages_;
    OwnedList<ToDoItem> sentinel_;
    std::unique_ptr<MainWindow> window_;
};

using Shown = std::array<std::string, vez::kPlanListKindCount>;

// -- The refresh for the chosen date --------------------------------------------------------------------

TEST_F(MainWindowTest, OpensOnTodaysPlans)
{
    open();
    EXPECT_EQ(allShown(), (Shown{"goal", "year 2024", "month 2024-3", "week 3-11", "day 3-13", "journal 3-13"}));
    EXPECT_EQ(window_->shownDate(), DateTimeValue(2024, 3, 13));
    EXPECT_EQ(window_->header()->year(), 2024);
    EXPECT_EQ(window_->header()->month(), 3);
    EXPECT_EQ(window_->header()->day(), 13);
}

TEST_F(MainWindowTest, ReloadsOnlyThePanelsWhosePeriodTheChosenDateLeft)
{
    open();
    const struct Step {
        int year, month, day;
        Shown shown;
    } steps[] = {
        // Another day of the same week: the day plan and the journal only.
        {2024, 3, 14, {"goal", kKept, kKept, kKept, "day 3-14", "journal 3-14"}},
        // The next week: the week plan too; a day plan without a journal entry shows its empty journal.
        {2024, 3, 20, {"goal", kKept, kKept, "week 3-18", "day 3-20", kEmpty}},
        // A day plan without to-do items leaves the day panel empty, though its journal is shown.
        {2024, 3, 5, {"goal", kKept, kKept, kNone, kNone, "journal 3-5"}},
        // The date already shown: nothing is reloaded.
        {2024, 3, 5, {"goal", kKept, kKept, kKept, kKept, kKept}},
        // A new month.
        {2024, 4, 1, {"goal", kKept, "month 2024-4", kNone, "day 4-1", kEmpty}},
        {2024, 12, 31, {"goal", kKept, "month 2024-12", "week 2024-12-30", "day 2024-12-31", kEmpty}},
        // A new year inside the same week: year, month and day, but the week stays.
        {2025, 1, 1, {"goal", "year 2025", "month 2025-1", kKept, "day 2025-1-1", kEmpty}},
        // A Sunday belongs to the week that began on the Monday before it.
        {2023, 12, 31, {"goal", "year 2023", "month 2023-12", "week 2023-12-25", "day 2023-12-31", kEmpty}},
        {2023, 12, 25, {"goal", kKept, kKept, kKept, "day 2023-12-25", kEmpty}},
        {2023, 12, 24, {"goal", kKept, kKept, kNone, kNone, kNone}},
        // A year without any plans empties every dated panel.
        {2026, 6, 15, {"goal", kNone, kNone, kNone, kNone, kNone}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.year << "-" << step.month << "-" << step.day);
        markDatedPanels();
        choose(step.year, step.month, step.day);
        EXPECT_EQ(allShown(), step.shown);
        EXPECT_EQ(window_->shownDate(), DateTimeValue(step.year, step.month, step.day));
        EXPECT_EQ(window_->header()->day(), step.day);
    }
}

TEST_F(MainWindowTest, GoToTodayShowsTodaysPlansAndReloadsNothingWhenTodayIsShown)
{
    open();
    choose(2025, 1, 1);
    window_->runCommand("到今天");
    EXPECT_EQ(allShown(), (Shown{"goal", "year 2024", "month 2024-3", "week 3-11", "day 3-13", "journal 3-13"}));
    EXPECT_EQ(window_->calendar()->chosenDay(), 13);

    markDatedPanels();
    window_->runCommand("到今天");
    EXPECT_EQ(allShown(), (Shown{"goal", kKept, kKept, kKept, kKept, kKept}));

    // The program ran past midnight: today is the next day now.
    clock_.set(2024, 3, 14, 0, 0, 1);
    window_->runCommand("到今天");
    EXPECT_EQ(allShown(), (Shown{"goal", kKept, kKept, kKept, "day 3-14", "journal 3-14"}));
    EXPECT_EQ(window_->shownDate(), DateTimeValue(2024, 3, 14));
}

// -- The date header on screen ---------------------------------------------------------------------------

// What the window shows on screen (its backing store), not a fresh rendering: a header that was told the new
// date but never repainted still shows the old one there.
QImage onScreen(QWidget& window, const QRect& area)
{
    return window.screen()
        ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The header as it looks when it describes (year, month, day).
QImage headerShowing(const QSize& size, int year, int month, int day)
{
    DateHeader reference(&DataStore::Instance().document);
    reference.resize(size);
    reference.setDate(year, month, day);
    return renderWidget(reference).convertToFormat(QImage::Format_RGB32);
}

TEST_F(MainWindowTest, DateHeaderOnScreenFollowsEveryChangeOfTheChosenDate)
{
    open();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    MonthCalendar* calendar = window_->calendar();
    DateHeader* header = window_->header();
    const QRect headerArea(header->mapTo(window_.get(), QPoint(0, 0)), header->size());
    auto showsOnScreen = [&](int year, int month, int day) {
        const QImage expected = headerShowing(header->size(), year, month, day);
        return QTest::qWaitFor([&] { return onScreen(*window_, headerArea) == expected; }, kGenerousMs);
    };
    ASSERT_TRUE(showsOnScreen(2024, 3, 13)) << "opens on today";

    auto clickCalendar = [&](const QPoint& point) { QTest::mouseClick(calendar, Qt::LeftButton, {}, point); };
    auto pick = [&](const TextLabel& label, int index) {
        clickCalendar(label.rect.center());
        auto* box = qobject_cast<NumberPopBox*>(PopupStack::top());
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {},
                          vez::popBoxCell(box->boxLayout(), index, box->firstVisibleRow()).center());
    };
    const struct Step {
        const char* what;
        std::function<void()> act;
        int year, month, day;
    } steps[] = {
        {"a day clicked",
         [&] {
             clickCalendar(
                 vez::monthGridDayCell(calendar->grid()->rect, calendar->grid()->firstWeekday(), 20).center());
         },
         2024, 3, 20},
        {"the right arrow", [&] { clickCalendar(calendar->header().rightArrowZone().center()); }, 2024, 4, 20},
        {"the left arrow", [&] { clickCalendar(calendar->header().leftArrowZone().center()); }, 2024, 3, 20},
        {"a year from the list", [&] { pick(calendar->header().yearLabel(), 2025 - 1901); }, 2025, 3, 20},
        {"a month from the list", [&] { pick(calendar->header().monthLabel(), 11 - 1); }, 2025, 11, 20},
        {"the button 到今天",
         [&] { QTest::mouseClick(window_.get(), Qt::LeftButton, {}, vez::mainWindowButtonRect(4).center()); }, 2024, 3,
         13},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_TRUE(showsOnScreen(step.year, step.month, step.day));
        EXPECT_EQ(window_->shownDate(), DateTimeValue(step.year, step.month, step.day));
    }
}

// A traditional festival in the whole window: the header's fourth line names 中秋节 on 2026-09-25, and the
// calendar draws the day's number red.
TEST_F(MainWindowTest, LunarFestivalIsRedInTheCalendarAndNamedInTheHeader)
{
    open();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    choose(2026, 9, 25);
    // 2026's 中秋节 is also an official day off: named once, with the holiday's mark after it.
    EXPECT_EQ(window_->header()->line(3), "中秋节 休");
    EXPECT_EQ(window_->header()->shownLine(3), vez::toQt("中秋节 休"));

    MonthCalendar* calendar = window_->calendar();
    const QPoint origin = calendar->mapTo(window_.get(), QPoint(0, 0));
    auto reddishIn = [&](int day) {
        const QRect cell =
            vez::monthGridDayCell(calendar->grid()->rect, calendar->grid()->firstWeekday(), day).translated(origin);
        const QImage image = onScreen(*window_, cell);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                count += c.red() > 150 && c.green() < 120 && c.blue() < 120 ? 1 : 0;
            }
        return count;
    };
    // The chosen day is drawn white on green, so the colour is looked at with the day before chosen; the
    // screen follows when the window repaints.
    choose(2026, 9, 24);
    EXPECT_EQ(window_->header()->line(3), "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return reddishIn(25) > 0 && reddishIn(26) == 0; }, kGenerousMs))
        << "中秋节 is red, the day after is not";
}

// Lunar anniversaries on screen: a contact's birthday on 闰四月初十 (2020-06-01) falls on 四月初十 of 2024
// (05-17), the owner's day on 腊月三十 (2024-02-09) on 腊月廿九 of the short month that ends lunar 2024
// (2025-01-28). The window colours the day blue and its header names the day.
TEST_F(MainWindowTest, LunarAnniversariesColourTheDayAndAreNamedInTheHeader)
{
    PersonalDocument& document = DataStore::Instance().document;
    ContactEntry* contact = document.addressBook.contacts.appendNew();
    contact->name = "王芳";
    ImportantDayItem* birthday = contact->importantDays.appendNew();
    birthday->description = "农历生日";
    birthday->time = DateTimeValue(2020, 6, 1);
    birthday->frequence = ImportantDayItem::Frequency::EveryLunarYear;
    ImportantDayItem* own = document.importantDays.appendNew();
    own->description = "祭祖";
    own->time = DateTimeValue(2024, 2, 9);
    own->frequence = ImportantDayItem::Frequency::EveryLunarYear;

    open();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    MonthCalendar* calendar = window_->calendar();
    choose(2024, 5, 1);
    auto bluishOnScreen = [&](int day) {
        const QRect cell = vez::monthGridDayCell(calendar->grid()->rect, calendar->grid()->firstWeekday(), day);
        const QRect area(calendar->mapTo(window_.get(), cell.topLeft()), cell.size());
        const QImage shown = onScreen(*window_, area);
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c(shown.pixel(x, y));
                count += c.blue() > 150 && c.red() < 120 && c.green() < 120 ? 1 : 0;
            }
        return count;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return bluishOnScreen(17) > 0; }, kGenerousMs)) << "四月初十 is blue";
    EXPECT_EQ(bluishOnScreen(18), 0);
    EXPECT_EQ(calendar->grid()->dayColor(17), PlannerMonthGrid::kImportantDayColor);
    EXPECT_NE(calendar->grid()->dayColor(10), PlannerMonthGrid::kImportantDayColor);

    const struct {
        int year, month, day;
        const char* named;  // null: nothing of the document is named
    } days[] = {
        {2024, 5, 17, " 王芳农历生日"}, {2024, 6, 1, nullptr}, {2020, 6, 1, " 王芳农历生日"},
        {2025, 1, 28, " 祭祖"},         {2024, 2, 9, " 祭祖"}, {2024, 2, 8, nullptr},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day));
        choose(d.year, d.month, d.day);
        const std::string fourth = window_->header()->line(3);
        if (d.named) {
            EXPECT_NE(fourth.find(d.named), std::string::npos) << utf8FromGbk(fourth);
            EXPECT_EQ(calendar->grid()->dayColor(d.day), PlannerMonthGrid::kImportantDayColor);
        } else {
            EXPECT_EQ(fourth.find("王芳"), std::string::npos) << utf8FromGbk(fourth);
            EXPECT_EQ(fourth.find("祭祖"), std::string::npos) << utf8FromGbk(fourth);
        }
    }
}

TEST_F(MainWindowTest, WindowFollowsItsLayoutWhenResized)
{
    // The real skin painter: its bars are thicker than the 3 pixels assumed without it.
    const SkinPainter skin(VEZ_BIN_DIR);
    open(750, 550, &skin);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    for (const QSize size : {QSize(750, 550), QSize(1024, 768), QSize(640, 480)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window_->resize(size);
        QCoreApplication::processEvents();
        ASSERT_EQ(window_->rect().size(), size);
        const vez::MainWindowLayout layout = vez::mainWindowLayout(window_->rect(), skin.barWidth(0), skin.barWidth(1));
        EXPECT_EQ(edgesOf(window_->calendar()->geometry()), edgesOf(layout.calendar));
        EXPECT_EQ(edgesOf(window_->header()->geometry()), edgesOf(layout.dateHeader));
        for (const vez::PlanListKind kind : vez::kPlanListKinds)
            EXPECT_EQ(edgesOf(window_->panel(kind).rect()), edgesOf(layout.panels[vez::indexOf(kind)]))
                << vez::indexOf(kind);
        EXPECT_EQ(window_->calendar()->width(), 240);
    }
}

// -- Command buttons --------------------------------------------------------------------------------------

// At its minimum size every command button lies inside the frame and every panel keeps its strip and a
// list of three lines; the window cannot be made smaller. The program icon is there from title bar to dock.
TEST_F(MainWindowTest, MinimumSizeKeepsEveryButtonAndPanelUsable)
{
    const SkinPainter skin(VEZ_BIN_DIR);
    const std::string bundle = vez::resourceBundlePath(VEZ_BIN_DIR);
    ASSERT_TRUE(vez::registerResourceBundle(bundle));
    for (const SkinPainter* painter : {static_cast<const SkinPainter*>(nullptr), &skin}) {
        SCOPED_TRACE(painter ? "with the skin" : "without the skin");
        open(750, 550, painter);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        const int verticalBar = painter ? painter->barWidth(1) : SkinPainter::kFallbackBarWidth;
        const QSize minimum = window_->minimumSize();
        EXPECT_LE(minimum.width(), 640);
        EXPECT_LE(minimum.height(), 480);
        window_->resize(100, 100);
        QCoreApplication::processEvents();
        ASSERT_EQ(window_->size(), minimum);
        for (int i = 0; i < window_->buttons().count(); ++i)
            EXPECT_LE(window_->buttons().at(i).rect().right(), minimum.width() - verticalBar - 1) << i;
        for (const vez::PlanListKind i : vez::kPlanListKinds) {
            const QRect list = window_->panel(i).list()->geometry();
            EXPECT_GE(list.width(), 96) << vez::indexOf(i);
            EXPECT_GE(list.height(), 60) << vez::indexOf(i);
            EXPECT_TRUE(window_->rect().contains(window_->panel(i).rect())) << vez::indexOf(i);
        }
        // One pixel narrower or lower and a button or a panel would no longer fit.
        const QSize listSize(96, 60);
        const int stripSize = window_->panel(vez::PlanListKind::Day).stripSize;
        const int horizontalBar = painter ? painter->barWidth(0) : SkinPainter::kFallbackBarWidth;
        EXPECT_EQ(
            vez::mainWindowMinimumSize(horizontalBar, verticalBar, window_->buttons().count(), stripSize, listSize),
            minimum);
        const vez::MainWindowLayout lower =
            vez::mainWindowLayout(QRect(QPoint(0, 0), minimum - QSize(0, 1)), horizontalBar, verticalBar);
        EXPECT_LT(lower.panels[vez::indexOf(vez::PlanListKind::Day)].height(), stripSize + listSize.height());
        const QRect lastButton = vez::mainWindowButtonRect(window_->buttons().count() - 1);
        const vez::MainWindowLayout narrower =
            vez::mainWindowLayout(QRect(QPoint(0, 0), minimum - QSize(1, 0)), horizontalBar, verticalBar);
        const bool narrowerFits =
            lastButton.right() < minimum.width() - 1 - verticalBar - 4
            && narrower.panels[vez::indexOf(vez::PlanListKind::Goal)].width() >= stripSize + listSize.width();
        EXPECT_FALSE(narrowerFits);

        const QList<QSize> sizes = window_->windowIcon().availableSizes();
        for (int size : {16, 32, 48, 128, 256})
            EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
        window_.reset();
    }
    vez::unregisterResourceBundle(bundle);
}

TEST_F(MainWindowTest, ReleaseOverAButtonRunsItsCommandWhereverThePressBegan)
{
    open();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    const QPoint today = vez::mainWindowButtonRect(4).center();  // "到今天"
    const QPoint outside(700, 30);                               // the button row, right of every button
    ASSERT_EQ(window_->buttons().at(4).caption(), "到今天");

    choose(2025, 1, 1);
    QTest::mousePress(window_.get(), Qt::LeftButton, {}, today);
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, outside);
    EXPECT_EQ(window_->shownDate(), DateTimeValue(2025, 1, 1)) << "a release elsewhere runs nothing";

    QTest::mousePress(window_.get(), Qt::LeftButton, {}, outside);
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, today);
    EXPECT_EQ(window_->shownDate(), DateTimeValue(2024, 3, 13));

    // "退出" ends the window, and with it the program.
    QTest::mousePress(window_.get(), Qt::LeftButton, {}, outside);
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, vez::mainWindowButtonRect(0).center());
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(window_->buttons().count(), 0);
}

// Stands in for the desktop's browser: records each address it is asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened.append(url.toString()); }
};

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Presses and releases the mouse over the window's button with this caption, as a user clicks it.
void clickButton(MainWindow& window, const std::string& caption)
{
    QRect rect;
    for (int i = 0; i < window.buttons().count(); ++i) {
        if (window.buttons().at(i).caption() == caption)
            rect = window.buttons().at(i).rect();
    }
    ASSERT_TRUE(rect.isValid()) << caption;
    QTest::mouseMove(&window, rect.center());
    QTest::mouseClick(&window, Qt::LeftButton, {}, rect.center());
}

// The open address book or dates panel, or null.
BookPanel* openBookPanel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* panel = qobject_cast<BookPanel*>(widget); panel && panel->isVisible())
            return panel;
    }
    return nullptr;
}

TEST_F(MainWindowTest, AddressBookAndDatesButtonsOpenTheirPanelsAndADeleteSavesOnce)
{
    SundriftListener listener;
    ASSERT_TRUE(listener.isReady()) << "the test peer could not register as the desktop calendar";
    PersonalDocument& document = DataStore::Instance().document;
    for (const char* name : {"张三", "李四"})
        document.addressBook.contacts.appendNew()->name = name;
    ImportantDayItem* affair = document.importantDays.appendNew();
    affair->description = "例会";
    affair->type = 1;
    open();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));

    // "自定义日期": the dates, over the document the window shows; closing it changes nothing.
    const std::string before = readFile(dataPath());
    clickButton(*window_, "自定义日期");
    BookPanel* dates = openBookPanel();
    ASSERT_NE(dates, nullptr);
    EXPECT_EQ(dates->mode(), BookPanel::kDatesMode);
    EXPECT_TRUE(dates->isModal());
    EXPECT_EQ(dates->tree(1)->topLevelItemCount(), 1);
    QPointer<BookPanel> closing(dates);
    dates->runCommand("退出");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull()) << "the panel is deleted when closed";
    EXPECT_EQ(readFile(dataPath()), before);

    // "通讯录": the contacts, sorted; a delete answered 是 saves once and tells the desktop calendar once.
    clickButton(*window_, "通讯录");
    BookPanel* book = openBookPanel();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->mode(), BookPanel::kAddressBookMode);
    ASSERT_EQ(book->tree(0)->topLevelItemCount(), 2);
    EXPECT_EQ(vez::fromQt(book->tree(0)->topLevelItem(0)->text(0)), "李四");
    ReplacementCounter saves(programDir());
    QSignalSpy saved(window_.get(), &MainWindow::changeSaved);
    book->tree(0)->setCurrentItem(book->tree(0)->topLevelItem(0));
    {
        RecordedMessages yes(vez::MessageAnswer::Yes);
        book->runCommand("删除");
        EXPECT_EQ(yes.texts, std::vector<std::string>{"真的要删除吗? "});
    }
    ASSERT_TRUE(saved.wait(kGenerousMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(saves.take("PersonalData.dat"), 1);
    EXPECT_EQ(listener.received(), (std::vector<QByteArray>{"command 8000 1000"}));
    ASSERT_EQ(document.addressBook.contacts.size(), 1u);
    const std::string written(DataStore::stripCompletion(DataStore::decipher(readFile(dataPath()))));
    EXPECT_EQ(written.find("李四"), std::string::npos);
    EXPECT_NE(written.find("张三"), std::string::npos);
    EXPECT_TRUE(book->isVisible()) << "the panel stays open after a delete";
    book->runCommand("退出");
}

// The open find dialogs.
std::vector<FindDialog*> openFindDialogs()
{
    std::vector<FindDialog*> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<FindDialog*>(widget); dialog && dialog->isVisible())
            dialogs.push_back(dialog);
    }
    return dialogs;
}

TEST_F(MainWindowTest, FindOpensOnceModelessAndAnEditOfAResultIsSaved)
{
    std::ifstream config(VEZ_SOURCE_DIR "/resources/xmlConfig.xml", std::ios::binary);
    const std::string configText{std::istreambuf_iterator<char>(config), {}};
    ASSERT_TRUE(DataStore::Instance().LoadConfig(vez::gbkFromUtf8(configText)));
    open();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    choose(2024, 3, 14);

    // Modeless, and one at a time: a second "查找" raises the open dialog.
    clickButton(*window_, "查找");
    std::vector<FindDialog*> dialogs = openFindDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    QPointer<FindDialog> dialog(dialogs.front());
    EXPECT_FALSE(dialog->isModal());
    clickButton(*window_, "查找");
    EXPECT_EQ(openFindDialogs(), std::vector<FindDialog*>{dialog.data()});

    dialog->page()->SetCellText("查找目标：", 0, "day 3-14");
    QTest::mouseClick(dialog->searchButton(), Qt::LeftButton);
    QTreeWidget* results = dialog->results();
    ASSERT_EQ(results->topLevelItemCount(), 1);
    EXPECT_EQ(vez::fromQt(results->topLevelItem(0)->text(1)), "日计划 - 2024年3月14日");
    const QRect row = results->visualItemRect(results->topLevelItem(0));
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, row.center());

    ToDoEditor* editor = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ToDoEditor*>(widget); found && found->isVisible())
            editor = found;
    }
    ASSERT_NE(editor, nullptr);
    // The dialog may be gone by the time the editor saves: the report still reaches the main window.
    dialog->cancelButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()) << "the dialog is deleted when closed";

    QSignalSpy saved(window_.get(), &MainWindow::changeSaved);
    editor->page()->SetCellText("主题：", 0, "day 3-14 edited");
    ASSERT_TRUE(editor->save());
    ASSERT_TRUE(saved.wait(kGenerousMs));
    EXPECT_EQ(saved.size(), 1);
    const std::string written(DataStore::stripCompletion(DataStore::decipher(readFile(dataPath()))));
    EXPECT_NE(written.find("day 3-14 edited"), std::string::npos);
    EXPECT_EQ(shows(vez::PlanListKind::Day), "day 3-14 edited") << "the panels show the edit";
}

TEST_F(MainWindowTest, FindFromTheBookPanelIsModalOverThePanelAndEditsThroughIt)
{
    std::ifstream config(VEZ_SOURCE_DIR "/resources/xmlConfig.xml", std::ios::binary);
    const std::string configText{std::istreambuf_iterator<char>(config), {}};
    ASSERT_TRUE(DataStore::Instance().LoadConfig(vez::gbkFromUtf8(configText)));
    ContactEntry* contact = DataStore::Instance().document.addressBook.contacts.appendNew();
    contact->name = "张三";
    open();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    clickButton(*window_, "通讯录");
    BookPanel* book = openBookPanel();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(book->select(contact));
    QSignalSpy saved(window_.get(), &MainWindow::changeSaved);

    // The dialog opens modal over the panel; the contact found opens in the entry editor, whose save goes
    // through the panel: its details show the edit, and the main window saves it.
    bool modal = false;
    QWidget* over = nullptr;
    std::string shownCategory;
    QTimer::singleShot(0, [&] {
        const std::vector<FindDialog*> dialogs = openFindDialogs();
        if (dialogs.size() != 1)
            return;
        FindDialog* dialog = dialogs.front();
        modal = dialog->isModal();
        over = dialog->parentWidget();
        dialog->page()->SetCellText("查找目标：", 0, "张三");
        dialog->search();
        if (dialog->results()->topLevelItemCount() == 1) {
            dialog->results()->setCurrentItem(dialog->results()->topLevelItem(0));
            QTimer::singleShot(0, [&] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if (auto* editor = qobject_cast<EntryEditor*>(widget); editor && editor->isVisible()) {
                        editor->page()->SetCellText("类别：", 0, "朋友");
                        editor->saveAndQuit();
                    }
                }
            });
            dialog->openSelected();
            for (const InputItem& line : book->detailView()->items()) {
                if (line.caption == "类别：" && !line.cells.empty())
                    shownCategory = line.cells.front();
            }
        }
        dialog->cancelButton()->click();
    });
    book->runCommand("查找");
    EXPECT_TRUE(modal);
    EXPECT_EQ(over, book);
    EXPECT_TRUE(openFindDialogs().empty());
    EXPECT_EQ(contact->type.rfind("朋友", 0), 0u);
    EXPECT_EQ(shownCategory, "朋友") << "the panel's details show what the editor saved";
    ASSERT_TRUE(saved.size() == 1 || saved.wait(kGenerousMs));
    const std::string written(DataStore::stripCompletion(DataStore::decipher(readFile(dataPath()))));
    EXPECT_NE(written.find("朋友"), std::string::npos);
    EXPECT_TRUE(messages_.texts.empty());
    book->runCommand("退出");
}

TEST_F(MainWindowTest, OnlineSupportOpensTheBrowserOrShowsTheAddress)
{
    open();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    const std::string address = vez::kSupportPageUrl;

    // A browser takes the page: nothing is said.
    UrlCatcher browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    clickButton(*window_, "在线支持");
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(browser.opened, QStringList{QString::fromLatin1(vez::kSupportPageUrl)});
    EXPECT_TRUE(messages_.texts.empty());

    // The headless platform has no browser: the box gives the address instead.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "a browser may be at hand on " << QGuiApplication::platformName().toStdString();
    clickButton(*window_, "在线支持");
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find(address), std::string::npos) << messages_.texts[0];
    EXPECT_EQ(messages_.shown[0].icon, vez::MessageIcon::Information);
}

// -- The change report ----------------------------------------------------------------------------------

TEST_F(MainWindowTest, EachChangeReportSavesOnceAndNotifiesTheDesktopCalendarOnce)
{
    SundriftListener listener;
    ASSERT_TRUE(listener.isReady()) << "the test peer could not register as the desktop calendar";
    open();
    ReplacementCounter saves(programDir());
    QSignalSpy saved(window_.get(), &MainWindow::changeSaved);
    PlanTree& plan = DataStore::Instance().document.plan;

    // The list each change touches, and the panel that shows it afterwards.
    const struct Report {
        OwnedList<ToDoItem>* list;
        vez::PlanListKind shownIn;
        const char* newTitle;
    } reports[] = {
        {&plan.FindNode(2024, 3, 13)->todos, vez::PlanListKind::Day, "added to the day"},
        {&plan.FindNode(2024, 3, 13)->log.entries, vez::PlanListKind::Journal, "added to the journal"},
        {&plan.FindWeek(2024, 3, 13)->todos, vez::PlanListKind::Week, "added to the week"},
        {&plan.FindNode(2024, 3, 0)->todos, vez::PlanListKind::Month, "added to the month"},
        {&plan.FindNode(2024, 0, 0)->todos, vez::PlanListKind::Year, "added to the year"},
        {&plan.longTermGoal.todos, vez::PlanListKind::Goal, "added to the goal"},
    };
    for (const Report& report : reports) {
        SCOPED_TRACE(report.newTitle);
        addItem(*report.list, report.newTitle);
        window_->reportChange();
        window_->finishSaves();

        EXPECT_EQ(saves.take("PersonalData.dat"), 1);
        EXPECT_EQ(listener.received(), (std::vector<QByteArray>{"command 8000 1000"}));
        EXPECT_EQ(window_->panel(report.shownIn).list()->contentList(), report.list);
        ASSERT_EQ(saved.size(), 1);
        EXPECT_TRUE(saved.takeFirst().at(0).toBool());

        // The file holds the whole document as it is now.
        std::ifstream in(dataPath(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(DataStore::stripCompletion(DataStore::decipher(bytes)), DataStore::Instance().document.WriteText());
    }
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(MainWindowTest, ChangeReportShowsThePlansOfTheChosenDate)
{
    open();
    PlanTree& plan = DataStore::Instance().document.plan;

    // The first item of a day that had no plan creates the day plan: the day panel shows it at once.
    choose(2024, 3, 21);
    ASSERT_EQ(shows(vez::PlanListKind::Day), kNone);
    PlanNode* created = plan.AddDay(2024, 3, 21);
    addItem(created->todos, "first of 3-21");
    window_->reportChange();
    EXPECT_EQ(allShown(), (Shown{"goal", "year 2024", "month 2024-3", "week 3-18", "first of 3-21", kEmpty}));

    // An editor opened on the 13th reports after the calendar moved on: the panels stay on the chosen date.
    OwnedList<ToDoItem>& thirteenth = plan.FindNode(2024, 3, 13)->todos;
    addItem(thirteenth, "late report");
    window_->reportChange();
    EXPECT_EQ(shows(vez::PlanListKind::Day), "first of 3-21");
    EXPECT_EQ(window_->shownDate(), DateTimeValue(2024, 3, 21));
}

TEST_F(MainWindowTest, EditorOpenedFromTheDayPanelSavesThroughOneChangeReport)
{
    SundriftListener listener;
    ASSERT_TRUE(listener.isReady()) << "the test peer could not register as the desktop calendar";
    open();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    choose(2024, 3, 21);
    ReplacementCounter saves(programDir());
    QSignalSpy saved(window_.get(), &MainWindow::changeSaved);

    // A double click on the day panel's add row (the first row of an empty day) opens an editor.
    PlanList* dayList = window_->panel(vez::PlanListKind::Day).list();
    const QRect addRow = vez::addRowRect(0, dayList->lineHeight(), dayList->viewport()->width() - 2);
    QTest::mouseDClick(dayList->viewport(), Qt::LeftButton, {}, addRow.center() + QPoint(1, 1));
    ToDoEditor* editor = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<ToDoEditor*>(widget); found && found->isVisible())
            editor = found;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("日计划 - 2024年3月21日"));

    editor->page()->SetCellText("主题：", 0, "from the editor");
    ASSERT_TRUE(editor->save());
    ASSERT_TRUE(saved.wait(kGenerousMs));
    QCoreApplication::processEvents();

    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(saves.take("PersonalData.dat"), 1);
    EXPECT_EQ(listener.received(), (std::vector<QByteArray>{"command 8000 1000"}));
    const PlanNode* day = DataStore::Instance().document.plan.FindNode(2024, 3, 21);
    ASSERT_NE(day, nullptr);
    ASSERT_EQ(day->todos.size(), 1u);
    EXPECT_EQ(day->todos.front()->title, "from the editor");
    EXPECT_EQ(shows(vez::PlanListKind::Day), "from the editor");
}

// Ending the program with an editor holding typed text asks about the text first; the user who keeps the
// editor (取消) keeps the main window too, and one who saves (是) finds the entry in the file.
TEST_F(MainWindowTest, EndingWithTypedTextInAnEditorAsksAndCanBeCancelled)
{
    open();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    choose(2024, 3, 21);
    PlanList* dayList = window_->panel(vez::PlanListKind::Day).list();
    const QRect addRow = vez::addRowRect(0, dayList->lineHeight(), dayList->viewport()->width() - 2);
    QTest::mouseDClick(dayList->viewport(), Qt::LeftButton, {}, addRow.center() + QPoint(1, 1));
    QPointer<ToDoEditor> editor;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<ToDoEditor*>(widget); found && found->isVisible())
            editor = found;
    ASSERT_FALSE(editor.isNull());
    editor->page()->SetCellText("主题：", 0, "typed before the end");
    QSignalSpy finished(window_.get(), &QDialog::finished);

    for (const auto answer : {vez::MessageAnswer::Cancel, vez::MessageAnswer::Yes}) {
        RecordedMessages answers(answer);
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        ASSERT_EQ(answers.texts, std::vector<std::string>{"是否保存修改？"});
        if (answer == vez::MessageAnswer::Cancel) {
            EXPECT_TRUE(window_->isVisible()) << "the main window stays with the editor kept open";
            EXPECT_TRUE(editor && editor->isVisible());
            EXPECT_TRUE(finished.isEmpty());
        }
    }
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(window_->isVisible());
    std::ifstream in(dataPath(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(DataStore::stripCompletion(DataStore::decipher(bytes)).find("typed before the end"), std::string::npos)
        << "the entry saved on the way out is in the file";
}

TEST_F(MainWindowTest, ChangeReportWithoutDesktopCalendarStillSaves)
{
    ASSERT_FALSE(vez::findWindow(vez::kDesktopCalendarTitle));
    open();
    ReplacementCounter saves(programDir());
    addItem(DataStore::Instance().document.plan.longTermGoal.todos, "second goal");
    window_->reportChange();
    window_->finishSaves();
    EXPECT_EQ(saves.take("PersonalData.dat"), 1);
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(MainWindowTest, FailedSaveIsReportedToTheUser)
{
    open();
    QSignalSpy saved(window_.get(), &MainWindow::changeSaved);
    ASSERT_TRUE(programDirectory_.remove());
    window_->reportChange();
    window_->finishSaves();
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("PersonalData.dat"), std::string::npos);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_FALSE(saved.takeFirst().at(0).toBool());
}

// The document text the data file holds.
std::string fileText(const std::string& path)
{
    return std::string(DataStore::stripCompletion(DataStore::decipher(readFile(path))));
}

// A read-only data file: the save fails with its message, once, and the file stays as it was; once the file
// can be written again, the next change writes the whole document, the failed change included.
TEST_F(MainWindowTest, ASaveThatFailsShowsItsMessageOnceAndTheNextSaveWritesEverything)
{
    open();
    QSignalSpy saved(window_.get(), &MainWindow::changeSaved);
    const std::string before = readFile(dataPath());
    ASSERT_EQ(chmod(dataPath().c_str(), 0444), 0);
    addItem(DataStore::Instance().document.plan.longTermGoal.todos, "not saved at first");
    window_->reportChange();
    window_->finishSaves();
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.shown[0].icon, vez::MessageIcon::Warning);
    EXPECT_NE(messages_.texts[0].find("PersonalData.dat"), std::string::npos) << messages_.texts[0];
    ASSERT_EQ(saved.size(), 1);
    EXPECT_FALSE(saved.takeFirst().at(0).toBool());
    EXPECT_EQ(readFile(dataPath()), before);

    ASSERT_EQ(chmod(dataPath().c_str(), 0600), 0);
    addItem(DataStore::Instance().document.plan.longTermGoal.todos, "saved next");
    window_->reportChange();
    window_->finishSaves();
    EXPECT_EQ(messages_.texts.size(), 1u) << "a save that worked said something";
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.takeFirst().at(0).toBool());
    const std::string written = fileText(dataPath());
    EXPECT_EQ(written, DataStore::Instance().document.WriteText());
    EXPECT_NE(written.find("not saved at first"), std::string::npos);
}

// Edits as fast as the user can make them, then the window closed at once: every report is answered, in
// order, and the file holds the last state. The desktop calendar hears of the file only once a save is in it.
TEST_F(MainWindowTest, AHundredQuickEditsThenClosingLeavesTheLastStateInTheFile)
{
    SundriftListener listener;
    ASSERT_TRUE(listener.isReady()) << "the test peer could not register as the desktop calendar";
    open();
    window_->show();
    QSignalSpy saved(window_.get(), &MainWindow::changeSaved);
    OwnedList<ToDoItem>& goals = DataStore::Instance().document.plan.longTermGoal.todos;
    for (int i = 1; i <= 100; ++i) {
        goals.appendNew()->title = "quick edit " + std::to_string(i);
        window_->reportChange();
        EXPECT_EQ(shows(vez::PlanListKind::Goal), "goal") << "the panels follow each edit";
    }
    window_->close();
    EXPECT_FALSE(window_->isVisible());
    ASSERT_EQ(saved.size(), 100) << "every report is answered before the window is gone";
    for (const QList<QVariant>& answer : saved)
        EXPECT_TRUE(answer.at(0).toBool());
    EXPECT_EQ(fileText(dataPath()), DataStore::Instance().document.WriteText());
    const std::vector<QByteArray> heard = listener.received();
    EXPECT_GE(heard.size(), 1u);
    EXPECT_LE(heard.size(), 100u);
    for (const QByteArray& line : heard)
        EXPECT_EQ(line, "command 8000 1000");
    EXPECT_TRUE(messages_.texts.empty());
}

// The organizer killed (SIGKILL) while its saving thread writes: the data file is the old one or a new one,
// each a whole state the program had, never a mix. A process of its own, since only a real kill stops a
// save at any instruction.
class MainWindowKilled : public testing::Test, public WithTestApplication {};

TEST_F(MainWindowKilled, DuringASaveLeavesTheOldFileOrTheNewOneNeverAMix)
{
    TemporaryProgramDirectory directory;
    const std::string path = directory.file("PersonalData.dat");
    // Large enough that a save takes a while: the kill meets it under way.
    const auto initialDocument = [] {
        PersonalDocument document;
        for (int i = 0; i < 20000; ++i)
            document.plan.longTermGoal.todos.appendNew()->title = "long-standing goal " + std::to_string(i);
        return document;
    };
    for (const int savesBeforeKill : {1, 3, 10}) {
        SCOPED_TRACE(savesBeforeKill);
        std::filesystem::remove(path);
        {
            DataStore first;
            first.document = initialDocument();
            ASSERT_TRUE(first.Load(path).ok());
        }
        PersonalDocument expected;
        ASSERT_EQ(DataStore::readFile(path, expected).status, DataStore::LoadStatus::Loaded);

        QProcess organizer;
        organizer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/organizer_saving_peer"),
                        {QString::fromStdString(path)});
        ASSERT_TRUE(organizer.waitForStarted(kGenerousMs));
        for (int i = 1; i <= savesBeforeKill; ++i)
            ASSERT_EQ(nextLineOf(organizer, kGenerousMs), "saved " + QByteArray::number(i));
        organizer.kill();
        ASSERT_TRUE(organizer.waitForFinished(kGenerousMs));

        // The edits the file holds: "edit 1" to "edit k", k at least what was reported saved.
        const std::string plain(DataStore::decipher(readFile(path)));
        ASSERT_TRUE(DataStore::isWholeDocument(plain)) << "a file cut short or mixed";
        const std::string text(DataStore::stripCompletion(plain));
        int edits = 0;
        while (text.find("edit " + std::to_string(edits + 1) + "<") != std::string::npos)
            ++edits;
        EXPECT_GE(edits, savesBeforeKill);
        for (int i = 1; i <= edits; ++i)
            expected.plan.longTermGoal.todos.appendNew()->title = "edit " + std::to_string(i);
        EXPECT_EQ(text, expected.WriteText()) << "the file is no state the program had, after " << edits << " edits";
    }
}

// -- Over an empty data file --------------------------------------------------------------------------------

// The main window over a fresh data file of its own, on Wednesday 13 March 2024.
class EmptyMainWindowTest : public testing::Test, public WithTestApplication {
protected:
    EmptyMainWindowTest()
    {
        vez::LocalClock::install(&clock_);
        DataStore::deleteInstance();
        DataStore::Instance().Load(directory_.file("PersonalData.dat"));
    }
    ~EmptyMainWindowTest() override
    {
        window_.reset();
        DataStore::deleteInstance();
        vez::LocalClock::install(nullptr);
    }

    vez::FakeClock clock_{2024, 3, 13, 10, 0, 0};
    TemporaryProgramDirectory directory_;
    std::unique_ptr<MainWindow> window_;
};

// The official holidays in the whole window, as the program starts it: the user's Holidays.txt beside the
// programs adds 2027 (a damaged row is said once and skipped), the calendar on screen marks 休 and 班 in the
// corners of the days, and the date header names the chosen day's holiday.
TEST_F(EmptyMainWindowTest, ShowsTheOfficialHolidaysOfTheUsersFile)
{
    std::ofstream(directory_.file("Holidays.txt"), std::ios::binary)
        << "2027 国庆节 休1001-1007 班0926 班1009\n2027 中秋节 休0915-0917 班0918 班0920\n";
    RecordedMessages messages;
    HolidayCalendar holidays;
    EXPECT_FALSE(vez::readUserHolidays(directory_.path(), holidays));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("第 2 行"), std::string::npos) << vez::utf8FromGbk(messages.texts[0]);
    HolidayCalendar::install(&holidays);
    struct Uninstall {
        ~Uninstall() { HolidayCalendar::install(nullptr); }
    } uninstall;

    window_ = std::make_unique<MainWindow>(QRect(0, 0, 750, 550));
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    MonthCalendar* calendar = window_->calendar();
    calendar->setChosenDate(2027, 10, 5);
    window_->refresh();
    EXPECT_EQ(window_->header()->line(3), "国庆节 休");

    const MonthGrid* grid = calendar->grid();
    const QPoint origin = calendar->mapTo(window_.get(), QPoint(0, 0));
    const auto cornerOnScreen = [&](int day) {
        const QRect cell = vez::monthGridDayCell(grid->rect, grid->firstWeekday(), day);
        return onScreen(*window_, vez::monthGridHolidayMarkRect(cell).translated(origin));
    };
    const auto count = [](const QImage& image, auto test) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += test(QColor(image.pixel(x, y))) ? 1 : 0;
        return n;
    };
    const auto green = [](const QColor& c) { return c.green() - std::max(c.red(), c.blue()) > 30; };
    const auto grey = [](const QColor& c) { return c.saturation() < 30 && c.value() < 200; };
    const auto white = [](const QColor& c) { return c.value() > 200 && c.saturation() < 60; };
    const auto marked = [&](int day, auto test) {
        return QTest::qWaitFor([&] { return count(cornerOnScreen(day), test) > 4; }, kGenerousMs);
    };
    EXPECT_TRUE(marked(1, green)) << "休 on 1 October";
    EXPECT_TRUE(marked(7, green)) << "休 on 7 October";
    EXPECT_TRUE(marked(9, grey)) << "班 on Saturday 9 October";
    EXPECT_TRUE(marked(5, white)) << "休 in white on the chosen day's fill";
    EXPECT_EQ(count(cornerOnScreen(8), grey), 0) << "nothing on an ordinary day";
    EXPECT_EQ(count(cornerOnScreen(11), grey), 0) << "nothing on an ordinary day";
}

TEST_F(EmptyMainWindowTest, WeekPanelShowsTheListAWeekEntryIsSavedTo)
{
    PlanTree& plan = DataStore::Instance().document.plan;
    addWeekPlanDated(plan, 2024, 3, 13, "dated on a Wednesday");
    addWeekPlanDated(plan, 2024, 3, 15, "dated on a Friday");
    window_ = std::make_unique<MainWindow>(QRect(0, 0, 750, 550));
    for (int day = 11; day <= 17; ++day) {
        SCOPED_TRACE(day);
        window_->calendar()->setChosenDate(2024, 3, day);
        window_->refresh();
        EXPECT_EQ(window_->panel(vez::PlanListKind::Week).list()->contentList(),
                  &vez::planListFor(plan, vez::PlanListKind::Week, 2024, 3, day));
    }
    EXPECT_EQ(plan.weeks.size(), 2u);
}

// The keys beside the mouse, pressed where the focus is (a panel's list, which scrolls with arrows and page
// keys of its own): each moves the chosen date, and the header and the panels follow at once.
TEST_F(EmptyMainWindowTest, KeysStepTheMonthMoveTheDayAndGoToToday)
{
    const struct {
        const char* name;
        QDate from;
        Qt::Key key;
        QDate to;
    } cases[] = {
        {"Page Down: next month", {2024, 3, 13}, Qt::Key_PageDown, {2024, 4, 13}},
        {"Page Up: previous month, over the year", {2024, 1, 13}, Qt::Key_PageUp, {2023, 12, 13}},
        {"Page Down cuts the day to the month", {2024, 1, 31}, Qt::Key_PageDown, {2024, 2, 29}},
        {"Right: next day, over the month", {2024, 3, 31}, Qt::Key_Right, {2024, 4, 1}},
        {"Left: previous day", {2024, 3, 13}, Qt::Key_Left, {2024, 3, 12}},
        {"Down: a week later", {2024, 3, 13}, Qt::Key_Down, {2024, 3, 20}},
        {"Up: a week earlier, over the year", {2024, 1, 3}, Qt::Key_Up, {2023, 12, 27}},
        {"Home: today", {2031, 7, 1}, Qt::Key_Home, {2024, 3, 13}},
        {"Right stops at the calendar's last day", {2050, 12, 31}, Qt::Key_Right, {2050, 12, 31}},
        {"Page Up stops at the calendar's first month", {1901, 1, 20}, Qt::Key_PageUp, {1901, 1, 20}},
    };
    RecordedMessages messages;
    window_ = std::make_unique<MainWindow>(QRect(0, 0, 750, 550));
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window_->calendar()->setChosenDate(c.from.year(), c.from.month(), c.from.day());
        window_->refresh();
        window_->panel(vez::PlanListKind::Day).list()->setFocus();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, c.key);
        const QDate chosen(window_->calendar()->chosenYear(), window_->calendar()->chosenMonth(),
                           window_->calendar()->chosenDay());
        EXPECT_EQ(chosen, c.to);
        EXPECT_EQ(window_->shownDate(), DateTimeValue(c.to.year(), c.to.month(), c.to.day()));
        EXPECT_EQ(QDate(window_->header()->year(), window_->header()->month(), window_->header()->day()), c.to);
    }
    EXPECT_TRUE(messages.texts.empty()) << "a key walked off the calendar's range";
}

TEST_F(EmptyMainWindowTest, F1OpensTheHelp)
{
    window_ = std::make_unique<MainWindow>(QRect(0, 0, 750, 550));
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    const auto helpWindows = [] {
        std::vector<QWidget*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->windowTitle() == vez::toQt("vez  效率手册 帮助"))
                found.push_back(widget);
        return found;
    };
    ASSERT_TRUE(helpWindows().empty());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window_.get(), Qt::Key_F1);
    const std::vector<QWidget*> opened = helpWindows();
    ASSERT_EQ(opened.size(), 1u);
    delete opened.front();
}

// The window is a dialog: Enter ends it as Escape does, and the program ends with it.
TEST_F(EmptyMainWindowTest, EnterAndEscapeEndTheWindow)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int result;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, QDialog::Accepted},
        {Qt::Key_Enter, Qt::KeypadModifier, QDialog::Accepted},
        {Qt::Key_Escape, Qt::NoModifier, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        window_ = std::make_unique<MainWindow>(QRect(0, 0, 750, 550));
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        QSignalSpy finished(window_.get(), &QDialog::finished);
        QTest::keyClick(window_.get(), c.key, c.modifiers);
        ASSERT_EQ(finished.size(), 1);
        EXPECT_EQ(finished.takeFirst().at(0).toInt(), c.result);
        EXPECT_FALSE(window_->isVisible());
    }
}

}  // namespace

}  // namespace vez

#include "mainwindowtest.moc"
