#include "companions/kestrune/alarmentry.h"
#include "companions/kestrune/alarmsettingswindow.h"
#include "platform/core/gbktext.h"
#include "platform/gui/ipc.h"
#include "platform/gui/ipcreceiver.h"
#include "platform/gui/resourcebundle.h"
#include "skin/skinpainter.h"
#include "testsupport/recordedmessages.h"
#include "testsupport/rectedges.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"

#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vez {

namespace {

constexpr int kGenerousMs = 20000;

const bool kPrivateRuntime = usePrivateRuntimeDirectory();

// A schedule as the writer of the file puts it, with what the window does not show: fields an alarm does not
// use, and an interval alarm.
constexpr char kScheduleText[] =
    "<ClockAlarm>\r\n"
    "<PerDayAlarm>\r\n"
    "<ClockAlarmItem Year=\"2003\" Month=\"5\" Day=\"1\" DayOfWeek=\"4\" Hour=\"7\" Minute=\"30\" Interval=\"0\" "
    "Event=\"2\"> \r\n起床\r\n</ClockAlarmItem> \r\n"
    "<ClockAlarmItem Year=\"-1\" Month=\"-1\" Day=\"-1\" DayOfWeek=\"-1\" Hour=\"12\" Minute=\"0\" Interval=\"-1\" "
    "Event=\"-1\"> \r\n午饭\r\n</ClockAlarmItem> \r\n"
    "</PerDayAlarm>\r\n"
    "<PerWeekAlarm>\r\n"
    "<ClockAlarmItem Year=\"-1\" Month=\"-1\" Day=\"-1\" DayOfWeek=\"2\" Hour=\"9\" Minute=\"0\" Interval=\"-1\" "
    "Event=\"-1\"> \r\n周会\r\n</ClockAlarmItem> \r\n"
    "</PerWeekAlarm>\r\n"
    "<PerMonthAlarm>\r\n"
    "</PerMonthAlarm>\r\n"
    "<IntervalAlarm>\r\n"
    "<ClockAlarmItem Year=\"-1\" Month=\"-1\" Day=\"-1\" DayOfWeek=\"-1\" Hour=\"0\" Minute=\"0\" Interval=\"15\" "
    "Event=\"1\"> \r\n喝水\r\n</ClockAlarmItem> \r\n"
    "</IntervalAlarm>\r\n"
    "</ClockAlarm>\r\n";

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::string& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The exact bytes of a file the window wrote, against tests/golden/NAME. A difference leaves the written
// text beside the test program as NAME.actual, to be reviewed and copied over the golden file.
void expectGolden(const std::string& name, const std::string& actual)
{
    const std::string path = std::string(VEZ_SOURCE_DIR) + "/companions/tests/golden/" + name;
    const std::string expected = readAll(path);
    EXPECT_FALSE(expected.empty()) << path;
    if (actual != expected) {
        writeAll(name + ".actual", actual);
        ADD_FAILURE() << name << " differs; the written text is in " << name << ".actual";
    }
}

AlarmEntry entry(AlarmKind kind, int hour, int minute, std::string text, int dayOfWeek = 1, int day = 1)
{
    return {kind, hour, minute, dayOfWeek, day, std::move(text)};
}

AlarmItem item(int dayOfWeek, int day, int hour, int minute, std::string text)
{
    AlarmItem alarm;
    alarm.dayOfWeek = dayOfWeek;
    alarm.day = day;
    alarm.hour = hour;
    alarm.minute = minute;
    alarm.text = std::move(text);
    return alarm;
}

using Result = AlarmSettingsWindow::ChangeResult;

}  // namespace

