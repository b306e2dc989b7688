#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vez {

// No data file comes near this size (a hundred years of daily plans with 100,000 contacts is about 100 MB);
// anything larger is not read, so that a wrong file cannot exhaust memory.
inline constexpr std::uint64_t kDataFileSizeLimit = std::uint64_t(512) << 20;

// Why a file operation failed, in the categories whose texts the user sees. The first texts are the framework's
// standard file-error messages, with the file name in place of "%1"; the later ones say what the standard
// texts would only call "an unexpected error".
enum class FileErrorKind {
    None,
    NotFound,          // the file or a directory on its path does not exist
    AccessDenied,      // no permission
    SharingViolation,  // the other program holds the file for its own read or write
    ReadOnly,          // the file or the file system is read-only
    DiskFull,          // no space left (or the quota is exhausted)
    IsDirectory,       // a directory stands where the file should be
    NotRegularFile,    // a device, a pipe or a socket: nothing a data file can be
    TooLarge,          // far larger than any data file (reading it would exhaust memory)
    NameTooLong,       // the path or one of its names is longer than the system allows
    LinkLoop,          // the path's symbolic links lead round in a circle
    NoFileName,        // the path is empty
    Generic,           // anything else
};

// The outcome of a file operation: `kind` None means success. `path` is the file named in the message, in the
// file system's own byte form (UTF-8 on Linux), exactly as it was opened.
struct FileError {
    FileErrorKind kind = FileErrorKind::None;
    std::string path;

    bool ok() const { return kind == FileErrorKind::None; }
    // The GBK message shown to the user, e.g. "对 /home/x/PersonalData.dat 的存取被拒绝。".
    std::string text() const;
};

FileErrorKind fileErrorKindFromErrno(int error);
// The GBK message text for `kind` with `path` in place of "%1"; empty for None. The path is given in the file
// system's byte form and converted to GBK here, where it becomes part of a GBK text.
std::string fileErrorText(FileErrorKind kind, std::string_view path);

}  // namespace vez
