#include "widgets/cgfxoutbarctrl.h"

#include "platform/gui/qttext.h"
#include "testsupport/rectedges.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vez {

using HeaderLook = CGfxOutBarCtrl::HeaderLook;

namespace {

QTreeWidget* treeOf(QWidget* parent, const std::vector<std::string>& names)
{
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    for (const std::string& name : names)
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList{vez::toQt(name)}));
    return tree;
}

// A mouse event sent straight to `widget`, as the window system delivers it to the widget holding the
// pointer (the press's widget keeps it until the release).
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void press(QWidget* widget, const QPoint& pos)
{
    sendMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
}

void dragTo(QWidget* widget, const QPoint& pos)
{
    sendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
}

void release(QWidget* widget, const QPoint& pos)
{
    sendMouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

// Moves the pointer to `pos` over `widget`, by way of a corner of its window: a move to where the pointer
// already is (the last test may have left it there) is not delivered at all.
void pointAt(QWidget* widget, const QPoint& pos)
{
    movePointer(widget->window(), QPoint(1, 1));
    movePointer(widget, pos);
}

QColor pixelAt(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// The address book's use: a bar 210 x 300 in a window, two folders with a tree each.
class OutBarTest : public ::testing::Test, public WithTestApplication {
protected:
    OutBarTest()
    {
        window_.resize(300, 360);
        bar_ = new CGfxOutBarCtrl(&window_);
        bar_->setGeometry(40, 30, 210, 300);
        first_ = treeOf(bar_, {"张三", "李四"});
        second_ = treeOf(bar_, {"红星公司"});
        bar_->addFolder("个人", first_);
        bar_->addFolder("组织", second_);
    }

    void show()
    {
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        // A test before may have left the button down; the pointer's moves here are moves without a button.
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            QTest::mouseRelease(window_.windowHandle(),
                                QGuiApplication::mouseButtons() & Qt::LeftButton ? Qt::LeftButton : Qt::RightButton, {},
                                QPoint(1, 1));
    }

    QPoint middleOf(const QRect& rect) const { return rect.center(); }

    QWidget window_;
    CGfxOutBarCtrl* bar_ = nullptr;
    QTreeWidget* first_ = nullptr;
    QTreeWidget* second_ = nullptr;
};

}  // namespace

TEST_F(OutBarTest, FoldersHoldTheirChildrenInTheInsideRectangle)
{
    show();
    EXPECT_EQ(bar_->folderCount(), 2);
    EXPECT_EQ(bar_->folderName(0), "个人");
    EXPECT_EQ(bar_->folderName(1), "组织");
    EXPECT_EQ(bar_->folderName(2), "");
    EXPECT_EQ(bar_->folderName(-1), "");
    EXPECT_EQ(bar_->openFolder(), 0);
    EXPECT_EQ(bar_->folderChild(-1), first_);
    EXPECT_EQ(bar_->folderChild(1), second_);
    EXPECT_EQ(bar_->folderChild(2), nullptr);

    // The client rectangle lies inside the one-pixel edge: headers 0..21 and 277..298, the tree between.
    EXPECT_EQ(edgesOf(bar_->insideRect()), (Edges{1, 22, 209, 277}));
    EXPECT_TRUE(first_->isVisible());
    EXPECT_FALSE(second_->isVisible());
    EXPECT_EQ(edgesOf(first_->geometry()), edgesOf(bar_->insideRect()));
    EXPECT_EQ(edgesOf(second_->geometry()), edgesOf(bar_->insideRect()));
}

// A content widget made elsewhere is adopted; a folder may have none, or lose its own when the owner deletes
// it: such a folder still opens, with the bar's background where the content would be.
TEST_F(OutBarTest, FoldersWithoutContent)
{
    auto adopted = std::make_unique<QTreeWidget>();
    QTreeWidget* third = adopted.release();
    EXPECT_EQ(bar_->addFolder("第三", third), 2);
    EXPECT_EQ(third->parentWidget(), bar_);
    EXPECT_EQ(bar_->addFolder("空", nullptr), 3);
    bar_->setSlide(false);
    show();
    EXPECT_TRUE(third->isHidden());
    EXPECT_EQ(edgesOf(first_->geometry()), (Edges{1, 22, 209, 233})) << "four headers now";

    delete second_;
    second_ = nullptr;
    bar_->setOpenFolder(1);
    EXPECT_EQ(bar_->openFolder(), 1);
    EXPECT_EQ(bar_->folderChild(1), nullptr);
    EXPECT_TRUE(first_->isHidden());
    const QImage image = renderWidget(*bar_);
    EXPECT_EQ(pixelAt(image, 100, bar_->insideRect().center().y()).rgb(), bar_->colors().backColor.rgb());

    bar_->setOpenFolder(3);
    EXPECT_EQ(bar_->openFolder(), 3);
    bar_->setOpenFolder(2);
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(edgesOf(third->geometry()), (Edges{1, 66, 209, 277}));
}

TEST_F(OutBarTest, WithoutTheSlideAFolderOpensAtOnce)
{
    bar_->setSlide(false);
    show();
    QSignalSpy changed(bar_, &CGfxOutBarCtrl::folderChanged);

    bar_->setOpenFolder(1);
    EXPECT_EQ(bar_->openFolder(), 1);
    EXPECT_FALSE(bar_->isSliding());
    EXPECT_FALSE(first_->isVisible());
    EXPECT_TRUE(second_->isVisible());
    EXPECT_EQ(edgesOf(second_->geometry()), (Edges{1, 44, 209, 299}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);

    // Opening by the program reports every time, the open folder included; an index out of range is ignored.
    bar_->setOpenFolder(1);
    EXPECT_EQ(changed.count(), 2);
    bar_->setOpenFolder(2);
    bar_->setOpenFolder(-1);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(bar_->openFolder(), 1);
    EXPECT_TRUE(second_->isVisible());
}

TEST_F(OutBarTest, TheFolderUnderTheReleasePointOpens)
{
    struct Case {
        const char* what;
        int open;
        int pressOn;    // header index, -1 for a point inside the open folder
        int releaseOn;  // header index, -1 inside the open folder, -2 outside the bar_
        int opened;
    };
    // clang-format off
    const Case cases[] = {
        {"click on another header",                      0, 1,  1,  1},
        {"press on one header, release on another",      0, 2,  1,  1},
        {"press on another, release on the open one",    0, 2,  0,  0},
        {"click on the open folder's header",            1, 1,  1,  1},
        {"press on a header, release inside the folder", 0, 1,  -1, 0},
        {"press on a header, release outside the bar",   0, 1,  -2, 0},
        {"press inside the folder, release on a header", 0, -1, 1,  0},
    };
    // clang-format on
    bar_->addFolder("第三", treeOf(bar_, {"丙"}));
    bar_->setSlide(false);
    show();
    for (const Case& c : cases) {
        bar_->setOpenFolder(c.open);
        QSignalSpy changed(bar_, &CGfxOutBarCtrl::folderChanged);
        const auto pointFor = [&](int where) {
            if (where >= 0)
                return bar_->headerRect(where).center();
            return where == -1 ? bar_->insideRect().center() : QPoint(-20, 150);
        };
        const QPoint down = pointFor(c.pressOn);
        const QPoint up = pointFor(c.releaseOn);
        press(bar_, down);
        dragTo(bar_, up);
        release(bar_, up);
        EXPECT_EQ(bar_->openFolder(), c.opened) << c.what;
        EXPECT_EQ(changed.count(), c.opened == c.open ? 0 : 1) << c.what;
        EXPECT_EQ(bar_->pressedFolder(), -1) << c.what;
        EXPECT_EQ(bar_->folderChild(-1)->isVisible(), true) << c.what;
    }
}

TEST_F(OutBarTest, APressedHeaderFollowsThePointer)
{
    bar_->setSlide(false);
    show();
    const QPoint onSecond = bar_->headerRect(1).center();
    press(bar_, onSecond);
    EXPECT_EQ(bar_->pressedFolder(), 1);
    EXPECT_EQ(bar_->headerLook(1), HeaderLook::Pressed);
    EXPECT_EQ(bar_->headerLook(0), HeaderLook::Normal);

    dragTo(bar_, bar_->insideRect().center());
    EXPECT_EQ(bar_->headerLook(1), HeaderLook::Normal);
    dragTo(bar_, bar_->headerRect(0).center());
    EXPECT_EQ(bar_->headerLook(1), HeaderLook::Normal);
    EXPECT_EQ(bar_->headerLook(0), HeaderLook::Normal) << "only the pressed header changes its look";
    dragTo(bar_, onSecond + QPoint(30, 5));
    EXPECT_EQ(bar_->headerLook(1), HeaderLook::Pressed);

    release(bar_, onSecond);
    EXPECT_EQ(bar_->pressedFolder(), -1);
    EXPECT_NE(bar_->headerLook(1), HeaderLook::Pressed);
    EXPECT_EQ(bar_->openFolder(), 1);
}

TEST_F(OutBarTest, HoverHighlightsTheHeaderUnderThePointer)
{
    show();
    pointAt(bar_, bar_->headerRect(1).center());
    EXPECT_EQ(bar_->hotFolder(), 1);
    EXPECT_EQ(bar_->headerLook(1), HeaderLook::Hot);
    EXPECT_EQ(bar_->cursor().shape(), Qt::PointingHandCursor);

    movePointer(bar_, bar_->headerRect(0).center());
    EXPECT_EQ(bar_->hotFolder(), 0);
    EXPECT_EQ(bar_->headerLook(1), HeaderLook::Normal);

    // Onto the open folder's tree: over no header any more.
    movePointer(bar_, bar_->insideRect().center());
    EXPECT_EQ(bar_->hotFolder(), -1);

    // Off the bar_ onto the window_ around it.
    pointAt(bar_, bar_->headerRect(1).center());
    ASSERT_EQ(bar_->hotFolder(), 1);
    movePointer(&window_, QPoint(10, 10));
    EXPECT_EQ(bar_->hotFolder(), -1);
    EXPECT_EQ(bar_->headerLook(1), HeaderLook::Normal);
}

// The pointer may jump from a header to somewhere far off without one move over the bar_'s surroundings; the
// bar_'s check of the pointer (or the window_ system's leave) still clears the highlight.
TEST_F(OutBarTest, LeavingQuicklyStillClearsTheHighlight)
{
    show();
    pointAt(bar_, bar_->headerRect(1).center());
    ASSERT_EQ(bar_->hotFolder(), 1);
    QCursor::setPos(window_.mapToGlobal(QPoint(-500, -500)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar_->hotFolder() == -1; }));
}

// A child of the bar_ that is no folder's content (an editor over a header) holds the highlight back while it
// has the focus; a folder's own tree with the focus does not.
TEST_F(OutBarTest, FocusInAnEditorHoldsTheHighlightBack)
{
    auto* editor = new QLineEdit(bar_);
    editor->setGeometry(bar_->headerRect(0));
    show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));

    first_->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), first_);
    pointAt(bar_, bar_->headerRect(1).center());
    EXPECT_EQ(bar_->hotFolder(), 1) << "the tree has the focus";
    pointAt(bar_, bar_->insideRect().center());
    ASSERT_EQ(bar_->hotFolder(), -1);

    editor->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), editor);
    pointAt(bar_, bar_->headerRect(1).center());
    EXPECT_EQ(bar_->hotFolder(), -1) << "the editor has the focus";
    EXPECT_EQ(bar_->cursor().shape(), Qt::PointingHandCursor) << "the hand shows all the same";
}

