#include "testsupport/xsession.h"

#include "testsupport/processlines.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <fstream>
#include <iterator>

namespace vez {

namespace {

constexpr int kPollMs = 50;

// The NAME=value lines of `xdotool getwindowgeometry --shell`, as numbers.
int shellValue(const std::optional<QString>& shell, const QString& name)
{
    for (const QString& line : shell.value_or(QString()).split('\n')) {
        if (line.startsWith(name + '='))
            return line.mid(name.size() + 1).toInt();
    }
    return -1;
}

}  // namespace

bool xvfbAndXdotoolInstalled()
{
    return !QStandardPaths::findExecutable("Xvfb").isEmpty() && !QStandardPaths::findExecutable("xdotool").isEmpty();
}

bool waitFor(const std::function<bool()>& done, int withinMs)
{
    const QDeadlineTimer deadline(withinMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kPollMs);
    }
    return true;
}

void ChildProcess::stop()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(kGenerousMs);
    }
}

bool XServer::start(const QSize& screen)
{
    server_.process.setProcessChannelMode(QProcess::SeparateChannels);
    const QString depth = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    server_.process.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", depth, "-nolisten", "tcp"});
    if (!server_.process.waitForStarted(kGenerousMs))
        return false;
    display = ":" + QString::fromLatin1(nextLineOf(server_.process, kGenerousMs));
    return display.size() > 1;
}

std::optional<QString> xdotool(const QString& display, const QStringList& arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(kGenerousMs) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QStringList visibleWindows(const QString& display, qint64 pid)
{
    const auto found = xdotool(display, {"search", "--onlyvisible", "--pid", QString::number(pid)});
    return found ? found->split('\n', Qt::SkipEmptyParts) : QStringList();
}

QPoint windowPosition(const QString& display, const QString& window)
{
    const auto shell = xdotool(display, {"getwindowgeometry", "--shell", window});
    return QPoint(shellValue(shell, "X"), shellValue(shell, "Y"));
}

QSize windowSize(const QString& display, const QString& window)
{
    const auto shell = xdotool(display, {"getwindowgeometry", "--shell", window});
    return QSize(shellValue(shell, "WIDTH"), shellValue(shell, "HEIGHT"));
}

bool clickAt(const QString& display, const QString& window, QPoint point, int clicks, int button)
{
    return xdotool(display, {"mousemove", "--window", window, QString::number(point.x()), QString::number(point.y()),
                             "click", "--repeat", QString::number(clicks), "--delay", "120", QString::number(button)})
        .has_value();
}

QProcessEnvironment programEnvironmentOn(const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("VEZ_MESSAGEBOX", "ok");
    return environment;
}

DisplayOfTheTest::DisplayOfTheTest(const QString& display)
    : display_(qgetenv("DISPLAY")),
      hadDisplay_(qEnvironmentVariableIsSet("DISPLAY")),
      wayland_(qgetenv("WAYLAND_DISPLAY")),
      hadWayland_(qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
{
    qputenv("DISPLAY", display.toLatin1());
    qunsetenv("WAYLAND_DISPLAY");
}

DisplayOfTheTest::~DisplayOfTheTest()
{
    hadDisplay_ ? qputenv("DISPLAY", display_) : qunsetenv("DISPLAY");
    if (hadWayland_)
        qputenv("WAYLAND_DISPLAY", wayland_);
}

std::string readWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace vez
