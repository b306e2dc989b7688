// The organizer as a user meets it: the real program in a fresh program directory, on a real X server
// (Xvfb), driven through its windows with xdotool, its data file read back with vezdata.
#include "datalib/datastore.h"
#include "datalib/markupnode.h"
#include "organizer/mainwindowlayout.h"
#include "organizer/planner/daylist.h"
#include "organizer/planner/planpanel.h"
#include "organizer/planner/todoeditor.h"
#include "skin/skinpainter.h"
#include "testsupport/processlines.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"
#include "widgets/inputpaperview.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace vez {

namespace fs = std::filesystem;

namespace {

constexpr int kGenerousMs = 30000;
constexpr int kPollMs = 50;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Polls `done` until it holds or the generous wait is over.
bool waitFor(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(kGenerousMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kPollMs);
    }
    return true;
}

// A process that is ended (and waited for) when the test leaves, whatever happened.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ~ChildProcess() { stop(); }
    QProcess process;
    void stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(kGenerousMs);
        }
    }
};

// A private X server on a display number it picked itself (-displayfd), so it never meets another one.
class XServer {
public:
    bool start()
    {
        server_.process.setProcessChannelMode(QProcess::SeparateChannels);
        server_.process.start(QStringLiteral("Xvfb"),
                              {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        if (!server_.process.waitForStarted(kGenerousMs))
            return false;
        display = ":" + QString::fromLatin1(nextLineOf(server_.process, kGenerousMs));
        return display.size() > 1;
    }
    QString display;

private:
    ChildProcess server_;
};

// xdotool's answer on standard output, trimmed; nothing when it failed.
std::optional<QString> xdotool(const QString& display, const QStringList& arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(kGenerousMs) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The visible top-level windows of a process, by X window id.
QStringList visibleWindows(const QString& display, qint64 pid)
{
    const auto found = xdotool(display, {"search", "--onlyvisible", "--pid", QString::number(pid)});
    return found ? found->split('\n', Qt::SkipEmptyParts) : QStringList();
}

QSize windowSize(const QString& display, const QString& window)
{
    const auto shape = xdotool(display, {"getwindowgeometry", "--shell", window});
    QSize size;
    for (const QString& line : shape.value_or(QString()).split('\n')) {
        if (line.startsWith("WIDTH="))
            size.setWidth(line.mid(6).toInt());
        else if (line.startsWith("HEIGHT="))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

bool clickAt(const QString& display, const QString& window, QPoint point, int clicks = 1)
{
    return xdotool(display, {"mousemove", "--window", window, QString::number(point.x()), QString::number(point.y()),
                             "click", "--repeat", QString::number(clicks), "--delay", "120", "1"})
        .has_value();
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
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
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
