#pragma once

#include "desktop/companionplacement.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vez {

// Shows notices through the notice viewer `speaker`, a program of its own found by its window title, the
// notice's title ("当日要务", "关于", "7:30提示"). A viewer already open under the title gets the new text
// (WM_COPYDATA, id kCopyDataTodayEvent) and replaces what it showed. Otherwise the viewer is started, once:
// "speaker left,top,right,bottom,side,title" beside the calendar panel, and the text is sent as soon as the
// viewer has registered its window. The launcher looks for it on a timer, so the user-interface thread never
// waits; a second notice under the same title while the viewer is still starting does not start another one,
// its text replaces the one waiting. A viewer that is missing, cannot be started, ends before it registers or
// has not registered within kRegisterTimeoutMs is given up: viewerUnavailable lets the desktop calendar show
// the notice in a window of its own, so no alarm is lost.
class NoticeLauncher : public QObject {
    Q_OBJECT

public:
    static constexpr char kViewerProgramName[] = "speaker";
    static constexpr int kRegisterTimeoutMs = 5000;
    static constexpr int kPollIntervalMs = 50;
    // A viewer handles a copy at once; one that does not answer within this time is taken as gone.
    static constexpr int kSendTimeoutMs = 1000;

    // `programDirectory` holds the viewer; `placement` gives where a new viewer opens (companionPlacement
    // with the panel alone as the reference), asked at each start.
    NoticeLauncher(std::string programDirectory, std::function<CompanionPlacement()> placement,
                   QObject* parent = nullptr);
    ~NoticeLauncher() override;

    // `title` and `eventText` are GBK. Without a text (the about notice) the viewer is only found or started.
    void showNotice(const std::string& title, const std::optional<std::string>& eventText);

    // For tests: how long a started viewer has to register.
    void setRegisterTimeoutMs(int milliseconds) { registerTimeoutMs_ = milliseconds; }
    // The titles whose viewer is being started.
    std::vector<std::string> startingTitles() const;

signals:
    // The notice could not be shown by the viewer; `eventText` is empty for a notice without a text.
    void viewerUnavailable(const std::string& title, const std::string& eventText);
    // The viewer has the notice: found, or started and registered (and sent the text, when there is one).
    void noticeDelivered(const std::string& title);

private:
    struct Start {
        std::string title;
        std::optional<std::string> eventText;
        qint64 pid = 0;
        QElapsedTimer since;
    };

    bool deliver(const std::string& title, const std::optional<std::string>& eventText);
    void poll();
    void giveUp(const std::string& title, const std::optional<std::string>& eventText);

    std::string programDirectory_;
    std::function<CompanionPlacement()> placement_;
    std::vector<Start> starts_;
    QTimer pollTimer_;
    int registerTimeoutMs_ = kRegisterTimeoutMs;
};

}  // namespace vez
