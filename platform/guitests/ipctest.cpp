/*
 * Tests the message passing between vez programs: the record format carrying commands, system
 * commands, copy-data and replies, and the find, send and post calls. Most tests start a real
 * second process through Peer, wait for its "ready" line and compare each line it prints with what
 * was sent. Others cover a window of this process, a killed peer, a hung one, a title already held
 * and peers on other displays. The private runtime directory is made before any peer starts, so
 * every peer inherits it.
 */
#include "platform/gui/ipc.h"

#include "platform/gui/ipcreceiver.h"
#include "platform/gui/ipcrecord.h"
#include "platform/guitests/ipcpeer.h"
#include "testsupport/processlines.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vez {

namespace {

// The upper bound on every wait here; a passing test never reaches it, so it may be long.
constexpr int kGenerousMs = 20000;

// One application for the whole run, and a runtime directory of our own: the peers inherit it, so the
// tests neither meet a desktop calendar running on this machine nor the listeners of other test programs.
const bool kPrivateRuntime = usePrivateRuntimeDirectory();

class QtEnvironment : public testing::Environment {
public:
    // The shared application is made before the first test, as widgets and event processing need
    // it.
    void SetUp() override { testApplication(); }
};

// Added during static initialisation, so gtest runs its SetUp before any test; gtest owns the
// object.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new QtEnvironment);

// A real second program holding a window under `title`; reads the lines it reports.
class Peer {
public:
    explicit Peer(const std::string& title,
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        process_.setProcessEnvironment(environment);
        // The title goes in hex so that GBK bytes, or any byte, survive the command line;
        // IPC_TEST_PEER names the peer program.
        process_.start(IPC_TEST_PEER, {QString::fromLatin1(QByteArray::fromStdString(title).toHex())});
    }
    // Killing here ends the peer even when an assertion has left the test early, so no peer
    // outlives its test.
    ~Peer()
    {
        process_.kill();
        process_.waitForFinished(kGenerousMs);
    }

    // The next line the peer prints, or "" when none comes within the generous wait.
    QByteArray nextLine() { return nextLineOf(process_, kGenerousMs); }

