#pragma once

#include "platform/core/fileerror.h"

#include <optional>
#include <string>
#include <string_view>

namespace vez {

// The data files that both programs share (the personal data file, its backups) are opened exclusively for
// the time of one read or one write: each program takes an advisory lock (flock) on the file, so an open that
// meets the other program's read or write fails as a sharing violation after a short wait, as a Windows open
// without sharing would.
//
// Only regular files are data files: a directory, a device or a pipe in a data file's place is refused at once
// (a pipe without a writer is never waited for), and so is a file larger than kDataFileSizeLimit. The files
// hold a user's plans, contacts and password under a key built into the programs, so a new file is readable by
// its owner only.

struct FileReadResult {
    std::string bytes;
    FileError error;
    unsigned permissions = 0;  // the file's permission bits, when it was read
};

// Reads the whole file at `path` under the exclusive lock.
FileReadResult readDataFile(const std::string& path);

// Replaces the file at `path` with `bytes` without ever truncating the only copy: the bytes go to a temporary
// file beside it, which is flushed to disk and then renamed over it, all under the exclusive lock of `path`.
// A failure leaves the old file whole. When `path` is a symbolic link, the file it leads to is replaced and the
// link stays. The new file gets `permissions` when given, otherwise those of the file it replaces, and 0600 when
// there was none. A file without any write permission bit is refused as read-only, as Windows refuses a file
// with the read-only attribute.
FileError writeDataFile(const std::string& path, std::string_view bytes,
                        std::optional<unsigned> permissions = std::nullopt);

// Copies `from` over `to`, replacing an existing target; the copy takes the permissions of `from` (the way
// backups are made: a backup is as private as the data file).
FileError copyFileOver(const std::string& from, const std::string& to);

// Removes the temporary files that saves killed half-way left beside the data file at `dataFilePath`. Runs
// under the data file's lock, and spares a temporary file whose writer still holds it. Returns how many were
// removed.
int removeLeftoverTemporaryFiles(const std::string& dataFilePath);

// Creates an empty file at `path` when nothing is there, with an exclusive create: a file that exists (one
// that the other program has just written, say) is never opened for writing, let alone truncated. True when
// the file was created; false when something already stood there or the create failed (`error` says which:
// None when the file was already there).
bool createFileIfAbsent(const std::string& path, FileError* error = nullptr);

// True when something exists at exactly this path (a file search on the exact path).
bool fileExists(const std::string& path);

}  // namespace vez
