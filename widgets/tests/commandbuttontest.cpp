/*
 * Tests command buttons and their group: the channel lightening behind the lit look, where the
 * icon and caption go in both arrangements, the pixels drawn in each state, the states that follow
 * the owner's mouse events, and running commands by caption. ButtonOwner stands in for a program
 * window: it paints its background and has the group draw over it, while the buttons follow its
 * mouse events themselves. The last mouse tests check that a command which clears the group or
 * deletes the owner stops any further command on the same click.
 */
#include "widgets/commandbutton.h"

#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"
#include "widgets/commandbuttongroup.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vez {

using Arrangement = CommandButton::Arrangement;

namespace {

QIcon solidIcon(const QColor& color)
{
    // The pixmap is exactly the size of the icon place, so every pixel of the icon rectangle in a
    // render shows this colour.
    QPixmap pixmap(24, 24);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// An owner window as the programs have them: its buttons watch its mouse events themselves, it draws them
// over its background, and each command records its caption when it runs. It never handles a mouse event.
class ButtonOwner : public QWidget {
public:
    explicit ButtonOwner(const QColor& background) : background(background), group(this) { resize(240, 80); }

    // A button whose command records its caption.
    CommandButton& add(const std::string& caption, const QIcon& icon = QIcon())
    {
        // The lambda copies the caption, so each button records its own caption even after the
        // string passed in is gone.
        return group.add({caption, icon, [this, caption] { ran.push_back(caption); }});
    }

    QColor background;
    CommandButtonGroup group;
    std::vector<std::string> ran;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), background);
        // The group draws after the fill, so a lit button's lightening is applied to the owner's
        // colour; the draw tests read those pixels.
        group.draw(painter);
    }
};

void showAndWait(QWidget& widget)
{
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

}  // namespace

TEST(CommandButtonLighten, HalfwayToWhite)
{
    // Each pair is a channel value and its lightened value; all of them fit (value + 255) / 2
    // rounded down, so 0 gives 127, 128 gives 191 and 255 stays 255.
    const std::pair<int, int> cases[] = {{0, 127}, {255, 255}, {1, 128}, {2, 128}, {128, 191}, {200, 227}};
    for (auto [value, lightened] : cases)
        EXPECT_EQ(vez::lightenChannel(value), lightened) << value;
}

TEST(CommandButtonLayout, BothArrangements)
{
    struct Case {
        QRect rect;
        Arrangement arrangement;
        QRect icon;
        QRect caption;
        int align;
    };
    // Above the caption, the icon is centred across the width and sits 3 below the top; the
    // caption runs from the icon's bottom to 2 above the rectangle's bottom (33 + 19 = 52 = 54 -
    // 2). Beside the caption, the icon is 2 in from the left and centred in the height (7 + 3 =
    // 10), and the caption starts 2 past the icon (31 + 2 = 33) and fills the rest.
    const Case cases[] = {
        // The main window's third button: 40 wide from x 87, y 6 to 54.
        {QRect(87, 6, 40, 48), Arrangement::IconAboveCaption, QRect(95, 9, 24, 24), QRect(87, 33, 40, 19),
         TextLabel::AlignCenter | TextLabel::AlignBottom},
        // Odd width: (65 - 24) / 2 truncates to 20.
        {QRect(127, 6, 65, 48), Arrangement::IconAboveCaption, QRect(147, 9, 24, 24), QRect(127, 33, 65, 19),
         TextLabel::AlignCenter | TextLabel::AlignBottom},
        // A button of the desktop calendar's bar: 30 high.
        {QRect(5, 7, 120, 30), Arrangement::IconBesideCaption, QRect(7, 10, 24, 24), QRect(33, 7, 92, 30),
         TextLabel::AlignLeft | TextLabel::AlignVCenter},
        {QRect(0, 0, 50, 50), Arrangement::IconAboveCaption, QRect(13, 3, 24, 24), QRect(0, 27, 50, 21),
         TextLabel::AlignCenter | TextLabel::AlignBottom},
    };
    for (const Case& c : cases) {
        const vez::CommandButtonLayout layout = vez::commandButtonLayout(c.rect, c.arrangement);
        EXPECT_EQ(layout.icon, c.icon) << c.rect.x();
        EXPECT_EQ(layout.caption, c.caption) << c.rect.x();
        EXPECT_EQ(layout.captionAlign, c.align) << c.rect.x();
    }
    // Only Hover moves the icon, 4 left and 2 up; a pressed button draws its icon at rest.
    EXPECT_EQ(vez::commandButtonIconAt(QRect(95, 9, 24, 24), CommandButton::Normal), QRect(95, 9, 24, 24));
    EXPECT_EQ(vez::commandButtonIconAt(QRect(95, 9, 24, 24), CommandButton::Hover), QRect(91, 7, 24, 24));
    EXPECT_EQ(vez::commandButtonIconAt(QRect(95, 9, 24, 24), CommandButton::Pressed), QRect(95, 9, 24, 24));
}

