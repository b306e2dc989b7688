// A stand-in program for the message tests: registers a window under the title given in hex (so that GBK
// bytes survive the command line), prints "ready" (or "taken" when the title is held by someone else) and
// then one line on stdout for every message it receives.
#include "platform/guitests/ipcpeer.h"

#include "platform/gui/ipcreceiver.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <string>

namespace vez {

namespace {

void say(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

}  // namespace vez

int main(int argc, char** argv)
{
    using namespace vez;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    if (argc < 2)
        return 2;
    const std::string title = QByteArray::fromHex(argv[1]).toStdString();

    QWidget window;
    window.showMinimized();
    auto* receiver = new vez::IpcReceiver(&window, title);
    if (!receiver->isRegistered()) {
        say("taken");
        return 3;
    }

    QObject::connect(receiver, &vez::IpcReceiver::commandReceived, [&](int wParam, int lParam) {
        say(QByteArray("command ") + QByteArray::number(wParam) + ' ' + QByteArray::number(lParam));
        switch (wParam) {
        case ipcpeer::kQueryState:
            receiver->setResult(int(window.windowState()) | (window.isVisible() ? ipcpeer::kVisibleBit : 0));
            break;
        case ipcpeer::kHang:
            QThread::msleep(lParam);
            break;
        case ipcpeer::kClose:
            window.close();
            break;
        default:
            receiver->setResult(wParam * 10000 + lParam);
        }
    });
    QObject::connect(receiver, &vez::IpcReceiver::sysCommandReceived, [&](int command) {
        say(QByteArray("sys ") + QByteArray::number(command));
        receiver->setResult(1);
    });
    QObject::connect(receiver, &vez::IpcReceiver::copyDataReceived, [&](quint32 id, const QByteArray& bytes) {
        say(QByteArray("copy ") + QByteArray::number(id) + ' ' + QByteArray::number(bytes.size()) + ' '
            + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        receiver->setResult(int(bytes.size()));
    });
    say("ready");
    return app.exec();
}
