#include "organizer/organizerapp.h"

#include "calendar/holidaycalendar.h"
#include "datalib/datastore.h"
#include "organizer/mainwindow.h"
#include "organizer/planner/todoeditor.h"
#include "platform/core/dataclaim.h"
#include "platform/core/datafile.h"
#include "platform/core/datalocation.h"
#include "platform/core/gbktext.h"
#include "platform/core/programdirectory.h"
#include "platform/core/scanfields.h"
#include "platform/gui/ipc.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/resourcebundle.h"
#include "platform/gui/songtifont.h"
#include "skin/skinpainter.h"
#include "widgets/userholidays.h"

#include <QApplication>

#include <chrono>
#include <thread>

namespace vez {

namespace {

constexpr char kDataFileName[] = "PersonalData.dat";

// An import from the command line holds the data file for well under a second; a start-up meeting one waits
// for it this often, a tenth of a second apart, before it gives up.
constexpr int kClaimAttempts = 50;

// The organizer's shared claim on its data file, held for the program's life: while it is held, `vezdata
// import` refuses to change the file, since this program's next save would write its own document over the
// import.
DataClaim& dataClaim()
{
    static DataClaim claim;
    return claim;
}

// False only when an import holds the file past the wait. A directory that cannot be claimed at all does not
// keep the organizer from starting: the load reports what is wrong with it.
bool claimDataFile(const std::string& dataPath)
{
    using namespace std::chrono_literals;
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        if (dataClaim().take(dataPath, DataClaim::Mode::Shared) != DataClaim::Outcome::Conflict)
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

// Finishes the last start's backup rotation (platform/core/datafile.h finishBackupRotation).
std::jthread& backupFinisher()
{
    static std::jthread finisher;
    return finisher;
}

}  // namespace

OrganizerApp::WindowRect OrganizerApp::parseWindowRect(const std::vector<std::string>& arguments)
{
    WindowRect rect;
    const std::string* parameter = nullptr;
    for (const std::string& argument : arguments) {
        if (!argument.empty() && (argument[0] == '-' || argument[0] == '/'))
            continue;  // a switch; none is acted on
        parameter = &argument;
        break;
    }
    if (!parameter)
        return rect;
    int* const fields[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
    std::size_t pos = 0;
    scanFields(*parameter, pos, fields, ",,,", 4);
    return rect;
}

void OrganizerApp::rotateBackups(const std::string& dataDir)
{
    const std::string data = vez::pathInDirectory(dataDir, kDataFileName);
    const std::string backups[] = {DataStore::backupPath(data, 1), DataStore::backupPath(data, 2),
                                   DataStore::backupPath(data, 3)};
    // Renames and a hard link: the step costs the same at any size of the data file, which it would not if
    // it copied the file three times before the main window shows. Freeing the oldest generation's blocks
    // would not either: that, and the flush, are done beside the start-up.
    BackupRotation rotation = vez::rotateBackupFiles(data, backups);
    backupFinisher() = std::jthread([rotation = std::move(rotation)] { vez::finishBackupRotation(rotation); });
}

void OrganizerApp::finishBackups()
{
    if (backupFinisher().joinable())
        backupFinisher().join();
}

OrganizerApp::StartStatus OrganizerApp::prepare(const std::string& programDir, const std::string& dataDir)
{
    if (!vez::registerResourceBundle(vez::resourceBundlePath(programDir))) {
        vez::showMessage("资源文件丢失!");
        return StartStatus::ResourcesMissing;
    }
    DataStore& store = DataStore::Instance();
    // Without a readable configuration the address-book pages are simply absent; nothing is said.
    store.LoadConfig(vez::configurationText().value_or(std::string()));
    const std::string dataPath = vez::pathInDirectory(dataDir, kDataFileName);
    // Claimed before the load: a document read while an import is being written would undo it at the first save.
    if (!claimDataFile(dataPath)) {
        vez::showMessage("数据文件 " + vez::gbkFromUtf8(dataPath) + " 正在导入数据，请稍后再启动。",
                         vez::MessageButtons::Ok, vez::MessageIcon::Warning);
        return StartStatus::DataBusy;
    }
    const DataStore::LoadResult loaded = store.Load(dataPath);
    if (!loaded.ok()) {
        // The file is there but cannot be read (held by the desktop calendar, no access) or holds no whole
        // document: an empty or partial document must never be saved over it, and the backups must keep the
        // last good states, so the organizer does not start at all.
        vez::showMessage(loaded.errorText, vez::MessageButtons::Ok, vez::MessageIcon::Warning);
        return loaded.status == DataStore::LoadStatus::Damaged ? StartStatus::DataDamaged : StartStatus::DataUnreadable;
    }
    // Saves killed half-way leave their temporary files beside the data file; nothing else ever removes them.
    vez::removeLeftoverTemporaryFiles(dataPath);
    rotateBackups(dataDir);
    return StartStatus::Ready;
}

void OrganizerApp::nameApplication()
{
    // The name, not a display name: Qt appends a display name to every window title on some platforms, and
    // the main window must be found by its exact title "vez  效率手册". Message boxes are titled with the name.
    QApplication::setApplicationName(QStringLiteral("Varnolet"));
}

int OrganizerApp::run(int argc, char** argv)
{
    QApplication app(argc, argv);
    nameApplication();
    vez::installSongtiSubstitution();

    // A second organizer on the same data file would overwrite the first one's changes with its own copy
    // of the document at its next save; the running one (of this user, on this display) is brought forward
    // instead, silently. One that does not answer within the bounded wait is hung or stopped: rather than
    // end without a word, this one starts.
    if (const auto running = vez::findWindow(vez::kOrganizerTitle)) {
        if (vez::sendSysCommand(*running, vez::kRestoreWindowCommand))
            return 0;
    }
    const std::string programDir = vez::programDirectory();
    // The data lives beside the programs in a portable copy, in the user's data directory otherwise; a user
    // directory that cannot be made is said, never replaced by another place the user would not look in.
    const DataDirectoryResult dataDir = vez::dataDirectoryFor(programDir);
    if (!dataDir.ok()) {
        vez::showMessage(vez::dataDirectoryErrorText(dataDir.error), vez::MessageButtons::Ok,
                         vez::MessageIcon::Warning);
        return 1;
    }
    if (prepare(programDir, dataDir.directory) != StartStatus::Ready) {
        DataStore::deleteInstance();
        dataClaim().release();
        return 0;
    }
    // Every window of the program (the help, the message boxes) carries the program icon.
    QApplication::setWindowIcon(vez::iconById(vez::kProgramIconId));
    const WindowRect rect = parseWindowRect(std::vector<std::string>(argv + 1, argv + argc));
    // The official holidays: the built-in table and the user's rows, for the calendar and the date header.
    HolidayCalendar holidays;
    (void)vez::readUserHolidays(dataDir.directory, holidays);
    HolidayCalendar::install(&holidays);
    int result = 0;
    {
        const SkinPainter skin(programDir);
        MainWindow window(rect.geometry(), &skin);
        // Shown modeless: a modal main window would block input to every other window of the program, and
        // the to-do editors and the help window are top-level windows of their own.
        QObject::connect(&window, &QDialog::finished, &app, [&result, &app](int code) {
            result = code;
            app.quit();
        });
        window.show();
        app.exec();
        // The program ends with its main window; editors still open go with it, before the document does. An
        // editor with typed text asks first; an entry saved there is reported to the main window, which still
        // exists to write the file. An editor that stayed open (the question cancelled) cannot outlive the
        // document it edits.
        QApplication::closeAllWindows();
        QCoreApplication::sendPostedEvents();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<ToDoEditor*>(widget))
                delete widget;
        }
        // The file holds every change before the program ends; a last save that fails still says so.
        window.finishSaves();
    }
    HolidayCalendar::install(nullptr);
    DataStore::deleteInstance();
    finishBackups();
    dataClaim().release();
    return result < 0 ? 1 : 0;
}

}  // namespace vez
