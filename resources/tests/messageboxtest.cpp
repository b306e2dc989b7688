#include "platform/gui/messagebox.h"

#include "platform/gui/qttext.h"
#include "testsupport/recordedmessages.h"
#include "testsupport/testapplication.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vez {

TEST(MessageBox, HookRecordsTheBoxAndAnswers)
{
    testApplication();
    QApplication::setApplicationDisplayName(QStringLiteral("Varnolet"));
    RecordedMessages boxes(MessageAnswer::Ok);
    EXPECT_EQ(showMessage("资源文件丢失!"), MessageAnswer::Ok);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "资源文件丢失!");
    EXPECT_EQ(boxes.shown[0].caption, "Varnolet");
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Warning);

    // The calendar control's boxes carry an empty caption.
    showMessage(MessageRequest{"", "不存在的日期", MessageButtons::Ok, MessageIcon::Warning});
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].caption, "");
}

TEST(MessageBox, AnswersFitTheButtonsOfTheBox)
{
    testApplication();
    struct Case {
        MessageAnswer given;
        MessageButtons buttons;
        MessageAnswer expected;
    };
    const Case cases[] = {
        {MessageAnswer::Yes, MessageButtons::Ok, MessageAnswer::Ok},
        {MessageAnswer::No, MessageButtons::Ok, MessageAnswer::Ok},
        {MessageAnswer::Cancel, MessageButtons::OkCancel, MessageAnswer::Cancel},
        {MessageAnswer::No, MessageButtons::OkCancel, MessageAnswer::Cancel},
        {MessageAnswer::Yes, MessageButtons::OkCancel, MessageAnswer::Ok},
        {MessageAnswer::Ok, MessageButtons::YesNo, MessageAnswer::Yes},
        {MessageAnswer::Cancel, MessageButtons::YesNo, MessageAnswer::No},
        {MessageAnswer::No, MessageButtons::YesNo, MessageAnswer::No},
        {MessageAnswer::Ok, MessageButtons::YesNoCancel, MessageAnswer::Yes},
        {MessageAnswer::No, MessageButtons::YesNoCancel, MessageAnswer::No},
        {MessageAnswer::Cancel, MessageButtons::YesNoCancel, MessageAnswer::Cancel},
    };
    for (const Case& c : cases) {
        RecordedMessages boxes(c.given);
        EXPECT_EQ(showMessage("?", c.buttons), c.expected);
    }
}

TEST(MessageBox, QuestionsAskYesOrNoWithTheWarningSign)
{
    testApplication();
    {
        RecordedMessages boxes(MessageAnswer::Yes);
        EXPECT_TRUE(askYesNo("真的要删除吗? "));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Warning);
    }
    RecordedMessages boxes(MessageAnswer::No);
    EXPECT_FALSE(askYesNo("真的要删除吗? "));
}

// Whole programs run by the tests answer through the environment and print the text.
TEST(MessageBox, EnvironmentAnswersAndPrintsTheText)
{
    testApplication();
    ASSERT_EQ(setenv("VEZ_MESSAGEBOX", "no", 1), 0);
    ::testing::internal::CaptureStderr();
    const bool added = askYesNo("已经有一个组织与新添的名字一样，仍然要添加吗！");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    unsetenv("VEZ_MESSAGEBOX");
    EXPECT_FALSE(added);
    EXPECT_EQ(printed,
              reinterpret_cast<const char*>(u8"vez message box: 已经有一个组织与新添的名字一样，仍然要添加吗！\n"));
}

// The message box on screen, or null while none is shown.
QMessageBox* shownMessageBox()
{
    QMessageBox* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && qobject_cast<QMessageBox*>(widget))
            box = static_cast<QMessageBox*>(widget);
    }
    return box;
}

// Without hook or environment a real modal box appears: it shows the text and title in Unicode and reports
// the button pressed.
TEST(MessageBox, RealBoxShowsTheTextAndReportsTheButton)
{
    testApplication();
    QApplication::setApplicationDisplayName(QStringLiteral("Dallowen"));
    QString seenText, seenTitle;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QMessageBox* box = shownMessageBox();
        if (!box)
            return;
        timer.stop();
        seenText = box->text();
        seenTitle = box->windowTitle();
        box->button(QMessageBox::No)->click();
    });
    timer.start();
    EXPECT_FALSE(askYesNo("真的要删除吗? "));
    EXPECT_EQ(seenText, toQt("真的要删除吗? "));
    EXPECT_EQ(seenTitle, QStringLiteral("Dallowen"));
}

// The real boxes speak Chinese on their buttons whatever the system's language, and the button pressed is
// the answer; Escape takes the box's escape button.
TEST(MessageBox, RealBoxesShowChineseButtons)
{
    testApplication();
    struct Case {
        const char* name;
        MessageButtons buttons;
        std::vector<QString> texts;  // in the box's order of standard buttons
        QMessageBox::StandardButton press;
        MessageAnswer expected;
    };
    // clang-format off
    const Case cases[] = {
        {"ok", MessageButtons::Ok, {toQt("确定")}, QMessageBox::Ok, MessageAnswer::Ok},
        {"ok-cancel", MessageButtons::OkCancel, {toQt("确定"), toQt("取消")}, QMessageBox::Cancel,
         MessageAnswer::Cancel},
        {"yes-no", MessageButtons::YesNo, {toQt("是"), toQt("否")}, QMessageBox::Yes, MessageAnswer::Yes},
        {"yes-no-cancel", MessageButtons::YesNoCancel, {toQt("是"), toQt("否"), toQt("取消")}, QMessageBox::No,
         MessageAnswer::No},
        {"yes-no-cancel escape", MessageButtons::YesNoCancel, {toQt("是"), toQt("否"), toQt("取消")},
         QMessageBox::NoButton, MessageAnswer::Cancel},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<QString> seen;
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QMessageBox* box = shownMessageBox();
            if (!box)
                return;
            timer.stop();
            for (QMessageBox::StandardButton button :
                 {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                if (QAbstractButton* shown = box->button(button))
                    seen.push_back(shown->text());
            if (c.press == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(c.press)->click();
        });
        timer.start();
        EXPECT_EQ(showMessage(MessageRequest{"Varnolet", "?", c.buttons, MessageIcon::Warning}), c.expected) << c.name;
        EXPECT_EQ(seen, c.texts) << c.name;
    }
}

}  // namespace vez