TEST(CommandButtonLayout, NewButtonAndContains)
{
    testApplication();
    CommandButton button(nullptr, "查找", QIcon());
    // A button given no rectangle gets a 50 by 50 square at the origin, laid out with the icon
    // above the caption.
    EXPECT_EQ(button.rect(), QRect(0, 0, 50, 50));
    EXPECT_EQ(button.iconRect(), QRect(13, 3, 24, 24));
    EXPECT_EQ(button.state(), CommandButton::Normal);
    EXPECT_EQ(button.caption(), "查找");
    EXPECT_EQ(button.label().font().pixelSize(), 12);
    // The rectangle is half-open: x 0 to 49 lies inside, 50 does not.
    EXPECT_TRUE(button.contains(QPoint(0, 0)));
    EXPECT_TRUE(button.contains(QPoint(49, 49)));
    EXPECT_FALSE(button.contains(QPoint(50, 10)));  // right and bottom edges lie outside
    EXPECT_FALSE(button.contains(QPoint(10, 50)));
}

TEST(CommandButtonDraw, IconPlaceAndLighteningPerState)
{
    testApplication();
    ButtonOwner owner(QColor(200, 100, 0));
    CommandButton& button = owner.add("通讯录", solidIcon(Qt::red));
    button.setRect(QRect(10, 10, 65, 48), Arrangement::IconAboveCaption);
    const QRect rest = button.iconRect();
    ASSERT_EQ(rest, QRect(30, 13, 24, 24));
    const QColor plain(200, 100, 0);
    // Each channel of the plain colour lightened: 200 gives 227, 100 gives 177, 0 gives 127.
    const QColor light(227, 177, 127);

    struct Case {
        const char* what;
        QPoint press;  // none when null
        QPoint move;
        QRect icon;
        QColor around;  // a pixel of the button outside both icon places
        QColor corner;  // the button's top-left pixel
    };
    // The cases run in order on one button: the pressed case has no move and relies on the hover
    // case having left the pointer over the button.
    const Case cases[] = {
        {"normal", QPoint(), QPoint(200, 70), rest, plain, plain},
        {"hover", QPoint(), QPoint(20, 20), rest.translated(-4, -2), light, Qt::black},
        {"pressed", QPoint(20, 20), QPoint(), rest, light, Qt::black},
    };
    for (const Case& c : cases) {
        if (!c.move.isNull())
            button.mouseMove(c.move);
        if (!c.press.isNull())
            button.leftButtonDown(c.press);
        const QImage image = renderWidget(owner);
        EXPECT_EQ(image.pixelColor(c.icon.topLeft()), QColor(Qt::red)) << c.what;
        EXPECT_EQ(image.pixelColor(c.icon.bottomRight()), QColor(Qt::red)) << c.what;
        // The pixel just left of the icon is the button's own fill: plain while normal, lightened
        // while lit or pressed.
        EXPECT_EQ(image.pixelColor(c.icon.topLeft() - QPoint(1, 0)), c.corner == plain ? plain : light) << c.what;
        EXPECT_EQ(image.pixelColor(QPoint(70, 40)), c.around) << c.what;
        // (10, 10) and (74, 57) are the first and last pixels of the 65 by 48 rectangle at (10,
        // 10), where a lit or pressed button draws its black outline; (75, 58) is the first pixel
        // past it.
        EXPECT_EQ(image.pixelColor(QPoint(10, 10)), c.corner) << c.what;
        EXPECT_EQ(image.pixelColor(QPoint(74, 57)), c.corner) << c.what;
        EXPECT_EQ(image.pixelColor(QPoint(75, 58)), plain) << c.what;  // just outside the button
    }
}