TEST_F(OutBarTest, ResizingRefitsEveryChild)
{
    bar_->setSlide(false);
    show();
    bar_->resize(180, 400);
    EXPECT_EQ(edgesOf(first_->geometry()), (Edges{1, 22, 179, 377}));
    EXPECT_EQ(edgesOf(second_->geometry()), (Edges{1, 22, 179, 377}));
    bar_->setOpenFolder(1);
    bar_->resize(210, 250);
    EXPECT_EQ(edgesOf(second_->geometry()), (Edges{1, 44, 209, 249}));
    EXPECT_EQ(edgesOf(first_->geometry()), (Edges{1, 44, 209, 249}));
}

TEST_F(OutBarTest, HeadersAreDrawnInTheirLooks)
{
    show();
    const CGfxOutBarCtrl::Colors& colors = bar_->colors();
    ASSERT_NE(colors.highlightColor.rgb(), colors.lineColor.rgb());
    ASSERT_NE(colors.highlightColor.rgb(), colors.darkShadowColor.rgb());
    ASSERT_NE(colors.lineColor.rgb(), colors.darkShadowColor.rgb());

    struct Case {
        const char* what;
        HeaderLook look;
        QColor top;
        QColor bottom;
    };
    const Case cases[] = {
        {"plain", HeaderLook::Normal, colors.highlightColor, colors.lineColor},
        {"under the pointer", HeaderLook::Hot, colors.highlightColor, colors.darkShadowColor},
        {"pressed", HeaderLook::Pressed, colors.darkShadowColor, colors.highlightColor},
    };
    // The bottom header 277..298 of folder 1, while folder 0 is open.
    const QRect header = bar_->headerRect(1);
    ASSERT_EQ(edgesOf(header), (Edges{1, 277, 209, 299}));
    for (const Case& c : cases) {
        if (c.look == HeaderLook::Hot)
            pointAt(bar_, header.center());
        if (c.look == HeaderLook::Pressed)
            press(bar_, header.center());
        ASSERT_EQ(bar_->headerLook(1), c.look) << c.what;
        const QImage image = renderWidget(*bar_);
        EXPECT_EQ(pixelAt(image, 100, header.top()).rgb(), c.top.rgb()) << c.what;
        EXPECT_EQ(pixelAt(image, 100, header.bottom()).rgb(), c.bottom.rgb()) << c.what;
        EXPECT_EQ(pixelAt(image, header.left(), header.center().y()).rgb(), c.top.rgb()) << c.what;
        EXPECT_EQ(pixelAt(image, header.right(), header.center().y()).rgb(), c.bottom.rgb()) << c.what;
        EXPECT_GT(darkPixels(image, header.adjusted(2, 2, -2, -2)), 20) << c.what << ": the name";
        if (c.look == HeaderLook::Pressed)
            release(bar_, QPoint(-20, -20));
    }
}

