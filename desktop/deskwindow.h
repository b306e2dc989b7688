#pragma once

#include "desktop/deskalarms.h"
#include "desktop/monthface.h"
#include "platform/core/localclock.h"
#include "widgets/commandtable.h"

#include <QMetaObject>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>

class QScreen;

namespace vez {

class ButtonBar;
class ClockPane;
class IpcReceiver;
class MarqueePane;
class PicturePane;
class SkinPainter;
class TrayIcon;

// Commands the desktop calendar's window takes from other programs, besides the reload interface of ipc.h:
// the numbers of its tray menu, which a window message carried to it on Windows. Each menu command names a
// caption of the command table; the window runs the command of that caption.
inline constexpr int kCloseCommand = 32771;        // "退出"
inline constexpr int kToggleShownCommand = 32772;  // "隐藏/显示", the tray's default command
struct MenuCommand {
    int id;
    const char* caption;
};
inline constexpr MenuCommand kMenuCommands[] = {
    {32773, "效率手册"}, {32774, "闹钟设置"}, {32775, "当日要务"},
    {32776, "帮助"},     {32777, "关于"},     {32778, "在线支持"},
};

// Captions of the commands the window offers, in the order of the button bar's buttons. The tray menu names
// the first six too; "隐藏" hides the panel, and a desktop without a tray gets "退出" in its place, since a
// hidden panel could then never come back.
inline constexpr char kTodayEventsCaption[] = "当日要务";
inline constexpr char kAlarmSettingsCaption[] = "闹钟设置";
inline constexpr char kOrganizerCaption[] = "效率手册";
inline constexpr char kHelpCaption[] = "帮助";
inline constexpr char kSupportCaption[] = "在线支持";
inline constexpr char kAboutCaption[] = "关于";
inline constexpr char kHideCaption[] = "隐藏";
inline constexpr char kQuitCaption[] = "退出";

// The desktop calendar's panel: a frameless 120 x 240 window that starts in the bottom-right corner of its
// screen and shows today as a skinned calendar page. It is registered under the title "Sundrift", through
// which the organizer and the companions reach it, and it does all the program's periodic work on one 100 ms
// timer of the user-interface thread: the face follows the day, and the alarm check runs on every tick.
//
// The left button drags the panel (and the open button bar with it); releasing it over the screen's hot spot
// (10, 10)-(60, 30) opens a pop-up month calendar; the right button opens and closes the button bar. The bar
// and the tray menu run their commands through one table, by caption.
//
// Stacking: an ordinary top-level window, neither kept above nor below the others. The panel is a window of
// the desktop like any other: covered by the user's work and brought forward by a click, by the tray's show
// command or by a second start. A window kept below the others could not be brought forward by any of those,
// and window managers honour "below" each in their own way (a bare X server not at all).
class DeskWindow : public QWidget {
    Q_OBJECT

public:
    // `programDir` is where the other programs and the files beside the program are found, `dataDir` where the
    // data file and ClockAlarm.xml are (platform/core/datalocation.h); `skin` is borrowed and outlives the
    // window. With `withTray` the window puts its icon in the desktop's tray, through which a hidden panel is
    // shown again.
    DeskWindow(std::string programDir, std::string dataDir, const SkinPainter& skin, bool withTray);
    // A portable copy's window: the data beside the programs.
    DeskWindow(std::string programDir, const SkinPainter& skin, bool withTray);
    ~DeskWindow() override;

    // Registered under "Sundrift": false when another program holds the title (a desktop calendar already
    // runs), which is then to be brought forward instead.
    bool isRegistered() const;

    // Places the panel on its screen, computes the face, loads the picture (a missing pic.gif is reported
    // once), shows the window, its tray icon, and starts the tick; once the panel is painted loads today's
    // events and the alarms (todayEventsReloaded, alarmsReloaded), and shows today's events once, two seconds
    // after start-up.
    void start();

    // One tick: the face follows the day and the time; then the alarms and the chime.
    void tick();

    // The reload interface (8000/1000 and 8000/1001 from other programs).
    void reloadTodayEvents();
    void reloadAlarms();
    // "当日要务": today's events through the notice viewer.
    void showTodayEvents();
    // A notice the viewer could not show, in a window of the panel's own (no notice is lost when the viewer
    // is missing); an empty `eventText` is the about notice.
    void showNoticeHere(const std::string& title, const std::string& eventText);

    // Runs the command named `caption` from the table; an unknown caption does nothing. False when there is no
    // such command.
    bool dispatchCommand(std::string_view caption);
    const CommandTable& commands() const { return commands_; }

    // "开机启动": writes the desktop calendar's entry into the user's autostart directory (desktop/autostart.h),
    // or removes it; a failure is shown. The menu's check item then shows the entry's state. True on success.
    bool setStartsWithSession(bool enabled);

    // Shown becomes hidden and hidden shown ("隐藏/显示").
    void toggleShown();
    // "隐藏": the panel and its button bar go.
    void hidePanel();
    // The right button's command: the button bar slides out (above or below the panel) or back in.
    void toggleBar();
    // The button bar, once it was opened; owned by the window.
    ButtonBar* bar() const { return bar_.get(); }
    // The tray icon, when the window has one; owned by the window.
    TrayIcon* tray() const { return tray_.get(); }

    // Moves the panel, and the open button bar with it, by `delta` (a drag step).
    void moveBy(const QPoint& delta);
    // After the screen changed size: the panel is moved inside `screen` the least distance, if it must be.
    void keepOnScreen(const QRect& screen);

    const MonthFace& face() const { return face_; }
    DeskAlarms& alarms() { return alarms_; }
    // The face's place in the panel: the panel inset by 5 pixels.
    QRect faceRect() const;
    MarqueePane* marqueePane() const { return marquee_; }
    ClockPane* clockPane() const { return clock_; }
    PicturePane* picturePane() const { return picture_; }

signals:
    // After the reload interface ran (the hooks of today's events and of the alarms).
    void todayEventsReloaded();
    void alarmsReloaded();
    // Today's events were handed to the notice viewer.
    void todayEventsShown();
    // A notice window of the panel's own was opened, when the viewer could not show the notice.
    void noticeShownHere(QWidget* notice);
    // A pop-up month calendar was opened from the hot spot.
    void popupCalendarOpened(QWidget* calendar);
    // The panel was closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CommandTable buildCommands();
    void takeCommand(int wParam, int lParam);
    void followDay(const LocalTime& now);
    void layOut();
    void loadData();
    void watchScreen(QScreen* screen);
    void loadPicture();
    void openPopupCalendar();
    void showAutostartState();
    QRect screenRect() const;

    std::string programDir_;
    std::string dataDir_;
    const SkinPainter& skin_;
    bool withTray_;
    CommandTable commands_;
    IpcReceiver* receiver_ = nullptr;
    MonthFace face_;
    DeskAlarms alarms_;
    // Children of the window, on the rectangles the face hands out.
    MarqueePane* marquee_ = nullptr;
    ClockPane* clock_ = nullptr;
    PicturePane* picture_ = nullptr;
    // Top-level windows of their own, owned here.
    std::unique_ptr<ButtonBar> bar_;
    std::unique_ptr<TrayIcon> tray_;
    QTimer tickTimer_;
    QTimer todayNoticeTimer_;
    QTimer loadFallbackTimer_;
    bool dataLoaded_ = false;
    QMetaObject::Connection screenWatch_;
    QPoint dragOrigin_;
    bool dragging_ = false;
};

}  // namespace vez
