#include "desktop/buttonbar.h"

#include "desktop/panellayout.h"
#include "skin/skinframe.h"
#include "skin/skinpainter.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"
#include "widgets/commandbutton.h"
#include "widgets/commandbuttongroup.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vez {

namespace {

constexpr const char* kCaptions[] = {"当日要务", "闹钟设置", "效率手册", "帮助", "在线支持", "关于", "隐藏"};

// Each button's icon a colour of its own, so that a test finds every icon by its pixels.
QColor iconColor(int index)
{
    return QColor::fromHsv(index * 50, 255, 200);
}

QIcon solidIcon(const QColor& color)
{
    QPixmap pixmap(CommandButton::kIconSize, CommandButton::kIconSize);
    pixmap.fill(color);
    return QIcon(pixmap);
}

QRect screenRect()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// The bar above the panel at its start position, as a right click there opens it.
BarPlacement startPlacement()
{
    return barPlacement(panelStartRect(screenRect()), screenRect());
}

// The bar below a panel dragged to the screen's top.
BarPlacement placementBelow()
{
    const QRect panel(screenRect().topLeft() + QPoint(40, 10), QSize(kPanelWidth, kPanelHeight));
    return barPlacement(panel, screenRect());
}

bool waitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 10000);
}

// The bar with the desktop calendar's seven commands. A command records its caption, then does what the test
// gave it for that caption.
class ButtonBarTest : public ::testing::Test, public WithTestApplication {
protected:
    ButtonBarTest() : skin_(VEZ_BIN_DIR) {}

    ButtonBar& makeBar()
    {
        CommandTable table;
        for (int i = 0; i < kBarButtonCount; ++i) {
            const std::string caption = kCaptions[i];
            table.push_back({caption, solidIcon(iconColor(i)), [this, caption] {
                                 ran_.push_back(caption);
                                 if (const auto action = actions_.find(caption); action != actions_.end())
                                     action->second();
                             }});
        }
        bar_ = std::make_unique<ButtonBar>(std::move(table), skin_);
        return *bar_;
    }

    // Slides the bar out and waits until it is wholly out.
    void openBar(const BarPlacement& placement)
    {
        QSignalSpy opened(bar_.get(), &ButtonBar::opened);
        bar_->slideOpen(placement);
        ASSERT_TRUE(opened.size() == 1 || opened.wait(10000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar_.get()));
    }

    // The centre of the button `caption`, in the bar's coordinates.
    QPoint buttonCentre(const char* caption)
    {
        for (int i = 0; i < bar_->buttons().count(); ++i)
            if (bar_->buttons().at(i).caption() == caption)
                return bar_->buttons().at(i).rect().center();
        ADD_FAILURE() << "no button " << caption;
        return {};
    }

