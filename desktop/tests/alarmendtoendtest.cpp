// The alarms as a user meets them: the real desktop calendar, notice viewer and alarm settings in one fresh
// program directory, on a private X server (Xvfb). The desktop calendar's clock starts just before a daily
// alarm (VEZ_CLOCK_START, read only by the programs' clock), so the alarm falls due a few seconds into the run;
// the companions are started by the calendar itself, through small scripts that note each start in a file of
// their own before running the real program.
#include "datalib/clockalarm.h"
#include "desktop/companionplacement.h"
#include "desktop/deskwindow.h"
#include "platform/core/localclock.h"
#include "platform/gui/ipc.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"
#include "testsupport/xsession.h"

#include <QProcess>
#include <QRect>

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vez {

namespace fs = std::filesystem;

namespace {

const bool kPrivateRuntime = usePrivateRuntimeDirectory();

const QRect kScreen(0, 0, 1024, 768);
// Where the panel opens on that screen: 120 x 240, 2 pixels from the right edge and 28 above the bottom.
const QRect kPanel(902, 500, 120, 240);

constexpr char kAlarmTitle[] = "7:30提示";
// 10 seconds before the alarm's minute: the calendar is on the screen and has read its schedule by then.
constexpr char kBeforeTheAlarm[] = "2026-12-14 07:29:50";

// What becomes of the notice viewer in the program directory.
enum class Viewer {
    Real,        // the real speaker
    Missing,     // no speaker at all
    EndsAtOnce,  // a speaker that ends at once without a window, as a broken installation would
};

// One start of a companion as its script noted it: the process (the script runs the program in its own
// place) and the command line.
struct Start {
    qint64 pid = 0;
    QString arguments;
};

// The program directory: the desktop calendar, the skin painter, the resource bundle, the picture and the gong
// when the build made them, one daily alarm at 7:30, and the companions behind scripts that note each start
// in "<name>.starts" ("pid arguments" a line) and then run the real program, renamed "<name>-program".
class ProgramDirectory {
public:
    explicit ProgramDirectory(Viewer viewer) : dir_({"Dallowen", "Resources.rcc", "libGilvane.so"})
    {
        const fs::path bin(VEZ_BIN_DIR);
        for (const char* made : {"pic.gif", "gong.wav"}) {
            if (fs::exists(bin / made))
                fs::copy_file(bin / made, dir_.dir() / made);
        }
        noteStartsOf("Kestrune", "exec \"$(dirname \"$0\")/Kestrune-program\" \"$@\"\n");
        if (viewer == Viewer::Real)
            noteStartsOf("speaker", "exec \"$(dirname \"$0\")/speaker-program\" \"$@\"\n");
        else if (viewer == Viewer::EndsAtOnce)
            noteStartsOf("speaker", "exit 1\n");

        AlarmSchedule schedule;
        AlarmItem tea;
        tea.hour = 7;
        tea.minute = 30;
        tea.text = "喝茶";
        schedule.perDay.push_back(tea);
        saved_ = schedule.save(dir_.file(std::string(AlarmSchedule::kFileName))).ok();
    }
    ProgramDirectory(const ProgramDirectory&) = delete;
    ProgramDirectory& operator=(const ProgramDirectory&) = delete;
    // The companions were started detached from the calendar: each still running is ended here, before the
    // directory goes. A noted process is ours only while it runs a program of this directory (its number may
    // have gone to another process since it ended).
    ~ProgramDirectory()
    {
        for (const char* name : {"speaker", "Kestrune"}) {
            for (const Start& start : starts(name)) {
                std::error_code error;
                const fs::path running = fs::read_symlink("/proc/" + std::to_string(start.pid) + "/exe", error);
                if (!error && running.parent_path() == fs::canonical(dir_.dir(), error) && !error)
                    kill(static_cast<pid_t>(start.pid), SIGTERM);
            }
        }
    }

    bool saved() const { return saved_; }
    const TemporaryProgramDirectory& dir() const { return dir_; }

    std::vector<Start> starts(const char* name) const
    {
        std::vector<Start> found;
        const QString text = QString::fromUtf8(readWholeFile(dir_.dir() / (std::string(name) + ".starts")));
        for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
            found.push_back({line.section(' ', 0, 0).toLongLong(), line.section(' ', 1)});
        return found;
    }
    // The starts of the notice viewer for the notice titled `title` (UTF-8): the title ends its command line.
    std::vector<Start> viewerStarts(const QString& title) const
    {
        std::vector<Start> found;
        for (const Start& start : starts("speaker"))
            if (start.arguments.endsWith(',' + title))
                found.push_back(start);
        return found;
    }

private:
    void noteStartsOf(const std::string& name, const std::string& then)
    {
        const fs::path bin(VEZ_BIN_DIR);
        fs::copy_file(bin / name, dir_.dir() / (name + "-program"));
        const fs::path script = dir_.dir() / name;
        std::ofstream(script) << "#!/bin/sh\n"
                                 "echo \"$$ $*\" >> \"$0.starts\"\n"
                              << then;
        fs::permissions(script, fs::perms::owner_all);
    }

    TemporaryProgramDirectory dir_;
    bool saved_ = false;
};

QProcessEnvironment programEnvironment(const QString& display)
{
    QProcessEnvironment environment = programEnvironmentOn(display);
    environment.insert(QString::fromLatin1(kClockStartVariable), QString::fromLatin1(kBeforeTheAlarm));
    return environment;
}

// The visible windows titled exactly `title` (UTF-8 pattern).
QStringList windowsByTitle(const QString& display, const QString& title)
{
    const auto found = xdotool(display, {"search", "--onlyvisible", "--name", "^" + title + "$"});
    return found ? found->split('\n', Qt::SkipEmptyParts) : QStringList();
}

// The desktop calendar running on its own X server with its clock just before the alarm, and what it wrote
// on its standard error.
class CalendarSession {
public:
    explicit CalendarSession(Viewer viewer) : program(viewer) {}

    // Starts the X server and the calendar and waits for its panel; false (with `failure` set) when either
    // did not come.
    bool start()
    {
        if (!program.saved())
            return fail("the alarm schedule could not be written");
        if (!x.start(kScreen.size()))
            return fail("Xvfb did not start");
        sameDisplay_.emplace(x.display);
        calendar.process.setProcessEnvironment(programEnvironment(x.display));
        calendar.process.setStandardErrorFile(QString::fromStdString(log_.string()));
        calendar.process.start(QString::fromStdString(program.dir().file("Dallowen")), {});
        if (!calendar.process.waitForStarted(kGenerousMs))
            return fail("the desktop calendar did not start");
        if (!findWindow(kDesktopCalendarTitle, kGenerousMs))
            return fail("no panel registered; the program said: " + said().toStdString());
        return true;
    }
    QString said() const { return QString::fromStdString(readWholeFile(log_)); }
    std::string failure;

    // Declared in the order they go away backwards: the calendar first, then the directory (which ends the
    // companions), the X server last.
    XServer x;
    ProgramDirectory program;
    ChildProcess calendar;

private:
    bool fail(std::string why)
    {
        failure = std::move(why);
        return false;
    }

    std::optional<DisplayOfTheTest> sameDisplay_;
    fs::path log_ = program.dir().dir() / "calendar.log";
};

}  // namespace

// A daily alarm falls due: the calendar starts one notice viewer beside its panel under the alarm's title, and
// the viewer registers. "闹钟设置" from the tray menu starts the alarm settings once; asked again, it only
// brings the open one forward.
TEST(AlarmEndToEnd, ADueAlarmStartsOneViewerAndTheSettingsOpenOnce)
{
    testApplication();
    if (!xvfbAndXdotoolInstalled())
        GTEST_SKIP() << "needs Xvfb and xdotool (packages xvfb and xdotool, installed by scripts/setup.sh)";
    CalendarSession session(Viewer::Real);
    ASSERT_TRUE(session.start()) << session.failure;
    const QString display = session.x.display;
    const QString alarmTitle = QStringLiteral("7:30提示");

    // The viewer of the alarm: started once, with the placement beside the panel and the title on its command
    // line, registered under the title and on the screen.
    ASSERT_TRUE(findWindow(kAlarmTitle, 2 * kGenerousMs)) << "no viewer registered under the alarm's title; the "
                                                             "calendar said:\n"
                                                          << session.said().toStdString();
    const QString placement = placementArgument(companionPlacement(kPanel, kScreen, true));
    const std::vector<Start> viewers = session.program.viewerStarts(alarmTitle);
    ASSERT_EQ(viewers.size(), 1u) << "one viewer for the alarm's minute";
    EXPECT_EQ(viewers[0].arguments, placement + ',' + alarmTitle);
    QStringList shown;
    EXPECT_TRUE(waitFor([&] {
        shown = windowsByTitle(display, alarmTitle);
        return !shown.isEmpty();
    })) << "the viewer registered but shows no window";
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(xdotool(display, {"getwindowpid", shown[0]}), QString::number(viewers[0].pid))
        << "the window is the started viewer's";

    // "闹钟设置" twice: the second finds the open settings and only restores them.
    const auto sundrift = findWindow(kDesktopCalendarTitle);
    ASSERT_TRUE(sundrift.has_value());
    constexpr int kAlarmSettingsMenuCommand = kMenuCommands[1].id;
    static_assert(std::string_view(kMenuCommands[1].caption) == kAlarmSettingsCaption);
    ASSERT_TRUE(sendCommand(*sundrift, kAlarmSettingsMenuCommand, 0, kGenerousMs).has_value());
    ASSERT_TRUE(findWindow(kAlarmSettingsTitle, 2 * kGenerousMs)) << "the alarm settings did not register";
    ASSERT_TRUE(sendCommand(*sundrift, kAlarmSettingsMenuCommand, 0, kGenerousMs).has_value());
    const std::vector<Start> settings = session.program.starts("Kestrune");
    ASSERT_EQ(settings.size(), 1u) << "one start of the alarm settings";
    EXPECT_EQ(settings[0].arguments, placementArgument(companionPlacement(kPanel, kScreen, true)));
    QStringList settingsWindows;
    EXPECT_TRUE(waitFor([&] {
        settingsWindows = windowsByTitle(display, QStringLiteral("闹钟设置"));
        return !settingsWindows.isEmpty();
    })) << "the alarm settings registered but show no window";
    ASSERT_EQ(settingsWindows.size(), 1);
    EXPECT_EQ(xdotool(display, {"getwindowpid", settingsWindows[0]}), QString::number(settings[0].pid));
    // The alarm is not sent again while the settings come and go: still the one viewer.
    EXPECT_EQ(session.program.viewerStarts(alarmTitle).size(), 1u);

    // The panel ends on its menu's "退出"; the companions are ended with the program directory.
    ASSERT_TRUE(postCommand(*sundrift, kCloseCommand, 0));
    ASSERT_TRUE(session.calendar.process.waitForFinished(kGenerousMs)) << "the panel did not end on its close command";
    EXPECT_EQ(session.calendar.process.exitCode(), 0);
}

// Without a working notice viewer the alarm is not lost: the calendar opens the notice in a window of its own,
// under the alarm's title, where the viewer would have opened. The viewer is either missing from the program
// directory or ends at once without registering.
TEST(AlarmEndToEnd, WithoutAWorkingViewerADueAlarmOpensTheCalendarsOwnNotice)
{
    testApplication();
    if (!xvfbAndXdotoolInstalled())
        GTEST_SKIP() << "needs Xvfb and xdotool (packages xvfb and xdotool, installed by scripts/setup.sh)";
    const struct {
        Viewer viewer;
        const char* name;
    } kCases[] = {{Viewer::Missing, "missing"}, {Viewer::EndsAtOnce, "ends at once"}};
    for (const auto& [viewer, name] : kCases) {
        SCOPED_TRACE(std::string("the viewer ") + name);
        CalendarSession session(viewer);
        ASSERT_TRUE(session.start()) << session.failure;
        const QString display = session.x.display;
        const QString alarmTitle = QStringLiteral("7:30提示");
        const qint64 calendarPid = session.calendar.process.processId();

        QStringList notices;
        ASSERT_TRUE(waitFor(
            [&] {
                notices = windowsByTitle(display, alarmTitle);
                return !notices.isEmpty();
            },
            2 * kGenerousMs))
            << "no notice of the alarm appeared; the calendar said:\n"
            << session.said().toStdString();
        ASSERT_EQ(notices.size(), 1) << "one notice for the alarm's minute";
        EXPECT_TRUE(visibleWindows(display, calendarPid).contains(notices[0])) << "the notice is the calendar's own";
        // Beside the panel on the side with more room, where the viewer would have opened: left of it, in the
        // screen's right half.
        EXPECT_EQ(windowPosition(display, notices[0]).x() + windowSize(display, notices[0]).width(), kPanel.left());
        EXPECT_FALSE(findWindow(kAlarmTitle).has_value()) << "no viewer registered under the title";
        // The broken viewer was tried once for the alarm, not on every tick of its minute.
        if (viewer == Viewer::EndsAtOnce) {
            EXPECT_EQ(session.program.viewerStarts(alarmTitle).size(), 1u);
        }

        const auto sundrift = findWindow(kDesktopCalendarTitle);
        ASSERT_TRUE(sundrift.has_value());
        ASSERT_TRUE(postCommand(*sundrift, kCloseCommand, 0));
        ASSERT_TRUE(session.calendar.process.waitForFinished(kGenerousMs))
            << "the panel did not end on its close command";
    }
}

}  // namespace vez
