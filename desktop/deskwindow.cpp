#include "desktop/deskwindow.h"

#include "desktop/barlayout.h"
#include "desktop/companionplacement.h"
#include "desktop/panellayout.h"
#include "platform/core/programdirectory.h"
#include "platform/gui/ipc.h"
#include "platform/gui/ipcreceiver.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/resourcebundle.h"
#include "skin/skinframe.h"
#include "skin/skinpainter.h"

#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QScreen>

namespace vez {

namespace {

Q_LOGGING_CATEGORY(lcDesk, "vez.desktop")

constexpr int kTickMs = 100;
constexpr int kTodayNoticeDelayMs = 2000;
constexpr int kFaceInset = 5;
constexpr char kPictureFileName[] = "pic.gif";
constexpr char kOrganizerProgram[] = "varnolet";

bool sameDay(const LocalTime& a, const LocalTime& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

QString programPath(const std::string& programDir, const char* name)
{
    return QFile::decodeName(vez::pathInDirectory(programDir, name).c_str());
}

}  // namespace

DeskWindow::DeskWindow(std::string programDir, const SkinPainter& skin, bool withTray)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      programDir_(std::move(programDir)),
      skin_(skin),
      withTray_(withTray)
{
    setWindowTitle(QString::fromLatin1(vez::kDesktopCalendarTitle));
    setFixedSize(kPanelWidth, kPanelHeight);
    // Every pixel is painted: no background fill first, no flicker while dragging.
    setAttribute(Qt::WA_OpaquePaintEvent);
    commands_ = buildCommands();

    receiver_ = new IpcReceiver(this, vez::kDesktopCalendarTitle);
    connect(receiver_, &IpcReceiver::commandReceived, this, &DeskWindow::takeCommand);
    // The receiver has already shown and raised the panel.
    connect(receiver_, &IpcReceiver::sysCommandReceived, this, [](int command) {
        if (command == vez::kRestoreWindowCommand)
            qCInfo(lcDesk) << "brought forward by another start";
    });

    tickTimer_.setInterval(kTickMs);
    connect(&tickTimer_, &QTimer::timeout, this, &DeskWindow::tick);
    // Today's events are shown once, two seconds after start-up, when the desktop has settled.
    todayNoticeTimer_.setSingleShot(true);
    todayNoticeTimer_.setInterval(kTodayNoticeDelayMs);
    connect(&todayNoticeTimer_, &QTimer::timeout, this, &DeskWindow::showTodayEvents);
}

DeskWindow::~DeskWindow() = default;

bool DeskWindow::isRegistered() const
{
    return receiver_->isRegistered();
}

CommandTable DeskWindow::buildCommands()
{
    const auto run = [this](void (DeskWindow::*method)()) { return [this, method] { (this->*method)(); }; };
    CommandTable table = {
        {kTodayEventsCaption, vez::iconByName("IconSchedul"), run(&DeskWindow::showTodayEvents)},
        {kAlarmSettingsCaption, vez::iconByName("IconClock"),
         [this] {
             // Placeholder until the launches land: the companion is started beside the panel.
             const CompanionPlacement placement = vez::companionPlacement(geometry(), screenRect(), isVisible());
             if (const auto window = vez::findWindow(vez::kAlarmSettingsTitle))
                 vez::sendSysCommand(*window, vez::kRestoreWindowCommand);
             else
                 QProcess::startDetached(programPath(programDir_, "Kestrune"), {vez::placementArgument(placement)});
         }},
        {kOrganizerCaption, vez::iconByName("IconWrite"),
         [this] {
             // Placeholder until the launches land: restore the organizer, or start it beside the panel's column.
             if (const auto window = vez::findWindow(vez::kOrganizerTitle))
                 vez::sendSysCommand(*window, vez::kRestoreWindowCommand);
             else
                 QProcess::startDetached(programPath(programDir_, kOrganizerProgram),
                                         {vez::rectArgument(vez::organizerRect(screenRect(), kPanelWidth))});
         }},
        {kHelpCaption, vez::iconByName("IconHelp"), [] { qCInfo(lcDesk) << "help"; }},
        {kSupportCaption, vez::iconByName("IconWeb"), [] { qCInfo(lcDesk) << "support page"; }},
        {kAboutCaption, vez::iconByName("IconAbout"), [] { qCInfo(lcDesk) << "about"; }},
    };
    if (withTray_)
        table.push_back({kHideCaption, vez::iconByName("IconExit"), [this] { hide(); }});
    else
        table.push_back({kQuitCaption, vez::iconByName("IconExit"), [this] { close(); }});
    return table;
}

void DeskWindow::start()
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    move(vez::panelStartRect(screen->geometry()).topLeft());
    followDay(vez::localNow());
    loadPicture();
    show();
    tickTimer_.start();
    reloadTodayEvents();
    reloadAlarms();
    todayNoticeTimer_.start();
    // A screen that changes size (a monitor unplugged, the resolution changed) keeps the panel on it.
    connect(screen, &QScreen::geometryChanged, this, &DeskWindow::keepOnScreen);
}

void DeskWindow::loadPicture()
{
    // Placeholder until the picture pane lands: only the missing file is reported.
    if (!QFile::exists(programPath(programDir_, kPictureFileName)))
        vez::showMessage("Open file failed!");
}

void DeskWindow::tick()
{
    const LocalTime now = vez::localNow();
    if (!sameDay(now, shownDay_))
        followDay(now);
    // The alarm check comes here.
}

void DeskWindow::followDay(const LocalTime& now)
{
    shownDay_ = now;
    update();
}

void DeskWindow::reloadTodayEvents()
{
    qCInfo(lcDesk) << "reload today's events";
    emit todayEventsReloaded();
}

void DeskWindow::reloadAlarms()
{
    qCInfo(lcDesk) << "reload the alarms";
    emit alarmsReloaded();
}

void DeskWindow::showTodayEvents()
{
    qCInfo(lcDesk) << "today's events";
    emit todayEventsShown();
}

bool DeskWindow::dispatchCommand(std::string_view caption)
{
    const Command* command = vez::findCommand(commands_, caption);
    if (!command)
        return false;
    if (command->handler)
        command->handler();
    return true;
}

void DeskWindow::takeCommand(int wParam, int lParam)
{
    if (wParam == vez::kCommandReload) {
        if (lParam == vez::kReloadTodayEvents)
            reloadTodayEvents();
        else if (lParam == vez::kReloadAlarms)
            reloadAlarms();
        return;
    }
    if (wParam == kToggleShownCommand) {
        toggleShown();
        return;
    }
    if (wParam == kCloseCommand) {
        close();
        return;
    }
    for (const MenuCommand& menu : kMenuCommands) {
        if (menu.id == wParam)
            dispatchCommand(menu.caption);
    }
}

void DeskWindow::toggleShown()
{
    setVisible(!isVisible());
}

void DeskWindow::toggleBar()
{
    // Placeholder until the button bar lands.
    qCInfo(lcDesk) << "button bar";
}

void DeskWindow::moveBy(const QPoint& delta)
{
    move(pos() + delta);
}

void DeskWindow::keepOnScreen(const QRect& screen)
{
    const QRect kept = vez::keepPanelOnScreen(geometry(), screen);
    if (kept.topLeft() != pos())
        moveBy(kept.topLeft() - pos());
}

QRect DeskWindow::faceRect() const
{
    return rect().adjusted(kFaceInset, kFaceInset, -kFaceInset, -kFaceInset);
}

QRect DeskWindow::screenRect() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    return screen->geometry();
}

void DeskWindow::openPopupCalendar()
{
    // Placeholder until the pop-up month calendar lands.
    qCInfo(lcDesk) << "pop-up calendar";
    emit popupCalendarOpened(nullptr);
}

void DeskWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

void DeskWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The skin under everything, its frame along the edges, the face inside.
    skin_.paintPan(&painter, 0, 0, width(), height());
    vez::paintSkinFrame(skin_, painter, size());
    painter.fillRect(faceRect(), Qt::white);
}

void DeskWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        toggleBar();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        dragOrigin_ = event->globalPosition().toPoint();
        dragging_ = true;
    }
}

void DeskWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint now = event->globalPosition().toPoint();
    moveBy(now - dragOrigin_);
    dragOrigin_ = now;
}

void DeskWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    if (vez::isInHotSpot(event->globalPosition().toPoint(), screenRect()))
        openPopupCalendar();
}

}  // namespace vez
