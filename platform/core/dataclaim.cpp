#include "platform/core/dataclaim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

namespace vez {

namespace {

// The directory that finally holds the file: the one of its real path when it exists, else its own.
std::string claimedDirectory(const std::string& dataPath)
{
    std::string path = dataPath;
    if (char* real = realpath(dataPath.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

DataClaim::DataClaim(DataClaim&& other) noexcept : fd_(std::exchange(other.fd_, -1))
{
}

DataClaim& DataClaim::operator=(DataClaim&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataClaim::~DataClaim()
{
    release();
}

DataClaim::Outcome DataClaim::take(const std::string& dataPath, Mode mode)
{
    release();
    // Close-on-exec: the programs the organizer starts must not inherit its claim and hold it after it ends.
    const int fd = open(claimedDirectory(dataPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Outcome::Unavailable;
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    int result = 0;
    do {
        result = flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? Outcome::Conflict : Outcome::Unavailable;
    }
    fd_ = fd;
    return Outcome::Taken;
}

void DataClaim::release()
{
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

}  // namespace vez
