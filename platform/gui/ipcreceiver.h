#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <string>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace vez {

struct IpcRecord;

// Registers a top-level window under its title so that other programs find it (findWindow in ipc.h) and
// hands what they send to the window as signals, on the thread the window lives on (the UI thread), as a
// window procedure would receive them.
//
// The registration is a local socket plus a lock file held for as long as the window is registered. The
// lock dies with the process, so a socket left behind by a program that crashed does not block the next
// one; while a live process holds a title, a second registration under it fails (isRegistered() is false).
// The window stays registered while hidden (a hidden desktop calendar still takes its reload commands) and
// is unregistered when it is closed or destroyed, like a window that no longer exists.
class IpcReceiver : public QObject {
    Q_OBJECT

public:
    // Becomes a child of `window`, so it lives exactly as long as the window does.
    IpcReceiver(QWidget* window, std::string title);
    ~IpcReceiver() override;

    bool isRegistered() const { return lockFd_ >= 0; }
    const std::string& title() const { return title_; }
    void unregister();

    // The value a synchronous sender gets back, like a window procedure's result. Call it from a slot
    // connected directly to one of the signals, while the signal is delivered; it is 0 otherwise.
    void setResult(qint32 value);

    // Handles one record (a command, system command or copy-data) and returns the reply value. Used by the
    // socket connections and by senders in this process, which call their own window directly as Win32
    // does for a window of the calling thread.
    qint32 handle(const IpcRecord& record);

    // The receiver registered under `title` in this process, if any (UI thread only).
    static IpcReceiver* registered(const std::string& title);

signals:
    void commandReceived(int wParam, int lParam);
    // Emitted for every system command; SC_RESTORE has already restored and raised the window.
    void sysCommandReceived(int command);
    void copyDataReceived(quint32 id, const QByteArray& bytes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Connection;

    bool registerTitle();
    void acceptConnections();
    void serve(QLocalSocket* socket, Connection& connection);
    void restoreWindow();

    QPointer<QWidget> window_;
    std::string title_;
    std::string socketPath_;
    QLocalServer* server_ = nullptr;
    int lockFd_ = -1;
    qint32* result_ = nullptr;
};

}  // namespace vez
