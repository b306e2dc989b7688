#include "organizer/organizerapp.h"

#include "datalib/datastore.h"
#include "organizer/mainwindow.h"
#include "platform/core/dataclaim.h"
#include "platform/core/datalocation.h"
#include "platform/core/gbktext.h"
#include "platform/gui/ipc.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/qttext.h"
#include "platform/guitests/ipcpeer.h"
#include "testsupport/processlines.h"
#include "testsupport/recordedmessages.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vez {

namespace fs = std::filesystem;

namespace {

using Rect = OrganizerApp::WindowRect;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

QApplication& application()
{
    return testApplication();
}

}  // namespace

TEST(WindowRectFromCommandLine, ScansLikeTheFrameworkParser)
{
    struct Case {
        std::vector<std::string> arguments;
        Rect expected;
    } cases[] = {
        {{}, {0, 0, 750, 550}},
        {{"100,50,700,500"}, {100, 50, 700, 500}},
        {{"100,50"}, {100, 50, 750, 550}},
        // "10, 20, 30, 40" reaches the program as four arguments; only "10," is the parameter.
        {{"10,", "20,", "30,", "40"}, {10, 0, 750, 550}},
        // A leading minus sign makes a switch, which is skipped: a negative left cannot be passed.
        {{"-5,0,700,500"}, {0, 0, 750, 550}},
        {{"/x", "5,6,7,8"}, {5, 6, 7, 8}},
        {{"abc,1,2,3"}, {0, 0, 750, 550}},
        {{"1,x,2,3"}, {1, 0, 750, 550}},
        {{"1,-2,+3,4"}, {1, -2, 3, 4}},
        {{"1 ,2,3,4"}, {1, 0, 750, 550}},  // the comma must follow the number at once
        {{"1, 2,3,4"}, {1, 2, 3, 4}},      // a number may be preceded by blanks
        {{"99999999999,1,2,3"}, {2147483647, 1, 2, 3}},
        {{"1,2,3,4,5"}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.arguments)
            shown += "[" + a + "]";
        EXPECT_EQ(OrganizerApp::parseWindowRect(c.arguments), c.expected) << shown;
    }
}

TEST(OrganizerStartUp, CreatesTheDataFileAndRotatesBackupsOverFourStarts)
{
    application();
    RecordedMessages messages;
    TemporaryProgramDirectory program({"Resources.rcc"});
    const fs::path data = program.dir() / "PersonalData.dat";
    const auto bk = [&](int n) { return program.dir() / ("PersonalData.bk" + std::to_string(n)); };

    // Each start finds the file as the previous session's last save left it; the first one creates it with the
    // empty document. The newest backup may be the data file's own inode until that save (a hard link): the
    // save must leave it as it was.
    std::vector<std::string> generations;  // the data file's bytes at each start
    for (int start = 1; start <= 4; ++start) {
        ASSERT_EQ(OrganizerApp::prepare(program.path(), program.path()), OrganizerApp::StartStatus::Ready);
        generations.push_back(readAll(data));
        for (int generation = 1; generation <= 3; ++generation) {
            if (generation <= start)
                EXPECT_EQ(readAll(bk(generation)), generations[start - generation]) << "start " << start;
            else
                EXPECT_FALSE(fs::exists(bk(generation))) << "start " << start;
        }
        DataStore::Instance().document.name = "session " + std::to_string(start);
        ASSERT_TRUE(DataStore::Instance().Save().ok());
        DataStore::deleteInstance();
        EXPECT_EQ(readAll(bk(1)), generations.back()) << "the session's save changed the newest backup";
    }
    std::string emptyText;
    PersonalDocument().appendText(emptyText);
    EXPECT_EQ(DataStore::stripCompletion(DataStore::decipher(generations.front())), emptyText);
    EXPECT_NE(generations[1], generations[2]);
    // The generation that left the rotation is gone once its removal beside the start-up is done.
    OrganizerApp::finishBackups();
    for (const auto& entry : fs::directory_iterator(program.dir()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".vez-")) << entry.path();
    EXPECT_TRUE(messages.texts.empty());
}