TEST(AlarmEntry, RowTextsTellListTimeAndText)
{
    struct Case {
        AlarmKind kind;
        AlarmItem item;
        const char* expected;
    };
    const Case cases[] = {
        {AlarmKind::Daily, item(-1, -1, 7, 30, "起床"), "每天 7:30 起床"},
        {AlarmKind::Daily, item(-1, -1, 8, 5, "x"), "每天 8:05 x"},
        {AlarmKind::Weekly, item(1, -1, 8, 0, "晨跑"), "每周日 8:00 晨跑"},
        {AlarmKind::Weekly, item(7, -1, 23, 59, "周六"), "每周六 23:59 周六"},
        {AlarmKind::Weekly, item(9, -1, 8, 0, "坏"), "每周? 8:00 坏"},
        {AlarmKind::Monthly, item(-1, 15, 9, 5, "交房租"), "每月15日 9:05 交房租"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(alarmRowText(c.kind, c.item), c.expected) << utf8FromGbk(c.expected);
}

TEST(AlarmEntry, ProblemsAreNamedBeforeAnythingIsWritten)
{
    struct Case {
        const char* what;
        AlarmEntry entry;
        const char* problem;  // null: acceptable
    };
    const Case cases[] = {
        {"a plain daily alarm", entry(AlarmKind::Daily, 0, 0, "a"), nullptr},
        {"the last minute of the day", entry(AlarmKind::Daily, 23, 59, "a"), nullptr},
        {"hour 24", entry(AlarmKind::Daily, 24, 0, "a"), kAlarmTimeInvalid},
        {"minute -1", entry(AlarmKind::Daily, 8, -1, "a"), kAlarmTimeInvalid},
        {"weekday 0", entry(AlarmKind::Weekly, 8, 0, "a", 0), kAlarmDayInvalid},
        {"weekday 8", entry(AlarmKind::Weekly, 8, 0, "a", 8), kAlarmDayInvalid},
        {"a daily alarm ignores the weekday", entry(AlarmKind::Daily, 8, 0, "a", 8, 40), nullptr},
        {"day 31", entry(AlarmKind::Monthly, 8, 0, "a", 1, 31), nullptr},
        {"day 32", entry(AlarmKind::Monthly, 8, 0, "a", 1, 32), kAlarmDayInvalid},
        {"empty text", entry(AlarmKind::Daily, 8, 0, ""), kAlarmTextEmpty},
        {"blanks only", entry(AlarmKind::Daily, 8, 0, "  "), kAlarmTextEmpty},
        {"a line break", entry(AlarmKind::Daily, 8, 0, "a\r\nb"), kAlarmTextLineBreak},
        {"a lone line feed at the end", entry(AlarmKind::Daily, 8, 0, "a\n"), kAlarmTextLineBreak},
        {"angle brackets are taken (and replaced)", entry(AlarmKind::Daily, 8, 0, "<a>"), nullptr},
    };
    for (const Case& c : cases) {
        const auto problem = alarmEntryProblem(c.entry);
        if (c.problem)
            EXPECT_EQ(problem, std::optional<std::string>(c.problem)) << c.what;
        else
            EXPECT_FALSE(problem) << c.what << ": " << utf8FromGbk(problem.value_or(""));
    }
}

TEST(AlarmEntry, EditingKeepsTheFieldsTheListDoesNotUse)
{
    AlarmItem stored = item(4, 1, 7, 30, "起床");
    stored.year = 2003;
    stored.month = 5;
    stored.interval = 0;
    stored.event = 2;
    AlarmItem daily = stored;
    applyAlarmEntry(entry(AlarmKind::Daily, 6, 45, "早起", 7, 20), daily);
    EXPECT_EQ(daily.hour, 6);
    EXPECT_EQ(daily.minute, 45);
    EXPECT_EQ(daily.text, "早起");
    EXPECT_EQ((std::array{daily.year, daily.month, daily.day, daily.dayOfWeek, daily.interval, daily.event}),
              (std::array{2003, 5, 1, 4, 0, 2}));
    AlarmItem weekly = stored;
    applyAlarmEntry(entry(AlarmKind::Weekly, 6, 45, "a", 7, 20), weekly);
    EXPECT_EQ((std::array{weekly.day, weekly.dayOfWeek}), (std::array{1, 7}));
    AlarmItem monthly = stored;
    applyAlarmEntry(entry(AlarmKind::Monthly, 6, 45, "a", 7, 20), monthly);
    EXPECT_EQ((std::array{monthly.day, monthly.dayOfWeek}), (std::array{20, 4}));

    const AlarmItem fresh = newAlarmItem(entry(AlarmKind::Weekly, 8, 0, "晨跑", 1, 20));
    EXPECT_EQ((std::array{fresh.year, fresh.month, fresh.day, fresh.dayOfWeek, fresh.interval, fresh.event}),
              (std::array{-1, -1, -1, 1, -1, -1}));
    // Numbers another writer left unset show as the start of their range.
    const AlarmEntry shown = alarmEntryOf(AlarmKind::Weekly, item(-1, -1, -1, 75, "x"));
    EXPECT_EQ((std::array{shown.hour, shown.minute, shown.dayOfWeek, shown.day}), (std::array{0, 0, 1, 1}));
}

TEST(AlarmSettingsLayout, PartsStayApartInsideTheWindow)
{
    const AlarmSettingsLayout layout = alarmSettingsLayout(QSize(400, 240), 3, 3);
    ASSERT_EQ(layout.buttons.size(), 4u);
    EXPECT_EQ(edgesOf(layout.buttons[0]), (Edges{7, 5, 57, 55}));
    EXPECT_EQ(edgesOf(layout.buttons[3]), (Edges{163, 5, 213, 55}));
    EXPECT_EQ(layout.buttonBarY, 57);
    EXPECT_EQ(edgesOf(layout.kind), (Edges{9, 66, 73, 88}));
    EXPECT_EQ(edgesOf(layout.hour), (Edges{79, 66, 127, 88}));
    EXPECT_EQ(edgesOf(layout.minute), (Edges{139, 66, 187, 88}));
    EXPECT_EQ(edgesOf(layout.day), (Edges{193, 66, 273, 88}));
    EXPECT_EQ(edgesOf(layout.text), (Edges{9, 94, 391, 116}));
    EXPECT_EQ(edgesOf(layout.list), (Edges{9, 122, 391, 231}));
}

class AlarmSettingsWindowTest : public ::testing::Test, public WithTestApplication {
protected:
    AlarmSettingsWindowTest() { registerResourceBundle(resourceBundlePath(VEZ_BIN_DIR)); }

    std::unique_ptr<AlarmSettingsWindow> openWindow(std::string_view text)
    {
        writeAll(path_, text);
        AlarmSchedule schedule;
        EXPECT_EQ(schedule.load(path_).status, AlarmSchedule::LoadStatus::Loaded);
        auto window = std::make_unique<AlarmSettingsWindow>(&skin_, path_, std::move(schedule));
        window->resize(400, 240);
        return window;
    }
    std::string written() const { return readAll(path_); }

    TemporaryProgramDirectory program_;
    const std::string path_ = program_.file("ClockAlarm.xml");
    const SkinPainter skin_{VEZ_BIN_DIR};
    RecordedMessages messages_;
};

TEST_F(AlarmSettingsWindowTest, ListsTheAlarmsAndRewritesAnUnchangedOneByteForByte)
{
    auto window = openWindow(kScheduleText);
    ASSERT_EQ(window->rowCount(), 3);
    EXPECT_EQ(window->rowText(0), "每天 7:30 起床");
    EXPECT_EQ(window->rowText(1), "每天 12:00 午饭");
    EXPECT_EQ(window->rowText(2), "每周一 9:00 周会");
    for (int row = 0; row < window->rowCount(); ++row) {
        EXPECT_EQ(window->editAlarm(row, window->rowEntry(row)), Result::Saved);
        EXPECT_EQ(written(), kScheduleText) << "row " << row;
    }
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(AlarmSettingsWindowTest, AddsEditsAndDeletesIntoTheExactFile)
{
    auto window = openWindow(kScheduleText);
    EXPECT_EQ(window->addAlarm(entry(AlarmKind::Monthly, 9, 5, "交<房租>", 1, 15)), Result::Saved);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{kAlarmBracketsReplaced});
    EXPECT_EQ(window->editAlarm(0, entry(AlarmKind::Daily, 6, 45, "早起")), Result::Saved);
    EXPECT_EQ(window->deleteAlarm(2), Result::Saved);  // the weekly meeting
    EXPECT_EQ(window->addAlarm(entry(AlarmKind::Weekly, 8, 0, "晨跑", 1)), Result::Saved);
    // Lunch becomes a monthly alarm: it moves to the end of that list, keeping its unused fields.
    EXPECT_EQ(window->editAlarm(1, entry(AlarmKind::Monthly, 12, 30, "午饭", 1, 31)), Result::Saved);
    const std::vector<std::string> rows = {"每天 6:45 早起", "每周日 8:00 晨跑", "每月15日 9:05 交＜房租＞",
                                           "每月31日 12:30 午饭"};
    ASSERT_EQ(window->rowCount(), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(window->rowText(row), rows[static_cast<std::size_t>(row)]) << row;
    expectGolden("kestrune-edited.txt", written());

    // What the desktop calendar reads back is what the window shows.
    AlarmSchedule reread;
    ASSERT_EQ(reread.load(path_).status, AlarmSchedule::LoadStatus::Loaded);
    EXPECT_EQ(reread.perMonth.at(0).text, "交＜房租＞");
    EXPECT_EQ(reread.interval.size(), 1u);
}

TEST_F(AlarmSettingsWindowTest, RefusedEntriesAreToldAndWriteNothing)
{
    auto window = openWindow(kScheduleText);
    EXPECT_EQ(window->addAlarm(entry(AlarmKind::Daily, 8, 0, "第一行\r\n第二行")), Result::Refused);
    EXPECT_EQ(window->editAlarm(0, entry(AlarmKind::Daily, 8, 0, "")), Result::Refused);
    EXPECT_EQ(window->editAlarm(7, entry(AlarmKind::Daily, 8, 0, "a")), Result::Refused);
    EXPECT_EQ(window->deleteAlarm(-1), Result::Refused);
    EXPECT_EQ(messages_.texts, (std::vector<std::string>{kAlarmTextLineBreak, kAlarmTextEmpty}));
    EXPECT_EQ(written(), kScheduleText);
    EXPECT_EQ(window->rowCount(), 3);
}

TEST_F(AlarmSettingsWindowTest, AFailedSaveIsToldAndTakenBack)
{
    auto window = openWindow(kScheduleText);
    // The directory goes away under the window: the file cannot be written.
    ASSERT_TRUE(program_.remove());
    EXPECT_EQ(window->addAlarm(entry(AlarmKind::Daily, 8, 0, "a")), Result::SaveFailed);
    EXPECT_EQ(window->deleteAlarm(0), Result::SaveFailed);
    EXPECT_EQ(messages_.texts.size(), 2u);
    EXPECT_EQ(window->rowCount(), 3);
    EXPECT_EQ(window->schedule().perDay.size(), 2u);
}

TEST_F(AlarmSettingsWindowTest, EverySaveTellsTheDesktopCalendarToReload)
{
    QWidget desktopCalendar;
    IpcReceiver receiver(&desktopCalendar, kDesktopCalendarTitle);
    ASSERT_TRUE(receiver.isRegistered());
    std::vector<std::pair<int, int>> received;
    QObject::connect(&receiver, &IpcReceiver::commandReceived,
                     [&](int wParam, int lParam) { received.emplace_back(wParam, lParam); });

    auto window = openWindow(kScheduleText);
    ASSERT_EQ(window->addAlarm(entry(AlarmKind::Daily, 8, 0, "a")), Result::Saved);
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() >= 1; }, kGenerousMs));
    ASSERT_EQ(window->deleteAlarm(0), Result::Saved);
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() >= 2; }, kGenerousMs));
    EXPECT_EQ(received, (std::vector<std::pair<int, int>>{{8000, 1001}, {8000, 1001}}));
    // A refused entry saves nothing and says nothing to the calendar.
    window->addAlarm(entry(AlarmKind::Daily, 8, 0, ""));
    QCoreApplication::processEvents();
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(AlarmSettingsWindowTest, TheButtonsRunOnTheFieldsAndTheChosenRow)
{
    auto window = openWindow(kScheduleText);
    window->chooseRow(2);
    EXPECT_EQ(window->shownEntry().kind, AlarmKind::Weekly);
    EXPECT_EQ(window->shownEntry().dayOfWeek, 2);
    EXPECT_EQ(window->shownEntry().text, "周会");
    AlarmEntry changed = window->shownEntry();
    changed.minute = 15;
    window->showEntry(changed);
    EXPECT_TRUE(window->buttons().run("修改"));
    EXPECT_EQ(window->rowText(2), "每周一 9:15 周会");

    messages_.texts.clear();
    window->chooseRow(-1);
    EXPECT_TRUE(window->buttons().run("删除"));
    EXPECT_EQ(messages_.texts, std::vector<std::string>{kNoAlarmChosen});
    window->chooseRow(0);
    {
        RecordedMessages no(MessageAnswer::No);
        EXPECT_TRUE(window->buttons().run("删除"));
        EXPECT_EQ(no.texts, std::vector<std::string>{kDeleteQuestion});
    }
    EXPECT_EQ(window->rowCount(), 3);
    {
        RecordedMessages yes(MessageAnswer::Yes);
        EXPECT_TRUE(window->buttons().run("删除"));
        EXPECT_EQ(yes.texts, std::vector<std::string>{kDeleteQuestion});
    }
    EXPECT_EQ(window->rowCount(), 2);
    window->showEntry(entry(AlarmKind::Monthly, 9, 5, "交房租", 1, 15));
    EXPECT_TRUE(window->buttons().run("添加"));
    EXPECT_EQ(window->rowText(window->rowCount() - 1), "每月15日 9:05 交房租");
}

