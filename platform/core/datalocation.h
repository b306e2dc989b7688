#pragma once

#include "platform/core/fileerror.h"

#include <optional>
#include <string>
#include <string_view>

namespace vez {

// Where the user's data lives: PersonalData.dat with its backups .bk1-.bk3 and the temporary files of its
// saves, ClockAlarm.xml, and Holidays.txt (the user's own holidays). Every program and tool finds these files
// through this one rule, so that the organizer, the desktop calendar, the alarm settings and vezdata always
// meet in the same directory. Read-only files (the resource bundle, the help, gong.wav, pic.gif, the skin
// library) stay in the program directory whatever the rule says.
//
// The rule: a portable copy keeps the data beside the programs. A program directory is a portable copy when it
// holds the marker file "portable" (the build writes one into its bin/; an install never does) and the user
// may write there. Anything else (an installed copy, or a portable copy on a read-only medium) keeps the data
// in the user's data directory, $XDG_DATA_HOME/vez, or ~/.local/share/vez when XDG_DATA_HOME is unset, empty
// or not an absolute path (relative values are to be ignored, as the XDG base directory rules say).

inline constexpr char kPortableMarkerName[] = "portable";
inline constexpr char kDataDirectoryName[] = "vez";
inline constexpr char kPersonalDataFileName[] = "PersonalData.dat";

enum class DataLocationKind {
    Portable,  // beside the programs
    User,      // the user's data directory (to be created when missing)
    NoHome,    // neither XDG_DATA_HOME nor a home directory says where the user's data could go
};

// What the rule looks at: the program directory, what the file system says about it, and the environment.
struct DataLocationInputs {
    std::string programDirectory;
    bool hasPortableMarker = false;
    bool programDirectoryWritable = false;
    std::optional<std::string> xdgDataHome;  // XDG_DATA_HOME as set, nullopt when unset
    std::optional<std::string> home;         // the home directory, nullopt when unknown
};

struct DataLocation {
    DataLocationKind kind = DataLocationKind::NoHome;
    std::string directory;  // empty for NoHome
    bool operator==(const DataLocation&) const = default;
};

// The rule itself, a pure function of its inputs.
DataLocation chooseDataLocation(const DataLocationInputs& inputs);

// Creates `directory` with owner-only permissions (0700), and its missing parents likewise; an existing
// directory is kept as it is. The error names the directory that could not be made.
[[nodiscard]] FileError createPrivateDirectory(const std::string& directory);

// The data directory of the running program: the rule applied to its program directory and environment, the
// user's data directory created when missing. On failure `directory` is empty and `error` says why.
struct DataDirectoryResult {
    std::string directory;
    FileError error;
    bool ok() const { return error.ok(); }
};
[[nodiscard]] DataDirectoryResult dataDirectoryFor(const std::string& programDirectory);
[[nodiscard]] DataDirectoryResult dataDirectory();

// The GBK message each program shows when its data directory cannot be had: it names the directory and why.
std::string dataDirectoryErrorText(const FileError& error);

}  // namespace vez