// The organizer holds its data file for its life, so that `vezdata import` cannot change it behind its back;
// and it does not read the file while such an import holds it.
TEST(OrganizerStartUp, ClaimsTheDataFileAndWaitsOutNoImportForever)
{
    application();
    TemporaryProgramDirectory program({"Resources.rcc"});
    const std::string data = (program.dir() / "PersonalData.dat").string();
    {
        RecordedMessages messages;
        ASSERT_EQ(OrganizerApp::prepare(program.path(), program.path()), OrganizerApp::StartStatus::Ready);
        DataStore::deleteInstance();
        DataClaim import;
        EXPECT_EQ(import.take(data, DataClaim::Mode::Exclusive), DataClaim::Outcome::Conflict);
    }

    TemporaryProgramDirectory busy({"Resources.rcc"});
    const std::string busyData = (busy.dir() / "PersonalData.dat").string();
    writeAll(busyData, DataStore::encipher(PersonalDocument().WriteText()));
    DataClaim import;
    ASSERT_EQ(import.take(busyData, DataClaim::Mode::Exclusive), DataClaim::Outcome::Taken);
    RecordedMessages messages;
    EXPECT_EQ(OrganizerApp::prepare(busy.path(), busy.path()), OrganizerApp::StartStatus::DataBusy);
    DataStore::deleteInstance();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("正在导入数据"), std::string::npos);
    EXPECT_FALSE(fs::exists(busy.dir() / "PersonalData.bk1")) << "nothing is touched";
}

TEST(OrganizerStartUp, MissingResourcesEndWithoutTouchingTheData)
{
    application();
    RecordedMessages messages;
    TemporaryProgramDirectory program;
    EXPECT_EQ(OrganizerApp::prepare(program.path(), program.path()), OrganizerApp::StartStatus::ResourcesMissing);
    DataStore::deleteInstance();
    EXPECT_EQ(messages.texts, std::vector<std::string>{"资源文件丢失!"});
    EXPECT_FALSE(fs::exists(program.dir() / "PersonalData.dat"));
}

TEST(OrganizerStartUp, UnreadableDataFileIsReportedAndNothingIsTouched)
{
    application();
    RecordedMessages messages;
    TemporaryProgramDirectory program({"Resources.rcc"});
    // A directory in the data file's place cannot be read, whoever runs the test (root reads any file).
    const fs::path data = program.dir() / "PersonalData.dat";
    fs::create_directory(data);
    writeAll(program.dir() / "PersonalData.bk1", "older");
    EXPECT_EQ(OrganizerApp::prepare(program.path(), program.path()), OrganizerApp::StartStatus::DataUnreadable);
    DataStore::deleteInstance();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("PersonalData.dat"), std::string::npos) << vez::utf8FromGbk(messages.texts[0]);
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(readAll(program.dir() / "PersonalData.bk1"), "older");
    EXPECT_FALSE(fs::exists(program.dir() / "PersonalData.bk2"));
}

// A file that holds no whole document is not read: reading it would give an empty or partial document that the
// first change would save over the user's data, and the start's backup rotation would push the good backups out.
TEST(OrganizerStartUp, ADamagedDataFileIsReportedWithItsBackupsAndNothingIsTouched)
{
    application();
    RecordedMessages messages;
    TemporaryProgramDirectory program({"Resources.rcc"});
    const fs::path data = program.dir() / "PersonalData.dat";
    const std::string damaged(1000, 'z');
    writeAll(data, damaged);
    writeAll(program.dir() / "PersonalData.bk1", "last good");
    EXPECT_EQ(OrganizerApp::prepare(program.path(), program.path()), OrganizerApp::StartStatus::DataDamaged);
    DataStore::deleteInstance();
    ASSERT_EQ(messages.texts.size(), 1u);
    const std::string shown = vez::utf8FromGbk(messages.texts[0]);
    EXPECT_NE(shown.find(data.string() + vez::utf8FromGbk(" 已损坏")), std::string::npos) << shown;
    EXPECT_NE(shown.find("PersonalData.bk1"), std::string::npos) << shown;
    EXPECT_EQ(readAll(data), damaged);
    EXPECT_EQ(readAll(program.dir() / "PersonalData.bk1"), "last good");
    EXPECT_FALSE(fs::exists(program.dir() / "PersonalData.bk2"));
}

