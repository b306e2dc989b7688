#include "platform/core/datafile.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>

namespace vez {

namespace {

// Every save writes its new file under this name pattern beside the file it replaces.
constexpr std::string_view kTemporaryPrefix = ".vez-";
constexpr std::size_t kTemporaryNameLength = kTemporaryPrefix.size() + 6;

// Symbolic links followed before giving up, as the kernel's own limit for one path.
constexpr int kMaxLinkHops = 40;

FileError errorFor(int error, const std::string& path)
{
    return FileError{fileErrorKindFromErrno(error), path};
}

// The other program holds its lock only for one read or one write of a small file; waiting a moment before
// reporting a sharing violation spares the user a message for a collision of a few milliseconds.
bool lockExclusive(int fd)
{
    using namespace std::chrono_literals;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    errno = EWOULDBLOCK;
    return false;
}

// An open data file under its lock, or why there is none.
struct LockedFile {
    int fd = -1;
    FileErrorKind error = FileErrorKind::None;
    struct stat info {};
};

FileErrorKind kindOfFile(const struct stat& info)
{
    if (S_ISDIR(info.st_mode))
        return FileErrorKind::IsDirectory;
    if (!S_ISREG(info.st_mode))
        return FileErrorKind::NotRegularFile;
    if (static_cast<std::uint64_t>(info.st_size) > kDataFileSizeLimit)
        return FileErrorKind::TooLarge;
    return FileErrorKind::None;
}

// Opens `path`, makes sure it is a regular file of a data file's size and takes its lock. The open never
// blocks: a pipe without a writer would otherwise hold the program for good. A writer replaces the file by
// renaming a new one over it, so a lock won on a file that has meanwhile been replaced is a lock on the old
// one: then open the path again.
LockedFile openLocked(const std::string& path, int flags, mode_t mode = 0)
{
    LockedFile file;
    for (int attempt = 0; attempt < 20; ++attempt) {
        file.fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
        if (file.fd < 0) {
            file.error = fileErrorKindFromErrno(errno);
            return file;
        }
        if (fstat(file.fd, &file.info) != 0)
            file.error = fileErrorKindFromErrno(errno);
        else
            file.error = kindOfFile(file.info);
        if (file.error == FileErrorKind::None && !lockExclusive(file.fd))
            file.error = fileErrorKindFromErrno(errno);
        if (file.error != FileErrorKind::None) {
            close(file.fd);
            file.fd = -1;
            return file;
        }
        struct stat named {};
        if (stat(path.c_str(), &named) == 0 && file.info.st_ino == named.st_ino && file.info.st_dev == named.st_dev)
            return file;
        close(file.fd);
    }
    file.fd = -1;
    file.error = FileErrorKind::SharingViolation;
    return file;
}

bool writeAll(int fd, std::string_view bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The file that `path` finally names: a path whose last name is a symbolic link is replaced by the link's
// target (a relative target counts from the link's own directory) until it names no link. A user who keeps
// the data in a synchronised folder and links it into the program directory expects the link to stay and
// its target to get every save. A path that names nothing yet is its own answer.
FileErrorKind resolveLinks(std::string& path)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return FileErrorKind::None;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        for (;;) {
            const ssize_t length = readlink(path.c_str(), target.data(), target.size());
            if (length < 0)
                return fileErrorKindFromErrno(errno);
            if (static_cast<std::size_t>(length) < target.size()) {
                target.resize(static_cast<std::size_t>(length));
                break;
            }
            target.resize(target.size() * 2);
        }
        path = target.starts_with('/') ? target : directoryOf(path) + "/" + target;
    }
    return FileErrorKind::LinkLoop;
}

void syncDirectory(const std::string& directory)
{
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

FileReadResult readDataFile(const std::string& path)
{
    FileReadResult result;
    if (path.empty()) {
        result.error = FileError{FileErrorKind::NoFileName, path};
        return result;
    }
    const LockedFile file = openLocked(path, O_RDONLY);
    if (file.fd < 0) {
        result.error = FileError{file.error, path};
        return result;
    }
    // One byte beyond the size the file has now, so that the read which finds the end needs no larger buffer;
    // a file that grows meanwhile is still read whole, up to the limit.
    result.bytes.resize(static_cast<std::size_t>(file.info.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled > kDataFileSizeLimit) {
            result.error = FileError{FileErrorKind::TooLarge, path};
            break;
        }
        if (filled == result.bytes.size())
            result.bytes.resize(result.bytes.size() + 65536);
        const ssize_t got = read(file.fd, result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            result.error = errorFor(errno, path);
            break;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    close(file.fd);
    if (!result.error.ok()) {
        result.bytes.clear();
        return result;
    }
    result.bytes.resize(filled);
    result.permissions = file.info.st_mode & 07777;
    return result;
}

FileError writeDataFile(const std::string& path, std::string_view bytes, std::optional<unsigned> permissions)
{
    if (path.empty())
        return FileError{FileErrorKind::NoFileName, path};
    std::string target = path;
    if (const FileErrorKind linkError = resolveLinks(target); linkError != FileErrorKind::None)
        return FileError{linkError, path};

    // Lock the file being replaced (creating it when missing, as an exclusive create would).
    const bool existed = fileExists(target);
    const LockedFile old = openLocked(target, O_RDONLY | O_CREAT, 0600);
    if (old.fd < 0)
        return FileError{old.error, path};
    if ((old.info.st_mode & 0222) == 0) {
        close(old.fd);
        return FileError{FileErrorKind::ReadOnly, path};
    }

    const std::string directory = directoryOf(target);
    std::string temporary = directory + "/" + std::string(kTemporaryPrefix) + "XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (!existed)
            unlink(target.c_str());
        close(old.fd);
        return errorFor(error, path);
    }
    // Locked until the rename, so that the clean-up of left-over temporary files never takes this one. The lock
    // is taken through a read-only descriptor of its own: the written one is closed before the rename, so the
    // file is never closed after a write under the data file's name.
    const int lockFd = open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (lockFd >= 0)
        flock(lockFd, LOCK_EX | LOCK_NB);
    int error = 0;
    const unsigned mode = permissions.value_or(old.info.st_mode & 07777);
    if (fchmod(fd, mode) != 0 || !writeAll(fd, bytes) || fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (lockFd >= 0)
        close(lockFd);
    if (error != 0) {
        unlink(temporary.c_str());
        if (!existed)
            unlink(target.c_str());
        close(old.fd);
        return errorFor(error, path);
    }
    // Make the rename itself durable.
    syncDirectory(directory);
    close(old.fd);
    return {};
}

FileError copyFileOver(const std::string& from, const std::string& to)
{
    FileReadResult source = readDataFile(from);
    if (!source.error.ok())
        return source.error;
    return writeDataFile(to, source.bytes, source.permissions);
}

int removeLeftoverTemporaryFiles(const std::string& dataFilePath)
{
    std::string target = dataFilePath;
    if (dataFilePath.empty() || resolveLinks(target) != FileErrorKind::None)
        return 0;
    // Under the data file's lock no save of it is under way, in this program or the other.
    const LockedFile data = openLocked(target, O_RDONLY);
    if (data.fd < 0)
        return 0;
    int removed = 0;
    if (DIR* directory = opendir(directoryOf(target).c_str())) {
        const int directoryFd = dirfd(directory);
        while (const dirent* entry = readdir(directory)) {
            const std::string_view name(entry->d_name);
            if (name.size() != kTemporaryNameLength || !name.starts_with(kTemporaryPrefix))
                continue;
            const int fd = openat(directoryFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat held {};
            struct stat named {};
            // A writer holds its temporary file's lock until the rename: one that is held is still being written.
            if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0
                && fstatat(directoryFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && held.st_ino == named.st_ino
                && held.st_dev == named.st_dev && unlinkat(directoryFd, entry->d_name, 0) == 0)
                ++removed;
            close(fd);
        }
        closedir(directory);
    }
    close(data.fd);
    return removed;
}

bool createFileIfAbsent(const std::string& path, FileError* error)
{
    if (error)
        *error = {};
    // Readable by everyone, as the plain schedule file has always been; the umask narrows it as the user wants.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        if (errno != EEXIST && error)
            *error = errorFor(errno, path);
        return false;
    }
    close(fd);
    return true;
}

bool fileExists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

namespace {

bool sameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isSymbolicLink(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A free name for a temporary file beside `target`, of the pattern the clean-up at start-up knows.
std::string temporaryNameBeside(const std::string& target)
{
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string name = directoryOf(target) + "/" + std::string(kTemporaryPrefix);
    for (std::size_t i = 0; i < kTemporaryNameLength - kTemporaryPrefix.size(); ++i)
        name += kLetters[random() % kLetters.size()];
    return name;
}

// `temporary` (already holding the snapshot) takes the place of `target`. Renaming one name of an inode over
// another name of the same inode does nothing, so a temporary name still there afterwards is removed.
FileErrorKind renameInto(const std::string& temporary, const std::string& target)
{
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return fileErrorKindFromErrno(error);
    }
    struct stat left {};
    if (lstat(temporary.c_str(), &left) == 0)
        unlink(temporary.c_str());
    return FileErrorKind::None;
}

// A second name for the source's inode. No lock is needed: the name `source` always stands for a whole file,
// since writers only ever rename finished files into place.
FileErrorKind linkInto(const std::string& source, const struct stat& sourceInfo, const std::string& target)
{
    struct stat existing {};
    if (stat(target.c_str(), &existing) == 0 && sameInode(existing, sourceInfo))
        return FileErrorKind::None;  // already this very file (no save since the last start)
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = temporaryNameBeside(target);
        if (link(source.c_str(), temporary.c_str()) == 0)
            return renameInto(temporary, target);
        if (errno != EEXIST)
            return fileErrorKindFromErrno(errno);
    }
    return FileErrorKind::Generic;
}

// A new file sharing the source's blocks, where the file system can clone them.
FileErrorKind cloneInto(int sourceFd, const struct stat& sourceInfo, const std::string& target)
{
    std::string temporary = directoryOf(target) + "/" + std::string(kTemporaryPrefix) + "XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return fileErrorKindFromErrno(errno);
    int error = 0;
    if (ioctl(fd, FICLONE, sourceFd) != 0 || fchmod(fd, sourceInfo.st_mode & 07777) != 0 || fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return fileErrorKindFromErrno(error);
    }
    return renameInto(temporary, target);
}

}  // namespace

SnapshotResult snapshotFile(const std::string& from, const std::string& to, std::span<const SnapshotWay> ways)
{
    SnapshotResult result;
    result.error = FileError{FileErrorKind::Generic, to};
    if (from.empty() || to.empty()) {
        result.error.kind = FileErrorKind::NoFileName;
        return result;
    }
    std::string source = from;
    if (const FileErrorKind linkError = resolveLinks(source); linkError != FileErrorKind::None) {
        result.error = FileError{linkError, from};
        return result;
    }
    const bool reachedByLink = source != from;
    std::string target = to;
    if (const FileErrorKind linkError = resolveLinks(target); linkError != FileErrorKind::None) {
        result.error.kind = linkError;
        return result;
    }
    const int sourceFd = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (sourceFd < 0) {
        result.error = errorFor(errno, from);
        return result;
    }
    struct stat sourceInfo {};
    FileErrorKind kind = fstat(sourceFd, &sourceInfo) == 0 ? kindOfFile(sourceInfo) : fileErrorKindFromErrno(errno);
    if (kind != FileErrorKind::None) {
        close(sourceFd);
        result.error = FileError{kind, from};
        return result;
    }
    for (const SnapshotWay way : ways) {
        result.way = way;
        switch (way) {
        case SnapshotWay::HardLink:
            kind = reachedByLink ? FileErrorKind::Generic : linkInto(source, sourceInfo, target);
            break;
        case SnapshotWay::Clone:
            kind = cloneInto(sourceFd, sourceInfo, target);
            break;
        case SnapshotWay::Copy:
            close(sourceFd);
            result.error = copyFileOver(source, to);
            return result;
        }
        if (kind == FileErrorKind::None) {
            close(sourceFd);
            result.error = {};
            return result;
        }
        result.error.kind = kind;
    }
    close(sourceFd);
    return result;
}

FileError moveFileOver(const std::string& from, const std::string& to)
{
    struct stat info {};
    if (lstat(from.c_str(), &info) != 0)
        return errorFor(errno, from);
    if (!S_ISREG(info.st_mode) || isSymbolicLink(to))
        return copyFileOver(from, to);
    if (rename(from.c_str(), to.c_str()) != 0) {
        if (errno == EXDEV)
            return copyFileOver(from, to);
        return errorFor(errno, to);
    }
    return {};
}

BackupRotation rotateBackupFiles(const std::string& dataPath, std::span<const std::string> backups,
                                 std::span<const SnapshotWay> ways)
{
    BackupRotation rotation;
    if (backups.empty())
        return rotation;
    std::string newest = backups.front();
    if (resolveLinks(newest) == FileErrorKind::None)
        rotation.directory = directoryOf(newest);
    std::size_t present = 0;
    while (present < backups.size() && fileExists(backups[present]))
        ++present;
    // The oldest generation is renamed aside rather than replaced: a rename over it would free its blocks
    // right here. (One that is a symbolic link is written through, as always, and nothing is dropped.)
    const std::string& oldest = backups.back();
    if (present == backups.size() && backups.size() > 1 && !isSymbolicLink(oldest)) {
        const std::string aside = temporaryNameBeside(oldest);
        if (!fileExists(aside) && rename(oldest.c_str(), aside.c_str()) == 0)
            rotation.dropped = aside;
    }
    // Each rename leaves the name it came from free for the newer generation; the oldest generation that
    // moves goes first. A generation moves only when every newer one exists.
    for (std::size_t generation = std::min(present, backups.size() - 1); generation >= 1; --generation)
        (void)moveFileOver(backups[generation - 1], backups[generation]);
    rotation.newest = snapshotFile(dataPath, backups.front(), ways);
    return rotation;
}

void finishBackupRotation(const BackupRotation& rotation)
{
    if (!rotation.dropped.empty())
        unlink(rotation.dropped.c_str());
    // The renames and the link are changes of the directory only: one flush makes them all durable. (A copy
    // flushed itself; the data file's bytes were flushed by the save that renamed them into place.)
    if (!rotation.directory.empty())
        syncDirectory(rotation.directory);
}

}  // namespace vez
