#include "companions/speaker/speakerwindow.h"
#include "datalib/todoitem.h"
#include "platform/core/gbktext.h"
#include "platform/gui/ipc.h"
#include "platform/gui/resourcebundle.h"
#include "skin/skinpainter.h"
#include "testsupport/rectedges.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"
#include "widgets/noticeview.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace vez {

namespace {

constexpr int kGenerousMs = 20000;

// Windows registered by these tests meet neither a desktop calendar on this machine nor other test programs.
const bool kPrivateRuntime = usePrivateRuntimeDirectory();

std::string alarmNotice(const std::vector<std::string>& titles)
{
    std::string out = "<TodayEvent>\r\n<ImportantDays>\r\n</ImportantDays>\r\n<ToDoList>\r\n";
    for (const std::string& title : titles) {
        ToDoItem todo;
        todo.time = DateTimeValue(-1, -1, -1, 8, 5, -1);
        todo.title = title;
        todo.appendText(out);
    }
    return out + "</ToDoList>\r\n</TodayEvent>\r\n";
}

QByteArray bytes(const std::string& text)
{
    return QByteArray::fromStdString(text);
}

// A real notice viewer, started the way the desktop calendar starts it.
class SpeakerProcess {
public:
    explicit SpeakerProcess(const std::string& parameter)
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(VEZ_BIN_DIR "/speaker"), {QString::fromStdString(utf8FromGbk(parameter))});
        process_.waitForStarted(kGenerousMs);
    }
    ~SpeakerProcess()
    {
        process_.kill();
        process_.waitForFinished(kGenerousMs);
    }
    QProcess& process() { return process_; }

private:
    QProcess process_;
};

}  // namespace

TEST(SpeakerLayout, ButtonsStandOnThePanelsSide)
{
    struct Case {
        PanelSide side;
        Edges button;
        Edges notice;
    };
    const Case cases[] = {
        {PanelSide::Left, {9, 40, 59, 90}, {65, 40, 391, 231}},
        {PanelSide::Right, {341, 40, 391, 90}, {9, 40, 335, 231}},
    };
    for (const Case& c : cases) {
        const SpeakerLayout layout = speakerLayout(QSize(400, 240), c.side, 3, 3);
        EXPECT_EQ(edgesOf(layout.caption), (Edges{9, 7, 391, 27}));
        EXPECT_EQ(layout.captionBarY, 31);
        EXPECT_EQ(edgesOf(layout.closeButton), c.button) << static_cast<int>(c.side);
        EXPECT_EQ(edgesOf(layout.notice), c.notice) << static_cast<int>(c.side);
    }
}

class SpeakerWindowTest : public ::testing::Test, public WithTestApplication {
protected:
    SpeakerWindowTest() { registerResourceBundle(resourceBundlePath(VEZ_BIN_DIR)); }
    const SkinPainter skin_{VEZ_BIN_DIR};
};

TEST_F(SpeakerWindowTest, CopyDataZeroReplacesTheNotice)
{
    SpeakerWindow window(parseCompanionArguments("0,0,400,240,1,当日要务"), &skin_);
    ASSERT_TRUE(window.isRegistered());
    const auto found = findWindow("当日要务");
    ASSERT_TRUE(found);
    EXPECT_EQ(sendCopyData(*found, kCopyDataTodayEvent, bytes(alarmNotice({"晨会", "交报告"}))), 3);
    EXPECT_EQ(window.noticeView().lines().back().text, "8:05  交报告");
    EXPECT_EQ(sendCopyData(*found, kCopyDataTodayEvent, bytes(alarmNotice({"午饭"}))), 2);
    EXPECT_EQ(window.noticeView().lines().back().text, "8:05  午饭");
    // Another identifier is not a notice: the content stays.
    EXPECT_EQ(sendCopyData(*found, 7, bytes(alarmNotice({"别的"}))), 0);
    EXPECT_EQ(window.noticeView().lines().back().text, "8:05  午饭");
}