TEST(OrganizerStartUp, RemovesTheTemporaryFilesOfKilledSavesAndMakesPrivateFiles)
{
    application();
    RecordedMessages messages;
    TemporaryProgramDirectory program({"Resources.rcc"});
    const mode_t previous = umask(022);
    writeAll(program.dir() / ".vez-Ab12Cd", "a save killed half-way");
    ASSERT_EQ(OrganizerApp::prepare(program.path(), program.path()), OrganizerApp::StartStatus::Ready);
    DataStore::deleteInstance();
    umask(previous);
    EXPECT_FALSE(fs::exists(program.dir() / ".vez-Ab12Cd"));
    // The data file and its backups hold the user's plans, contacts and password: the owner's alone.
    for (const char* name : {"PersonalData.dat", "PersonalData.bk1"})
        EXPECT_EQ(fs::status(program.dir() / name).permissions(), fs::perms::owner_read | fs::perms::owner_write)
            << name;
    EXPECT_TRUE(messages.texts.empty());
}

TEST(OrganizerStartUp, MainWindowOpensAtTheRectangleWithItsTitle)
{
    application();
    // The command line's "100,50,750,550" names the edges: right and bottom lie just outside.
    MainWindow window(OrganizerApp::WindowRect{100, 50, 750, 550}.geometry());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("vez  效率手册"));
    EXPECT_EQ(window.geometry(), QRect(100, 50, 650, 500));
}

// Qt appends a display name, when one is set, to every window title on X11 and Wayland: the program sets
// only its name, which still titles its message boxes, so the main window keeps the exact title by which a
// second start and the desktop calendar look for it.
TEST(OrganizerStartUp, NamesTheApplicationWithoutADisplayNameForTitles)
{
    application();
    OrganizerApp::nameApplication();
    EXPECT_EQ(vez::programCaption(), "Varnolet");
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe")) << "a display name is fixed";
    QCoreApplication::setApplicationName(name);
}

TEST(OrganizerProgram, EndsWithItsMessageWhenTheBundleIsMissing)
{
    TemporaryProgramDirectory program;
    const fs::path exe = program.dir() / "varnolet";
    fs::copy_file(fs::path(VEZ_BIN_DIR) / "varnolet", exe);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VEZ_MESSAGEBOX", "ok");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(QString::fromStdString(exe.string()), {});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardError().contains(QStringLiteral("资源文件丢失!").toUtf8()));
    EXPECT_FALSE(fs::exists(program.dir() / "PersonalData.dat"));
}

// The program directory is found as bytes: a folder with a Chinese name (UTF-8 in the file system) is the
// program's own, not its parent. The message names the data file in the folder as the user sees it.
TEST(OrganizerProgram, StartsInItsOwnDirectoryUnderAChineseName)
{
    for (const char* folder : {"中", "用户/vez"}) {
        QTemporaryDir temp;
        const fs::path dir = fs::path(temp.path().toStdString()) / vez::utf8FromGbk(folder);
        fs::create_directories(dir);
        fs::copy_file(fs::path(VEZ_BIN_DIR) / "varnolet", dir / "varnolet");
        fs::copy_file(fs::path(VEZ_BIN_DIR) / "Resources.rcc", dir / "Resources.rcc");
        fs::copy_file(fs::path(VEZ_BIN_DIR) / kPortableMarkerName, dir / kPortableMarkerName);
        // A damaged data file makes the program end at once with a message that names the file it found.
        writeAll(dir / "PersonalData.dat", std::string(1000, 'z'));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VEZ_MESSAGEBOX", "ok");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(QString::fromStdString((dir / "varnolet").string()), {});
        ASSERT_TRUE(process.waitForFinished(30000)) << folder;
        EXPECT_EQ(process.exitCode(), 0) << folder;
        const QByteArray err = process.readAllStandardError();
        EXPECT_TRUE(err.contains(QByteArray::fromStdString((dir / "PersonalData.dat").string()))) << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("资源文件丢失!").toUtf8())) << err.toStdString();
        EXPECT_FALSE(fs::exists(dir.parent_path() / "PersonalData.dat")) << folder;
        EXPECT_EQ(readAll(dir / "PersonalData.dat"), std::string(1000, 'z')) << folder;
    }
}

