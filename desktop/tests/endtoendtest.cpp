// The desktop calendar and the organizer as a user meets them: both real programs in one fresh program
// directory, on a private X server (Xvfb), the panel's commands arriving as its menu's messages, the
// organizer driven through its windows with xdotool.
#include "desktop/barlayout.h"
#include "desktop/panellayout.h"
#include "organizer/mainwindowlayout.h"
#include "organizer/planner/daylist.h"
#include "organizer/planner/planpanel.h"
#include "organizer/planner/todoeditor.h"
#include "platform/gui/ipc.h"
#include "skin/skinpainter.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"
#include "testsupport/xsession.h"
#include "widgets/inputpaperview.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vez {

namespace fs = std::filesystem;

namespace {

const bool kPrivateRuntime = usePrivateRuntimeDirectory();

constexpr int kOrganizerMenuCommand = 32773;  // the tray menu's "效率手册"

// The program directory: the desktop calendar, the skin painter, the resource bundle, its picture when the
// build made one, and the organizer behind a small script that notes each start's arguments in starts.txt.
struct ProgramDirectory {
    ProgramDirectory() : dir({"Dallowen", "Resources.rcc", "libGilvane.so"})
    {
        const fs::path bin(VEZ_BIN_DIR);
        if (fs::exists(bin / "pic.gif"))
            fs::copy_file(bin / "pic.gif", dir.dir() / "pic.gif");
        fs::copy_file(bin / "varnolet", dir.dir() / "varnolet-program");
        const fs::path script = dir.dir() / "varnolet";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "echo \"$*\" >> \"$(dirname \"$0\")/starts.txt\"\n"
                                 "exec \"$(dirname \"$0\")/varnolet-program\" \"$@\"\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    std::string starts() const { return readWholeFile(dir.dir() / "starts.txt"); }
    TemporaryProgramDirectory dir;
};

// The visible window titled exactly `title` (UTF-8 pattern), or empty.
QString windowByTitle(const QString& display, const QString& title)
{
    const auto found = xdotool(display, {"search", "--onlyvisible", "--name", "^" + title + "$"});
    return found ? found->section('\n', 0, 0) : QString();
}

// Adds a to-do to the organizer's day plan through its windows (a double click on the day list's add row, the
// subject typed into the editor, "保存"), as the organizer's own end-to-end test does. Its window is at `area`.
bool addEntryThroughTheWindows(const QString& display, const QString& mainWindow, const QRect& area, qint64 pid)
{
    const SkinPainter skin(VEZ_BIN_DIR);
    const MainWindowLayout layout =
        mainWindowLayout(QRect(QPoint(0, 0), area.size()), skin.barWidth(0), skin.barWidth(1));
    PlanPanel dayPanel;
    const QRect dayList =
        panelRects(layout.panels[indexOf(PlanListKind::Day)], dayPanel.stripSize, dayPanel.stripSide).list;
    DayList measure;
    const QRect addRow =
        addRowRect(0, measure.lineHeight(), dayList.width() - 2).translated(dayList.topLeft() + QPoint(1, 1));
    if (!clickAt(display, mainWindow, addRow.center(), 2))
        return false;
    QString editor;
    if (!waitFor([&] {
            for (const QString& window : visibleWindows(display, pid))
                if (window != mainWindow)
                    editor = window;
            return !editor.isEmpty();
        }))
        return false;
    ToDoEditRequest request;
    request.caption = "日计划";
    ToDoEditor model(request);
    model.resize(windowSize(display, editor));
    model.show();
    if (model.page()->layout().lines.empty())
        return false;
    const QPoint subject =
        model.page()->viewport()->mapTo(&model, model.page()->layout().lines[0].cells.at(0).center());
    const QRect save = toDoEditorLayout(model.rect(), 0).buttons[2];
    return clickAt(display, editor, subject) && xdotool(display, {"type", "--delay", "30", "e2e"}).has_value()
           && clickAt(display, editor, save.center());
}

}  // namespace

TEST(DesktopEndToEnd, ThePanelStartsTheOrganizerOnceAndHearsItsChanges)
{
    testApplication();
    if (!xvfbAndXdotoolInstalled())
        GTEST_SKIP() << "needs Xvfb and xdotool (packages xvfb and xdotool, installed by scripts/setup.sh)";
    XServer x;
    ASSERT_TRUE(x.start(QSize(1024, 768))) << "Xvfb did not start";
    const DisplayOfTheTest sameDisplay(x.display);
    const ProgramDirectory program;

    ChildProcess calendar;
    calendar.process.setProcessEnvironment(programEnvironmentOn(x.display));
    const fs::path calendarLog = program.dir.dir() / "calendar.log";
    calendar.process.setStandardErrorFile(QString::fromStdString(calendarLog.string()));
    calendar.process.start(QString::fromStdString(program.dir.file("Dallowen")), {});
    ASSERT_TRUE(calendar.process.waitForStarted(kGenerousMs));
    // What the panel wrote on its standard error so far.
    const auto said = [&calendarLog] { return QString::fromStdString(readWholeFile(calendarLog)); };

    // The panel: 120 x 240 in the bottom-right corner, 2 pixels from the right edge and 28 above the bottom.
    QString panel;
    ASSERT_TRUE(waitFor([&] {
        panel = windowByTitle(x.display, "Sundrift");
        return !panel.isEmpty();
    })) << "no panel appeared; the program said: "
        << said().toStdString();
    EXPECT_EQ(windowSize(x.display, panel), QSize(120, 240));
    EXPECT_EQ(windowPosition(x.display, panel), QPoint(902, 500));
    const auto sundrift = findWindow(kDesktopCalendarTitle, kGenerousMs);
    ASSERT_TRUE(sundrift.has_value());

    // A right click slides the button bar out above the panel; its "效率手册" starts the organizer beside the
    // panel's column, 1024 - 130 wide and 768 - 25 high.
    ASSERT_TRUE(clickAt(x.display, panel, QPoint(60, 120), 1, 3));
    const QSize barSize(kPanelWidth, barHeight(kBarButtonCount));
    QString bar;
    ASSERT_TRUE(waitFor([&] {
        for (const QString& window : visibleWindows(x.display, calendar.process.processId()))
            if (window != panel && windowSize(x.display, window) == barSize)
                bar = window;
        return !bar.isEmpty();
    })) << "the button bar did not slide out";
    EXPECT_EQ(windowPosition(x.display, bar), QPoint(902, 500 - barSize.height()));
    ASSERT_TRUE(clickAt(x.display, bar, barButtonRect(barSize, 2).center()));
    QString organizer;
    ASSERT_TRUE(waitFor([&] {
        organizer = windowByTitle(x.display, QStringLiteral("vez  效率手册"));
        return !organizer.isEmpty();
    })) << "no organizer appeared; the panel said: "
        << said().toStdString();
    EXPECT_EQ(program.starts(), "0,0,894,743\n");
    EXPECT_EQ(windowPosition(x.display, organizer), QPoint(0, 0));
    EXPECT_EQ(windowSize(x.display, organizer), QSize(894, 743));

    // A second "效率手册", from the tray menu's message this time, finds the organizer and only restores it: no
    // second start.
    ASSERT_TRUE(sendCommand(*sundrift, kOrganizerMenuCommand, 0, kGenerousMs).has_value());
    EXPECT_EQ(program.starts(), "0,0,894,743\n");
    EXPECT_EQ(windowByTitle(x.display, QStringLiteral("vez  效率手册")), organizer);

    // A change saved in the organizer is reported to the panel, which reloads today's events.
    const int reloadsBefore = said().count("reload today's events");
    EXPECT_EQ(reloadsBefore, 1) << "one reload at start-up:\n" << said().toStdString();
    const auto organizerPid = xdotool(x.display, {"getwindowpid", organizer});
    ASSERT_TRUE(organizerPid.has_value());
    ASSERT_TRUE(addEntryThroughTheWindows(x.display, organizer, QRect(0, 0, 894, 743), organizerPid->toLongLong()));
    EXPECT_TRUE(waitFor([&] { return said().count("reload today's events") > reloadsBefore; }))
        << "the organizer's change report did not arrive; the panel said:\n"
        << said().toStdString();
    EXPECT_TRUE(fs::exists(program.dir.dir() / "PersonalData.dat"));

    // The organizer is ended by hand (it is not the panel's child); the panel ends on its menu's "退出".
    QProcess::execute("kill", {*organizerPid});
    ASSERT_TRUE(postCommand(*sundrift, 32771, 0));
    ASSERT_TRUE(calendar.process.waitForFinished(kGenerousMs)) << "the panel did not end on its close command";
    EXPECT_EQ(calendar.process.exitCode(), 0);
}

}  // namespace vez