    void kill()
    {
        process_.kill();
        process_.waitForFinished(kGenerousMs);
    }
    bool running() const { return process_.state() == QProcess::Running; }

private:
    QProcess process_;
};

// A peer that prints anything but "ready" (such as "taken"), or nothing within the wait, gives no
// window; otherwise the window is looked up afresh by title.
std::optional<IpcWindow> startedPeer(Peer& peer, const std::string& title)
{
    if (peer.nextLine() != "ready")
        return std::nullopt;
    return findWindow(title);
}

// Polls until no window holds `title`, handling events between tries so windows of this process
// can finish closing; false if the title is still held after the wait.
bool gone(const std::string& title)
{
    const QDeadlineTimer deadline(kGenerousMs);
    while (findWindow(title)) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Builds the line the peer prints for copy-data in the same form, so a megabyte is checked through
// its SHA-256 in one short line.
QByteArray copyLine(quint32 id, const QByteArray& bytes)
{
    return "copy " + QByteArray::number(id) + ' ' + QByteArray::number(bytes.size()) + ' '
           + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

TEST(IpcRecord, EveryKindSurvivesTheRoundTrip)
{
    // One record of each kind, with extremes: a negative first value beside INT32_MIN, an id of
    // all ones, and data holding high bytes and a zero byte.
    const std::vector<IpcRecord> records = {
        {IpcRecord::Kind::Command, true, kCommandReload, kReloadTodayEvents, {}},
        {IpcRecord::Kind::Command, false, -1, INT32_MIN, {}},
        {IpcRecord::Kind::SysCommand, true, kScRestore, 0, {}},
        {IpcRecord::Kind::CopyData, true, qint32(0xFFFFFFFFu), 0, QByteArray("\xB5\xB1\0\xFF<a>", 7)},
        {IpcRecord::Kind::Reply, false, 42, 0, {}},
    };
    QByteArray stream;
    for (const IpcRecord& record : records)
        stream += record.encode();

    // Fed a byte at a time, as a socket may deliver them, every record comes out whole and in order.
    QByteArray buffer;
    std::vector<IpcRecord> taken;
    // Take is tried after every byte, so each prefix of the stream must give Incomplete until a
    // record is whole, and never Damaged.
    for (char byte : stream) {
        buffer += byte;
        IpcRecord record;
        const IpcRecord::Take take = IpcRecord::take(buffer, record);
        ASSERT_NE(take, IpcRecord::Take::Damaged);
        if (take == IpcRecord::Take::Complete)
            taken.push_back(record);
    }
    ASSERT_EQ(taken.size(), records.size());
    // Take removes each completed record from the buffer, so nothing is left after the last one.
    EXPECT_TRUE(buffer.isEmpty());
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(taken[i].kind, records[i].kind);
        EXPECT_EQ(taken[i].wantsReply, records[i].wantsReply);
        EXPECT_EQ(taken[i].first, records[i].first);
        EXPECT_EQ(taken[i].second, records[i].second);
        EXPECT_EQ(taken[i].data, records[i].data);
    }
}

TEST(IpcRecord, StrangeOrHostileHeadersAreRefused)
{
    // A valid header to patch: bytes 0 and 1 are a fixed mark, byte 2 the kind, byte 3 the flags
    // and bytes 4 to 7 the data length.
    const QByteArray good = IpcRecord{IpcRecord::Kind::Command, true, 1, 2, {}}.encode();
    // Overwrites bytes.size() bytes of a copy at `offset`, keeping the header's length.
    auto patched = [&](int offset, QByteArray bytes) { return QByteArray(good).replace(offset, bytes.size(), bytes); };
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a stranger's first byte", "G"},
        {"a stranger's second byte", "vZ"},
        {"an unknown kind", patched(2, QByteArray(1, 9))},
        {"kind zero", patched(2, QByteArray(1, 0))},
        {"an unknown flag", patched(3, QByteArray(1, 2))},
        {"a length beyond the limit", patched(4, QByteArray("\x01\x00\x00\x01", 4))},
        {"the largest length", patched(4, QByteArray("\xFF\xFF\xFF\xFF", 4))},
    };
    // The one-byte case "G" shows that a wrong mark is refused as soon as its first byte arrives,
    // without waiting for a whole header.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray buffer = c.bytes;
        IpcRecord record;
        EXPECT_EQ(IpcRecord::take(buffer, record), IpcRecord::Take::Damaged);
    }

    // The largest data allowed is only waited for, not refused.
    QByteArray buffer = patched(4, QByteArray("\x00\x00\x00\x01", 4));
    // Read little-endian, 00 00 00 01 is 0x01000000, 16 MiB, and the refused 01 00 00 01 one byte
    // more, so 16 MiB is the limit; with no data yet the record is only Incomplete.
    IpcRecord record;
    EXPECT_EQ(IpcRecord::take(buffer, record), IpcRecord::Take::Incomplete);
}

TEST(Ipc, CommandsReachAnotherProgram)
{
    Peer peer(kDesktopCalendarTitle);
    const auto window = startedPeer(peer, kDesktopCalendarTitle);
    ASSERT_TRUE(window);

    // The peer answers with wParam * 10000 + lParam: 8000 * 10000 + 1000 = 80001000, and its line
    // shows both values arrived unchanged.
    EXPECT_EQ(sendCommand(*window, kCommandReload, kReloadTodayEvents), kCommandReload * 10000 + kReloadTodayEvents);
    EXPECT_EQ(peer.nextLine(), "command 8000 1000");

    // A post reports only delivery; the peer's line proves it was handled.
    EXPECT_TRUE(postCommand(*window, kCommandReload, kReloadAlarms));
    EXPECT_EQ(peer.nextLine(), "command 8000 1001");

    // The expected reply is worked out in 64 bits and cut to qint32: -70000 + INT32_MIN =
    // -2147553648, which wraps to 2147413648.
    EXPECT_EQ(sendCommand(*window, -7, INT32_MIN), std::optional<qint32>(qint32(-7 * 10000 + qint64(INT32_MIN))));
    EXPECT_EQ(peer.nextLine(), "command -7 -2147483648");
}