TEST(CommandButtonDraw, LighteningOfBlackAndWhiteIsExact)
{
    testApplication();
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.fillRect(QRect(30, 0, 30, 40), Qt::white);
        CommandButton button(nullptr, "", QIcon());
        button.setRect(QRect(0, 0, 60, 40), Arrangement::IconAboveCaption);
        // A move inside makes the button Hover on its own, so draw() lightens its whole rectangle
        // even without an owner.
        button.mouseMove(QPoint(5, 5));
        ASSERT_EQ(button.state(), CommandButton::Hover);
        button.draw(painter);
    }
    // Black lightens to 127 on each channel and white stays white, with no rounding error in
    // between.
    EXPECT_EQ(image.pixelColor(10, 20), QColor(127, 127, 127));
    EXPECT_EQ(image.pixelColor(45, 20), QColor(255, 255, 255));
}

TEST(CommandButtonMouse, StatesFollowTheOwnersMouseEvents)
{
    testApplication();
    ButtonOwner owner(Qt::white);
    CommandButton& button = owner.add("导出");
    button.setRect(QRect(10, 10, 65, 48), Arrangement::IconAboveCaption);
    showAndWait(owner);

    // A real pointer move, so the owner gets the move event that its buttons follow.
    movePointer(&owner, QPoint(30, 30));
    EXPECT_EQ(button.state(), CommandButton::Hover);
    QTest::mousePress(&owner, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(button.state(), CommandButton::Pressed);
    QTest::mouseRelease(&owner, Qt::LeftButton, {}, QPoint(30, 30));
    // The release over the button runs its command and leaves it lit, because the pointer is still
    // over it.
    EXPECT_EQ(button.state(), CommandButton::Hover);
    EXPECT_EQ(owner.ran, std::vector<std::string>{"导出"});
    movePointer(&owner, QPoint(150, 30));
    EXPECT_EQ(button.state(), CommandButton::Normal);

    // The second press of a double click presses the button too.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(30, 30), owner.mapToGlobal(QPointF(30, 30)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Sent straight to the owner, since the double click is built by hand here.
    QCoreApplication::sendEvent(&owner, &doubleClick);
    EXPECT_EQ(button.state(), CommandButton::Pressed);
    QTest::mouseRelease(&owner, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(owner.ran, (std::vector<std::string>{"导出", "导出"}));

    // Leaving the owner puts a lit button back to normal.
    movePointer(&owner, QPoint(30, 30));
    ASSERT_EQ(button.state(), CommandButton::Hover);
    // The owner gets a leave with no move beforehand; that alone must put the button back to
    // Normal.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&owner, &leave);
    EXPECT_EQ(button.state(), CommandButton::Normal);
}

TEST(CommandButtonMouse, PressInsideReleaseOutsideRunsNothing)
{
    testApplication();
    ButtonOwner owner(Qt::white);
    CommandButton& button = owner.add("导入");
    button.setRect(QRect(10, 10, 65, 48), Arrangement::IconAboveCaption);
    showAndWait(owner);

    QTest::mousePress(&owner, Qt::LeftButton, {}, QPoint(30, 30));
    ASSERT_EQ(button.state(), CommandButton::Pressed);
    // A release away from the pressed button runs nothing and puts it back to Normal.
    QTest::mouseRelease(&owner, Qt::LeftButton, {}, QPoint(150, 30));
    EXPECT_EQ(button.state(), CommandButton::Normal);
    EXPECT_TRUE(owner.ran.empty());
    const QImage image = renderWidget(owner);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));  // the plain look: no outline
}

