#include "desktop/deskwindow.h"

#include "datalib/clockalarm.h"
#include "desktop/buttonbar.h"
#include "desktop/clockpane.h"
#include "desktop/marqueepane.h"
#include "desktop/panellayout.h"
#include "desktop/picturepane.h"
#include "desktop/popupcalendar.h"
#include "desktop/trayicon.h"
#include "platform/core/fakeclock.h"
#include "platform/gui/ipc.h"
#include "platform/gui/resourcebundle.h"
#include "skin/skinframe.h"
#include "skin/skinpainter.h"
#include "testsupport/recordedmessages.h"
#include "testsupport/rectedges.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"
#include "widgets/commandbuttongroup.h"
#include "widgets/monthcalendar.h"
#include "widgets/noticeview.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace vez {

namespace fs = std::filesystem;

namespace {

// The offscreen screen of these tests is 1024 x 768, the screen the design's figures are given for. Set
// before the first test makes the application; a platform chosen by hand (xcb) is left alone.
bool useScreenOf1024By768()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return false;
    static const TemporaryProgramDirectory kConfig;
    const std::string path = kConfig.file("screen.json");
    std::ofstream(path) << R"({"screens": [{"name": "vez", "x": 0, "y": 0, "width": 1024, "height": 768,)"
                           R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    return setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).c_str(), 1) == 0;
}
const bool kScreen = useScreenOf1024By768();
const bool kPrivateRuntime = usePrivateRuntimeDirectory();

// A program directory with a picture beside the program (so that starting says nothing) or without one.
struct ProgramDirectory {
    explicit ProgramDirectory(bool withPicture)
    {
        if (withPicture)
            std::ofstream(dir.file("pic.gif"), std::ios::binary) << "GIF89a";
    }
    TemporaryProgramDirectory dir;
};

struct DeskWindowTest : WithTestApplication, ::testing::Test {
    // The program has registered its resource bundle (the buttons' icons) before it builds the window.
    DeskWindowTest() : skin(VEZ_BIN_DIR) { registerResourceBundle(resourceBundlePath(VEZ_BIN_DIR)); }
    SkinPainter skin;
    ProgramDirectory program{true};
    RecordedMessages messages;
};

void sendMouse(QWidget& window, QEvent::Type type, Qt::MouseButton button, const QPoint& global)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                  : type == QEvent::MouseMove        ? Qt::MouseButtons(Qt::LeftButton)
                                                                     : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(window.mapFromGlobal(global)), QPointF(global),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

// A left-button drag from `from` through each point of `path`, released at the last.
void drag(QWidget& window, const QPoint& from, std::initializer_list<QPoint> path)
{
    sendMouse(window, QEvent::MouseButtonPress, Qt::LeftButton, from);
    QPoint at = from;
    for (const QPoint& point : path) {
        sendMouse(window, QEvent::MouseMove, Qt::LeftButton, point);
        at = point;
    }
    sendMouse(window, QEvent::MouseButtonRelease, Qt::LeftButton, at);
}

}  // namespace

