#include "desktop/deskwindow.h"

#include "desktop/autostart.h"
#include "desktop/barlayout.h"
#include "desktop/buttonbar.h"
#include "desktop/clockpane.h"
#include "desktop/desklaunch.h"
#include "desktop/marqueepane.h"
#include "desktop/panellayout.h"
#include "desktop/picturepane.h"
#include "desktop/popupcalendar.h"
#include "desktop/trayicon.h"
#include "platform/core/programdirectory.h"
#include "platform/gui/ipc.h"
#include "platform/gui/ipcreceiver.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/qttext.h"
#include "platform/gui/resourcebundle.h"
#include "skin/skinframe.h"
#include "skin/skinpainter.h"
#include "widgets/helpwindow.h"
#include "widgets/noticeview.h"

#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace vez {

namespace {

Q_LOGGING_CATEGORY(lcDesk, "vez.desktop")

constexpr int kTickMs = 100;
constexpr int kTodayNoticeDelayMs = 2000;
constexpr int kLoadFallbackMs = 500;
constexpr int kFaceInset = 5;
constexpr char kPictureFileName[] = "pic.gif";

QString programPath(const std::string& programDir, const char* name)
{
    return QFile::decodeName(vez::pathInDirectory(programDir, name).c_str());
}

}  // namespace

DeskWindow::DeskWindow(std::string programDir, const SkinPainter& skin, bool withTray)
    : DeskWindow(programDir, programDir, skin, withTray)
{
}

DeskWindow::DeskWindow(std::string programDir, std::string dataDir, const SkinPainter& skin, bool withTray)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      programDir_(std::move(programDir)),
      dataDir_(std::move(dataDir)),
      skin_(skin),
      withTray_(withTray),
      alarms_(programDir_, dataDir_, [this] { return vez::companionPlacement(geometry(), screenRect(), isVisible()); })
{
    setWindowTitle(QString::fromLatin1(vez::kDesktopCalendarTitle));
    setFixedSize(kPanelWidth, kPanelHeight);
    // Every pixel is painted: no background fill first, no flicker while dragging.
    setAttribute(Qt::WA_OpaquePaintEvent);
    commands_ = buildCommands();

    marquee_ = new MarqueePane(this);
    clock_ = new ClockPane(this);
    picture_ = new PicturePane(this);
    if (withTray_) {
        tray_ = std::make_unique<TrayIcon>();
        // The tray menu's six named commands go through the same table as the bar's buttons.
        connect(tray_.get(), &TrayIcon::commandChosen, this,
                [this](const std::string& caption) { dispatchCommand(caption); });
        connect(tray_.get(), &TrayIcon::toggleRequested, this, &DeskWindow::toggleShown);
        connect(tray_.get(), &TrayIcon::quitRequested, this, &QWidget::close);
        // "开机启动" shows whether the entry is there now: the user may have removed it in the session's settings.
        connect(tray_.get(), &TrayIcon::menuAboutToShow, this, &DeskWindow::showAutostartState);
        connect(tray_.get(), &TrayIcon::autostartChosen, this, &DeskWindow::setStartsWithSession);
        showAutostartState();
    }

    receiver_ = new IpcReceiver(this, vez::kDesktopCalendarTitle);
    connect(receiver_, &IpcReceiver::commandReceived, this, &DeskWindow::takeCommand);
    // The receiver has already shown and raised the panel.
    connect(receiver_, &IpcReceiver::sysCommandReceived, this, [](int command) {
        if (command == vez::kRestoreWindowCommand)
            qCInfo(lcDesk) << "brought forward by another start";
    });

    connect(&alarms_, &DeskAlarms::noticeUnavailable, this, &DeskWindow::showNoticeHere);

    tickTimer_.setInterval(kTickMs);
    connect(&tickTimer_, &QTimer::timeout, this, &DeskWindow::tick);
    // Today's events are shown once, two seconds after start-up, when the desktop has settled.
    todayNoticeTimer_.setSingleShot(true);
    todayNoticeTimer_.setInterval(kTodayNoticeDelayMs);
    connect(&todayNoticeTimer_, &QTimer::timeout, this, &DeskWindow::showTodayEvents);
    loadFallbackTimer_.setSingleShot(true);
    loadFallbackTimer_.setInterval(kLoadFallbackMs);
    connect(&loadFallbackTimer_, &QTimer::timeout, this, &DeskWindow::loadData);
}

DeskWindow::~DeskWindow() = default;

bool DeskWindow::setStartsWithSession(bool enabled)
{
    const FileError error = vez::setAutostart(vez::autostartDirectory(), enabled, vez::autostartCommand(programDir_));
    if (!error.ok())
        vez::showMessage(error.text(), vez::MessageButtons::Ok, vez::MessageIcon::Warning);
    showAutostartState();
    return error.ok();
}

