#include "desktop/desklaunch.h"

#include "desktop/panellayout.h"
#include "platform/gui/ipc.h"
#include "platform/gui/ipcreceiver.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vez {

namespace {

// The windows these tests register, and the ones they look for, meet no program running on this machine.
const bool kPrivateRuntime = usePrivateRuntimeDirectory();

const QRect kScreen(0, 0, 1024, 768);

// Stands in for a program of the program directory: writes how many arguments it got, each argument, and the
// directory it runs in, one per line, to "<name>.args" beside itself (whole, through a rename).
void writeRecordingProgram(const TemporaryProgramDirectory& dir, const std::string& name)
{
    const std::string path = dir.file(name);
    std::ofstream(path) << "#!/bin/sh\n"
                           "out=\"$(dirname \"$0\")/"
                        << name
                        << ".args\"\n"
                           "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; pwd; } > \"$out.tmp\"\n"
                           "mv \"$out.tmp\" \"$out\"\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The lines the stand-in wrote, once it has run.
std::vector<std::string> recordedRun(const TemporaryProgramDirectory& dir, const std::string& name)
{
    const std::string path = dir.file(name + ".args");
    if (!QTest::qWaitFor([&path] { return std::filesystem::exists(path); }, 10000))
        return {};
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A window registered under `title`, as the running program would have it; it records the system commands it
// gets.
struct RunningWindow {
    explicit RunningWindow(const char* title) : receiver(&window, title)
    {
        QObject::connect(&receiver, &IpcReceiver::sysCommandReceived,
                         [this](int command) { sysCommands.push_back(command); });
    }
    QWidget window;
    IpcReceiver receiver;
    std::vector<int> sysCommands;
};

struct Launch {
    const char* name;
    const char* program;
    const char* title;
    std::function<bool(const std::string&)> launch;
    const char* argument;  // the one argument the program gets
};

std::vector<Launch> launches()
{
    const QRect panel = panelStartRect(kScreen);
    const QRect leftPanel = panel.translated(-800, -300);
    return {
        {"效率手册", kOrganizerProgram, kOrganizerTitle,
         [](const std::string& dir) { return showOrganizer(dir, kScreen); }, "0,0,894,743"},
        {"闹钟设置 beside the panel at its start", kAlarmSettingsProgram, kAlarmSettingsTitle,
         [panel](const std::string& dir) { return showAlarmSettings(dir, panel, kScreen, true); }, "502,500,902,740,1"},
        {"闹钟设置 beside a panel in the left half", kAlarmSettingsProgram, kAlarmSettingsTitle,
         [leftPanel](const std::string& dir) { return showAlarmSettings(dir, leftPanel, kScreen, true); },
         "222,200,622,440,0"},
        {"闹钟设置 with the panel hidden", kAlarmSettingsProgram, kAlarmSettingsTitle,
         [panel](const std::string& dir) { return showAlarmSettings(dir, panel, kScreen, false); },
         "624,500,1024,740,1"},
    };
}

}  // namespace

class DeskLaunchTest : public ::testing::Test, public WithTestApplication {};

TEST_F(DeskLaunchTest, StartsTheProgramByItsFullPathWithItsPlacement)
{
    ASSERT_TRUE(kPrivateRuntime);
    for (const Launch& l : launches()) {
        SCOPED_TRACE(l.name);
        const TemporaryProgramDirectory dir;
        writeRecordingProgram(dir, l.program);
        ASSERT_TRUE(l.launch(dir.path()));
        const std::vector<std::string> run = recordedRun(dir, l.program);
        ASSERT_EQ(run.size(), 3u) << "the program did not run, or got other arguments";
        EXPECT_EQ(run[0], "1");
        EXPECT_EQ(run[1], l.argument);
        EXPECT_EQ(std::filesystem::path(run[2]), std::filesystem::canonical(dir.dir()));
    }
}

TEST_F(DeskLaunchTest, ARunningProgramIsOnlyRestored)
{
    ASSERT_TRUE(kPrivateRuntime);
    for (const Launch& l : launches()) {
        SCOPED_TRACE(l.name);
        RunningWindow running(l.title);
        ASSERT_TRUE(running.receiver.isRegistered());
        // The directory has no program to start: the launch can only succeed by restoring.
        const TemporaryProgramDirectory dir;
        EXPECT_TRUE(l.launch(dir.path()));
        EXPECT_EQ(running.sysCommands, std::vector<int>{kScRestore});
    }
}

TEST_F(DeskLaunchTest, AMissingProgramIsAFailedLaunch)
{
    ASSERT_TRUE(kPrivateRuntime);
    for (const Launch& l : launches()) {
        SCOPED_TRACE(l.name);
        const TemporaryProgramDirectory dir;
        EXPECT_FALSE(l.launch(dir.path()));
    }
}

}  // namespace vez