TEST_F(AlarmSettingsWindowTest, DrawsTheSkinTheButtonsAndTheList)
{
    auto window = openWindow(kScheduleText);
    window->show();
    window->chooseRow(2);
    const QImage shown = renderWidget(*window);
    const AlarmSettingsLayout layout = alarmSettingsLayout(QSize(400, 240), skin_.barWidth(0), skin_.barWidth(1));
    // Skin, not white, along the top edge and between the buttons and the fields.
    EXPECT_LT(pixelsOf(shown, QRect(0, 0, 400, 3), Qt::white), 40);
    // Icons and captions on the buttons, the alarms' text in the list.
    for (const QRect& button : layout.buttons)
        EXPECT_GT(darkPixels(shown, button.adjusted(0, 30, 0, 0)), 10) << edgesOf(button);
    EXPECT_GT(darkPixels(shown, layout.list.adjusted(2, 2, -2, -2)), 100);
}

class KestruneProgram : public ::testing::Test {
protected:
    static void start(QProcess& process, const TemporaryProgramDirectory& program)
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QString::fromStdString(program.file("Kestrune")), {QStringLiteral("10,10,410,250,1")});
        process.waitForStarted(kGenerousMs);
    }
};

TEST_F(KestruneProgram, ASecondStartBringsTheFirstBackAndEnds)
{
    TemporaryProgramDirectory program({"Kestrune", "Resources.rcc", "libGilvane.so"});
    QProcess first;
    start(first, program);
    ASSERT_TRUE(findWindow(kAlarmSettingsTitle, kGenerousMs));
    // The missing schedule was created empty, exclusively.
    EXPECT_TRUE(std::filesystem::exists(program.file("ClockAlarm.xml")));
    EXPECT_EQ(readAll(program.file("ClockAlarm.xml")), "");

    QProcess second;
    start(second, program);
    ASSERT_TRUE(second.waitForFinished(kGenerousMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(findWindow(kAlarmSettingsTitle));
    first.kill();
    first.waitForFinished(kGenerousMs);
}

}  // namespace vez