namespace {

constexpr int kProcessWaitMs = 30000;

std::vector<std::string> namesIn(const fs::path& directory)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the organizer of `program` (offscreen) with HOME at `home` and XDG_DATA_HOME as given (unset when
// empty) until its data file appears in `dataDir`, then ends it. The program's standard error.
QByteArray runOrganizerUntilDataFile(const fs::path& program, const fs::path& home, const QString& xdgDataHome,
                                     const fs::path& dataDir)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VEZ_MESSAGEBOX", "ok");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", QString::fromStdString(home.string()));
    if (xdgDataHome.isEmpty())
        env.remove("XDG_DATA_HOME");
    else
        env.insert("XDG_DATA_HOME", xdgDataHome);
    process.setProcessEnvironment(env);
    process.start(QString::fromStdString((program / "varnolet").string()), {});
    if (!process.waitForStarted(kProcessWaitMs))
        return "not started";
    // The backups are rotated right after the data file is loaded, before the main window shows.
    const fs::path backup = dataDir / "PersonalData.bk1";
    const QDeadlineTimer deadline(kProcessWaitMs);
    while (!fs::exists(backup) && process.state() == QProcess::Running && !deadline.hasExpired())
        process.waitForFinished(50);
    process.kill();
    process.waitForFinished(kProcessWaitMs);
    return process.readAllStandardError();
}

}  // namespace