TEST_F(OutBarTest, TheOpenFolderShowsItsTree)
{
    bar_->setSlide(false);
    show();
    // The first tree's two names, under the top header; the bottom header's name centred in it.
    QImage image = renderWidget(*bar_);
    const QRect inside = bar_->insideRect();
    EXPECT_GT(darkPixels(image, inside), 40);
    EXPECT_GT(darkPixels(image, QRect(inside.left(), inside.top() + first_->sizeHintForRow(0), inside.width(),
                                      first_->sizeHintForRow(1))),
              10)
        << "the second name";
    const QRect bottomHeader = bar_->headerRect(1);
    const int nameWidth = bar_->fontMetrics().horizontalAdvance(toQt("组织"));
    const int nameLeft = bottomHeader.center().x() - nameWidth / 2;
    EXPECT_GT(darkPixels(image, QRect(nameLeft, bottomHeader.top(), nameWidth, bottomHeader.height())), 20);
    EXPECT_EQ(darkPixels(image, QRect(bottomHeader.left() + 2, bottomHeader.top() + 2, nameLeft - 8,
                                      bottomHeader.height() - 4)),
              0)
        << "nothing left of the centred name";

    // The second folder open: two headers at the top, the one-line tree under them, nothing at the bottom.
    bar_->setOpenFolder(1);
    image = renderWidget(*bar_);
    const QRect secondInside = bar_->insideRect();
    EXPECT_EQ(edgesOf(secondInside), (Edges{1, 44, 209, 299}));
    EXPECT_EQ(pixelAt(image, 100, 43).rgb(), bar_->colors().lineColor.rgb()) << "header 1's bottom edge";
    EXPECT_GT(darkPixels(image, QRect(1, 44, 208, second_->sizeHintForRow(0))), 10);
    EXPECT_EQ(darkPixels(image, QRect(1, 44 + 2 * second_->sizeHintForRow(0), 208, 100)), 0) << "one name only";
}

