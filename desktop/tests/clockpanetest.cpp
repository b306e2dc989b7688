#include "desktop/clockpane.h"

#include "platform/core/fakeclock.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"

#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace vez {

namespace {

// The panel under the pane: remembers the presses that reach it.
class PressRecorder : public QWidget {
public:
    std::vector<std::pair<Qt::MouseButton, QPoint>> presses;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        presses.emplace_back(event->button(), event->position().toPoint());
    }
};

TEST(ClockText, TwoDigitsEach)
{
    const struct Case {
        int hour, minute, second;
        const char* text;
    } cases[] = {{9, 5, 7, "09:05:07"}, {0, 0, 0, "00:00:00"}, {23, 59, 59, "23:59:59"}, {12, 30, 0, "12:30:00"}};
    for (const Case& c : cases) {
        LocalTime t;
        t.hour = c.hour;
        t.minute = c.minute;
        t.second = c.second;
        EXPECT_EQ(ClockPane::clockText(t), QString::fromLatin1(c.text));
    }
}

struct ClockPaneTest : WithTestApplication, ::testing::Test {
    ClockPaneTest()
    {
        LocalClock::install(&clock);
        panel.resize(120, 240);
        pane = new ClockPane(&panel);
        // The face's clock rectangle.
        pane->setGeometry(5, 218, 110, 17);
    }
    ~ClockPaneTest() override { LocalClock::install(nullptr); }

    FakeClock clock{2004, 6, 5, 9, 5, 7};
    PressRecorder panel;
    ClockPane* pane;
};

TEST_F(ClockPaneTest, ShowsTheInjectedClockCentredAndFollowsIt)
{
    EXPECT_EQ(pane->text(), QStringLiteral("09:05:07"));
    const QImage shown = renderWidget(*pane);
    int first = -1;
    int last = -1;
    for (int x = 0; x < shown.width(); ++x)
        if (darkPixels(shown, QRect(x, 0, 1, shown.height())) > 0) {
            first = first < 0 ? x : first;
            last = x;
        }
    ASSERT_GE(first, 0);
    EXPECT_LE(std::abs(first - (shown.width() - 1 - last)), 2) << first << " " << last;
    EXPECT_EQ(pixelsOf(shown, QRect(0, 0, first, shown.height()), Qt::white), first * shown.height());

    pane->refresh();
    EXPECT_EQ(renderWidget(*pane), shown) << "the same second draws the same";
    clock.advanceSeconds(1);
    pane->refresh();
    EXPECT_EQ(pane->text(), QStringLiteral("09:05:08"));
    EXPECT_NE(renderWidget(*pane), shown);
    clock.set(2004, 6, 5, 23, 59, 59);
    clock.advanceSeconds(1);
    pane->refresh();
    EXPECT_EQ(pane->text(), QStringLiteral("00:00:00"));
}

TEST_F(ClockPaneTest, LooksAtTheClockEvery500Ms)
{
    auto* timer = pane->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_TRUE(timer->isActive());
}

TEST_F(ClockPaneTest, PressesReachThePanelAtThePanelsPoint)
{
    panel.show();
    for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        panel.presses.clear();
        QTest::mousePress(pane, button, {}, QPoint(50, 8));
        QTest::mouseRelease(pane, button, {}, QPoint(50, 8));
        ASSERT_EQ(panel.presses.size(), 1u) << button;
        EXPECT_EQ(panel.presses[0].first, button);
        EXPECT_EQ(panel.presses[0].second, QPoint(55, 226));
    }
    panel.hide();
}

}  // namespace

}  // namespace vez
