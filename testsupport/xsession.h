#pragma once

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vez {

// Whole programs on a real X server, as a user meets them: a private Xvfb, the programs as child processes,
// and xdotool to find, look at and click their windows. The end-to-end tests skip when Xvfb or xdotool is
// not installed (xvfbAndXdotoolInstalled).

inline constexpr int kGenerousMs = 30000;

bool xvfbAndXdotoolInstalled();

// Polls `done` every 50 ms until it holds or `withinMs` is over; whether it held.
bool waitFor(const std::function<bool()>& done, int withinMs = kGenerousMs);

// A process that is ended (and waited for) when the test leaves, whatever happened.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { stop(); }
    void stop();
    QProcess process;
};

// A private X server on a display number it picked itself (-displayfd), so it never meets another one.
class XServer {
public:
    bool start(const QSize& screen = QSize(1024, 768));
    QString display;

private:
    ChildProcess server_;
};

// xdotool's answer on standard output, trimmed; nothing when it failed.
std::optional<QString> xdotool(const QString& display, const QStringList& arguments);

// The visible top-level windows of a process, by X window id.
QStringList visibleWindows(const QString& display, qint64 pid);

// A window's place on the screen and its size, as xdotool reports them.
QPoint windowPosition(const QString& display, const QString& window);
QSize windowSize(const QString& display, const QString& window);

// Moves the pointer to `point` of `window` and clicks `button` (1 left, 3 right) `clicks` times.
bool clickAt(const QString& display, const QString& window, QPoint point, int clicks = 1, int button = 1);

// The environment of a program run on `display`: its X server through Qt's X11 platform (never a Wayland
// session's), and message boxes answered with "ok" and reported on standard error instead of waiting.
QProcessEnvironment programEnvironmentOn(const QString& display);

// Points this test process's own look-ups by title at the X display of the programs, for as long as it lives:
// a window is found on the display it was registered for.
class DisplayOfTheTest {
public:
    explicit DisplayOfTheTest(const QString& display);
    ~DisplayOfTheTest();
    DisplayOfTheTest(const DisplayOfTheTest&) = delete;
    DisplayOfTheTest& operator=(const DisplayOfTheTest&) = delete;

private:
    QByteArray display_;
    bool hadDisplay_;
    QByteArray wayland_;
    bool hadWayland_;
};

// The whole content of a file; empty when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

}  // namespace vez
