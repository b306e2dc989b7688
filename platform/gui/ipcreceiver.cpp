#include "platform/gui/ipcreceiver.h"

#include "platform/gui/ipc.h"
#include "platform/gui/ipcrecord.h"

#include <QEvent>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>

namespace vez {

namespace {

std::map<std::string, IpcReceiver*>& registry()
{
    static std::map<std::string, IpcReceiver*> receivers;
    return receivers;
}

std::string lockPathFor(const std::string& socketPath)
{
    return socketPath + ".lock";
}

// Takes the lock file beside a title's socket without waiting: -1 when a live process holds it. The lock is
// checked to be on the file the name still points to, since its previous owner unlinks the name when it
// unregisters; a lock taken on such an orphaned file would not keep anyone out.
int takeTitleLock(const std::string& lockPath)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return -1;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::stat(lockPath.c_str(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino)
            return fd;
        ::close(fd);
    }
    return -1;
}

}  // namespace

// What arrived on one connection but is not handled yet. `busy` is set while a record is being handled:
// a slot that runs a nested event loop (a message box) may let more bytes arrive, which the outer loop
// then takes in order.
struct IpcReceiver::Connection {
    QByteArray buffer;
    bool busy = false;
};

IpcReceiver::IpcReceiver(QWidget* window, std::string title)
    : QObject(window),
      window_(window),
      title_(std::move(title))
{
    window->installEventFilter(this);
    registerTitle();
}

IpcReceiver::~IpcReceiver()
{
    unregister();
}

bool IpcReceiver::registerTitle()
{
    if (registry().count(title_) != 0)
        return false;
    const std::string path = ipcEndpointPath(title_);
    if (path.empty())
        return false;
    const int lockFd = takeTitleLock(lockPathFor(path));
    if (lockFd < 0)
        return false;
    // Holding the lock means nobody alive listens here: a socket file left at the path belongs to a program
    // that died while registered.
    ::unlink(path.c_str());
    auto* server = new QLocalServer(this);
    if (!server->listen(QFile::decodeName(path.c_str()))) {
        delete server;
        ::unlink(lockPathFor(path).c_str());
        ::close(lockFd);
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, &IpcReceiver::acceptConnections);
    server_ = server;
    socketPath_ = path;
    lockFd_ = lockFd;
    registry()[title_] = this;
    return true;
}

void IpcReceiver::unregister()
{
    if (lockFd_ < 0)
        return;
    registry().erase(title_);
    delete server_;
    server_ = nullptr;
    // Both names are removed while the lock is still held, so no new owner's files can be hit.
    ::unlink(socketPath_.c_str());
    ::unlink(lockPathFor(socketPath_).c_str());
    ::close(lockFd_);
    lockFd_ = -1;
}

void IpcReceiver::setResult(qint32 value)
{
    if (result_)
        *result_ = value;
}

IpcReceiver* IpcReceiver::registered(const std::string& title)
{
    const auto found = registry().find(title);
    return found == registry().end() ? nullptr : found->second;
}

bool IpcReceiver::eventFilter(QObject* watched, QEvent* event)
{
    // Whether the window accepts the close is known only after it has handled the event: an accepted close
    // hides it. Looked at once control is back in the event loop.
    if (watched == window_ && event->type() == QEvent::Close) {
        QTimer::singleShot(0, this, [this] {
            if (window_ && !window_->isVisible())
                unregister();
        });
    }
    return false;
}

void IpcReceiver::acceptConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Owned by the receiver rather than the server, so that a handler that closes the window (and so
        // unregisters) can still be answered.
        socket->setParent(this);
        auto connection = std::make_shared<Connection>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, connection] { serve(socket, *connection); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, connection] {
            // A posted message may arrive together with the end of its connection.
            serve(socket, *connection);
            socket->deleteLater();
        });
    }
}

void IpcReceiver::serve(QLocalSocket* socket, Connection& connection)
{
    if (connection.busy)
        return;
    connection.busy = true;
    QPointer<IpcReceiver> self(this);
    QPointer<QLocalSocket> guard(socket);
    for (;;) {
        connection.buffer += socket->readAll();
        IpcRecord record;
        const IpcRecord::Take take = IpcRecord::take(connection.buffer, record);
        if (take == IpcRecord::Take::Incomplete)
            break;
        if (take == IpcRecord::Take::Damaged || record.kind == IpcRecord::Kind::Reply) {
            connection.buffer.clear();
            socket->abort();
            break;
        }
        const qint32 result = handle(record);
        if (!self || !guard)
            return;
        if (record.wantsReply && socket->state() == QLocalSocket::ConnectedState)
            socket->write(IpcRecord{IpcRecord::Kind::Reply, false, result, 0, {}}.encode());
    }
    connection.busy = false;
}

qint32 IpcReceiver::handle(const IpcRecord& record)
{
    qint32 result = 0;
    qint32* outer = result_;
    result_ = &result;
    QPointer<IpcReceiver> self(this);
    switch (record.kind) {
    case IpcRecord::Kind::Command:
        emit commandReceived(record.first, record.second);
        break;
    case IpcRecord::Kind::SysCommand:
        if (record.first == kScRestore)
            restoreWindow();
        emit sysCommandReceived(record.first);
        break;
    case IpcRecord::Kind::CopyData:
        emit copyDataReceived(quint32(record.first), record.data);
        break;
    case IpcRecord::Kind::Reply:
        break;
    }
    if (!self)
        return result;
    result_ = outer;
    return result;
}

// SC_RESTORE as Win32 carries it out: a minimised window comes back to the state it had before (maximised
// if it was), any other window to its normal size; then it is shown and brought to the front.
void IpcReceiver::restoreWindow()
{
    if (!window_)
        return;
    Qt::WindowStates state = window_->windowState();
    if (state & Qt::WindowMinimized)
        state &= ~Qt::WindowMinimized;
    else
        state &= ~(Qt::WindowMaximized | Qt::WindowFullScreen);
    window_->setWindowState(state);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace vez