TEST_F(DeskWindowTest, StartsAsAFramelessPanelInTheScreensBottomRightCorner)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
    DeskWindow window(program.dir.path(), skin, true);
    window.start();
    EXPECT_EQ(edgesOf(window.geometry()), (Edges{902, 500, 1022, 740}));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(window.windowFlags() & (Qt::WindowStaysOnBottomHint | Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Sundrift"));
    EXPECT_EQ(edgesOf(window.faceRect()), (Edges{5, 5, 115, 235}));
    EXPECT_TRUE(messages.texts.empty());
}

// The whole window as it paints itself: the skin's frame along the edges exactly as the skin painter draws
// it, the face white inside.
TEST_F(DeskWindowTest, PaintsTheSkinFrameAroundAWhiteFace)
{
    DeskWindow window(program.dir.path(), skin, true);
    window.start();
    const QImage shown = renderWidget(window);
    ASSERT_EQ(shown.size(), QSize(kPanelWidth, kPanelHeight));

    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        skin.paintPan(&painter, 0, 0, kPanelWidth, kPanelHeight);
        paintSkinFrame(skin, painter, expected.size());
    }
    const int top = skin.barWidth(0);
    const int side = skin.barWidth(1);
    ASSERT_GT(top, 0);
    ASSERT_GT(side, 0);
    // The frame is the skin's own gold, not white.
    EXPECT_LT(pixelsOf(shown, QRect(0, 0, kPanelWidth, top), Qt::white), kPanelWidth * top / 2);
    const struct {
        const char* name;
        QRect area;
    } frame[] = {
        {"top bar", QRect(0, 0, kPanelWidth, top)},
        {"bottom bar", QRect(0, kPanelHeight - top, kPanelWidth, top)},
        {"left bar", QRect(0, 0, side, kPanelHeight)},
        {"right bar", QRect(kPanelWidth - side, 0, side, kPanelHeight)},
    };
    for (const auto& part : frame) {
        SCOPED_TRACE(part.name);
        EXPECT_EQ(shown.copy(part.area), expected.copy(part.area));
    }
    const QRect face = window.faceRect();
    const int facePixels = face.width() * face.height();
    EXPECT_GT(pixelsOf(shown, face, Qt::white), facePixels / 2) << "the face is white where nothing is drawn";
    // The texts of the day are drawn on it, in black ink, each inside the face.
    for (const FaceItem item :
         {FaceItem::Header, FaceItem::BigDay, FaceItem::Weekday, FaceItem::YearName, FaceItem::LunarDate}) {
        const QRect at = window.face().itemRect(item);
        EXPECT_TRUE(face.contains(at)) << int(item);
        EXPECT_GT(darkPixels(shown, at), 0) << "no ink for item " << int(item);
    }
    // The clock at the foot of the face shows the time.
    EXPECT_GT(darkPixels(shown, window.face().clockRect()), 0);
}

TEST_F(DeskWindowTest, DraggingMovesThePanelByTheMouseDelta)
{
    DeskWindow window(program.dir.path(), skin, true);
    window.start();
    const QPoint start = window.pos();
    const QPoint grip = window.geometry().center();
    drag(window, grip, {grip + QPoint(-5, -3), grip + QPoint(-300, -200), grip + QPoint(-310, -240)});
    EXPECT_EQ(window.pos(), start + QPoint(-310, -240));
    EXPECT_EQ(window.size(), QSize(kPanelWidth, kPanelHeight));

    // Moving without the button held, or with the right one, drags nothing.
    const QPoint before = window.pos();
    sendMouse(window, QEvent::MouseMove, Qt::NoButton, grip);
    EXPECT_EQ(window.pos(), before);
}

