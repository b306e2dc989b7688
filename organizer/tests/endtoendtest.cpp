// The organizer as a user meets it: the real program in a fresh program directory, on a real X server
// (Xvfb), driven through its windows with xdotool, its data file read back with vezdata.
#include "datalib/datastore.h"
#include "datalib/markupnode.h"
#include "organizer/mainwindowlayout.h"
#include "organizer/planner/daylist.h"
#include "organizer/planner/planpanel.h"
#include "organizer/planner/todoeditor.h"
#include "skin/skinpainter.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"
#include "testsupport/xsession.h"
#include "widgets/inputpaperview.h"

#include <QDate>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vez {

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

QString toolOutput(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(kGenerousMs);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

}  // namespace

TEST(OrganizerEndToEnd, EntryAddedThroughTheWindowsIsInTheDataFile)
{
    testApplication();
    if (!xvfbAndXdotoolInstalled())
        GTEST_SKIP() << "needs Xvfb and xdotool (packages xvfb and xdotool, installed by scripts/setup.sh)";

    XServer x;
    ASSERT_TRUE(x.start()) << "Xvfb did not start";

    // A fresh program directory: the program, the skin painter and the resource bundle, no data yet.
    const TemporaryProgramDirectory programDirectory{"varnolet", "Resources.rcc", "libGilvane.so"};
    const fs::path dir = programDirectory.dir();
    const fs::path data = dir / "PersonalData.dat";

    ChildProcess organizer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", x.display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("VEZ_MESSAGEBOX", "ok");
    organizer.process.setProcessEnvironment(environment);
    organizer.process.setProcessChannelMode(QProcess::MergedChannels);
    const QDate startDay = QDate::currentDate();
    organizer.process.start(QString::fromStdString((dir / "varnolet").string()), {"0,0,750,550"});
    ASSERT_TRUE(organizer.process.waitForStarted(kGenerousMs));
    const qint64 pid = organizer.process.processId();

    QString mainWindow;
    ASSERT_TRUE(waitFor([&] {
        const QStringList windows = visibleWindows(x.display, pid);
        if (windows.size() == 1)
            mainWindow = windows.front();
        return !mainWindow.isEmpty();
    })) << "the main window did not appear; the program said: "
        << organizer.process.readAll().toStdString();
    ASSERT_TRUE(waitFor([&] { return fs::exists(data) && fs::exists(dir / "PersonalData.bk1"); }));
    const std::string created = readAll(data);
    ASSERT_EQ(xdotool(x.display, {"search", "--name", QStringLiteral("^vez  效率手册$")}).value_or(""), mainWindow);
    ASSERT_EQ(windowSize(x.display, mainWindow), QSize(750, 550));

    // Double-click the day panel's add row: the first row of an empty day list, one pixel inside its border.
    const SkinPainter skin(VEZ_BIN_DIR);
    const vez::MainWindowLayout layout =
        vez::mainWindowLayout(QRect(0, 0, 750, 550), skin.barWidth(0), skin.barWidth(1));
    PlanPanel dayPanel;
    const QRect dayList =
        vez::panelRects(layout.panels[vez::indexOf(vez::PlanListKind::Day)], dayPanel.stripSize, dayPanel.stripSide)
            .list;
    DayList measure;
    const int d = measure.lineHeight();
    const QRect addRow = vez::addRowRect(0, d, dayList.width() - 2).translated(dayList.topLeft() + QPoint(1, 1));
    ASSERT_TRUE(clickAt(x.display, mainWindow, addRow.center(), 2));

    QString editor;
    ASSERT_TRUE(waitFor([&] {
        for (const QString& window : visibleWindows(x.display, pid))
            if (window != mainWindow)
                editor = window;
        return !editor.isEmpty();
    })) << "no to-do editor opened; the program said: "
        << organizer.process.readAll().toStdString();
    const QString caption =
        QStringLiteral("日计划 - %1年%2月%3日").arg(startDay.year()).arg(startDay.month()).arg(startDay.day());
    const QString byName = xdotool(x.display, {"search", "--name", QStringLiteral("^日计划 - ")}).value_or("");
    EXPECT_EQ(byName, editor) << "the editor's caption should read " << caption.toStdString();

    // The editor's geometry, from the same class built here at the size the program gave it.
    const QSize editorSize = windowSize(x.display, editor);
    vez::ToDoEditRequest request;
    request.caption = "日计划";
    ToDoEditor model(request);
    model.resize(editorSize);
    model.show();
    ASSERT_FALSE(model.page()->layout().lines.empty());
    const QRect subjectCell = model.page()->layout().lines[0].cells.at(0);
    const QPoint subject = model.page()->viewport()->mapTo(&model, subjectCell.center());
    const QRect saveButton = vez::toDoEditorLayout(model.rect(), 0).buttons[2];

    ASSERT_TRUE(clickAt(x.display, editor, subject));
    // Xvfb without a window manager gives the keyboard to the window under the pointer.
    ASSERT_TRUE(xdotool(x.display, {"type", "--delay", "30", "e2e subject"}).has_value());
    ASSERT_TRUE(clickAt(x.display, editor, saveButton.center()));

    ASSERT_TRUE(waitFor([&] { return readAll(data) != created; }))
        << "the data file was not rewritten"
        << (visibleWindows(x.display, pid).size() > 1
                ? "; the editor is still open, it took neither the typing nor "
                  "the click on its save button (is its input blocked by a modal window?)"
                : "")
        << "; the program said: " << organizer.process.readAll().toStdString();
    EXPECT_TRUE(waitFor([&] { return visibleWindows(x.display, pid).size() == 1; })) << "the editor stayed open";

    const QString vezdata = QStringLiteral(VEZ_BIN_DIR "/vezdata");
    const QString stats = toolOutput(vezdata, {"stats", QString::fromStdString(data.string())});
    for (const char* line : {"year plans: 1", "month plans: 1", "day plans: 1", "to-do items: 1"})
        EXPECT_TRUE(stats.contains(QLatin1String(line))) << line << " in\n" << stats.toStdString();

    QProcess decrypt;
    decrypt.start(vezdata, {"decrypt", QString::fromStdString(data.string())});
    ASSERT_TRUE(decrypt.waitForFinished(kGenerousMs));
    MarkupNode root;
    ASSERT_TRUE(root.Parse(decrypt.readAllStandardOutput().toStdString(), "PersonalInfo"));
    PersonalDocument document;
    document.ReadNode(root, "PersonalInfo");
    const PlanNode* day = document.plan.FindNode(startDay.year(), startDay.month(), startDay.day());
    if (!day) {  // midnight passed while the test ran
        const QDate next = startDay.addDays(1);
        day = document.plan.FindNode(next.year(), next.month(), next.day());
    }
    ASSERT_NE(day, nullptr);
    ASSERT_EQ(day->todos.size(), 1u);
    EXPECT_EQ(day->todos.front()->title, "e2e subject");

    // "退出" ends the program; nothing is written at exit.
    const std::string saved = readAll(data);
    ASSERT_TRUE(clickAt(x.display, mainWindow, vez::mainWindowButtonRect(0).center()));
    ASSERT_TRUE(organizer.process.waitForFinished(kGenerousMs)) << "the program did not end on 退出";
    EXPECT_EQ(organizer.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(organizer.process.exitCode(), 0);
    EXPECT_EQ(readAll(data), saved);
}

}  // namespace vez
