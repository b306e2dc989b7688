#pragma once

#include "platform/core/fileerror.h"

#include <optional>
#include <span>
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
//
// This is the only way the programs change a data file: none is ever written in place, so an inode that once
// held a data file's bytes keeps them for good. The backups rely on that (snapshotFile takes one by a hard
// link); a writer that truncated or rewrote a data file in place would change its newest backup with it.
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

// -- Backups ---------------------------------------------------------------------------------------------------

// The ways a backup can take a data file's bytes, cheapest first. A hard link is a second name of the data
// file's inode, which no writer ever changes (writeDataFile replaces the file by a rename); a clone (FICLONE,
// on file systems that share extents between files: Btrfs, XFS) shares its blocks until either file is
// changed; a copy duplicates the bytes. A link or a clone costs the same at any size; a copy reads and
// writes the whole file. The first two share the data file's blocks on disk until its next save, so they
// keep the states of the data, not a second copy against a damaged disk.
enum class SnapshotWay { HardLink, Clone, Copy };

inline constexpr SnapshotWay kAllSnapshotWays[] = {SnapshotWay::HardLink, SnapshotWay::Clone, SnapshotWay::Copy};

struct SnapshotResult {
    FileError error;
    SnapshotWay way = SnapshotWay::Copy;  // how the snapshot was taken, when it was
};

// Makes `to` hold the bytes and the permissions the file at `from` has now, such that no later save of `from`
// changes it, trying `ways` in order: a file system without hard links (FAT, some network shares) or without
// clones falls through to the next way. A `from` reached through a symbolic link is never hard-linked: its
// target lies where other programs (a synchronising client) may rewrite it in place. A `to` that is a symbolic
// link stays one and its target gets the bytes, as writeDataFile does. The new `to` appears whole, by a rename.
[[nodiscard]] SnapshotResult snapshotFile(const std::string& from, const std::string& to,
                                          std::span<const SnapshotWay> ways = kAllSnapshotWays);

// Moves the file `from` over `to` by a rename, in no time at any size. Where a rename would move or replace a
// symbolic link instead of the file, or `from` is no regular file, the bytes are copied as copyFileOver does.
[[nodiscard]] FileError moveFileOver(const std::string& from, const std::string& to);

// What a rotation of the backups leaves for later: the oldest generation, renamed aside, and the flush of the
// directory. Freeing the blocks of a large file takes longer than the whole rest of the rotation, so start-up
// does this off its own path (finishBackupRotation).
struct BackupRotation {
    SnapshotResult newest;  // how the newest backup was taken
    std::string dropped;    // the generation that left the rotation, under a temporary name; empty when none
    std::string directory;  // the backups' directory
};

// Rotates the backups of the data file at `dataPath`. `backups` are its generations, the newest first: each
// generation moves one place towards the oldest, when it and every newer one exist (a missing generation keeps
// the older ones where they are), the oldest one leaves the rotation, and the newest becomes a snapshot of the
// data file. A step that fails is skipped and the next one still runs. Until finishBackupRotation runs, the
// dropped generation stays beside the backups under a temporary file's name (removeLeftoverTemporaryFiles takes
// it at the next start when the program ended first), and the renames are not yet flushed: a crash before
// the flush leaves each name holding a whole file, of this rotation's state or of the one before.
[[nodiscard]] BackupRotation rotateBackupFiles(const std::string& dataPath, std::span<const std::string> backups,
                                               std::span<const SnapshotWay> ways = kAllSnapshotWays);
// Removes the generation the rotation dropped and flushes the directory. Safe on any thread.
void finishBackupRotation(const BackupRotation& rotation);

}  // namespace vez