TEST_F(DeskWindowTest, ReleasingOverTheScreensHotSpotOpensThePopupCalendar)
{
    DeskWindow window(program.dir.path(), skin, true);
    window.start();
    QSignalSpy opened(&window, &DeskWindow::popupCalendarOpened);
    const struct {
        const char* name;
        QPoint release;
        bool opens;
    } cases[] = {
        {"inside the hot spot", QPoint(20, 20), true},       {"its top-left corner", QPoint(10, 10), true},
        {"just right of it", QPoint(60, 20), false},         {"just below it", QPoint(20, 30), false},
        {"the panel's own middle", QPoint(962, 620), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        // The panel lies under the release point wherever that is, as after a drag into the corner.
        window.move(c.release - QPoint(5, 5));
        sendMouse(window, QEvent::MouseButtonPress, Qt::LeftButton, c.release);
        sendMouse(window, QEvent::MouseButtonRelease, Qt::LeftButton, c.release);
        ASSERT_EQ(opened.count(), c.opens ? 1 : 0);
        if (c.opens) {
            QPointer<QWidget> calendar = opened.at(0).at(0).value<QWidget*>();
            ASSERT_TRUE(calendar);
            auto* popup = qobject_cast<PopupCalendar*>(calendar.data());
            ASSERT_NE(popup, nullptr);
            const LocalTime today = localNow();
            EXPECT_TRUE(popup->calendar()->isChosen(today.year, today.month, today.day));
            EXPECT_TRUE(popup->isVisible());
            popup->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(calendar) << "closing deletes it";
        }
    }
}

// A right click slides the bar out above the panel at its start position; a drag moves panel and bar by the same
// delta (the press on the panel also slides the bar back in, as any press outside it does).
TEST_F(DeskWindowTest, TheButtonBarOpensAgainstThePanelAndFollowsTheDrag)
{
    DeskWindow window(program.dir.path(), skin, true);
    window.start();
    sendMouse(window, QEvent::MouseButtonPress, Qt::RightButton, window.geometry().center());
    ASSERT_NE(window.bar(), nullptr);
    ButtonBar& bar = *window.bar();
    EXPECT_TRUE(bar.isOpen());
    EXPECT_EQ(bar.placement().side, BarSide::Above);
    EXPECT_EQ(edgesOf(bar.placement().rect), (Edges{902, 262, 1022, 500}));
    QSignalSpy opened(&bar, &ButtonBar::opened);
    ASSERT_TRUE(opened.count() == 1 || opened.wait(10000));

    const QRect panelBefore = window.geometry();
    const QRect barBefore = bar.placement().rect;
    const QPoint grip = panelBefore.center();
    drag(window, grip, {grip + QPoint(-400, -300), grip + QPoint(-402, -293)});
    EXPECT_EQ(window.geometry(), panelBefore.translated(-402, -293));
    EXPECT_EQ(bar.placement().rect, barBefore.translated(-402, -293));
    // The window shows the moved bar's present slide frame.
    EXPECT_EQ(bar.geometry(), bar.currentFrame().shown);
    EXPECT_EQ(bar.geometry().left(), barBefore.left() - 402);

    // The press on the panel, outside the bar, has begun to slide it back in.
    QSignalSpy closed(&bar, &ButtonBar::closed);
    EXPECT_FALSE(bar.isOpen());
    ASSERT_TRUE(closed.count() == 1 || closed.wait(10000));
    EXPECT_FALSE(bar.isVisible());

    // Dragged near the screen's top, the bar opens below the panel; the next right click slides it back in.
    window.move(300, 20);
    window.toggleBar();
    EXPECT_EQ(bar.placement().side, BarSide::Below);
    EXPECT_EQ(bar.placement().rect.top(), 20 + kPanelHeight);
    sendMouse(window, QEvent::MouseButtonPress, Qt::RightButton, window.geometry().center());
    EXPECT_FALSE(bar.isOpen());
}

// "隐藏" from the open bar hides the panel and closes the bar after the bar has finished with the click.
TEST_F(DeskWindowTest, HideFromTheBarHidesPanelAndBar)
{
    DeskWindow window(program.dir.path(), skin, true);
    window.start();
    window.toggleBar();
    ButtonBar& bar = *window.bar();
    QSignalSpy opened(&bar, &ButtonBar::opened);
    ASSERT_TRUE(opened.count() == 1 || opened.wait(10000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QRect hide;
    for (int i = 0; i < bar.buttons().count(); ++i)
        if (bar.buttons().at(i).caption() == "隐藏")
            hide = bar.buttons().at(i).rect();
    ASSERT_FALSE(hide.isEmpty());
    QSignalSpy closed(&bar, &ButtonBar::closed);
    movePointer(&bar, hide.center());
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, hide.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 10000));
    ASSERT_TRUE(closed.count() == 1 || closed.wait(10000));
    EXPECT_FALSE(bar.isVisible());
    // The tray's "隐藏/显示" brings it back.
    emit window.tray()->toggleRequested();
    EXPECT_TRUE(window.isVisible());
}

// The tray menu's commands run from the window's one table, by caption.
TEST_F(DeskWindowTest, TheTrayMenuRunsTheTablesCommands)
{
    DeskWindow window(program.dir.path(), skin, true);
    window.start();
    ASSERT_NE(window.tray(), nullptr);
    QSignalSpy shown(&window, &DeskWindow::todayEventsShown);
    emit window.tray()->commandChosen("当日要务");
    EXPECT_EQ(shown.count(), 1);
    emit window.tray()->toggleRequested();
    EXPECT_FALSE(window.isVisible());
    emit window.tray()->toggleRequested();
    EXPECT_TRUE(window.isVisible());
    QSignalSpy closed(&window, &DeskWindow::closed);
    emit window.tray()->quitRequested();
    EXPECT_EQ(closed.count(), 1);

    DeskWindow withoutTray(program.dir.path(), skin, false);
    EXPECT_EQ(withoutTray.tray(), nullptr);
}

TEST_F(DeskWindowTest, ReloadCommandsFromOtherProgramsReachTheirHooks)
{
    DeskWindow window(program.dir.path(), skin, true);
    ASSERT_TRUE(window.isRegistered());
    QSignalSpy events(&window, &DeskWindow::todayEventsReloaded);
    QSignalSpy alarms(&window, &DeskWindow::alarmsReloaded);
    QSignalSpy shown(&window, &DeskWindow::todayEventsShown);
    const auto found = findWindow(kDesktopCalendarTitle);
    ASSERT_TRUE(found.has_value());

    const struct {
        const char* name;
        int wParam, lParam;
        int events, alarms, shown;
    } cases[] = {
        {"8000/1000 reloads today's events", kCommandReload, kReloadTodayEvents, 1, 0, 0},
        {"8000/1001 reloads the alarms", kCommandReload, kReloadAlarms, 0, 1, 0},
        {"8000 with another parameter does nothing", kCommandReload, 1002, 0, 0, 0},
        {"the menu's 当日要务 shows today's events", 32775, 0, 0, 0, 1},
        {"an unknown command does nothing", 12345, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        alarms.clear();
        shown.clear();
        EXPECT_TRUE(sendCommand(*found, c.wParam, c.lParam).has_value());
        EXPECT_EQ(events.count(), c.events);
        EXPECT_EQ(alarms.count(), c.alarms);
        EXPECT_EQ(shown.count(), c.shown);
    }
}

TEST_F(DeskWindowTest, MenuCommandsToggleAndClose)
{
    DeskWindow window(program.dir.path(), skin, true);
    window.start();
    QSignalSpy closed(&window, &DeskWindow::closed);
    const auto found = findWindow(kDesktopCalendarTitle);
    ASSERT_TRUE(found.has_value());
    sendCommand(*found, kToggleShownCommand, 0);
    EXPECT_FALSE(window.isVisible());
    sendCommand(*found, kToggleShownCommand, 0);
    EXPECT_TRUE(window.isVisible());
    // SC_RESTORE, as a second start sends it, shows a hidden panel.
    window.hide();
    sendSysCommand(*found, kRestoreWindowCommand);
    EXPECT_TRUE(window.isVisible());
    sendCommand(*found, kCloseCommand, 0);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(window.isVisible());
}

// The button bar and the tray menu run their commands from one table, by caption. Without a tray the panel
// could never come back once hidden: "退出" stands in the place of "隐藏".
TEST_F(DeskWindowTest, OneCommandTableByCaptionWithHideOrQuit)
{
    for (const bool withTray : {true, false}) {
        SCOPED_TRACE(withTray ? "with a tray" : "without a tray");
        DeskWindow window(program.dir.path(), skin, withTray);
        window.start();
        std::vector<std::string> captions;
        for (const Command& command : window.commands())
            captions.push_back(command.caption);
        const std::string last = withTray ? "隐藏" : "退出";
        EXPECT_EQ(captions,
                  (std::vector<std::string>{"当日要务", "闹钟设置", "效率手册", "帮助", "在线支持", "关于", last}));
        for (const Command& command : window.commands())
            EXPECT_FALSE(command.icon.isNull()) << command.caption;
        // Every caption of the tray menu is in the table.
        for (const MenuCommand& menu : kMenuCommands)
            EXPECT_NE(findCommand(window.commands(), menu.caption), nullptr) << menu.caption;

        QSignalSpy shown(&window, &DeskWindow::todayEventsShown);
        EXPECT_TRUE(window.dispatchCommand("当日要务"));
        EXPECT_EQ(shown.count(), 1);
        EXPECT_FALSE(window.dispatchCommand("隐藏/显示")) << "not a command of the table";

        QSignalSpy closed(&window, &DeskWindow::closed);
        EXPECT_TRUE(window.dispatchCommand(last));
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(closed.count(), withTray ? 0 : 1);
    }
}

TEST_F(DeskWindowTest, TodayEventsAreShownOnceAfterStartUp)
{
    DeskWindow window(program.dir.path(), skin, true);
    QSignalSpy reloaded(&window, &DeskWindow::todayEventsReloaded);
    QSignalSpy alarms(&window, &DeskWindow::alarmsReloaded);
    QSignalSpy shown(&window, &DeskWindow::todayEventsShown);
    window.start();
    // Read once the panel is on the screen.
    ASSERT_TRUE(reloaded.count() == 1 || reloaded.wait(10000));
    EXPECT_EQ(alarms.count(), 1);
    EXPECT_EQ(shown.count(), 0) << "not before the desktop has settled";
    ASSERT_TRUE(shown.wait(30000));
    EXPECT_EQ(reloaded.count(), 1) << "read once, by the first paint or later without one";
    EXPECT_EQ(alarms.count(), 1);
    // The ticks of the same second and later ones show nothing more.
    for (int i = 0; i < 30; ++i)
        window.tick();
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(DeskWindowTest, TheFaceFollowsTheDayOnTheFirstTickOfIt)
{
    FakeClock clock(2026, 12, 31, 23, 59, 59);
    LocalClock::install(&clock);
    DeskWindow window(program.dir.path(), skin, true);
    window.start();
    EXPECT_EQ(window.face().texts().header, "2026年 12月大");
    window.tick();
    EXPECT_EQ(window.face().texts().header, "2026年 12月大");
    clock.advanceSeconds(1);
    window.tick();
    EXPECT_EQ(window.face().texts().header, "2027年 1月大");
    EXPECT_EQ(window.face().texts().bigDay, "1");
    EXPECT_EQ(window.marqueePane()->text(), window.face().texts().marquee);
    EXPECT_EQ(window.face().shownTime().second, 0);
    LocalClock::install(nullptr);
}

// The festival line, the clock and the picture are child windows on the rectangles the face hands out.
TEST_F(DeskWindowTest, ThePanesLieOnTheFacesRectangles)
{
    FakeClock clock(2026, 10, 1, 8, 0, 0);  // National Day: a festival line
    LocalClock::install(&clock);
    DeskWindow window(program.dir.path(), skin, true);
    window.start();
    const struct {
        const char* name;
        QWidget* pane;
        QRect expected;
    } panes[] = {
        {"marquee", window.marqueePane(), window.face().marqueeRect()},
        {"clock", window.clockPane(), window.face().clockRect()},
        {"picture", window.picturePane(), window.face().pictureRect()},
    };
    for (const auto& pane : panes) {
        SCOPED_TRACE(pane.name);
        EXPECT_EQ(pane.pane->parentWidget(), &window);
        EXPECT_TRUE(pane.pane->isVisible());
        EXPECT_FALSE(pane.expected.isEmpty());
        EXPECT_EQ(pane.pane->geometry(), pane.expected);
        EXPECT_TRUE(window.faceRect().contains(pane.expected));
    }
    EXPECT_FALSE(window.face().texts().marquee.empty());
    EXPECT_EQ(window.marqueePane()->text(), window.face().texts().marquee);
    EXPECT_EQ(window.clockPane()->text(), QStringLiteral("08:00:00"));
    LocalClock::install(nullptr);
}

namespace {

// The notices the panel opens itself when the viewer cannot show them, by title.
std::map<QString, NoticeView*> noticesByTitle(const QSignalSpy& spy)
{
    std::map<QString, NoticeView*> notices;
    for (const QList<QVariant>& arguments : spy) {
        auto* view = qobject_cast<NoticeView*>(arguments.at(0).value<QWidget*>());
        if (view)
            notices[view->windowTitle()] = view;
    }
    return notices;
}

bool noticeSays(const NoticeView& view, const std::string& text)
{
    for (const NoticeLine& line : view.lines())
        if (line.text.find(text) != std::string::npos)
            return true;
    return false;
}

}  // namespace

// A schedule saved by the settings program is taken on 8000/1001; a daily alarm rings on the tick that reaches
// its minute, and without a notice viewer beside the program its notice opens in a window of the panel's own.
TEST_F(DeskWindowTest, AnAlarmDueOnATickIsShownEvenWithoutTheViewer)
{
    FakeClock clock(2026, 12, 14, 7, 29, 58);
    LocalClock::install(&clock);
    DeskWindow window(program.dir.path(), skin, true);
    QSignalSpy here(&window, &DeskWindow::noticeShownHere);
    window.start();
    EXPECT_TRUE(window.alarms().schedule().perDay.empty());

    AlarmSchedule schedule;
    AlarmItem wakeUp;
    wakeUp.hour = 7;
    wakeUp.minute = 30;
    wakeUp.text = "起床";
    schedule.perDay.push_back(wakeUp);
    ASSERT_TRUE(schedule.save(program.dir.file("ClockAlarm.xml")).ok());
    const auto found = findWindow(kDesktopCalendarTitle);
    ASSERT_TRUE(found.has_value());
    ASSERT_TRUE(sendCommand(*found, kCommandReload, kReloadAlarms).has_value());
    ASSERT_EQ(window.alarms().schedule().perDay.size(), 1u);

    window.tick();
    clock.advanceSeconds(2);
    window.tick();
    window.tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return noticesByTitle(here).count(QStringLiteral("7:30提示")) == 1; }, 10000));
    NoticeView* notice = noticesByTitle(here).at(QStringLiteral("7:30提示"));
    EXPECT_TRUE(noticeSays(*notice, "起床"));
    EXPECT_TRUE(notice->isVisible());
    // Beside the panel, on the side with more room: left of it in the screen's right half.
    EXPECT_EQ(notice->geometry().right() + 1, window.geometry().left());
    int alarmNotices = 0;
    for (const QList<QVariant>& arguments : here)
        alarmNotices += arguments.at(0).value<QWidget*>()->windowTitle() == QStringLiteral("7:30提示") ? 1 : 0;
    EXPECT_EQ(alarmNotices, 1) << "one notice for the minute, however many ticks fall in it";
    for (const auto& [title, view] : noticesByTitle(here))
        view->close();
    LocalClock::install(nullptr);
}