// An installed copy (a program directory without the marker "portable") keeps each user's data in that user's
// data directory, created private, and writes nothing beside the programs; the build's bin/ and every other
// portable copy keep the data beside the programs.
TEST(OrganizerProgram, InstalledCopyKeepsEachUsersDataInTheirOwnDirectory)
{
    TemporaryProgramDirectory program({"varnolet", "Resources.rcc"});
    ASSERT_TRUE(program.removePortableMarker());
    const std::vector<std::string> before = namesIn(program.dir());
    QTemporaryDir users;
    const fs::path root = users.path().toStdString();
    const struct {
        const char* name;
        fs::path home;
        QString xdgDataHome;
        fs::path expected;
    } cases[] = {
        {"first user, XDG_DATA_HOME unset", root / "ann", {}, root / "ann/.local/share/vez"},
        {"second user gets a file of their own", root / "bob", {}, root / "bob/.local/share/vez"},
        {"XDG_DATA_HOME set", root / "cy", QString::fromStdString((root / "cy-data").string()), root / "cy-data/vez"},
        {"XDG_DATA_HOME relative is ignored", root / "dee", QStringLiteral("relative/data"),
         root / "dee/.local/share/vez"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(c.home);
        const QByteArray err = runOrganizerUntilDataFile(program.dir(), c.home, c.xdgDataHome, c.expected);
        EXPECT_TRUE(fs::exists(c.expected / "PersonalData.dat")) << err.toStdString();
        EXPECT_TRUE(fs::exists(c.expected / "PersonalData.bk1"));
        struct stat status {};
        ASSERT_EQ(stat(c.expected.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        EXPECT_EQ(namesIn(program.dir()), before) << "something was written beside the programs";
    }
    EXPECT_NE(readAll(root / "ann/.local/share/vez/PersonalData.dat"), "");
    EXPECT_FALSE(
        fs::equivalent(root / "ann/.local/share/vez/PersonalData.dat", root / "bob/.local/share/vez/PersonalData.dat"));

    // A portable copy beside it, run by the same user, keeps its data beside itself.
    TemporaryProgramDirectory portable({"varnolet", "Resources.rcc"});
    runOrganizerUntilDataFile(portable.dir(), root / "ann", {}, portable.dir());
    EXPECT_TRUE(fs::exists(portable.dir() / "PersonalData.dat"));
    EXPECT_TRUE(fs::exists(portable.dir() / "PersonalData.bk1"));
}

// A user's data directory that cannot be made ends the program with a message naming it; nothing is written
// anywhere else.
TEST(OrganizerProgram, ADataDirectoryThatCannotBeMadeIsReported)
{
    TemporaryProgramDirectory program({"varnolet", "Resources.rcc"});
    ASSERT_TRUE(program.removePortableMarker());
    QTemporaryDir home;
    const fs::path blocked = fs::path(home.path().toStdString()) / "blocked";
    writeAll(blocked, "a file where a directory must go");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VEZ_MESSAGEBOX", "ok");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", QString::fromStdString(blocked.string()));
    process.setProcessEnvironment(env);
    process.start(QString::fromStdString((program.dir() / "varnolet").string()), {});
    ASSERT_TRUE(process.waitForFinished(kProcessWaitMs));
    EXPECT_EQ(process.exitCode(), 1);
    const QByteArray err = process.readAllStandardError();
    EXPECT_TRUE(err.contains(QByteArray::fromStdString((blocked / "vez").string()))) << err.toStdString();
    EXPECT_FALSE(fs::exists(program.dir() / "PersonalData.dat"));
    EXPECT_FALSE(fs::exists(fs::path(home.path().toStdString()) / ".local"));
}

namespace {

// A stand-in for a first organizer: the test peer of the message tests registered under the organizer's title
// (it answers a restore with 1, or hangs when told to), in an environment of its own.
class FirstOrganizer {
public:
    explicit FirstOrganizer(const QProcessEnvironment& environment)
    {
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ipc_test_peer"),
                      {QString::fromLatin1(QByteArray(vez::kOrganizerTitle).toHex())});
    }
    ~FirstOrganizer()
    {
        process.kill();
        process.waitForFinished(kProcessWaitMs);
    }
    QByteArray nextLine() { return nextLineOf(process, kProcessWaitMs); }

    QProcess process;
};

QProcessEnvironment organizerEnvironment(const char* display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VEZ_MESSAGEBOX", "ok");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("DISPLAY", QString::fromLatin1(display));
    env.remove("WAYLAND_DISPLAY");
    return env;
}

}  // namespace

// A second start finds only an organizer of its own display, restores it and ends without a word; when that
// one does not answer within the bounded wait, or when the organizer runs on another display, the second
// starts as usual (it creates its data file and runs until it is ended).
TEST(OrganizerProgram, SecondStartRestoresOnlyItsOwnAnsweringOrganizer)
{
    application();
    const struct {
        const char* name;
        const char* firstDisplay;
        bool firstHangs;
        bool secondStarts;
    } cases[] = {
        {"first answers on the same display", ":5", false, false},
        {"first on another display", ":6", false, true},
        {"first hangs", ":5", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both inherit this test run's private runtime directory: nothing else running answers for the title.
        FirstOrganizer first(organizerEnvironment(c.firstDisplay));
        ASSERT_EQ(first.nextLine(), "ready");
        if (c.firstHangs) {
            // Told from its own display to block longer than any wait here: silent until it is killed.
            const QByteArray display = qgetenv("DISPLAY");
            const bool hadDisplay = qEnvironmentVariableIsSet("DISPLAY");
            const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
            const bool hadWayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
            qputenv("DISPLAY", c.firstDisplay);
            qunsetenv("WAYLAND_DISPLAY");
            const auto window = vez::findWindow(vez::kOrganizerTitle);
            const bool posted = window && vez::postCommand(*window, ipcpeer::kHang, 600000);
            hadDisplay ? qputenv("DISPLAY", display) : qunsetenv("DISPLAY");
            if (hadWayland)
                qputenv("WAYLAND_DISPLAY", wayland);
            ASSERT_TRUE(posted);
            ASSERT_EQ(first.nextLine(), "command " + QByteArray::number(ipcpeer::kHang) + " 600000");
        }

        TemporaryProgramDirectory program;
        fs::copy_file(fs::path(VEZ_BIN_DIR) / "varnolet", program.dir() / "varnolet");
        fs::copy_file(fs::path(VEZ_BIN_DIR) / "Resources.rcc", program.dir() / "Resources.rcc");
        QProcess second;
        second.setProcessEnvironment(organizerEnvironment(":5"));
        second.start(QString::fromStdString((program.dir() / "varnolet").string()), {});
        ASSERT_TRUE(second.waitForStarted(kProcessWaitMs));
        const fs::path data = program.dir() / "PersonalData.dat";
        if (c.secondStarts) {
            // Started: the data file appears while the program runs on.
            const QDeadlineTimer deadline(kProcessWaitMs);
            while (!fs::exists(data) && second.state() == QProcess::Running && !deadline.hasExpired())
                second.waitForFinished(50);
            EXPECT_TRUE(fs::exists(data));
            EXPECT_EQ(second.state(), QProcess::Running);
            second.kill();
            second.waitForFinished(kProcessWaitMs);
        } else {
            ASSERT_TRUE(second.waitForFinished(kProcessWaitMs));
            EXPECT_EQ(second.exitCode(), 0);
            EXPECT_FALSE(fs::exists(data));
            EXPECT_EQ(first.nextLine(), "sys " + QByteArray::number(vez::kScRestore));
        }
        EXPECT_FALSE(second.readAllStandardError().contains("vez message box")) << "the second start spoke";
    }
}

}  // namespace vez