void DeskWindow::showAutostartState()
{
    if (tray_)
        tray_->autostartAction()->setChecked(vez::isAutostartEnabled(vez::autostartDirectory()));
}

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
             // Beside the panel and its open bar, or in the screen's corner when the panel is hidden.
             QRect reference = geometry();
             if (bar_ && bar_->isOpen())
                 reference |= bar_->placement().rect;
             vez::showAlarmSettings(programDir_, reference, screenRect(), isVisible());
         }},
        {kOrganizerCaption, vez::iconByName("IconWrite"), [this] { vez::showOrganizer(programDir_, screenRect()); }},
        {kHelpCaption, vez::iconByName("IconHelp"),
         [] { vez::showHelpDocument(vez::kDesktopHelpAnchor, vez::iconById(vez::kProgramIconId)); }},
        {kSupportCaption, vez::iconByName("IconWeb"), [this] { vez::openSupportPage(this); }},
        {kAboutCaption, vez::iconByName("IconAbout"), [this] { alarms_.showAbout(); }},
    };
    if (withTray_)
        table.push_back({kHideCaption, vez::iconByName("IconExit"), run(&DeskWindow::hidePanel)});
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
    if (tray_)
        tray_->show();
    tickTimer_.start();
    // Today's events and the alarms are read once the panel is on the screen: years of the user's data take
    // longer to read than the panel takes to appear. Should no paint come (a panel mapped wholly covered), they
    // are read a little later all the same.
    loadFallbackTimer_.start();
    todayNoticeTimer_.start();
    // A screen that changes size (the resolution changed) keeps the panel on it; a panel whose screen went (a
    // monitor unplugged) is moved onto the screen it was given to.
    watchScreen(screen);
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* now) {
        watchScreen(now);
        if (now)
            keepOnScreen(now->geometry());
    });
}

void DeskWindow::watchScreen(QScreen* screen)
{
    disconnect(screenWatch_);
    if (screen)
        screenWatch_ = connect(screen, &QScreen::geometryChanged, this, &DeskWindow::keepOnScreen);
}

void DeskWindow::loadPicture()
{
    // A damaged picture leaves the pane white without a word; only a missing one is reported.
    if (picture_->load(programPath(programDir_, kPictureFileName)) == PicturePane::LoadResult::Missing)
        vez::showMessage("Open file failed!");
}

void DeskWindow::tick()
{
    const LocalTime now = vez::localNow();
    if (!face_.showsDayOf(now))
        followDay(now);
    face_.setTime(now);
    alarms_.tick(now);
}

void DeskWindow::followDay(const LocalTime& now)
{
    face_.recomputeTexts(now);
    marquee_->setText(face_.texts().marquee);
    layOut();
    update();
}

void DeskWindow::layOut()
{
    face_.layout(faceRect());
    marquee_->setGeometry(face_.marqueeRect());
    clock_->setGeometry(face_.clockRect());
    picture_->setGeometry(face_.pictureRect());
    marquee_->restart();
}

void DeskWindow::loadData()
{
    if (dataLoaded_)
        return;
    dataLoaded_ = true;
    loadFallbackTimer_.stop();
    reloadTodayEvents();
    reloadAlarms();
}

void DeskWindow::reloadTodayEvents()
{
    qCInfo(lcDesk) << "reload today's events";
    alarms_.reloadTodayEvents();
    emit todayEventsReloaded();
}

void DeskWindow::reloadAlarms()
{
    qCInfo(lcDesk) << "reload the alarms";
    // An unreadable schedule leaves the alarm lists empty; the reader says nothing, as the design wants.
    (void)alarms_.reloadAlarms();
    emit alarmsReloaded();
}

void DeskWindow::showTodayEvents()
{
    alarms_.showTodayEvents();
    emit todayEventsShown();
}

void DeskWindow::showNoticeHere(const std::string& title, const std::string& eventText)
{
    // Where the viewer would have opened, owned by itself (deleted when closed).
    auto* notice = new NoticeView;
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setWindowTitle(vez::toQt(title));
    notice->setWindowIcon(vez::iconById(vez::kProgramIconId));
    if (eventText.empty())
        notice->setPlainLines({"vez  效率手册", "桌面日历 Dallowen", "", "提示窗 speaker 没有打开，提示在这里显示。"});
    else
        notice->setEventText(eventText);
    notice->setGeometry(vez::companionPlacement(geometry(), screenRect(), isVisible()).rect);
    notice->show();
    emit noticeShownHere(notice);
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
    if (isVisible())
        hidePanel();
    else
        show();
}

void DeskWindow::hidePanel()
{
    hide();
    if (bar_)
        bar_->slideClose();
}

void DeskWindow::toggleBar()
{
    if (bar_ && bar_->isOpen()) {
        bar_->slideClose();
        return;
    }
    if (!bar_)
        bar_ = std::make_unique<ButtonBar>(commands_, skin_);
    bar_->slideOpen(vez::barPlacement(geometry(), screenRect(), int(commands_.size())));
}

void DeskWindow::moveBy(const QPoint& delta)
{
    move(pos() + delta);
    // The bar goes with the panel, also while it slides.
    if (bar_ && bar_->isVisible())
        bar_->moveBy(delta);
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
    const LocalTime today = vez::localNow();
    emit popupCalendarOpened(PopupCalendar::open(today.year, today.month, today.day));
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
    face_.draw(painter, skin_);
    // The first paint after start() is on its way to the screen: the data is read next.
    if (!dataLoaded_ && loadFallbackTimer_.isActive())
        QTimer::singleShot(0, this, &DeskWindow::loadData);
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
