#include "platform/core/programdirectory.h"

#include <unistd.h>

#include <vector>

namespace vez {

std::string directoryOfModulePath(std::string_view path)
{
    const std::size_t last = path.rfind('/');
    if (last == std::string_view::npos)
        return {};
    return std::string(path.substr(0, last));
}

std::string programDirectory()
{
    // The link's target may be longer than any fixed buffer: grow until it fits.
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) < buffer.size())
            return directoryOfModulePath(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
        buffer.resize(buffer.size() * 2);
    }
}

std::string pathInDirectory(std::string_view directory, std::string_view name)
{
    std::string path(directory);
    path += '/';
    path += name;
    return path;
}

}  // namespace vez