TEST(Ipc, CopyDataArrivesAsTheSentBytes)
{
    Peer peer(kDesktopCalendarTitle);
    const auto window = startedPeer(peer, kDesktopCalendarTitle);
    ASSERT_TRUE(window);

    // Each byte depends on its position, so a dropped, repeated or reordered chunk changes the
    // hash; 1 << 20 is 1048576 bytes, well under the 16 MiB limit.
    QByteArray large(1 << 20, '\0');
    for (int i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 + i / 251);
    const struct {
        const char* what;
        quint32 id;
        QByteArray bytes;
    } cases[] = {
        {"nothing", kCopyDataTodayEvent, {}},
        {"GBK text with a zero byte inside", kCopyDataTodayEvent, QByteArray("<TodayEvent>\xB5\xB1\xC8\xD5\0\xFF", 18)},
        {"a megabyte", 0xFFFFFFFFu, large},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The reply to copy-data is the number of bytes received: 0 for the empty case, 1048576
        // for the megabyte.
        EXPECT_EQ(sendCopyData(*window, c.id, c.bytes), std::optional<qint32>(qint32(c.bytes.size())));
        EXPECT_EQ(peer.nextLine(), copyLine(c.id, c.bytes));
    }
}

TEST(Ipc, RestoreBringsTheMinimisedWindowBack)
{
    // The organizer's own title: GBK bytes name the socket as well as ASCII ones.
    Peer peer(kOrganizerTitle);
    const auto window = startedPeer(peer, kOrganizerTitle);
    ASSERT_TRUE(window);

    // The peer shows its window minimised at start, so the minimised flag is set before the
    // restore.
    const auto before = sendCommand(*window, ipcpeer::kQueryState, 0);
    ASSERT_TRUE(before);
    EXPECT_TRUE(*before & Qt::WindowMinimized);
    // The line for the query is read and dropped so the next one is the system command's.
    peer.nextLine();

    EXPECT_EQ(sendSysCommand(*window, kScRestore), 1);
    // The peer prints the system command as a number, here kScRestore's value 61728.
    EXPECT_EQ(peer.nextLine(), "sys 61728");

    const auto after = sendCommand(*window, ipcpeer::kQueryState, 0);
    ASSERT_TRUE(after);
    EXPECT_FALSE(*after & Qt::WindowMinimized);
    // The visible bit comes from the peer's own reply to kQueryState.
    EXPECT_TRUE(*after & ipcpeer::kVisibleBit);
}

TEST(Ipc, NobodyListeningIsASilentNotFound)
{
    // Static because a lambda converted to the QtMessageHandler function pointer can capture
    // nothing.
    static int messages = 0;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) { ++messages; });

    const std::string title = "nobody listens here";
    EXPECT_FALSE(findWindow(title));
    EXPECT_FALSE(findWindow(title, 100));
    // An IpcWindow made from a bare title, not by findWindow, must fail each call just as quietly.
    const IpcWindow window{title};
    EXPECT_FALSE(sendCommand(window, kCommandReload, kReloadTodayEvents));
    EXPECT_FALSE(postCommand(window, kCommandReload, kReloadTodayEvents));
    EXPECT_FALSE(sendSysCommand(window, kScRestore));
    EXPECT_FALSE(sendCopyData(window, 0, "x"));

    // The previous handler goes back before the check, so later tests log as usual.
    qInstallMessageHandler(previous);
    EXPECT_EQ(messages, 0);
}

TEST(Ipc, SocketOfACrashedProgramDoesNotBlockTheNextOne)
{
    // The socket path is taken before the peer starts so the test can see the file outlast the
    // kill.
    const QString socket = QString::fromStdString(ipcEndpointPath(kDesktopCalendarTitle));
    {
        Peer crashed(kDesktopCalendarTitle);
        ASSERT_TRUE(startedPeer(crashed, kDesktopCalendarTitle));
        // A kill gives the peer no chance to remove its socket.
        crashed.kill();
    }
    ASSERT_TRUE(QFileInfo::exists(socket)) << "a killed program leaves its socket behind";
    // A socket file with no program accepting on it is not a window.
    EXPECT_FALSE(findWindow(kDesktopCalendarTitle));

    // The next peer must take over the stale socket under the same title.
    Peer next(kDesktopCalendarTitle);
    const auto window = startedPeer(next, kDesktopCalendarTitle);
    ASSERT_TRUE(window);
    EXPECT_EQ(sendCommand(*window, kCommandReload, kReloadAlarms), kCommandReload * 10000 + kReloadAlarms);
}