    void clickButton(const char* caption)
    {
        const QPoint at = buttonCentre(caption);
        movePointer(bar_.get(), at);
        QTest::mouseClick(bar_.get(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // The skin alone, as the bar's frame and background are drawn: the pixels every button leaves alone.
    QImage skinOnly(const QSize& size) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(bar_->palette().color(QPalette::Window));
        QPainter painter(&image);
        skin_.paintPan(&painter, 0, 0, size.width(), size.height());
        paintSkinFrame(skin_, painter, size);
        return image;
    }

    SkinPainter skin_;
    std::unique_ptr<ButtonBar> bar_;
    std::vector<std::string> ran_;
    std::map<std::string, std::function<void()>> actions_;
};

struct SeenFrame {
    QRect shown;
    QRect source;
    QRect geometry;  // the bar window's, at that step
    bool visible;
    bool imageMatches;  // the window shows barImage()'s `source` part
};

// Records every step of a slide as the bar's window shows it.
void recordSlide(ButtonBar& bar, std::vector<SeenFrame>& frames)
{
    QObject::connect(&bar, &ButtonBar::slideStepShown, &bar, [&bar, &frames](const QRect& shown, const QRect& source) {
        bool matches = true;
        if (!source.isEmpty())
            matches = renderWidget(bar) == bar.barImage().copy(source).convertToFormat(QImage::Format_RGB32);
        frames.push_back({shown, source, bar.geometry(), bar.isVisible(), matches});
    });
}

}  // namespace

TEST_F(ButtonBarTest, SlidesOutAndBackInTenStepsOnEitherSideOfThePanel)
{
    const struct {
        const char* name;
        BarPlacement placement;
        BarSide side;
    } cases[] = {
        {"above the panel at its start position", startPlacement(), BarSide::Above},
        {"below a panel at the screen's top", placementBelow(), BarSide::Below},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.placement.side, c.side);
        ButtonBar& bar = makeBar();
        std::vector<SeenFrame> frames;
        recordSlide(bar, frames);

        openBar(c.placement);
        EXPECT_TRUE(bar.isOpen());
        QSignalSpy closed(&bar, &ButtonBar::closed);
        bar.slideClose();
        EXPECT_FALSE(bar.isOpen());
        ASSERT_TRUE(closed.wait(10000));
        EXPECT_FALSE(bar.isVisible());

        std::vector<int> expectedTenths;
        for (int tenths : barSlideSteps(true))
            expectedTenths.push_back(tenths);
        for (int tenths : barSlideSteps(false))
            expectedTenths.push_back(tenths);
        ASSERT_EQ(frames.size(), expectedTenths.size());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i << ", " << expectedTenths[i] << " tenths out");
            const BarSlideFrame expected = barSlideFrame(c.placement, expectedTenths[i]);
            EXPECT_EQ(frames[i].shown, expected.shown);
            EXPECT_EQ(frames[i].source, expected.source);
            if (expectedTenths[i] == 0) {
                EXPECT_FALSE(frames[i].visible);
                continue;
            }
            EXPECT_TRUE(frames[i].visible);
            EXPECT_EQ(frames[i].geometry, expected.shown);
            EXPECT_TRUE(frames[i].imageMatches);
        }
        // The bar never leaves the panel's edge: the frame shown always touches it.
        for (const SeenFrame& frame : frames) {
            if (frame.shown.isEmpty())
                continue;
            if (c.side == BarSide::Above)
                EXPECT_EQ(frame.shown.bottom(), c.placement.rect.bottom());
            else
                EXPECT_EQ(frame.shown.top(), c.placement.rect.top());
        }
    }
}

TEST_F(ButtonBarTest, OpenBarShowsTheSkinAndSevenButtonsAndLightsTheHoveredOne)
{
    ButtonBar& bar = makeBar();
    openBar(startPlacement());
    ASSERT_EQ(bar.buttons().count(), kBarButtonCount);
    const QImage skin = skinOnly(bar.size());
    const QImage plain = renderWidget(bar);
    ASSERT_EQ(plain.size(), QSize(kPanelWidth, barHeight(kBarButtonCount)));

    QRegion buttons;
    for (int i = 0; i < kBarButtonCount; ++i) {
        SCOPED_TRACE(kCaptions[i]);
        const CommandButton& button = bar.buttons().at(i);
        EXPECT_EQ(button.caption(), kCaptions[i]);
        EXPECT_EQ(button.rect(), barButtonRect(bar.size(), i));
        // Icon beside caption: the icon at the button's left, the caption in the rest.
        EXPECT_EQ(pixelsOf(plain, button.iconRect(), iconColor(i)), 24 * 24);
        EXPECT_EQ(button.iconRect().left(), button.rect().left() + 2);
        EXPECT_GT(darkPixels(plain, button.label().rect), 20) << "no caption";
        buttons += button.rect();
    }
    // Everything outside the buttons is the skin: pan and the four edge bars.
    int differing = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (!buttons.contains(QPoint(x, y)) && plain.pixel(x, y) != skin.pixel(x, y))
                ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_NE(skin.pixel(0, 0), skin.pixel(kPanelWidth / 2, barHeight(kBarButtonCount) / 2))
        << "the skin library drew no edge bars";

    // The pointer over "效率手册": that button lightens and lifts its icon, the others stay as they were.
    const int hovered = 2;
    movePointer(&bar, bar.buttons().at(hovered).rect().center());
    ASSERT_EQ(bar.buttons().at(hovered).state(), CommandButton::Hover);
    const QImage lit = renderWidget(bar);
    for (int i = 0; i < kBarButtonCount; ++i) {
        SCOPED_TRACE(kCaptions[i]);
        const CommandButton& button = bar.buttons().at(i);
        if (i != hovered) {
            EXPECT_EQ(lit.copy(button.rect()), plain.copy(button.rect()));
            continue;
        }
        const QRect liftedIcon = button.iconRect().translated(-4, -2);
        EXPECT_EQ(pixelsOf(lit, liftedIcon, iconColor(i)), 24 * 24);
        // The background left of the caption, clear of the icon and of the one-pixel outline, is the skin
        // lightened halfway to white.
        const QRect inside = button.rect().adjusted(1, 1, -1, -1);
        int checked = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x < button.label().rect.left(); ++x) {
                if (liftedIcon.contains(x, y) || button.iconRect().contains(x, y))
                    continue;
                const QColor before(plain.pixel(x, y));
                const QColor after(lit.pixel(x, y));
                ASSERT_EQ(after.red(), lightenChannel(before.red())) << x << "," << y;
                ASSERT_EQ(after.green(), lightenChannel(before.green())) << x << "," << y;
                ASSERT_EQ(after.blue(), lightenChannel(before.blue())) << x << "," << y;
                ++checked;
            }
        }
        EXPECT_GT(checked, 50);
    }
}

