#include "desktop/deskapp.h"

#include "platform/gui/ipc.h"
#include "platform/gui/ipcreceiver.h"
#include "platform/gui/messagebox.h"
#include "testsupport/recordedmessages.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace vez {

namespace fs = std::filesystem;

namespace {

constexpr int kProcessWaitMs = 30000;

// The programs started here inherit this test run's private runtime directory: a desktop calendar running on
// the machine neither answers for them nor is brought forward.
const bool kPrivateRuntime = usePrivateRuntimeDirectory();

QProcessEnvironment programEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VEZ_MESSAGEBOX", "ok");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// A Dallowen of the build copied into a program directory of its own, with the files named.
struct Program {
    explicit Program(std::initializer_list<const char*> files) : dir(files)
    {
        fs::copy_file(fs::path(VEZ_BIN_DIR) / "Dallowen", dir.dir() / "Dallowen");
    }
    QString path() const { return QString::fromStdString((dir.dir() / "Dallowen").string()); }
    TemporaryProgramDirectory dir;
};

// A process that is ended (and waited for) when the test leaves.
struct Running {
    ~Running()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(kProcessWaitMs);
        }
    }
    QProcess process;
};

}  // namespace

TEST(DeskAppStartUp, EndsWithItsMessageWithoutTheBundle)
{
    testApplication();
    RecordedMessages messages;
    TemporaryProgramDirectory empty;
    EXPECT_EQ(DeskApp::prepare(empty.path()), DeskApp::StartStatus::ResourcesMissing);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"资源文件丢失!"});
}

TEST(DeskAppStartUp, ARunningCalendarIsBroughtForwardInstead)
{
    testApplication();
    RecordedMessages messages;
    QWidget running;
    IpcReceiver receiver(&running, kDesktopCalendarTitle);
    ASSERT_TRUE(receiver.isRegistered());
    QSignalSpy restored(&receiver, &IpcReceiver::sysCommandReceived);
    TemporaryProgramDirectory withBundle({"Resources.rcc"});
    EXPECT_EQ(DeskApp::prepare(withBundle.path()), DeskApp::StartStatus::AlreadyRunning);
    ASSERT_EQ(restored.count(), 1);
    EXPECT_EQ(restored.at(0).at(0).toInt(), kRestoreWindowCommand);
    EXPECT_TRUE(running.isVisible());
    EXPECT_TRUE(messages.texts.empty());
    receiver.unregister();
    EXPECT_EQ(DeskApp::prepare(withBundle.path()), DeskApp::StartStatus::Ready);
}

TEST(DeskAppProgram, EndsWithItsMessageWhenTheBundleIsMissing)
{
    const Program program({});
    QProcess process;
    process.setProcessEnvironment(programEnvironment());
    process.start(program.path(), {});
    ASSERT_TRUE(process.waitForFinished(kProcessWaitMs));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardError().contains(QStringLiteral("资源文件丢失!").toUtf8()));
}

// Two desktop calendars would ring every chime and raise every alarm twice: a second start in the same program
// directory brings the first forward and ends; the first runs on.
TEST(DeskAppProgram, ASecondStartShowsTheFirstAndEnds)
{
    testApplication();
    const Program program({"Resources.rcc", "libGilvane.so"});
    Running first;
    first.process.setProcessEnvironment(programEnvironment());
    first.process.start(program.path(), {});
    ASSERT_TRUE(first.process.waitForStarted(kProcessWaitMs));
    ASSERT_TRUE(findWindow(kDesktopCalendarTitle, kProcessWaitMs).has_value()) << "the first did not register";

    // Hidden first, so that the second start has something to show.
    const auto window = findWindow(kDesktopCalendarTitle);
    ASSERT_TRUE(window.has_value());
    ASSERT_TRUE(sendCommand(*window, 32772, 0).has_value());

    QProcess second;
    second.setProcessEnvironment(programEnvironment());
    second.start(program.path(), {});
    ASSERT_TRUE(second.waitForFinished(kProcessWaitMs));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.process.state(), QProcess::Running);
    EXPECT_FALSE(second.readAllStandardError().contains("vez message box")) << "the second start spoke";
    // The first one logs what it was told; its restore has shown it.
    const QDeadlineTimer deadline(kProcessWaitMs);
    QByteArray said;
    while (!said.contains("brought forward") && !deadline.hasExpired()) {
        first.process.waitForReadyRead(100);
        said += first.process.readAllStandardError();
    }
    EXPECT_TRUE(said.contains("brought forward")) << said.toStdString();
}

}  // namespace vez
