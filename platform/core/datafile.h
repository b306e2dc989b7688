#pragma once

#include "platform/core/fileerror.h"

#include <string>
#include <string_view>

// The data files that both programs share (the personal data file, its backups) are opened exclusively for
// the time of one read or one write: each program takes an advisory lock (flock) on the file, so an open that
// meets the other program's read or write fails as a sharing violation after a short wait, as a Windows open
// without sharing would.
namespace vez {

struct FileReadResult {
    std::string bytes;
    FileError error;
};

// Reads the whole file at `path` under the exclusive lock.
FileReadResult readDataFile(const std::string& path);

// Replaces the file at `path` with `bytes` without ever truncating the only copy: the bytes go to a temporary
// file in the same directory, which is flushed to disk and then renamed over `path` (keeping the old file's
// permissions), all under the exclusive lock of `path`. A failure leaves the old file whole. A file without
// any write permission bit is refused as read-only, as Windows refuses a file with the read-only attribute.
FileError writeDataFile(const std::string& path, std::string_view bytes);

// Copies `from` over `to`, replacing an existing target (the way backups are made).
FileError copyFileOver(const std::string& from, const std::string& to);

// True when something exists at exactly this path (a file search on the exact path).
bool fileExists(const std::string& path);

}  // namespace vez
