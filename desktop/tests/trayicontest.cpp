#include "desktop/trayicon.h"

#include "desktop/traystrip.h"
#include "platform/core/fakeclock.h"
#include "platform/gui/qttext.h"
#include "platform/gui/songtifont.h"
#include "testsupport/testapplication.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vez {

namespace {

class TrayIconTest : public ::testing::Test, public WithTestApplication {
protected:
    TrayIconTest() { LocalClock::install(&clock_); }
    ~TrayIconTest() override { LocalClock::install(nullptr); }

    FakeClock clock_{2026, 12, 12, 15, 30, 0};  // a Saturday
};

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// Checks one frame against the strip it was cut from: the black frame down both sides, the strip's columns
// where trayStripCopies puts them (at full height, over the frame's top and bottom lines), and the white
// interior inside the frame lines everywhere else.
void expectFrameOf(const QImage& icon, const QImage& strip, unsigned step)
{
    ASSERT_EQ(icon.size(), QSize(16, 16));
    std::vector<int> sourceOf(16, -1);  // icon column -> strip column
    for (const StripCopy& copy : trayStripCopies(strip.width(), step))
        for (int i = 0; i < copy.width; ++i)
            sourceOf[copy.destX + i] = copy.sourceX + i;
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 16; ++y) {
            QRgb expected;
            if (x == 0 || x == 15)
                expected = kBlack;
            else if (sourceOf[x] >= 0)
                expected = strip.pixel(sourceOf[x], y);
            else
                expected = (y == 0 || y == 15) ? kBlack : kWhite;
            ASSERT_EQ(icon.pixel(x, y) & 0xffffff, expected & 0xffffff) << "column " << x << " row " << y;
        }
    }
}

}  // namespace

TEST_F(TrayIconTest, TheStripHoldsTodaysDateOnPaleYellowBetweenTwoLines)
{
    TrayIcon tray;
    EXPECT_EQ(tray.dateText(), "12月 12日 周六");
    const QImage strip = tray.stripImage();
    const int textWidth = QFontMetrics(songtiFont(12)).horizontalAdvance(toQt("12月 12日 周六"));
    EXPECT_EQ(strip.width(), textWidth + 10);
    EXPECT_EQ(strip.height(), 16);
    for (int x = 0; x < strip.width(); ++x) {
        EXPECT_EQ(strip.pixel(x, 0) & 0xffffff, kBlack & 0xffffff);
        EXPECT_EQ(strip.pixel(x, 15) & 0xffffff, kBlack & 0xffffff);
    }
    // The 5 blank columns each side of the centred text.
    for (int y = 1; y < 15; ++y) {
        EXPECT_EQ(QColor(strip.pixel(2, y)), QColor(255, 255, 204));
        EXPECT_EQ(QColor(strip.pixel(strip.width() - 3, y)), QColor(255, 255, 204));
    }
    int ink = 0;
    for (int y = 1; y < 15; ++y)
        for (int x = 0; x < strip.width(); ++x)
            ink += QColor(strip.pixel(x, y)).value() < 128 ? 1 : 0;
    EXPECT_GT(ink, 40) << "no text on the strip";
}

TEST_F(TrayIconTest, FortyStepsScrollTheDateOnceThroughTheIcon)
{
    TrayIcon tray;
    const QImage strip = tray.stripImage();
    std::vector<QImage> frames;
    for (unsigned step = 0; step <= kTrayStripSteps; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        frames.push_back(tray.iconImage());
        expectFrameOf(tray.iconImage(), strip, step);
        tray.advance();
    }
    // The text moves: every step shows another part of it, and the forty-first step starts over.
    for (unsigned step = 1; step < kTrayStripSteps; ++step)
        EXPECT_NE(frames[step], frames[step - 1]) << "step " << step;
    EXPECT_EQ(frames[kTrayStripSteps], frames[0]);
}

TEST_F(TrayIconTest, TheTextChangesOnTheFirstStepAfterMidnight)
{
    clock_.set(2026, 12, 31, 23, 59, 59, 950);
    TrayIcon tray;
    EXPECT_EQ(tray.dateText(), "12月 31日 周四");
    tray.advance();
    EXPECT_EQ(tray.dateText(), "12月 31日 周四");
    clock_.advanceSeconds(1);
    tray.advance();
    EXPECT_EQ(tray.dateText(), "1月 1日 周五");
    EXPECT_EQ(tray.stripImage(), trayStripImage("1月 1日 周五"));
    EXPECT_NE(tray.stripImage().width(), trayStripImage("12月 31日 周四").width());
    expectFrameOf(tray.iconImage(), tray.stripImage(), 2);
}

TEST_F(TrayIconTest, MenuHoldsTheCommandsInOrderWithTheBoldDefault)
{
    TrayIcon tray;
    QMenu* menu = tray.menu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> entries;
    for (QAction* action : menu->actions())
        entries.push_back(action->isSeparator() ? "---" : fromQt(action->text()));
    const std::vector<std::string> expected = {"效率手册", "闹钟设置", "当日要务", "---", "帮助",      "在线支持",
                                               "关于",     "---",      "开机启动", "---", "隐藏/显示", "退出"};
    EXPECT_EQ(entries, expected);
    ASSERT_NE(menu->defaultAction(), nullptr);
    EXPECT_EQ(fromQt(menu->defaultAction()->text()), "隐藏/显示");
    EXPECT_TRUE(menu->defaultAction()->font().bold());
    EXPECT_EQ(tray.systemIcon().contextMenu(), menu);
    EXPECT_EQ(tray.systemIcon().toolTip(), QStringLiteral("Sundrift"));
}

TEST_F(TrayIconTest, EveryEntryAndTheIconsActivationReachTheirSignal)
{
    TrayIcon tray;
    std::vector<std::string> heard;
    QObject::connect(&tray, &TrayIcon::commandChosen,
                     [&heard](const std::string& caption) { heard.push_back(caption); });
    QObject::connect(&tray, &TrayIcon::toggleRequested, [&heard] { heard.push_back("toggle"); });
    QObject::connect(&tray, &TrayIcon::quitRequested, [&heard] { heard.push_back("quit"); });
    QObject::connect(&tray, &TrayIcon::autostartChosen,
                     [&heard](bool enabled) { heard.push_back(enabled ? "autostart on" : "autostart off"); });

    for (QAction* action : tray.menu()->actions()) {
        if (action->isSeparator())
            continue;
        const std::string caption = fromQt(action->text());
        SCOPED_TRACE(caption);
        heard.clear();
        action->trigger();
        const std::string expected = caption == "隐藏/显示"  ? "toggle"
                                     : caption == "退出"     ? "quit"
                                     : caption == "开机启动" ? "autostart on"
                                                             : caption;
        EXPECT_EQ(heard, std::vector<std::string>{expected});
    }

    // A click toggles; the double click that a second click makes of it does not toggle back.
    const struct {
        const char* name;
        std::vector<QSystemTrayIcon::ActivationReason> reasons;
        int toggles;
    } cases[] = {
        {"a click", {QSystemTrayIcon::Trigger}, 1},
        {"a double click", {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick}, 1},
        {"the context menu", {QSystemTrayIcon::Context}, 0},
        {"the middle button", {QSystemTrayIcon::MiddleClick}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        for (QSystemTrayIcon::ActivationReason reason : c.reasons)
            emit tray.systemIcon().activated(reason);
        EXPECT_EQ(static_cast<int>(heard.size()), c.toggles);
    }
}

}  // namespace vez
