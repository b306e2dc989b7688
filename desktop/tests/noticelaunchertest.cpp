#include "desktop/noticelauncher.h"

#include "platform/gui/ipc.h"
#include "platform/gui/ipcreceiver.h"
#include "platform/gui/qttext.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace vez {

namespace {

const bool kPrivateRuntime = usePrivateRuntimeDirectory();

constexpr char kTodayTitle[] = "当日要务";

// Where the tests' viewers open: beside a panel in the right half of the screen.
CompanionPlacement testPlacement()
{
    return CompanionPlacement{QRect(QPoint(500, 300), QPoint(899, 539)), PanelSide::Right};
}

std::string contentOf(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

QByteArray bytesOf(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The line the test peer prints for a copy it received.
std::string copyLine(const std::string& text)
{
    return "copy 0 " + std::to_string(text.size()) + " "
           + QCryptographicHash::hash(bytesOf(text), QCryptographicHash::Sha256).toHex().toStdString();
}

class NoticeLauncherTest : public ::testing::Test, public WithTestApplication {
protected:
    ~NoticeLauncherTest() override
    {
        // End the viewers this test started, by the ids they wrote.
        std::ifstream starts(startLog_);
        std::string pid;
        while (std::getline(starts, pid, ' ')) {
            std::string rest;
            std::getline(starts, rest);
            if (!pid.empty())
                kill(static_cast<pid_t>(std::stol(pid)), SIGTERM);
        }
    }

    // A viewer program in the program directory: a shell script that notes its id and argument, then runs
    // `body`.
    void installViewer(const std::string& body)
    {
        const std::string path = directory_.file(NoticeLauncher::kViewerProgramName);
        std::ofstream(path) << "#!/bin/sh\nprintf '%s %s\\n' \"$$\" \"$1\" >> '" << startLog_ << "'\n" << body << "\n";
        chmod(path.c_str(), 0755);
    }
    // A viewer that registers under the title it is given (converted to GBK, as the programs hold titles) and
    // reports what it receives.
    void installRegisteringViewer()
    {
        installViewer("title=${1#*,*,*,*,*,}\n"
                      "hex=$(printf '%s' \"$title\" | iconv -f UTF-8 -t GB18030 | od -An -v -tx1 | tr -d ' \\n')\n"
                      "exec '" IPC_TEST_PEER "' \"$hex\" > '"
                      + peerLog_ + "'");
    }
    int startCount() const
    {
        const std::string log = contentOf(startLog_);
        return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
    }

    TemporaryProgramDirectory directory_;
    std::string startLog_ = directory_.file("starts.log");
    std::string peerLog_ = directory_.file("peer.log");
    NoticeLauncher launcher_{directory_.path(), testPlacement};
    QSignalSpy unavailable_{&launcher_, &NoticeLauncher::viewerUnavailable};
    QSignalSpy delivered_{&launcher_, &NoticeLauncher::noticeDelivered};
};

}  // namespace

TEST_F(NoticeLauncherTest, AnOpenViewerGetsTheTextAndNothingStarts)
{
    QWidget viewer;
    IpcReceiver receiver(&viewer, kTodayTitle);
    ASSERT_TRUE(receiver.isRegistered());
    QSignalSpy copies(&receiver, &IpcReceiver::copyDataReceived);
    installViewer("exit 0");

    launcher_.showNotice(kTodayTitle, std::string("<TodayEvent>\r\n甲</TodayEvent>\r\n"));
    launcher_.showNotice(kTodayTitle, std::string("<TodayEvent>\r\n乙</TodayEvent>\r\n"));
    ASSERT_EQ(copies.count(), 2) << "each notice replaces the viewer's content";
    EXPECT_EQ(copies[0][0].toUInt(), kCopyDataTodayEvent);
    EXPECT_EQ(copies[1][1].toByteArray(), bytesOf("<TodayEvent>\r\n乙</TodayEvent>\r\n"));

    // The about notice only finds the viewer.
    launcher_.showNotice(kTodayTitle, std::nullopt);
    EXPECT_EQ(copies.count(), 2);
    EXPECT_EQ(delivered_.count(), 3);
    EXPECT_EQ(unavailable_.count(), 0);
    EXPECT_EQ(startCount(), 0);
}

TEST_F(NoticeLauncherTest, AMissingOrBrokenViewerHandsTheNoticeBack)
{
    const std::string text = "<TodayEvent>\r\n</TodayEvent>\r\n";
    launcher_.showNotice("7:30提示", text);
    ASSERT_EQ(unavailable_.count(), 1) << "no viewer program: at once";
    EXPECT_EQ(unavailable_[0][0].value<std::string>(), "7:30提示");
    EXPECT_EQ(unavailable_[0][1].value<std::string>(), text);

    installViewer("exit 1");
    launcher_.showNotice("7:31提示", text);
    ASSERT_TRUE(unavailable_.wait(10 * NoticeLauncher::kRegisterTimeoutMs));
    EXPECT_EQ(unavailable_[1][0].value<std::string>(), "7:31提示");
    EXPECT_EQ(startCount(), 1);
    EXPECT_TRUE(launcher_.startingTitles().empty());
}

TEST_F(NoticeLauncherTest, AViewerThatNeverRegistersIsGivenUp)
{
    installViewer("exec sleep 60");
    launcher_.setRegisterTimeoutMs(300);
    launcher_.showNotice(kTodayTitle, std::nullopt);
    ASSERT_TRUE(unavailable_.wait(10 * NoticeLauncher::kRegisterTimeoutMs));
    EXPECT_EQ(unavailable_[0][1].value<std::string>(), "") << "a notice without a text";
    EXPECT_EQ(delivered_.count(), 0);
}

TEST_F(NoticeLauncherTest, TheViewerStartsOnceAndGetsTheLatestTextWhenItHasRegistered)
{
    installRegisteringViewer();
    const std::string first = "<TodayEvent>\r\n第一次</TodayEvent>\r\n";
    const std::string second = "<TodayEvent>\r\n第二次</TodayEvent>\r\n";
    launcher_.showNotice(kTodayTitle, first);
    launcher_.showNotice(kTodayTitle, second);
    EXPECT_EQ(launcher_.startingTitles(), std::vector<std::string>{kTodayTitle});

    ASSERT_TRUE(delivered_.wait(10 * NoticeLauncher::kRegisterTimeoutMs));
    EXPECT_EQ(unavailable_.count(), 0);
    ASSERT_EQ(startCount(), 1) << "one viewer, however many notices came while it was starting";
    const std::string start = contentOf(startLog_);
    // The command line is the system's (UTF-8); the viewer turns the title back into GBK.
    const std::string argument = " 500,300,900,540,1," + toQt(kTodayTitle).toStdString() + "\n";
    EXPECT_NE(start.find(argument), std::string::npos) << start;

    // Already open: the next notice goes to it at once.
    const std::string third = "<TodayEvent>\r\n第三次</TodayEvent>\r\n";
    launcher_.showNotice(kTodayTitle, third);
    EXPECT_EQ(delivered_.count(), 2);
    EXPECT_EQ(startCount(), 1);
    const std::string received = contentOf(peerLog_);
    EXPECT_EQ(received.find(copyLine(first)), std::string::npos) << "the text that was replaced is never sent";
    EXPECT_NE(received.find(copyLine(second)), std::string::npos) << received;
    EXPECT_NE(received.find(copyLine(third)), std::string::npos) << received;
}

}  // namespace vez