TEST_F(OutBarTest, ASlideMovesTheHeaderUpAndThenShowsTheChild)
{
    show();
    ASSERT_TRUE(bar_->slides());
    QSignalSpy changed(bar_, &CGfxOutBarCtrl::folderChanged);
    const OutBarSlide slide = outBarSlide(bar_->contentsRect(), 2, 0, 1);
    const std::vector<int> steps = outBarSlideSteps(slide.distance);
    ASSERT_GE(steps.size(), 3u);

    bar_->setOpenFolder(1);
    EXPECT_EQ(bar_->openFolder(), 1) << "the open folder changes at once";
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(bar_->isSliding());
    EXPECT_FALSE(first_->isVisible());
    EXPECT_FALSE(second_->isVisible()) << "shown when the slide ends";

    // One frame on its way: the rising header is drawn where the frame has it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar_->slideRemaining() < slide.distance; }));
    const int remaining = bar_->slideRemaining();
    const QRect moving = bar_->headerRect(1).translated(0, outBarSlideShift(slide, remaining));
    const QImage frame = renderWidget(*bar_);
    EXPECT_EQ(pixelAt(frame, 100, moving.top()).rgb(), bar_->colors().highlightColor.rgb()) << remaining;
    EXPECT_EQ(pixelAt(frame, 100, moving.bottom()).rgb(), bar_->colors().lineColor.rgb()) << remaining;

    // Every frame seen is one of the slide's, in order, and the slide ends in the opened layout.
    std::vector<int> seen{remaining};
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (bar_->isSliding() && bar_->slideRemaining() != seen.back())
            seen.push_back(bar_->slideRemaining());
        return !bar_->isSliding();
    }));
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LT(seen[i], seen[i - 1]);
    for (int value : seen)
        EXPECT_NE(std::find(steps.begin(), steps.end(), value), steps.end()) << value;
    EXPECT_TRUE(second_->isVisible());
    EXPECT_FALSE(first_->isVisible());
    EXPECT_EQ(edgesOf(second_->geometry()), edgesOf(bar_->insideRect()));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(OutBarTest, AClickDuringASlideEndsIt)
{
    show();
    bar_->setOpenFolder(1);
    ASSERT_TRUE(bar_->isSliding());
    press(bar_, bar_->headerRect(0).center());
    EXPECT_FALSE(bar_->isSliding());
    EXPECT_TRUE(second_->isVisible());
    release(bar_, bar_->headerRect(0).center());
    EXPECT_EQ(bar_->openFolder(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar_->isSliding(); }));
    EXPECT_TRUE(first_->isVisible());
    EXPECT_FALSE(second_->isVisible());
}

TEST_F(OutBarTest, ABarOffScreenDoesNotSlide)
{
    ASSERT_TRUE(bar_->slides());
    bar_->setOpenFolder(1);
    EXPECT_FALSE(bar_->isSliding());
    EXPECT_FALSE(second_->isHidden());
    EXPECT_TRUE(first_->isHidden());
}

}  // namespace vez