TEST(Ipc, ATitleHeldByALiveProgramIsNotTaken)
{
    Peer holder(kDesktopCalendarTitle);
    const auto window = startedPeer(holder, kDesktopCalendarTitle);
    ASSERT_TRUE(window);

    Peer second(kDesktopCalendarTitle);
    // The second peer prints "taken" and ends instead of replacing the holder.
    EXPECT_EQ(second.nextLine(), "taken");
    QWidget local;
    // A receiver in this process is refused the same way.
    EXPECT_FALSE(IpcReceiver(&local, kDesktopCalendarTitle).isRegistered());

    // The holder still answers: 1 * 10000 + 2 = 10002.
    EXPECT_EQ(sendCommand(*window, 1, 2), 10002);
    EXPECT_EQ(holder.nextLine(), "command 1 2");
}

TEST(Ipc, AHungReceiverCostsOnlyTheBoundedWait)
{
    Peer peer(kDesktopCalendarTitle);
    const auto window = startedPeer(peer, kDesktopCalendarTitle);
    ASSERT_TRUE(window);

    // The peer prints its line before it sleeps, so reading it shows the 3000 ms hang has begun.
    ASSERT_TRUE(postCommand(*window, ipcpeer::kHang, 3000));
    EXPECT_EQ(peer.nextLine(), "command 9002 3000");

    // Still found, as a window that does not respond is; a post is queued without waiting for it.
    EXPECT_TRUE(findWindow(kDesktopCalendarTitle));
    QElapsedTimer clock;
    clock.start();
    // A send with a 300 ms wait gives up with no reply; the elapsed-time bound is kept loose so a
    // slow machine does not fail it.
    EXPECT_FALSE(sendCommand(*window, kCommandReload, kReloadTodayEvents, 300));
    EXPECT_LT(clock.elapsed(), kGenerousMs);
    EXPECT_TRUE(postCommand(*window, kCommandReload, kReloadAlarms));

    // Once awake it handles what was waiting, answers a sender that has given up without harm, and goes on.
    EXPECT_EQ(sendCommand(*window, 5, 6, kGenerousMs), 50006);
    std::vector<QByteArray> lines;
    for (int i = 0; i < 3; ++i)
        lines.push_back(peer.nextLine());
    std::sort(lines.begin(), lines.end());
    // "command 8000 1000" is the send that gave up: it is still handled once the peer wakes, and
    // the late reply does no harm.
    EXPECT_EQ(lines, (std::vector<QByteArray>{"command 5 6", "command 8000 1000", "command 8000 1001"}));
    EXPECT_TRUE(peer.running());
}

TEST(Ipc, AClosedOrDestroyedWindowIsNoLongerFound)
{
    Peer peer(kDesktopCalendarTitle);
    const auto window = startedPeer(peer, kDesktopCalendarTitle);
    ASSERT_TRUE(window);
    // kClose closes the peer's window while its program keeps running, so the title must go while
    // the process lives.
    EXPECT_TRUE(sendCommand(*window, ipcpeer::kClose, 0));
    EXPECT_TRUE(gone(kDesktopCalendarTitle));
    EXPECT_TRUE(peer.running());

    const std::string title = "short-lived";
    auto local = std::make_unique<QWidget>();
    // Nothing keeps the receiver but the widget given to it; the checks after reset show that
    // destroying the widget ends the registration and removes the socket file.
    new IpcReceiver(local.get(), title);
    ASSERT_TRUE(findWindow(title));
    local.reset();
    EXPECT_FALSE(findWindow(title));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(ipcEndpointPath(title))));
}

