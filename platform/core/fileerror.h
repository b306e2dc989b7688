#pragma once

#include <string>
#include <string_view>

namespace vez {

// Why a file operation failed, in the categories whose texts the user sees. The texts are the framework's
// standard file-error messages, with the file name in place of "%1".
enum class FileErrorKind {
    None,
    NotFound,          // the file or a directory on its path does not exist
    AccessDenied,      // no permission
    SharingViolation,  // the other program holds the file for its own read or write
    ReadOnly,          // the file or the file system is read-only
    DiskFull,          // no space left (or the quota is exhausted)
    Generic,           // anything else
};

// The outcome of a file operation: `kind` None means success. `path` is the file named in the message.
struct FileError {
    FileErrorKind kind = FileErrorKind::None;
    std::string path;

    bool ok() const { return kind == FileErrorKind::None; }
    // The GBK message shown to the user, e.g. "对 /home/x/PersonalData.dat 的存取被拒绝。".
    std::string text() const;
};

FileErrorKind fileErrorKindFromErrno(int error);
// The message text for `kind` with `path` in place of "%1"; empty for None.
std::string fileErrorText(FileErrorKind kind, std::string_view path);

}  // namespace vez
