#include "platform/gui/ipc.h"

#include "platform/gui/ipcreceiver.h"
#include "platform/gui/ipcrecord.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QMetaObject>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vez {

namespace {

// $XDG_RUNTIME_DIR is the user's own (mode 0700, gone at logout). Without it, /tmp/vez-<uid> is used, and
// only when it is a real directory of this user that nobody else can enter: in a shared /tmp another user
// could otherwise plant a socket and answer for our windows.
std::string runtimeDirectory()
{
    struct stat info {};
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && ::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode)
        && ::access(runtime, W_OK | X_OK) == 0)
        return runtime;

    const std::string fallback = "/tmp/vez-" + std::to_string(::getuid());
    ::mkdir(fallback.c_str(), 0700);
    if (::lstat(fallback.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()
        || (info.st_mode & 077) != 0)
        return {};
    return fallback;
}

// Carries one record to the window registered under the title and, for a sent record, waits for its reply.
// Every wait is bounded by `timeoutMs` in all; a posted record only waits until it is handed to the
// receiver's socket, which holds it until the receiver reads it.
std::optional<qint32> transmit(const IpcWindow& window, const IpcRecord& record, int timeoutMs)
{
    if (IpcReceiver* local = IpcReceiver::registered(window.title);
        local && local->thread() == QThread::currentThread()) {
        if (record.wantsReply)
            return local->handle(record);
        QMetaObject::invokeMethod(
            local, [local, record] { local->handle(record); }, Qt::QueuedConnection);
        return 0;
    }

    const std::string path = ipcEndpointPath(window.title);
    if (path.empty())
        return std::nullopt;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(QFile::decodeName(path.c_str()));
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return std::nullopt;
    socket.write(record.encode());
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return std::nullopt;
    }
    if (!record.wantsReply) {
        socket.disconnectFromServer();
        return 0;
    }

    QByteArray buffer;
    for (;;) {
        buffer += socket.readAll();
        IpcRecord reply;
        switch (IpcRecord::take(buffer, reply)) {
        case IpcRecord::Take::Complete:
            if (reply.kind != IpcRecord::Kind::Reply)
                return std::nullopt;
            return reply.first;
        case IpcRecord::Take::Damaged:
            return std::nullopt;
        case IpcRecord::Take::Incomplete:
            break;
        }
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
    }
}

// An X display named with its screen (":0.0") is the same display as without it (":0").
std::string withoutScreen(std::string display)
{
    const std::size_t colon = display.rfind(':');
    const std::size_t dot = display.find('.', colon == std::string::npos ? 0 : colon);
    if (colon != std::string::npos && dot != std::string::npos)
        display.erase(dot);
    return display;
}

}  // namespace

std::string ipcDisplayName()
{
    // Read from the environment, not from the Qt platform: every program of one session inherits the same
    // variables (a Wayland session sets both, for its X clients), whatever platform plugin each one runs on,
    // and a companion without a window system connection still finds its peers.
    std::string name;
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland)
        name += std::string("wayland ") + wayland;
    if (const char* x11 = std::getenv("DISPLAY"); x11 && *x11) {
        if (!name.empty())
            name += ' ';
        name += "x11 " + withoutScreen(x11);
    }
    return name;
}

std::string ipcEndpointPath(const std::string& title)
{
    const std::string directory = runtimeDirectory();
    if (directory.empty())
        return {};
    // The display is hashed with the title: an organizer on another X display or Wayland session of the same
    // user (whose runtime directory may be the same) is not "already running" here.
    QByteArray key = QByteArray::fromStdString(ipcDisplayName());
    key += '\0';
    key += QByteArray::fromStdString(title);
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32);
    return directory + "/vez-" + hash.toStdString();
}

std::optional<IpcWindow> findWindow(const std::string& title, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (IpcReceiver::registered(title))
            return IpcWindow{title};
        const std::string path = ipcEndpointPath(title);
        if (!path.empty()) {
            // A socket whose program has died refuses the connection at once; a live one accepts it even
            // while its program is busy, as FindWindowA finds a window that does not respond.
            QLocalSocket probe;
            probe.connectToServer(QFile::decodeName(path.c_str()));
            if (probe.waitForConnected(kSendTimeoutMs)) {
                probe.abort();
                return IpcWindow{title};
            }
        }
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(20);
    }
}

std::optional<qint32> sendCommand(const IpcWindow& window, qint32 wParam, qint32 lParam, int timeoutMs)
{
    return transmit(window, {IpcRecord::Kind::Command, true, wParam, lParam, {}}, timeoutMs);
}

bool postCommand(const IpcWindow& window, qint32 wParam, qint32 lParam)
{
    return transmit(window, {IpcRecord::Kind::Command, false, wParam, lParam, {}}, kSendTimeoutMs).has_value();
}

std::optional<qint32> sendSysCommand(const IpcWindow& window, qint32 command, int timeoutMs)
{
    return transmit(window, {IpcRecord::Kind::SysCommand, true, command, 0, {}}, timeoutMs);
}

std::optional<qint32> sendCopyData(const IpcWindow& window, quint32 id, const QByteArray& bytes, int timeoutMs)
{
    if (quint64(bytes.size()) > IpcRecord::kMaxDataBytes)
        return std::nullopt;
    return transmit(window, {IpcRecord::Kind::CopyData, true, qint32(id), 0, bytes}, timeoutMs);
}

}  // namespace vez
