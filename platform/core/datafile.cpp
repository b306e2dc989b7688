#include "platform/core/datafile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace vez {

namespace {

FileError errorFor(int error, const std::string& path)
{
    return FileError {fileErrorKindFromErrno(error), path};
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

// Opens `path` and takes its lock. A writer replaces the file by renaming a new one over it, so a lock won on
// a file that has meanwhile been replaced is a lock on the old one: then open the path again.
int openLocked(const std::string& path, int flags, mode_t mode = 0)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int fd = open(path.c_str(), flags | O_CLOEXEC, mode);
        if (fd < 0)
            return -1;
        if (!lockExclusive(fd)) {
            const int error = errno;
            close(fd);
            errno = error;
            return -1;
        }
        struct stat held {};
        struct stat named {};
        if (fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino
            && held.st_dev == named.st_dev)
            return fd;
        close(fd);
    }
    errno = EWOULDBLOCK;
    return -1;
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

}  // namespace

FileReadResult readDataFile(const std::string& path)
{
    FileReadResult result;
    const int fd = openLocked(path, O_RDONLY);
    if (fd < 0) {
        result.error = errorFor(errno, path);
        return result;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        result.error = errorFor(S_ISDIR(info.st_mode) ? EISDIR : errno, path);
        close(fd);
        return result;
    }
    // One byte beyond the size the file has now, so that the read which finds the end needs no larger buffer;
    // a file that grows meanwhile is still read whole.
    result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == result.bytes.size())
            result.bytes.resize(result.bytes.size() + 65536);
        const ssize_t got = read(fd, result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            result.error = errorFor(errno, path);
            result.bytes.clear();
            break;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    if (result.error.ok())
        result.bytes.resize(filled);
    close(fd);
    return result;
}

FileError writeDataFile(const std::string& path, std::string_view bytes)
{
    // Lock the file being replaced (creating it when missing, as an exclusive create would).
    const bool existed = fileExists(path);
    const int target = openLocked(path, O_RDONLY | O_CREAT, 0644);
    if (target < 0)
        return errorFor(errno, path);
    struct stat info {};
    if (fstat(target, &info) != 0) {
        const int error = errno;
        close(target);
        return errorFor(error, path);
    }
    if ((info.st_mode & 0222) == 0) {
        close(target);
        return FileError {FileErrorKind::ReadOnly, path};
    }

    std::string temporary = directoryOf(path) + "/.vez-XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        close(target);
        return errorFor(error, path);
    }
    int error = 0;
    if (fchmod(fd, info.st_mode & 07777) != 0 || !writeAll(fd, bytes) || fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        if (!existed)
            unlink(path.c_str());
        close(target);
        return errorFor(error, path);
    }
    // Make the rename itself durable.
    const int directory = open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
    close(target);
    return {};
}

FileError copyFileOver(const std::string& from, const std::string& to)
{
    FileReadResult source = readDataFile(from);
    if (!source.error.ok())
        return source.error;
    return writeDataFile(to, source.bytes);
}

bool fileExists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

}  // namespace vez
