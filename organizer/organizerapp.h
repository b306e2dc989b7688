#pragma once

#include <QRect>

#include <string>
#include <vector>

namespace vez {

// The organizer's start-up: bind the resource bundle, load (or create) the data file, keep three rotating
// backups of it, read the main window's rectangle from the command line, then run the main window. When the
// main window closes the program ends; nothing is saved at exit, since every change was saved when made.
class OrganizerApp {
public:
    // The main window's place in screen pixels, from the command line "left,top,right,bottom".
    struct WindowRect {
        int left = 0;
        int top = 0;
        int right = 750;
        int bottom = 550;
        bool operator==(const WindowRect&) const = default;
        // The same place as the window takes it: right and bottom lie just outside.
        QRect geometry() const { return QRect(left, top, right - left, bottom - top); }
    };

    enum class StartStatus {
        Ready,             // the data file is loaded and backed up: run the main window
        ResourcesMissing,  // "资源文件丢失!" was shown; nothing was touched
        DataUnreadable,    // the data file exists but cannot be read; its error was shown, nothing touched
        DataDamaged,       // the data file holds no whole document; that was shown, nothing touched
        DataBusy,          // an import from the command line holds the data file; that was shown
    };

    // The rectangle from the arguments after the program name, read the way the framework's command-line
    // parser and "%d,%d,%d,%d" do: the first argument that does not begin with '-' or '/' is the parameter;
    // its fields are scanned in order until one does not match, and the rest keep their defaults.
    static WindowRect parseWindowRect(const std::vector<std::string>& arguments);

    // Rotates the backups: .bk2 moves over .bk3 (when .bk1 and .bk2 exist), .bk1 over .bk2 (when .bk1
    // exists), then .bk1 becomes a snapshot of the data file (platform/core/datafile.h rotateBackupFiles). A
    // failed step is skipped and the next one still runs. The oldest generation is removed, and the directory
    // flushed, on a thread of their own: finishBackups waits for it.
    static void rotateBackups(const std::string& dataDir);
    static void finishBackups();

    // Registers the bundle of `programDir`, loads the form configuration and the data file of `dataDir` (the
    // directory platform/core/datalocation.h chooses), rotates the backups there. Shows the messages of the
    // failures it reports.
    static StartStatus prepare(const std::string& programDir, const std::string& dataDir);

    // Names the application (the caption of its message boxes); sets no display name, which Qt would append
    // to the window titles on some platforms.
    static void nameApplication();

    // The whole start-up and the main window's life; the process exit code.
    static int run(int argc, char** argv);
};

}  // namespace vez