TEST_F(DeskWindowTest, AboutWithoutTheViewerOpensTheAboutNoticeHere)
{
    DeskWindow window(program.dir.path(), skin, true);
    QSignalSpy here(&window, &DeskWindow::noticeShownHere);
    window.start();
    ASSERT_TRUE(window.dispatchCommand("关于"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return noticesByTitle(here).count(QStringLiteral("关于")) == 1; }, 10000));
    NoticeView* about = noticesByTitle(here).at(QStringLiteral("关于"));
    EXPECT_TRUE(noticeSays(*about, "Dallowen"));
    about->close();
}

TEST_F(DeskWindowTest, AMissingPictureIsReportedOnce)
{
    for (const bool withPicture : {true, false}) {
        SCOPED_TRACE(withPicture ? "pic.gif present" : "pic.gif missing");
        ProgramDirectory here(withPicture);
        RecordedMessages said;
        DeskWindow window(here.dir.path(), skin, true);
        window.start();
        for (int i = 0; i < 20; ++i)
            window.tick();
        EXPECT_EQ(said.texts, withPicture ? std::vector<std::string>{} : std::vector<std::string>{"Open file failed!"});
    }
}

TEST_F(DeskWindowTest, AScreenThatShrinksKeepsThePanelOnIt)
{
    DeskWindow window(program.dir.path(), skin, true);
    window.start();
    const struct {
        const char* name;
        QPoint at;
        QRect screen;
        QPoint expected;
    } cases[] = {
        {"start corner of 1024 x 768 on 800 x 600", QPoint(902, 500), QRect(0, 0, 800, 600), QPoint(680, 360)},
        {"inside the smaller screen stays", QPoint(100, 100), QRect(0, 0, 800, 600), QPoint(100, 100)},
        {"a screen grown larger leaves it", QPoint(902, 500), QRect(0, 0, 1920, 1080), QPoint(902, 500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.move(c.at);
        window.keepOnScreen(c.screen);
        EXPECT_EQ(window.pos(), c.expected);
    }
}

}  // namespace vez
