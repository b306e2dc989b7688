#include "desktop/marqueepane.h"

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

// The first and the last column with dark ink; (-1, -1) for none.
std::pair<int, int> inkColumns(const QImage& image)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        if (darkPixels(image, QRect(x, 0, 1, image.height())) > 0) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

// "元旦" fits the 110 pixels of the face; three festivals of 1 October do not.
const std::string kShortLine = "元旦";
const std::string kLongLine = "中华人民共和国国庆节 国际音乐日 国际老人节";

struct MarqueePaneTest : WithTestApplication, ::testing::Test {
    MarqueePaneTest()
    {
        panel.resize(120, 240);
        pane = new MarqueePane(&panel);
        // The face's marquee rectangle.
        pane->setGeometry(5, 126, 110, 14);
    }

    PressRecorder panel;
    MarqueePane* pane;
};

TEST_F(MarqueePaneTest, ShortLineStandsCentredAndStill)
{
    pane->setText(kShortLine);
    EXPECT_FALSE(pane->isScrolling());
    const QImage before = renderWidget(*pane);
    const auto [first, last] = inkColumns(before);
    ASSERT_GE(first, 0);
    EXPECT_LE(std::abs(first - (pane->width() - 1 - last)), 2) << first << " " << last;
    for (int step = 0; step < 5; ++step)
        pane->advance();
    EXPECT_FALSE(pane->isScrolling());
    EXPECT_EQ(renderWidget(*pane), before);
}

TEST_F(MarqueePaneTest, LongLineEntersAtTheRightAndRunsLeftTenPixelsAStep)
{
    pane->setText(kLongLine);
    EXPECT_TRUE(pane->isScrolling());
    EXPECT_EQ(pane->textLeft(), pane->width());
    EXPECT_EQ(inkColumns(renderWidget(*pane)).first, -1) << "waits beyond the right edge";
    pane->advance();
    std::vector<int> lefts;
    for (int step = 0; step < 6; ++step) {
        pane->advance();
        lefts.push_back(pane->textLeft());
    }
    EXPECT_EQ(lefts, (std::vector<int>{100, 90, 80, 70, 60, 50}));
    // The text's first character starts where the text stands; nothing is drawn left of it.
    const auto [first, last] = inkColumns(renderWidget(*pane));
    EXPECT_GE(first, 50);
    EXPECT_LE(first, 53);
    EXPECT_GE(last, pane->width() - 4) << "and it runs on to the pane's right edge";
}

TEST_F(MarqueePaneTest, NewLineOrNewWidthStartsOver)
{
    pane->setText(kLongLine);
    for (int step = 0; step < 4; ++step)
        pane->advance();
    ASSERT_LT(pane->textLeft(), pane->width());
    // The panel lays its panes out on every repaint and drag step: a move or a first show does not start over.
    const int running = pane->textLeft();
    pane->setGeometry(pane->geometry().translated(40, -20));
    panel.show();
    EXPECT_EQ(pane->textLeft(), running);
    panel.hide();

    pane->setText("国际儿童节 世界和平日 国际劳动节 中国青年节");
    EXPECT_TRUE(pane->isScrolling());
    EXPECT_EQ(pane->textLeft(), pane->width()) << "a new line enters at the right edge";

    pane->setText(kShortLine);
    EXPECT_FALSE(pane->isScrolling());

    // A line that fits 110 pixels runs in a pane too narrow for it (a hidden pane hears of its size when shown).
    panel.show();
    pane->resize(20, 14);
    EXPECT_TRUE(pane->isScrolling());
    pane->resize(110, 14);
    EXPECT_FALSE(pane->isScrolling());
    panel.hide();
}

TEST_F(MarqueePaneTest, EmptyLineLeavesThePaneWhite)
{
    pane->setText(kLongLine);
    pane->advance();
    pane->setText("");
    pane->advance();
    const QImage image = renderWidget(*pane);
    EXPECT_EQ(pixelsOf(image, image.rect(), Qt::white), image.width() * image.height());
}

TEST_F(MarqueePaneTest, StepsEvery300MsAlsoAfterARestart)
{
    auto* timer = pane->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 300);
    EXPECT_TRUE(timer->isActive());
    pane->restart();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 300);
}

TEST_F(MarqueePaneTest, PressesReachThePanelAtThePanelsPoint)
{
    pane->setText(kLongLine);
    panel.show();
    for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        panel.presses.clear();
        QTest::mousePress(pane, button, {}, QPoint(20, 5));
        QTest::mouseRelease(pane, button, {}, QPoint(20, 5));
        ASSERT_EQ(panel.presses.size(), 1u) << button;
        EXPECT_EQ(panel.presses[0].first, button);
        EXPECT_EQ(panel.presses[0].second, QPoint(25, 131));
    }
    panel.hide();
}

}  // namespace

}  // namespace vez