// Sets an environment variable (or unsets it, for nullptr) for one scope.
class ScopedVariable {
public:
    // Records both the old value and whether it existed, so a variable set to an empty string
    // comes back empty rather than removed.
    ScopedVariable(const char* name, const char* value)
        : name_(name),
          old_(qgetenv(name)),
          had_(qEnvironmentVariableIsSet(name))
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Points at the caller's name, which must outlive this object; the tests pass literals.
    const char* name_;
    QByteArray old_;
    bool had_;
};

// A window is found only from its own display: an organizer on another X display or in another Wayland
// session of the same user is not "already running" here, and does not take this display's title.
TEST(Ipc, LookUpsStayOnTheirOwnDisplay)
{
    // This process sees X display :3 and no Wayland session, whatever the machine's own
    // environment holds.
    const ScopedVariable x11("DISPLAY", ":3");
    const ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
    const std::string title = kOrganizerTitle;
    const struct {
        const char* name;
        const char* display;
        const char* waylandDisplay;
        bool found;
    } cases[] = {
        {"the same X display", ":3", nullptr, true},
        {"the same X display named with its screen", ":3.0", nullptr, true},
        {"another X display", ":4", nullptr, false},
        {"a Wayland session beside the same X display", ":3", "wayland-1", false},
        {"no display at all", nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each peer gets the system environment with both display variables replaced by the case's
        // own.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (c.display)
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.display));
        if (c.waylandDisplay)
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.waylandDisplay));
        Peer peer(title, environment);
        ASSERT_EQ(peer.nextLine(), "ready");
        const auto window = findWindow(title);
        // ":3.0" counts as ":3", so a screen number does not separate displays, while a Wayland
        // session beside the same X display does.
        EXPECT_EQ(window.has_value(), c.found);
        if (window) {
            EXPECT_EQ(sendCommand(*window, 3, 4), 30004);
        }

        // The title stays free for a window of this display.
        QWidget local;
        IpcReceiver receiver(&local, title);
        // A local receiver may take the title exactly when the peer is not visible from here.
        EXPECT_EQ(receiver.isRegistered(), !c.found);
    }
}

TEST(Ipc, HiddenWindowStaysFound)
{
    QWidget local;
    local.show();
    IpcReceiver receiver(&local, kAlarmSettingsTitle);
    ASSERT_TRUE(receiver.isRegistered());
    // Hiding keeps the registration; closing ends it once events have been handled.
    local.hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(findWindow(kAlarmSettingsTitle));
    local.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(findWindow(kAlarmSettingsTitle));
}

// A message to a window of the sending thread is handled at once, as Win32 calls its own window procedure:
// waiting on the socket would block the very event loop that has to answer.
TEST(Ipc, AWindowOfThisProcessIsCalledDirectly)
{
    QWidget local;
    IpcReceiver receiver(&local, kDesktopCalendarTitle);
    ASSERT_TRUE(receiver.isRegistered());
    std::vector<std::pair<int, int>> commands;
    QObject::connect(&receiver, &IpcReceiver::commandReceived, [&](int wParam, int lParam) {
        commands.emplace_back(wParam, lParam);
        receiver.setResult(wParam + lParam);
    });
    QByteArray copied;
    QObject::connect(&receiver, &IpcReceiver::copyDataReceived,
                     [&](quint32, const QByteArray& bytes) { copied = bytes; });

    const auto window = findWindow(kDesktopCalendarTitle);
    ASSERT_TRUE(window);
    // The handler runs before sendCommand returns: 8000 + 1000 = 9000, and the command is already
    // recorded.
    EXPECT_EQ(sendCommand(*window, kCommandReload, kReloadTodayEvents), 9000);
    EXPECT_EQ(commands.size(), 1u);

    EXPECT_TRUE(postCommand(*window, kCommandReload, kReloadAlarms));
    EXPECT_EQ(commands.size(), 1u) << "a posted command waits for the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{8000, 1000}, {8000, 1001}}));

    // The copy-data handler sets no result, and the reply is 0, not the 9000 set for the earlier
    // command, so each message starts from a result of 0.
    EXPECT_EQ(sendCopyData(*window, 0, "abc"), 0);
    EXPECT_EQ(copied, "abc");
}

}  // namespace

}  // namespace vez