TEST(CommandButtonMouse, TheReleaseAloneDecides)
{
    testApplication();
    ButtonOwner owner(Qt::white);
    owner.add("帮助").setRect(QRect(10, 10, 40, 48), Arrangement::IconAboveCaption);
    owner.add("退出").setRect(QRect(50, 10, 40, 48), Arrangement::IconAboveCaption);
    showAndWait(owner);

    // Pressed over one button (or over nothing), released over another: the latter runs.
    QTest::mousePress(&owner, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(&owner, Qt::LeftButton, {}, QPoint(60, 20));
    QTest::mousePress(&owner, Qt::LeftButton, {}, QPoint(200, 70));
    QTest::mouseRelease(&owner, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(owner.ran, (std::vector<std::string>{"退出", "帮助"}));
    EXPECT_EQ(owner.group.at(0).state(), CommandButton::Normal);  // never pressed: the release left it as it was
}

TEST(CommandButtonMouse, ACommandThatRemovesTheButtonsEndsTheRun)
{
    testApplication();
    ButtonOwner owner(Qt::white);
    // Two buttons over the same point: the first command takes all buttons away, so the second never runs.
    int runs = 0;
    // The command clears the group while the group is still handling the release that ran it.
    const auto quit = [&] {
        ++runs;
        owner.group.clear();
    };
    // Both buttons share one rectangle, so a single click lands on both of them.
    for (int i = 0; i < 2; ++i)
        owner.group.add({"退出", QIcon(), quit}).setRect(QRect(0, 0, 40, 48), Arrangement::IconAboveCaption);
    showAndWait(owner);
    QTest::mouseClick(&owner, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(owner.group.count(), 0);
}

TEST(CommandButtonMouse, ACommandThatDestroysTheOwnerEndsTheRun)
{
    testApplication();
    auto* owner = new ButtonOwner(Qt::white);
    // The guarded pointer becomes null when the owner is destroyed, so the test can check the
    // deletion without touching freed memory.
    QPointer<ButtonOwner> alive(owner);
    int runs = 0;
    const auto quit = [&] {
        ++runs;
        // Deleting the owner also destroys its group, inside whose handling of the release this
        // command runs.
        delete owner;
    };
    for (int i = 0; i < 2; ++i)
        owner->group.add({"退出", QIcon(), quit}).setRect(QRect(0, 0, 40, 48), Arrangement::IconAboveCaption);
    showAndWait(*owner);
    QTest::mousePress(owner, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(owner, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(alive.isNull());
}

TEST(CommandTable, RunningByCaptionLooksUpTheTable)
{
    testApplication();
    QWidget owner;
    CommandButtonGroup group(&owner);
    std::vector<std::string> ran;
    // An entry with an empty function still makes a button; running its caption finds it but calls
    // nothing.
    group.setCommands({
        {"帮助", QIcon(), [&] { ran.push_back("help"); }},
        {"查找", QIcon(), {}},  // a button whose command is still to come
        {"退出", QIcon(), [&] { ran.push_back("quit"); }},
    });
    ASSERT_EQ(group.count(), 3);
    EXPECT_EQ(group.at(2).caption(), "退出");

    const struct Case {
        const char* caption;
        bool found;
        std::vector<std::string> ran;
    } cases[] = {
        // clang-format off
        {"退出",  true,  {"quit"}},
        {"帮助",  true,  {"help"}},
        {"查找",  true,  {}},  // found, runs nothing
        {"退出 ", false, {}},  // captions match whole
        {"",      false, {}},
        // clang-format on
    };
    for (const Case& c : cases) {
        ran.clear();
        // run() reports whether some caption matched, whether or not that entry has a command to
        // call.
        EXPECT_EQ(group.run(c.caption), c.found) << c.caption;
        EXPECT_EQ(ran, c.ran) << c.caption;
    }

    // findCommand() returns the address of the matching entry in the group's own table, or null
    // when no caption matches.
    EXPECT_EQ(vez::findCommand(group.commands(), "帮助"), &group.commands()[0]);
    EXPECT_EQ(vez::findCommand(group.commands(), "到今天"), nullptr);

    // A new table replaces the buttons there were.
    group.setCommands({{"保存", QIcon(), {}}});
    ASSERT_EQ(group.count(), 1);
    EXPECT_EQ(group.at(0).caption(), "保存");
    // Captions of the table that was replaced are no longer found.
    EXPECT_FALSE(group.run("帮助"));
}

}  // namespace vez