// The commands run from the event loop once the bar has returned from the release: whatever a command does
// to the bar, the bar is no longer walking its buttons.
TEST_F(ButtonBarTest, CommandsRunAfterTheReleaseAndMayDeleteCloseOrLeaveTheBar)
{
    QWidget panel;
    panel.setGeometry(panelStartRect(screenRect()));
    std::unique_ptr<QWidget> otherWindow;
    const struct {
        const char* name;
        std::function<void(std::unique_ptr<ButtonBar>&)> hide;
        bool barRemains;
    } cases[] = {
        {"the command deletes the bar", [](std::unique_ptr<ButtonBar>& bar) { bar.reset(); }, false},
        {"the command hides the panel and closes the bar",
         [&panel](std::unique_ptr<ButtonBar>& bar) {
             panel.hide();
             bar->slideClose();
         },
         true},
        {"the command opens another window",
         [&otherWindow](std::unique_ptr<ButtonBar>&) {
             otherWindow = std::make_unique<QWidget>();
             otherWindow->setGeometry(100, 100, 200, 150);
             otherWindow->show();
             otherWindow->activateWindow();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel.show();
        ran_.clear();
        makeBar();
        actions_["隐藏"] = [this, &c] { c.hide(bar_); };
        openBar(startPlacement());
        const QPointer<ButtonBar> bar(bar_.get());

        clickButton("隐藏");
        EXPECT_TRUE(ran_.empty()) << "the command ran inside the bar's own mouse handling";
        ASSERT_TRUE(bar);
        ASSERT_TRUE(waitFor([this] { return !ran_.empty(); }));
        EXPECT_EQ(ran_, std::vector<std::string>{"隐藏"});
        EXPECT_EQ(bool(bar), c.barRemains);
        if (bar) {
            // The bar still works: it slides in (or already does) and comes out again.
            bar->slideClose();
            ASSERT_TRUE(waitFor([&bar] { return bar->shownTenths() == 0; }));
            openBar(startPlacement());
            EXPECT_TRUE(bar->isOpen());
        }
        otherWindow.reset();
    }
}

TEST_F(ButtonBarTest, AReceiverOfClosedMayDeleteTheBar)
{
    makeBar();
    openBar(startPlacement());
    bool deleted = false;
    QObject::connect(bar_.get(), &ButtonBar::closed, [this, &deleted] {
        bar_.reset();
        deleted = true;
    });
    bar_->slideClose();
    ASSERT_TRUE(waitFor([&deleted] { return deleted; }));
    // Nothing of the bar is left to fire.
    QTest::qWait(50);
}

TEST_F(ButtonBarTest, ClosesOnAPressOutsideItOrWhenTheProgramLosesTheActivation)
{
    // A point on the screen outside the panel and the bar: another program's window.
    static const QPoint kElsewhere(5, 5);
    QWidget panel;
    panel.setGeometry(panelStartRect(screenRect()));
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const struct {
        const char* name;
        std::function<void(ButtonBar&)> act;
        bool closes;
    } cases[] = {
        {"a left click on the panel",
         [&panel](ButtonBar&) {
             QTest::mouseClick(&panel, Qt::LeftButton, {}, {60, 120});
         },
         true},
        {"a left click on the bar's frame",
         [](ButtonBar& bar) {
             QTest::mouseClick(&bar, Qt::LeftButton, {}, {2, 2});
         },
         false},
        {"a right click on the panel",
         [&panel](ButtonBar&) {
             QTest::mouseClick(&panel, Qt::RightButton, {}, {60, 120});
         },
         false},
        {"the program loses the activation, the pointer elsewhere",
         [](ButtonBar&) {
             QCursor::setPos(kElsewhere);
             emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
         },
         true},
        // A window manager whose focus follows the pointer takes the focus from the program when the pointer
        // goes onto the bar, which takes none: the user is still on the bar.
        {"the program loses the activation, the pointer on the bar",
         [](ButtonBar& bar) {
             QCursor::setPos(bar.geometry().center());
             emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
         },
         false},
        {"the pointer leaves the bar for another program",
         [](ButtonBar& bar) {
             QCursor::setPos(bar.geometry().center());
             emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
             QCursor::setPos(kElsewhere);
             QEvent leave(QEvent::Leave);
             QCoreApplication::sendEvent(&bar, &leave);
         },
         true},
        {"the pointer leaves the bar for the panel",
         [&panel](ButtonBar& bar) {
             QCursor::setPos(bar.geometry().center());
             emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
             QCursor::setPos(panel.geometry().center());
             QEvent leave(QEvent::Leave);
             QCoreApplication::sendEvent(&bar, &leave);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonBar& bar = makeBar();
        openBar(startPlacement());
        QSignalSpy closed(&bar, &ButtonBar::closed);
        c.act(bar);
        EXPECT_EQ(bar.isOpen(), !c.closes);
        if (c.closes) {
            ASSERT_TRUE(closed.wait(10000));
            EXPECT_FALSE(bar.isVisible());
        } else {
            EXPECT_TRUE(bar.isVisible());
        }
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    }
}

TEST_F(ButtonBarTest, NeverTakesTheFocusFromThePanel)
{
    QWidget panel;
    panel.setGeometry(panelStartRect(screenRect()));
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    ButtonBar& bar = makeBar();
    EXPECT_TRUE(bar.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(bar.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(bar.testAttribute(Qt::WA_ShowWithoutActivating));
    openBar(startPlacement());
    clickButton("帮助");
    ASSERT_TRUE(waitFor([this] { return !ran_.empty(); }));
    EXPECT_TRUE(bar.isOpen());
    // The headless platform activates every window it shows, whatever the window asks for.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    EXPECT_EQ(QApplication::activeWindow(), &panel);
}

TEST_F(ButtonBarTest, FollowsThePanelWhileItIsDragged)
{
    ButtonBar& bar = makeBar();
    const BarPlacement start = startPlacement();
    openBar(start);
    bar.moveBy(QPoint(-300, -40));
    EXPECT_EQ(bar.placement().rect, start.rect.translated(-300, -40));
    EXPECT_EQ(bar.placement().side, start.side);
    EXPECT_EQ(bar.geometry(), start.rect.translated(-300, -40));
    // A release on a button after the move still finds it: the buttons lie in the bar's own coordinates.
    clickButton("关于");
    ASSERT_TRUE(waitFor([this] { return !ran_.empty(); }));
    EXPECT_EQ(ran_, std::vector<std::string>{"关于"});
}

TEST_F(ButtonBarTest, TakesNoMouseWhileSliding)
{
    ButtonBar& bar = makeBar();
    // Halfway out, a click where "隐藏" will be runs nothing and lights nothing.
    bool clicked = false;
    QObject::connect(&bar, &ButtonBar::slideStepShown, &bar, [this, &bar, &clicked] {
        if (bar.shownTenths() != 5 || clicked)
            return;
        clicked = true;
        const QPoint at = buttonCentre("隐藏") - bar.currentFrame().source.topLeft();
        movePointer(&bar, at);
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, at);
    });
    openBar(startPlacement());
    ASSERT_TRUE(clicked);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran_.empty());
    for (int i = 0; i < bar.buttons().count(); ++i)
        EXPECT_EQ(bar.buttons().at(i).state(), CommandButton::Normal) << kCaptions[i];
}

}  // namespace vez
