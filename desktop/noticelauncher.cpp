#include "desktop/noticelauncher.h"

#include "platform/core/programdirectory.h"
#include "platform/gui/ipc.h"
#include "platform/gui/qttext.h"

#include <QFile>
#include <QProcess>

#include <signal.h>

#include <algorithm>
#include <cerrno>

namespace vez {

namespace {

// Whether the started viewer has ended (it is not our child: a detached start leaves it to the system).
bool hasEnded(qint64 pid)
{
    return pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

NoticeLauncher::NoticeLauncher(std::string programDirectory, std::function<CompanionPlacement()> placement,
                               QObject* parent)
    : QObject(parent),
      programDirectory_(std::move(programDirectory)),
      placement_(std::move(placement))
{
    pollTimer_.setInterval(kPollIntervalMs);
    connect(&pollTimer_, &QTimer::timeout, this, &NoticeLauncher::poll);
}

NoticeLauncher::~NoticeLauncher() = default;

std::vector<std::string> NoticeLauncher::startingTitles() const
{
    std::vector<std::string> titles;
    for (const Start& start : starts_)
        titles.push_back(start.title);
    return titles;
}

bool NoticeLauncher::deliver(const std::string& title, const std::optional<std::string>& eventText)
{
    const std::optional<IpcWindow> viewer = vez::findWindow(title);
    if (!viewer)
        return false;
    if (eventText) {
        const QByteArray bytes(eventText->data(), static_cast<qsizetype>(eventText->size()));
        if (!vez::sendCopyData(*viewer, kCopyDataTodayEvent, bytes, kSendTimeoutMs))
            return false;
    }
    emit noticeDelivered(title);
    return true;
}

void NoticeLauncher::showNotice(const std::string& title, const std::optional<std::string>& eventText)
{
    const auto starting =
        std::find_if(starts_.begin(), starts_.end(), [&](const Start& start) { return start.title == title; });
    if (starting != starts_.end()) {
        // The viewer is on its way: it gets the latest text once it is there.
        if (eventText)
            starting->eventText = eventText;
        return;
    }
    if (deliver(title, eventText))
        return;

    const CompanionPlacement placement = placement_();
    const QString program = QFile::decodeName(vez::pathInDirectory(programDirectory_, kViewerProgramName).c_str());
    // One argument: the title is everything after the fifth comma, blanks and commas included.
    const QStringList arguments{vez::placementArgument(placement) + QLatin1Char(',') + vez::toQt(title)};
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, QString(), &pid)) {
        giveUp(title, eventText);
        return;
    }
    Start start{title, eventText, pid, {}};
    start.since.start();
    starts_.push_back(std::move(start));
    if (!pollTimer_.isActive())
        pollTimer_.start();
}

void NoticeLauncher::poll()
{
    // Each start is looked at once per round; delivering or giving up may show a window and run the event
    // loop, so the list is taken apart before the signals go out.
    std::vector<Start> waiting;
    std::vector<Start> done;
    std::vector<Start> failed;
    for (Start& start : starts_) {
        if (vez::findWindow(start.title))
            done.push_back(std::move(start));
        else if (hasEnded(start.pid) || start.since.hasExpired(registerTimeoutMs_))
            failed.push_back(std::move(start));
        else
            waiting.push_back(std::move(start));
    }
    starts_ = std::move(waiting);
    if (starts_.empty())
        pollTimer_.stop();
    for (const Start& start : done)
        if (!deliver(start.title, start.eventText))
            giveUp(start.title, start.eventText);
    for (const Start& start : failed)
        giveUp(start.title, start.eventText);
}

void NoticeLauncher::giveUp(const std::string& title, const std::optional<std::string>& eventText)
{
    emit viewerUnavailable(title, eventText.value_or(std::string()));
}

}  // namespace vez