TEST_F(SpeakerWindowTest, TheAboutViewerShowsTheVersionAndTheCloseButtonEndsTheRegistration)
{
    SpeakerWindow window(parseCompanionArguments("0,0,400,240,0,关于"), &skin_);
    window.show();
    ASSERT_FALSE(window.noticeView().lines().empty());
    bool versionShown = false;
    for (const NoticeLine& line : window.noticeView().lines())
        versionShown = versionShown || line.text.find(VEZ_PROJECT_VERSION) != std::string::npos;
    EXPECT_TRUE(versionShown);
    ASSERT_TRUE(findWindow("关于"));
    EXPECT_TRUE(window.buttons().run("关闭"));
    EXPECT_FALSE(window.isVisible());
    QCoreApplication::processEvents();  // the close is looked at once control is back in the event loop
    EXPECT_FALSE(findWindow("关于"));
}

TEST_F(SpeakerWindowTest, DrawsTheSkinTheTitleTheButtonAndTheNoticeOnItsSide)
{
    for (const PanelSide side : {PanelSide::Left, PanelSide::Right}) {
        CompanionArguments arguments = parseCompanionArguments("0,0,400,240,0,7:30提示");
        arguments.panelSide = side;
        SpeakerWindow window(arguments, &skin_);
        window.resize(400, 240);
        window.show();
        window.showEventText(bytes(alarmNotice({"起床"})));
        const QImage shown = renderWidget(window);
        const SpeakerLayout layout = speakerLayout(QSize(400, 240), side, skin_.barWidth(0), skin_.barWidth(1));
        // The notice is white paper with text on it; the skin around it is not.
        const QRect paper = layout.notice.adjusted(2, 2, -20, -2);
        EXPECT_GT(pixelsOf(shown, paper, Qt::white), paper.width() * paper.height() * 3 / 4);
        EXPECT_GT(darkPixels(shown, paper), 50);
        EXPECT_LT(pixelsOf(shown, QRect(0, 0, 400, 3), Qt::white), 40);
        // The title and the button's caption are drawn.
        EXPECT_GT(darkPixels(shown, layout.caption), 50);
        EXPECT_GT(darkPixels(shown, layout.closeButton.adjusted(0, 30, 0, 0)), 10);
    }
}

TEST(SpeakerProgram, RegistersItsTitleAndTakesNotices)
{
    SpeakerProcess viewer("10,10,410,250,1,当日要务");
    const auto found = findWindow("当日要务", kGenerousMs);
    ASSERT_TRUE(found);
    EXPECT_EQ(sendCopyData(*found, kCopyDataTodayEvent, bytes(alarmNotice({"晨会", "交报告"})), kGenerousMs), 3);
    EXPECT_EQ(sendCopyData(*found, kCopyDataTodayEvent, bytes(alarmNotice({"午饭"})), kGenerousMs), 2);
    // Bytes that hold no notice leave one sentence, not a dead viewer.
    EXPECT_EQ(sendCopyData(*found, kCopyDataTodayEvent, QByteArray("\xff\x00<Today", 8), kGenerousMs), 1);
    EXPECT_EQ(viewer.process().state(), QProcess::Running);

    // "当日要务" chosen again starts a second viewer, which hands over to the first and ends.
    SpeakerProcess second("10,10,410,250,1,当日要务");
    ASSERT_TRUE(second.process().waitForFinished(kGenerousMs));
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_EQ(viewer.process().state(), QProcess::Running);
    EXPECT_EQ(sendCopyData(*found, kCopyDataTodayEvent, bytes(alarmNotice({"晚饭"})), kGenerousMs), 2);
}

TEST(SpeakerProgram, ATitleWithCommasAndBlanksArrivesWhole)
{
    SpeakerProcess viewer("1,2,401,242,0,周末,聚会 提示");
    EXPECT_TRUE(findWindow("周末,聚会 提示", kGenerousMs));
}

}  // namespace vez
